/*
 * Carries static calls from C++ to Java, converts strings and arrays between the two, and binds
 * native methods. A call runs through begin, which finds the environment, class and method, then
 * pushArg for string arguments, invoke, and end, which releases the local references; the last
 * three need a begin that succeeded. The VM pointer and the class loader are shared by all
 * threads, while an environment belongs to one thread. Failed lookups and Java exceptions are
 * logged and cleared, and the caller gets false or a zero value.
 */
#include "engine/platform/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <set>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "JniHelper";
// The minimum level asked of GetEnv; a VM that JavaHost created with JNI_VERSION_1_8 satisfies it.
constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr char32_t kReplacement = 0xFFFD;

// Atomic because any thread may read it without gMutex, including a thread that is ending and runs
// the detach callback.
std::atomic<JavaVM*> gVm{nullptr};
std::mutex gMutex;
jobject gClassLoader = nullptr;  // global reference, guarded by gMutex
// Set together with gClassLoader under gMutex. A method ID is not a reference, so it needs no
// release.
jmethodID gLoadClass = nullptr;
std::set<std::string> gLogged;  // lookups already reported, guarded by gMutex
JniCallRecorder* gRecorder = nullptr;  // main thread only

// Logs `line` the first time `key` fails, so a call made every frame reports once.
void logOnce(const std::string& key, const std::string& line) {
  {
    // Takes gMutex, which is not recursive, so callers must not hold it. The inner block releases
    // it before logging.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gLogged.insert(key).second) return;
  }
  logTagged(LogPriority::Warn, kLogTag, "%s", line.c_str());
}

// Creates the thread-specific key once for the process; its callback runs at the end of each
// thread that stored a non-null value under it.
pthread_key_t detachKey() {
  static pthread_key_t key = [] {
    pthread_key_t k;
    // Threads the bridge attached are detached when they end, or the VM would wait for them.
    pthread_key_create(&k, [](void*) {
      if (JavaVM* vm = gVm.load()) vm->DetachCurrentThread();
    });
    return k;
  }();
  return key;
}

// Expects a valid code point, which jstring2string ensures by replacing lone surrogates first.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 character at `i` (advancing it); malformed bytes give U+FFFD, one per byte.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  // The caller must pass an index inside the string; each path below advances it by at least one,
  // so a decoding loop always ends.
  const unsigned char lead = byte(i);
  int extra;
  char32_t c;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    // A continuation byte without a lead, or a byte from F8 up, cannot start a character.
    ++i;
    return kReplacement;
  }
  // i + extra is the index of the last byte needed. A text ending in E2 82 has no third byte, so
  // E2 gives one replacement and 82 the next.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    // Only the lead is consumed, so the bytes after it are read afresh: E2 41 42 gives U+FFFD,
    // then "A" and "B".
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by the number of continuation bytes, the smallest value that needs that length. C0 80
  // decodes to 0, below 0x80, so this overlong form is refused; ED A0 80 decodes to the surrogate
  // D800 and is refused too.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

// Returns a local reference the caller must delete. On failure a Java exception may be pending,
// which the caller must clear before other JNI calls.
jclass findClass(JNIEnv* env, const char* className) {
  jobject loader = nullptr;
  jmethodID loadClass = nullptr;
  {
    // Copies the pair under the lock and releases it, so loadClass does not run Java code while
    // gMutex is held.
    std::lock_guard<std::mutex> lock(gMutex);
    loader = gClassLoader;
    loadClass = gLoadClass;
  }
  // FindClass on a natively attached thread sees only the system loader's classes, which is why
  // the app's loader is preferred once known.
  if (!loader) return env->FindClass(className);
  std::string dotted(className);
  for (char& c : dotted) {
    // loadClass wants the dotted form where FindClass takes slashes: "a/b/C" becomes "a.b.C".
    if (c == '/') c = '.';
  }
  jstring name = JniHelper::newString(env, dotted);
  auto* cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
  env->DeleteLocalRef(name);
  return cls;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { gVm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return gVm.load(); }

// Gives the calling thread's environment, attaching the thread if needed. The result must not be
// passed to another thread.
JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = gVm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED) {
    logOnce("GetEnv", "the Java VM refused an environment (status " + std::to_string(status) + ")");
    return nullptr;
  }
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    logOnce("attach", "cannot attach a thread to the Java VM");
    return nullptr;
  }
  // The non-null value is what makes the detach callback run at thread end. Threads that were
  // already attached return earlier and are left to whoever attached them.
  pthread_setspecific(detachKey(), env);
  return env;
}

void JniHelper::setClassLoaderFrom(jobject objectOfAppClass) {
  JNIEnv* env = getEnv();
  if (!env || !objectOfAppClass) return;
  jclass objectClass = env->GetObjectClass(objectOfAppClass);
  jclass classClass = env->FindClass("java/lang/Class");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID getClassLoader =
      classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
  jmethodID loadClass =
      loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
  jobject loader = getClassLoader ? env->CallObjectMethod(objectClass, getClassLoader) : nullptr;
  // clearException is tested first so that a pending exception is cleared even when loader is
  // null. An object of a core class such as String also ends here, since its loader is null; a
  // loader taken earlier then stays in use.
  if (clearException(env, "the app's class loader") || !loader || !loadClass) {
    logOnce("classLoader", "cannot take the app's class loader; classes are looked up by the thread's");
  } else {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gClassLoader) env->DeleteGlobalRef(gClassLoader);
    // The local reference is valid only on this thread and for a limited time; the global one
    // serves later lookups on any thread. The old one is deleted first so repeated calls do not
    // pile up references.
    gClassLoader = env->NewGlobalRef(loader);
    gLoadClass = loadClass;
  }
  // On an attached native thread no return to Java frees local references, so they are deleted by
  // hand.
  for (jobject ref : {static_cast<jobject>(objectClass), static_cast<jobject>(classClass),
                      static_cast<jobject>(loaderClass), loader}) {
    if (ref) env->DeleteLocalRef(ref);
  }
}

// Returns true when an exception was pending. Do not call it while holding gMutex, because logOnce
// takes that lock.
bool JniHelper::clearException(JNIEnv* env, const char* what) {
  if (!env || !env->ExceptionCheck()) return false;
  jthrowable error = env->ExceptionOccurred();
  // Must come before the lookups below, as JNI forbids most calls while an exception is pending;
  // the local reference keeps the throwable usable.
  env->ExceptionClear();
  std::string description = "unknown exception";
  if (error) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
      auto* text = static_cast<jstring>(env->CallObjectMethod(error, toString));
      // toString can itself throw; then the default description is kept.
      if (env->ExceptionCheck()) {
        env->ExceptionClear();
      } else {
        description = jstring2string(env, text);
      }
      if (text) env->DeleteLocalRef(text);
    }
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(error);
  }
  // The description is part of the key, so two different exceptions from the same call are each
  // reported.
  logOnce(std::string("exception ") + what + " " + description, std::string(what) + ": " + description);
  return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  // Filled again only at the very end, so after a failure info is empty. After success the caller
  // owns the classID local reference.
  info = {};
  const std::string key = std::string(className ? className : "") + "." + (methodName ? methodName : "") +
                          (signature ? signature : "");
  if (!className || !methodName || !signature) {
    logOnce(key, "a static method lookup without a class, name or signature");
    return false;
  }
  JNIEnv* env = getEnv();
  if (!env) {
    // The fixed key gives one line for all calls made without a VM, naming just the first.
    logOnce("no VM", std::string("no Java VM: calls to Java are skipped (first: ") + key + ")");
    return false;
  }
  jclass cls = findClass(env, className);
  if (!cls || env->ExceptionCheck()) {
    // A failed lookup leaves an exception pending that would break the next JNI call; clearing
    // when there is none does nothing.
    env->ExceptionClear();
    if (cls) env->DeleteLocalRef(cls);
    logOnce(key, std::string("no Java class ") + className + " (for " + methodName + ")");
    return false;
  }
  jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
  if (!method || env->ExceptionCheck()) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    logOnce(key, std::string("no static method ") + className + "." + methodName + " " + signature);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

bool JniHelper::hasStaticMethod(const char* className, const char* methodName, const char* signature) {
  // Claims every method exists, so code that checks first goes on to make the call and have it
  // recorded.
  if (gRecorder) return true;
  JniMethodInfo info;
  if (!getStaticMethodInfo(info, className, methodName, signature)) return false;
  info.env->DeleteLocalRef(info.classID);
  return true;
}

// Stores the pointer without taking ownership: the recorder must outlive its use, until another or
// null is set.
void JniHelper::setRecorder(JniCallRecorder* recorder) { gRecorder = recorder; }

JniCallRecorder* JniHelper::recorder() { return gRecorder; }

jvalue JniHelper::recorded(JniCallRecorder& recorder, Result result, const char* className, const char* methodName,
                           const char* signature, std::vector<std::string> args) {
  const std::string cls = className ? className : "";
  const std::string method = methodName ? methodName : "";
  recorder.record({cls, method, signature ? signature : "", std::move(args)});
  // Zeroing the widest integer member makes an int result read as 0; only boolean results ask the
  // recorder.
  jvalue value{.j = 0};
  if (result == Result::Boolean) value.z = recorder.booleanAnswer(cls, method) ? JNI_TRUE : JNI_FALSE;
  return value;
}

bool JniHelper::begin(Call& call, const char* className, const char* methodName, const char* signature) {
  return getStaticMethodInfo(call.info, className, methodName, signature);
}

void JniHelper::end(Call& call) {
  // Runs after invoke, since the argument list still refers to these same strings during the call.
  for (jobject ref : call.localRefs) call.info.env->DeleteLocalRef(ref);
  call.info.env->DeleteLocalRef(call.info.classID);
}

void JniHelper::pushArg(Call& call, const std::string& v) {
  jstring text = newString(call.info.env, v);
  call.localRefs.push_back(text);
  call.args.push_back(jvalue{.l = text});
}

jvalue JniHelper::invoke(Call& call, Result result, const char* methodName, std::string* text) {
  JNIEnv* env = call.info.env;
  jclass cls = call.info.classID;
  jmethodID method = call.info.methodID;
  const jvalue* args = call.args.empty() ? nullptr : call.args.data();
  jvalue value{.j = 0};
  switch (result) {
    case Result::Void:
      env->CallStaticVoidMethodA(cls, method, args);
      break;
    case Result::Boolean:
      value.z = env->CallStaticBooleanMethodA(cls, method, args);
      break;
    case Result::Int:
      value.i = env->CallStaticIntMethodA(cls, method, args);
      break;
    case Result::String: {
      jobject object = env->CallStaticObjectMethodA(cls, method, args);
      // The conversion makes JNI calls that are not allowed with an exception pending, so it is
      // skipped then.
      if (!env->ExceptionCheck() && text) *text = jstring2string(env, static_cast<jstring>(object));
      if (object) env->DeleteLocalRef(object);
      break;
    }
  }
  // After an exception the returned value means nothing, so the text is emptied and zero is
  // returned.
  if (clearException(env, methodName)) {
    if (text) text->clear();
    return jvalue{.j = 0};
  }
  return value;
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
  if (!env || !text) return "";
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  // Reads UTF-16 units because JNI's UTF functions use a modified form that writes characters
  // above U+FFFF as two encoded surrogates.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // A high and low surrogate are joined: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A
    // surrogate without its partner becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
  if (!env) return nullptr;
  std::u16string units;
  // Enough for any input, as no byte yields more than one unit: four bytes give at most two.
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, i);
    if (c >= 0x10000) {
      // Splits the 20 bits above 0x10000: U+1F600 leaves 0xF600, whose top part 0x3D gives D83D
      // and low part 0x200 gives DE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  // The result is a local reference that the caller releases.
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::vector<std::string> JniHelper::stringArray(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  if (!env || !array) return out;
  const jsize length = env->GetArrayLength(array);
  out.reserve(static_cast<std::size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    auto* element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    // A null element becomes "", so indexes match the Java array.
    out.push_back(jstring2string(env, element));
    // Released every turn, or a long array could exhaust the local reference table.
    if (element) env->DeleteLocalRef(element);
  }
  return out;
}

std::vector<int> JniHelper::intArray(JNIEnv* env, jintArray array) {
  std::vector<int> out;
  if (!env || !array) return out;
  const jsize length = env->GetArrayLength(array);
  std::vector<jint> values(static_cast<std::size_t>(length));
  if (length > 0) env->GetIntArrayRegion(array, 0, length, values.data());
  out.assign(values.begin(), values.end());
  return out;
}

bool JniHelper::registerNatives(const char* className, const std::vector<JNINativeMethod>& methods) {
  JNIEnv* env = getEnv();
  if (!env) {
    logOnce("no VM natives", std::string("no Java VM: native methods of ") + className + " are not bound");
    return false;
  }
  jclass cls = findClass(env, className);
  if (!cls || env->ExceptionCheck()) {
    env->ExceptionClear();
    if (cls) env->DeleteLocalRef(cls);
    logOnce(std::string("natives ") + className, std::string("no Java class ") + className + " for native methods");
    return false;
  }
  const jint status = env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size()));
  // Deleting a local reference is allowed with an exception pending, so this can precede the
  // status check.
  env->DeleteLocalRef(cls);
  if (status != JNI_OK) {
    const std::string what = std::string("binding the native methods of ") + className;
    // A name or signature that matches no native method raises an exception, which clearException
    // logs; the plain line covers a failure without one.
    if (!clearException(env, what.c_str())) logOnce(what, "failed " + what);
    return false;
  }
  return true;
}

}  // namespace engine
