/*
 * Exercises the C++ side of the Java calls in a process without a JVM, and starts a child process
 * for the tests that need a real one. Here a call is either skipped with a default result or,
 * while a recorder is installed, handed to that recorder. The child process helper has a test of
 * its own, because the JVM test depends on its exit code and output.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JavaHost.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/LogCapture.h"
#include "support/ChildProcess.h"

TEST(JavaBridge, RealJvmCallsCallbacksAndFailuresPassInAChildProcess) {
  if (engine::JavaHost::findLibJvm().empty()) GTEST_SKIP() << "no JDK installed";
  const test_support::ChildResult run = test_support::runJvmChildProcess(RH_JVM_CHILD);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Both checks are needed: GoogleTest prints this mark even when some tests failed, and an exit
  // code of 0 alone could come from a process that ended before its summary.
  EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
}

TEST(JavaBridge, WithoutAJvmEveryCallIsSkippedWithOneLogLine) {
  // This process never starts a JVM.
  ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
  engine::LogCapture capture;
  // Three rounds of five calls make 15 skipped calls, yet a single line is logged for all of them.
  // Each call gives the empty value of its return type: false, 0 or an empty string.
  for (int i = 0; i < 3; ++i) {
    engine::JniMethodInfo info;
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "host/Ads", "show", "()V"));
    EXPECT_FALSE(engine::JniHelper::callStaticBooleanMethod("host/Store", "isReady", "()Z"));
    EXPECT_EQ(engine::JniHelper::callStaticIntMethod("host/Store", "count", "(I)I", 3), 0);
    EXPECT_EQ(engine::JniHelper::callStaticStringMethod("host/Store", "name", "(Ljava/lang/String;)Ljava/lang/String;",
                                                        "x"),
              "");
    engine::JniHelper::callStaticVoidMethod("host/Ads", "show", "()V");
  }
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(engine::JniHelper::jstring2string(nullptr, nullptr), "");
}

TEST(JavaBridge, AChildThatFailsIsReported) {
  // The echoed variable shows that the environment entry reached the child and that its output was
  // collected; 3 shows that the exit code comes back unchanged.
  const test_support::ChildResult run = test_support::runChildProcess("/bin/sh", {"-c", "echo \"$MARK\"; exit 3"},
                                                                       {"MARK=seen by the child"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.output, "seen by the child\n");
}

TEST(JavaBridge, AnInstalledRecorderTakesEveryCallWithItsArgumentsAndChosenAnswers) {
  engine::JniCallRecorder recorder;
  recorder.answer("host/Store", "isReady", true);
  // The helper is given a pointer to a local object, so it has to be reset before this function
  // ends. That happens ahead of the checks, since a failed ASSERT returns at once.
  engine::JniHelper::setRecorder(&recorder);
  engine::LogCapture capture;
  engine::JniHelper::callStaticVoidMethod("host/Board", "submit", "(Ljava/lang/String;IZ)V", "best", 12, false);
  const bool ready = engine::JniHelper::callStaticBooleanMethod("host/Store", "isReady", "()Z");
  const bool other = engine::JniHelper::callStaticBooleanMethod("host/Other", "isReady", "()Z");
  const int count = engine::JniHelper::callStaticIntMethod("host/Store", "count", "(I)I", 3);
  const bool found = engine::JniHelper::hasStaticMethod("host/Any", "thing", "()V");
  engine::JniHelper::setRecorder(nullptr);

  EXPECT_TRUE(ready);
  EXPECT_FALSE(other) << "an answer belongs to its class and method";
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(found);
  // The four are submit, isReady twice and count; hasStaticMethod answers true under a recorder
  // but is not recorded as a call.
  ASSERT_EQ(recorder.calls().size(), 4u);
  const engine::JniCallRecorder::Call& submit = recorder.calls()[0];
  EXPECT_EQ(submit.className, "host/Board");
  EXPECT_EQ(submit.signature, "(Ljava/lang/String;IZ)V");
  EXPECT_EQ(submit.args, (std::vector<std::string>{"best", "12", "false"}));
  // Counting goes by method name alone, so the calls on host/Store and host/Other both count,
  // although the answer was tied to one class.
  EXPECT_EQ(recorder.count("isReady"), 2);
  EXPECT_TRUE(capture.lines().empty()) << "nothing was looked up in a VM";
}
