#pragma once
#include <string>
#include <vector>

namespace engine {

// A stand-in for the Java side in headless tests. While one is installed (JniHelper::setRecorder),
// every static call through JniHelper is recorded here instead of reaching a VM: its class, method,
// signature and arguments as text (bool "true"/"false", numbers in decimal, strings as they are).
// Boolean calls answer what the test chose for that class and method (false otherwise); int calls
// answer 0 and string calls "".
class JniCallRecorder {
 public:
  struct Call {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<std::string> args;
  };

  void answer(const std::string& className, const std::string& methodName, bool value);
  bool booleanAnswer(const std::string& className, const std::string& methodName) const;

  void record(Call call) { _calls.push_back(std::move(call)); }
  const std::vector<Call>& calls() const { return _calls; }
  // The calls of one method (of any class), oldest first.
  std::vector<Call> callsTo(const std::string& methodName) const;
  int count(const std::string& methodName) const { return static_cast<int>(callsTo(methodName).size()); }
  // The method names in call order, for a test that checks a sequence.
  std::vector<std::string> methodNames() const;
  void clear() { _calls.clear(); }

 private:
  struct Answer {
    std::string className;
    std::string methodName;
    bool value;
  };
  std::vector<Call> _calls;
  std::vector<Answer> _answers;
};

}  // namespace engine
