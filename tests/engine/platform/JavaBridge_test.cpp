#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/JavaHost.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/LogCapture.h"

extern char** environ;

namespace {

// What a JVM needs from the sanitizers: it handles its own segmentation faults and never frees
// much of what it allocates.
constexpr const char* kJvmSanitizerOptions =
    "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

struct ChildRun {
  int exitCode = -1;
  std::string output;
};

ChildRun runChild(const std::string& program) {
  ChildRun run;
  const std::string outputPath =
      (std::filesystem::temp_directory_path() / ("jvm-child-" + std::to_string(getpid()) + ".log")).string();
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*e);
  }
  environment.emplace_back(kJvmSanitizerOptions);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string programText = program;
  char* argv[] = {programText.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.output = "cannot start " + program;
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(outputPath);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  std::filesystem::remove(outputPath);
  return run;
}

}  // namespace

TEST(JavaBridge, RealJvmCallsCallbacksAndFailuresPassInAChildProcess) {
  if (engine::JavaHost::findLibJvm().empty()) GTEST_SKIP() << "no JDK installed";
  const ChildRun run = runChild(RH_JVM_CHILD);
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
