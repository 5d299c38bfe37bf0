// The Android application-init hook: the engine's Android glue calls it once with the Java environment.
