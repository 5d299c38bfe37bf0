#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support {

// The sanitizer options a process needs while a JVM runs in it: the JVM handles its own segmentation
// faults (null checks, safepoints) and never frees much of what it allocates.
inline constexpr const char* kJvmAsanOptions = "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

struct ChildResult {
  int exitCode = -1;  // 128 + the signal when the child was killed
  std::string output;  // standard output and error together
};

// Runs `program` with `arguments` (no shell) and the parent's environment, with each "NAME=value" of
// `environment` replacing or adding a variable; waits for it and returns its exit code and output.
ChildResult runChildProcess(const std::string& program, const std::vector<std::string>& arguments = {},
                            const std::vector<std::string>& environment = {});

// A child started and not yet waited for: its output goes to a temporary file until `finish`.
struct RunningChild {
  pid_t pid = -1;  // -1 when it did not start
  std::string outputPath;
  std::string startError;
};
// Starts `program` as runChildProcess does, without waiting.
RunningChild startChildProcess(const std::string& program, const std::vector<std::string>& arguments = {},
                               const std::vector<std::string>& environment = {});
// Waits for the child (after killing it with `signal` when that is not 0) and returns its result.
ChildResult finishChildProcess(RunningChild& child, int signal = 0);

// A child that starts a JVM: runChildProcess with ASAN_OPTIONS set to kJvmAsanOptions.
ChildResult runJvmChildProcess(const std::string& program, const std::vector<std::string>& arguments = {});

}  // namespace test_support
