#pragma once
// The bridge's inward side: the native methods of the host's bridge class (bridge_settings::kBridgeClass)
// that its Java side calls. Each callback only copies its arguments and posts its effect to the engine's
// main-thread queue, so the effect (globals, the store, the director's pause) applies at the start of the
// next frame on the main loop, whichever thread the host called from.
//
// Android resolves the exported names (Java_<package>_AndroidJNI_<method>); a desktop VM gets them bound
// with bindAndroidJniNatives.
#include <jni.h>

#include "services/BridgeSettings.h"

#define RH_JNI_CONCAT_(a, b) a##b
#define RH_JNI_CONCAT(a, b) RH_JNI_CONCAT_(a, b)
#define RH_JNI_NAME(method) RH_JNI_CONCAT(RH_HOST_JNI_PREFIX, method)

extern "C" {
// MoreAppPath = the path (logged).
JNIEXPORT void JNICALL RH_JNI_NAME(getMorePath)(JNIEnv* env, jobject, jstring path);
JNIEXPORT void JNICALL RH_JNI_NAME(isMoreAppShowFromService)(JNIEnv* env, jobject, jboolean shown);
JNIEXPORT void JNICALL RH_JNI_NAME(isshowFullAdAtLevelScreenFromService)(JNIEnv* env, jobject, jboolean shown);
// Pause and resume the director.
JNIEXPORT void JNICALL RH_JNI_NAME(PauseView)(JNIEnv* env, jobject);
JNIEXPORT void JNICALL RH_JNI_NAME(ResumeView)(JNIEnv* env, jobject);
// A reward video paid: the bool key named by the stored string "TempItem" becomes true (flushed).
JNIEXPORT void JNICALL RH_JNI_NAME(getReward)(JNIEnv* env, jobject);
JNIEXPORT void JNICALL RH_JNI_NAME(SignInSuccessfully)(JNIEnv* env, jobject);
JNIEXPORT void JNICALL RH_JNI_NAME(SignOutSuccessfully)(JNIEnv* env, jobject);
// While no scene runs yet, calls back the bridge class's "taskbarRemoveCallback"; the number is unused.
JNIEXPORT void JNICALL RH_JNI_NAME(ScaleMyView)(JNIEnv* env, jobject, jstring number);
// Accepted, no effect on the game.
JNIEXPORT void JNICALL RH_JNI_NAME(FullAdClosedCallback)(JNIEnv* env, jobject, jboolean closed);
JNIEXPORT void JNICALL RH_JNI_NAME(videoFailCallback)(JNIEnv* env, jobject);
// Accepted and logged, no effect on the game.
JNIEXPORT void JNICALL RH_JNI_NAME(getMoreAppImgPath)(JNIEnv* env, jobject, jobjectArray images, jobjectArray links);
JNIEXPORT void JNICALL RH_JNI_NAME(getMoreAppBtnImgPath)(JNIEnv* env, jobject, jobjectArray images,
                                                         jobjectArray links);
JNIEXPORT void JNICALL RH_JNI_NAME(getMoreAppExtras)(JNIEnv* env, jobject, jintArray extras);
}

// Binds the callbacks above to the bridge class of a running VM (the desktop's host classes). False,
// with one log line, without a VM or when the class lacks one of them.
[[nodiscard]] bool bindAndroidJniNatives();
