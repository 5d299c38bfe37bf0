// The Android entry points: the VM is handed to the bridge when the library loads, and the engine's
// Android glue calls the application-init hook once with the Java environment.
#include <jni.h>

#include <memory>

#include "AppDelegate.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Log.h"

namespace {

// The one application delegate of the process.
std::unique_ptr<AppDelegate> gAppDelegate;

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_6;
}

// Creates the application delegate; a delegate made by an earlier call is destroyed first (only one
// application lives at a time).
void rh_android_app_init(JNIEnv*) {
  engine::logTagged(engine::LogPriority::Debug, "main", "creating the application delegate");
  gAppDelegate.reset();
  gAppDelegate = std::make_unique<AppDelegate>();
}
