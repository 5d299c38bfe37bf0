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
  EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
}

TEST(JavaBridge, WithoutAJvmEveryCallIsSkippedWithOneLogLine) {
  // This process never starts a JVM.
  ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
  engine::LogCapture capture;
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
  const test_support::ChildResult run = test_support::runChildProcess("/bin/sh", {"-c", "echo \"$MARK\"; exit 3"},
                                                                       {"MARK=seen by the child"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.output, "seen by the child\n");
}
