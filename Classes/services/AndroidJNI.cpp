/*
 * Turns calls from the host's Java side into tasks for the main loop. The exported callbacks that
 * have an effect convert their Java arguments while still on the calling thread, then post a
 * lambda that works on C++ copies alone. These tasks set the bridge globals, drive the director,
 * mark a reward in the store or write to the log. At the end a table pairs the Java method names
 * with the same functions, for a VM that needs them registered explicitly.
 */
#include "services/AndroidJNI.h"

#include <string>
#include <utility>
#include <vector>

#include "services/BridgeGlobals.h"
#include "engine/director/Director.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/storage/UserDefault.h"

using engine::JniHelper;

namespace {

// The string stored under this key is itself the name of another key, so a reward is resolved in
// two lookups.
constexpr const char* kRewardTargetKey = "TempItem";

// The effect runs after the JNI call has returned, so it must own everything it uses and capture
// no JNIEnv or Java reference.
void onMainLoop(std::function<void()> effect) { engine::MainThreadQueue::instance().post(std::move(effect)); }

// The format must hold exactly one %s, since the item is the only argument passed with it; an
// empty list logs nothing.
void logList(const std::vector<std::string>& items, const char* format) {
  for (const std::string& item : items) engine::log(format, item.c_str());
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL RH_JNI_NAME(getMorePath)(JNIEnv* env, jobject, jstring path) {
  // The capture is evaluated before the post, on the calling thread. That matters because a JNIEnv
  // belongs to one thread and the path reference ends when this call returns.
  onMainLoop([text = JniHelper::jstring2string(env, path)] {
    MoreAppPath = text;
    engine::log("MoreAppBTNImgPath : %s", text.c_str());
    engine::log("img Path 1");
  });
}

JNIEXPORT void JNICALL RH_JNI_NAME(isMoreAppShowFromService)(JNIEnv*, jobject, jboolean shown) {
  // Inside the lambda the plain name is the global flag; the function itself carries the prefix
  // that RH_JNI_NAME adds.
  onMainLoop([value = shown == JNI_TRUE] { isMoreAppShowFromService = value; });
}

JNIEXPORT void JNICALL RH_JNI_NAME(isshowFullAdAtLevelScreenFromService)(JNIEnv*, jobject, jboolean shown) {
  onMainLoop([value = shown == JNI_TRUE] { isshowFullAdAtLevelScreenFromService = value; });
}

JNIEXPORT void JNICALL RH_JNI_NAME(PauseView)(JNIEnv*, jobject) {
  onMainLoop([] { engine::Director::getInstance()->pause(); });
}

JNIEXPORT void JNICALL RH_JNI_NAME(ResumeView)(JNIEnv*, jobject) {
  onMainLoop([] { engine::Director::getInstance()->resume(); });
}

JNIEXPORT void JNICALL RH_JNI_NAME(getReward)(JNIEnv*, jobject) {
  onMainLoop([] {
    auto& store = engine::UserDefault::getInstance();
    // The target key is read when the task runs, not when Java calls, so it must stay stored until
    // then.
    store.setBoolForKey(store.getStringForKey(kRewardTargetKey), true);
    store.flush();
  });
}

JNIEXPORT void JNICALL RH_JNI_NAME(SignInSuccessfully)(JNIEnv*, jobject) {
  onMainLoop([] { isSignIn = true; });
}

JNIEXPORT void JNICALL RH_JNI_NAME(SignOutSuccessfully)(JNIEnv*, jobject) {
  onMainLoop([] { isSignIn = false; });
}

JNIEXPORT void JNICALL RH_JNI_NAME(ScaleMyView)(JNIEnv*, jobject, jstring) {
  onMainLoop([] {
    // The check is made on the main loop, so a scene that started after the Java call but before
    // this task also suppresses the callback.
    if (engine::Director::getInstance()->getRunningScene()) return;
    JniHelper::callStaticVoidMethod(bridge_settings::kBridgeClass, "taskbarRemoveCallback", "()V");
  });
}

// The empty body still has to exist: the binding table refers to it, and Java throws
// UnsatisfiedLinkError on calling a native method that has no implementation.
JNIEXPORT void JNICALL RH_JNI_NAME(FullAdClosedCallback)(JNIEnv*, jobject, jboolean) {}

JNIEXPORT void JNICALL RH_JNI_NAME(videoFailCallback)(JNIEnv*, jobject) {}

JNIEXPORT void JNICALL RH_JNI_NAME(getMoreAppImgPath)(JNIEnv* env, jobject, jobjectArray images, jobjectArray links) {
  // Both arrays are copied before posting. They are logged one after the other, so their lengths
  // need not match.
  onMainLoop([images = JniHelper::stringArray(env, images), links = JniHelper::stringArray(env, links)] {
    engine::log("img Path");
    logList(images, "MoreAppImgPath : %s");
    engine::log("img Path 1");
    logList(links, "MoreAppImgPath : %s");
    engine::log("img Path over");
  });
}

JNIEXPORT void JNICALL RH_JNI_NAME(getMoreAppBtnImgPath)(JNIEnv* env, jobject, jobjectArray images,
                                                         jobjectArray links) {
  onMainLoop([images = JniHelper::stringArray(env, images), links = JniHelper::stringArray(env, links)] {
    engine::log("img Path");
    logList(images, "MoreAppBTNImgPath : %s");
    engine::log("img Path 1");
    logList(links, "MoreAppBTNImgUrl : %s");
    engine::log("img Path 2");
    engine::log("img Path over");
  });
}

JNIEXPORT void JNICALL RH_JNI_NAME(getMoreAppExtras)(JNIEnv* env, jobject, jintArray extras) {
  onMainLoop([values = JniHelper::intArray(env, extras)] {
    engine::log("img Path");
    for (int value : values) engine::log("MoreAppExtras : %d", value);
    engine::log("img Path 2");
    engine::log("img Path over");
  });
}

}  // extern "C"

bool bindAndroidJniNatives() {
  const auto native = [](const char* name, const char* signature, auto function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
  };
  // A new callback needs an entry here besides its export. The descriptor must match the Java
  // declaration exactly and leaves out the JNIEnv and object parameters: getMorePath takes three
  // parameters in C++ but lists just the String.
  const std::vector<JNINativeMethod> methods = {
      native("getMorePath", "(Ljava/lang/String;)V", &RH_JNI_NAME(getMorePath)),
      native("isMoreAppShowFromService", "(Z)V", &RH_JNI_NAME(isMoreAppShowFromService)),
      native("isshowFullAdAtLevelScreenFromService", "(Z)V", &RH_JNI_NAME(isshowFullAdAtLevelScreenFromService)),
      native("PauseView", "()V", &RH_JNI_NAME(PauseView)),
      native("ResumeView", "()V", &RH_JNI_NAME(ResumeView)),
      native("getReward", "()V", &RH_JNI_NAME(getReward)),
      native("SignInSuccessfully", "()V", &RH_JNI_NAME(SignInSuccessfully)),
      native("SignOutSuccessfully", "()V", &RH_JNI_NAME(SignOutSuccessfully)),
      native("ScaleMyView", "(Ljava/lang/String;)V", &RH_JNI_NAME(ScaleMyView)),
      native("FullAdClosedCallback", "(Z)V", &RH_JNI_NAME(FullAdClosedCallback)),
      native("videoFailCallback", "()V", &RH_JNI_NAME(videoFailCallback)),
      native("getMoreAppImgPath", "([Ljava/lang/String;[Ljava/lang/String;)V", &RH_JNI_NAME(getMoreAppImgPath)),
      native("getMoreAppBtnImgPath", "([Ljava/lang/String;[Ljava/lang/String;)V",
             &RH_JNI_NAME(getMoreAppBtnImgPath)),
      native("getMoreAppExtras", "([I)V", &RH_JNI_NAME(getMoreAppExtras)),
  };
  return JniHelper::registerNatives(bridge_settings::kBridgeClass, methods);
}
