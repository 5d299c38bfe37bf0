#pragma once
#include <jni.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/JniCallRecorder.h"
#include "engine/platform/JniMethodInfo.h"

namespace engine {

// The bridge's access to the Java side. The Java VM is handed over once (by the Android init hook, or
// on the desktop by JavaHost::start); without one every lookup fails and every call is skipped with
// its empty result (false, 0, ""). Class names use slashes ("org/example/Host"). A failed lookup or a
// Java exception clears the exception, logs once per class, method and signature, and skips the call.
// Any thread may call: the environment is per thread, and threads are attached on first use.
class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The calling thread's environment (attaching the thread if needed), or null without a VM.
  static JNIEnv* getEnv();
  // Classes are looked up through this class loader (a global reference is kept) instead of the
  // thread's: on Android a thread attached from native code only sees system classes.
  static void setClassLoaderFrom(jobject objectOfAppClass);

  // Looks up a static method; false (one log line, exception cleared) when the class or the method
  // is missing. On success the caller deletes `info.classID` (a local reference).
  [[nodiscard]] static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                                const char* signature);

  // Calls a static method with the given signature. Arguments may be bool, int, long long, float,
  // double, const char* and std::string (passed as Java strings, created and released per call).
  template <class... Args>
  static void callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                                   const Args&... args);
  template <class... Args>
  static bool callStaticBooleanMethod(const char* className, const char* methodName, const char* signature,
                                      const Args&... args);
  template <class... Args>
  static int callStaticIntMethod(const char* className, const char* methodName, const char* signature,
                                 const Args&... args);
  template <class... Args>
  static std::string callStaticStringMethod(const char* className, const char* methodName, const char* signature,
                                            const Args&... args);

  // UTF-8 <-> Java strings; any Unicode text round-trips (characters outside the basic plane too).
  // Null gives "". The new string is a local reference the caller deletes.
  static std::string jstring2string(JNIEnv* env, jstring text);
  static jstring newString(JNIEnv* env, const std::string& utf8);
  // The elements of a Java String[] / int[] handed to a native callback; null gives an empty list,
  // a null element "".
  static std::vector<std::string> stringArray(JNIEnv* env, jobjectArray array);
  static std::vector<int> intArray(JNIEnv* env, jintArray array);

  // Binds native methods of a Java class (the desktop's stand-in for the exports Android resolves by
  // name). False, with one log line, when the class or a method is missing.
  [[nodiscard]] static bool registerNatives(const char* className, const std::vector<JNINativeMethod>& methods);

  // True (and the exception described in the log and cleared) when the last call threw.
  static bool clearException(JNIEnv* env, const char* what);

  // True when the static method can be called (always while a recorder is installed); a failed lookup
  // logs as getStaticMethodInfo does.
  [[nodiscard]] static bool hasStaticMethod(const char* className, const char* methodName, const char* signature);

  // Tests: while `recorder` is installed, every call of the callStatic*Method family goes to it and
  // none reaches a VM. Null (the start) lets the calls reach the VM again. Main thread only.
  static void setRecorder(JniCallRecorder* recorder);
  static JniCallRecorder* recorder();

 private:
  enum class Result { Void, Boolean, Int, String };
  struct Call {
    JniMethodInfo info;
    std::vector<jvalue> args;
    std::vector<jobject> localRefs;
  };
  static bool begin(Call& call, const char* className, const char* methodName, const char* signature);
  static void end(Call& call);
  static jvalue invoke(Call& call, Result result, const char* methodName, std::string* text);

  static void pushArg(Call& call, bool v) { call.args.push_back(jvalue{.z = static_cast<jboolean>(v)}); }
  static void pushArg(Call& call, int v) { call.args.push_back(jvalue{.i = v}); }
  static void pushArg(Call& call, long long v) { call.args.push_back(jvalue{.j = static_cast<jlong>(v)}); }
  static void pushArg(Call& call, float v) { call.args.push_back(jvalue{.f = v}); }
  static void pushArg(Call& call, double v) { call.args.push_back(jvalue{.d = v}); }
  static void pushArg(Call& call, const std::string& v);
  static void pushArg(Call& call, const char* v) { pushArg(call, std::string(v ? v : "")); }

  static std::string argText(bool v) { return v ? "true" : "false"; }
  static std::string argText(int v) { return std::to_string(v); }
  static std::string argText(long long v) { return std::to_string(v); }
  static std::string argText(float v) { return std::to_string(v); }
  static std::string argText(double v) { return std::to_string(v); }
  static std::string argText(const std::string& v) { return v; }
  static std::string argText(const char* v) { return v ? v : ""; }
  static jvalue recorded(JniCallRecorder& recorder, Result result, const char* className, const char* methodName,
                         const char* signature, std::vector<std::string> args);

  template <class... Args>
  static jvalue run(Result result, std::string* text, const char* className, const char* methodName,
                    const char* signature, const Args&... args) {
    if (JniCallRecorder* seam = recorder()) {
      return recorded(*seam, result, className, methodName, signature, {argText(args)...});
    }
    Call call;
    if (!begin(call, className, methodName, signature)) return jvalue{.j = 0};
    (pushArg(call, args), ...);
    const jvalue value = invoke(call, result, methodName, text);
    end(call);
    return value;
  }
};

template <class... Args>
void JniHelper::callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                                     const Args&... args) {
  run(Result::Void, nullptr, className, methodName, signature, args...);
}

template <class... Args>
bool JniHelper::callStaticBooleanMethod(const char* className, const char* methodName, const char* signature,
                                        const Args&... args) {
  return run(Result::Boolean, nullptr, className, methodName, signature, args...).z == JNI_TRUE;
}

template <class... Args>
int JniHelper::callStaticIntMethod(const char* className, const char* methodName, const char* signature,
                                   const Args&... args) {
  return run(Result::Int, nullptr, className, methodName, signature, args...).i;
}

template <class... Args>
std::string JniHelper::callStaticStringMethod(const char* className, const char* methodName, const char* signature,
                                              const Args&... args) {
  std::string text;
  run(Result::String, &text, className, methodName, signature, args...);
  return text;
}

}  // namespace engine
