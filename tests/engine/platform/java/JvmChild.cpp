// Runs inside a process of its own (started by JavaBridge_test), since a process can hold one JVM and
// the sanitizers need options of their own while one runs.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JavaHost.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MainThreadQueue.h"

using engine::JniHelper;

namespace {

// JNI looks classes up by names with slashes, not dots.
constexpr const char* kProbe = "enginetest/JvmProbe";

// A native method bound through JNI gets no pointer to the test's data, so the callbacks leave
// their results in these globals.
std::string gApplied;
std::thread::id gAppliedOn;
std::thread::id gCalledOn;

// Java calls this on its own thread. The string is converted before posting because env is valid
// only on that thread and the jstring reference ends when the callback returns; the task then owns
// a copy of the text.
void JNICALL nativeCallback(JNIEnv* env, jclass, jstring value) {
  gCalledOn = std::this_thread::get_id();
  std::string text = JniHelper::jstring2string(env, value);
  engine::MainThreadQueue::instance().post([text] {
    gApplied = text;
    gAppliedOn = std::this_thread::get_id();
  });
}

// Each callback adds one entry to both lists, so the same index in the two belongs to the same
// call.
std::vector<std::vector<std::string>> gTexts;
std::vector<std::vector<int>> gNumbers;

void JNICALL nativeArrays(JNIEnv* env, jclass, jobjectArray texts, jintArray numbers) {
  gTexts.push_back(JniHelper::stringArray(env, texts));
  gNumbers.push_back(JniHelper::intArray(env, numbers));
}

class JvmChild : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share one JVM along with the
  // classes loaded and the natives bound in it.
  static void SetUpTestSuite() { ASSERT_TRUE(engine::JavaHost::start(RH_JAVA_TEST_CLASSES)); }
};

}  // namespace

TEST_F(JvmChild, StaticCallsRoundTripArguments) {
  // Holds characters of two, three and four UTF-8 bytes. JNI's own string functions use a modified
  // UTF-8 that writes the four-byte kind differently, so text passed straight through them would
  // not come back the same.
  const std::string text = "h\xC3\xA9llo \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xAC \"quoted\"";
  EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "echo", "(Ljava/lang/String;I)Ljava/lang/String;", text, 7),
            text + "|7");
  EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "utf16Length", "(Ljava/lang/String;)I",
                                           std::string("\xF0\x9F\x8E\xAC")),
            2)
      << "a character outside the basic plane is one surrogate pair";
  EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "isEven", "(I)Z", 4));
  EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "isEven", "(I)Z", 3));
  EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "twice", "(I)I", -21), -42);
  // Mixes argument types of different sizes. 1LL << 40 does not fit in 32 bits, so a shortened
  // long would show, and 0.5 and 0.25 are exact in binary, so their text is exact too.
  JniHelper::callStaticVoidMethod(kProbe, "record", "(Ljava/lang/String;ZJFD)V", "x", true, 1LL << 40, 0.5f, 0.25);
  EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "last", "()Ljava/lang/String;"),
            "x,true,1099511627776,0.5,0.25");
}

TEST_F(JvmChild, MissingClassesAndMethodsAreSkippedAndLoggedOnce) {
  engine::LogCapture capture;
  struct Case {
    const char* name;
    const char* className;
    const char* method;
    const char* signature;
  };
  // The last row names a method that exists, but JNI matches the full signature and isEven takes
  // an int (I), not a long (J).
  const Case cases[] = {
      {"missing class", "enginetest/NoSuchHost", "isEven", "(I)Z"},
      {"missing method", kProbe, "noSuchMethod", "(I)Z"},
      {"wrong signature", kProbe, "isEven", "(J)Z"},
  };
  // Three cases, three attempts and four calls make 36 failed uses but only three lines, so a
  // failure has to be remembered by class, method and signature together. Each failed JNI lookup
  // also raises a Java exception, which must be cleared before further calls.
  for (const Case& c : cases) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      engine::JniMethodInfo info;
      EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature)) << c.name;
      EXPECT_EQ(info.methodID, nullptr) << c.name;
      EXPECT_FALSE(JniHelper::callStaticBooleanMethod(c.className, c.method, c.signature, 2)) << c.name;
      EXPECT_EQ(JniHelper::callStaticIntMethod(c.className, c.method, c.signature, 2), 0) << c.name;
      EXPECT_EQ(JniHelper::callStaticStringMethod(c.className, c.method, c.signature, 2), "") << c.name;
    }
  }
  EXPECT_EQ(capture.lines().size(), 3u) << "one line per failed lookup, however often it is tried";
  // No exception is left pending: the next good call works.
  EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "isEven", "(I)Z", 2));
}

TEST_F(JvmChild, AJavaExceptionIsClearedLoggedAndGivesFalse) {
  engine::LogCapture capture;
  EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "fail", "()Z"));
  EXPECT_TRUE(capture.contains("deliberate failure"));
  // Java code must not be called while an exception is pending, so a correct answer here shows
  // that the failure was cleared.
  EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "twice", "(I)I", 5), 10);
}

TEST_F(JvmChild, CallbacksFromAJavaThreadWaitForTheMainLoop) {
  // The binding has to come before Java calls the method, or the JVM throws UnsatisfiedLinkError.
  // The casts are there because JNINativeMethod declares its name and signature as plain char
  // pointers.
  ASSERT_TRUE(JniHelper::registerNatives(
      kProbe, {{const_cast<char*>("nativeCallback"), const_cast<char*>("(Ljava/lang/String;)V"),
                reinterpret_cast<void*>(&nativeCallback)}}));
  auto& queue = engine::MainThreadQueue::instance();
  // Drops earlier tasks so that the count of one below can only be this callback's post.
  queue.clear();
  // The checks that follow read gCalledOn and the queue without waiting, so they rely on this Java
  // method returning only after its thread has made the callback.
  JniHelper::callStaticVoidMethod(kProbe, "callBackFromThread", "(Ljava/lang/String;)V", "reward granted");
  EXPECT_NE(gCalledOn, std::this_thread::get_id()) << "the host called from its own thread";
  EXPECT_EQ(gApplied, "") << "nothing is applied before the main loop drains";
  EXPECT_EQ(queue.pending(), 1u);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(gApplied, "reward granted");
  EXPECT_EQ(gAppliedOn, std::this_thread::get_id());
}

TEST_F(JvmChild, BindingAMissingNativeMethodFails) {
  engine::LogCapture capture;
  // The class declares no such native method, so JNI refuses the binding with an exception. The
  // isEven call afterwards works only if that exception was cleared.
  EXPECT_FALSE(JniHelper::registerNatives(
      kProbe, {{const_cast<char*>("noSuchNative"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeCallback)}}));
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "isEven", "(I)Z", 0));
}

TEST_F(JvmChild, NativeThreadsAreAttachedOnFirstUse) {
  int fromThread = 0;
  // A new native thread has no JNI environment until it is attached to the JVM, and the test does
  // not attach it, so the helper must. fromThread is read after the join, when the worker can no
  // longer write it.
  std::thread worker([&] { fromThread = JniHelper::callStaticIntMethod(kProbe, "twice", "(I)I", 8); });
  worker.join();
  EXPECT_EQ(fromThread, 16);
}

TEST_F(JvmChild, ArraysHandedToANativeCallbackConvert) {
  ASSERT_TRUE(JniHelper::registerNatives(
      kProbe, {{const_cast<char*>("nativeArrays"), const_cast<char*>("([Ljava/lang/String;[I)V"),
                reinterpret_cast<void*>(&nativeArrays)}}));
  JniHelper::callStaticVoidMethod(kProbe, "sendArrays", "()V");
  // sendArrays calls back twice, first with filled arrays and then with a call that must give
  // empty lists. The size is asserted because the entries are indexed next.
  ASSERT_EQ(gTexts.size(), 2u);
  // The empty string in the middle must remain an element of its own, and the last one mixes a
  // two-byte and a four-byte character.
  EXPECT_EQ(gTexts[0], (std::vector<std::string>{"a", "", "\xC3\xA9\xF0\x9F\x8E\xAC"}));
  EXPECT_EQ(gNumbers[0], (std::vector<int>{3, -1, 2147483647}));
  EXPECT_TRUE(gTexts[1].empty());
  EXPECT_TRUE(gNumbers[1].empty());
}
