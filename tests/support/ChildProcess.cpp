/*
 * Starts a program with its standard output and error sent to a temporary file, then waits for it
 * and returns its exit code with the file's text. RunningChild carries the process id, file path
 * and start error from the starting step to the finishing one. The finishing step reaps the
 * process and removes the file, so every start needs a finish, even one that failed. The run
 * functions do both in one call.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace test_support {
namespace {

// "A=b=c" gives "A"; without an equals sign the whole text is the name.
std::string nameOf(const std::string& assignment) { return assignment.substr(0, assignment.find('=')); }

}  // namespace

RunningChild startChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
  RunningChild child;
  child.outputPath = (std::filesystem::temp_directory_path() / "child-output-XXXXXX").string();
  // mkstemp writes the chosen name over the X's in place, so outputPath holds the real path from
  // here on.
  const int outputFd = mkstemp(child.outputPath.data());
  if (outputFd < 0) {
    child.outputPath.clear();
    child.startError = "cannot create a file for the child's output";
    return child;
  }

  std::vector<std::string> variables;
  for (char** e = environ; *e; ++e) {
    const std::string variable = *e;
    bool replaced = false;
    for (const std::string& extra : environment) replaced = replaced || nameOf(extra) == nameOf(variable);
    // An inherited variable is dropped when the caller sets the same name, so the child never gets
    // two entries for it.
    if (!replaced) variables.push_back(variable);
  }
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  // These pointers lead into the strings of `variables`, which must not change or go away before
  // the spawn.
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both streams share one open file and its offset, so they follow each other in the file instead
  // of overwriting.
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(outputFd);
  if (spawned == 0) {
    child.pid = pid;
  } else {
    child.startError = "cannot start " + program;
  }
  return child;
}

ChildResult finishChildProcess(RunningChild& child, int signal) {
  ChildResult result;
  if (child.pid > 0) {
    if (signal != 0) kill(child.pid, signal);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A second finish then neither waits for nor signals an id the system may have given to
    // another process.
    child.pid = -1;
    // A child ended by signal 9 gives 128 + 9 = 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(child.outputPath);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
  } else {
    // exitCode stays -1 here, which tells a failed start from a child that ran.
    result.output = child.startError;
  }
  if (!child.outputPath.empty()) std::filesystem::remove(child.outputPath);
  return result;
}

ChildResult runChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment) {
  RunningChild child = startChildProcess(program, arguments, environment);
  return finishChildProcess(child);
}

ChildResult runJvmChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
  return runChildProcess(program, arguments, {std::string("ASAN_OPTIONS=") + kJvmAsanOptions});
}

}  // namespace test_support
