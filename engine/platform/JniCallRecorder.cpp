/*
 * Keeps recorded calls and chosen boolean answers in two independent lists, so clearing the calls
 * leaves the answers in force. Lookups scan linearly.
 */
#include "engine/platform/JniCallRecorder.h"

namespace engine {

void JniCallRecorder::answer(const std::string& className, const std::string& methodName, bool value) {
  // Replaces an existing answer, keeping one entry per class and method. The signature plays no
  // part, so overloads share their answer.
  for (Answer& known : _answers) {
    if (known.className == className && known.methodName == methodName) {
      known.value = value;
      return;
    }
  }
  _answers.push_back({className, methodName, value});
}

bool JniCallRecorder::booleanAnswer(const std::string& className, const std::string& methodName) const {
  for (const Answer& known : _answers) {
    if (known.className == className && known.methodName == methodName) return known.value;
  }
  return false;
}

std::vector<JniCallRecorder::Call> JniCallRecorder::callsTo(const std::string& methodName) const {
  // Returns copies, which stay valid after more calls are recorded or cleared.
  std::vector<Call> found;
  for (const Call& call : _calls) {
    if (call.methodName == methodName) found.push_back(call);
  }
  return found;
}

std::vector<std::string> JniCallRecorder::methodNames() const {
  std::vector<std::string> names;
  names.reserve(_calls.size());
  for (const Call& call : _calls) names.push_back(call.methodName);
  return names;
}

}  // namespace engine
