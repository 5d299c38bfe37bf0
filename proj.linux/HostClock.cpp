/*
 * Turns a wait requested from Java into a one-shot timer on the director's scheduler, and answers
 * with the same ticket when it fires. The native call only posts to the main-thread queue, so the
 * scheduler is not touched from the caller's thread.
 */
#include "HostClock.h"

#include <jni.h>

#include <string>

#include "services/BridgeSettings.h"
#include "engine/director/Director.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Node.h"
#include "engine/time/Scheduler.h"

namespace {

constexpr const char* kHostLogClass = RH_HOST_PACKAGE "/HostLog";

// The scheduler's target for the host's waits, held for the whole run.
engine::Node* waitTarget() {
  // The scheduler does not retain its targets, so this retain, never released here, keeps the node
  // alive for pending waits.
  static engine::Node* target = [] {
    engine::Node* node = engine::Node::create();
    node->retain();
    return node;
  }();
  return target;
}

void JNICALL waitGameSeconds(JNIEnv*, jclass, jdouble seconds, jlong ticket) {
  engine::MainThreadQueue::instance().post([seconds, ticket] {
    const std::string key = "host answer " + std::to_string(ticket);
    // Interval 0 with repeat 0 gives a single call after the delay. The ticket makes the key
    // unique; a repeated ticket would take over the pending timer instead of adding one.
    engine::Director::getInstance()->getScheduler()->schedule(
        [ticket](float) {
          engine::JniHelper::callStaticVoidMethod(kHostLogClass, "answer", "(J)V", static_cast<long long>(ticket));
        },
        waitTarget(), 0.0f, 0, static_cast<float>(seconds), false, key);
  });
}

}  // namespace

bool bindHostClock() {
  return engine::JniHelper::registerNatives(
      kHostLogClass, {{const_cast<char*>("waitGameSeconds"), const_cast<char*>("(DJ)V"),
                       reinterpret_cast<void*>(&waitGameSeconds)}});
}
