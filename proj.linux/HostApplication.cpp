#include "HostApplication.h"

#include <jni.h>

#include "services/BridgeSettings.h"
#include "engine/director/Director.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/resources/FileUtils.h"

namespace {

void JNICALL closeApplication(JNIEnv*, jclass) {
  // Whatever thread the host called from, the run ends at the next frame of the main loop.
  engine::MainThreadQueue::instance().post([] { engine::Director::getInstance()->end(); });
}

}  // namespace

bool bindHostApplication() {
  return engine::JniHelper::registerNatives(
      bridge_settings::kMainActivityClass,
      {{const_cast<char*>("closeApplication"), const_cast<char*>("()V"), reinterpret_cast<void*>(&closeApplication)}});
}

void announceLaunchToHost() {
  engine::JniHelper::callStaticVoidMethod(bridge_settings::kMainActivityClass, "hostLaunched", "(Ljava/lang/String;)V",
                                          engine::FileUtils::getInstance().getWritablePath());
}
