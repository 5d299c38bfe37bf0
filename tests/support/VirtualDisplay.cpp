/*
 * Finds or starts an X server and publishes its name through the DISPLAY variable. The constructor
 * does all the work and blocks until a server it forked reports its display number over a pipe or
 * closes that pipe. A positive _server marks a process this object owns, which is what the
 * destructor stops and reaps.
 */
#include "support/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Running while start equals the length lets an empty last entry count; an empty PATH entry
  // means the current folder.
  while (start <= folders.size()) {
    const std::size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  if (const char* display = std::getenv("DISPLAY"); display && *display) {
    _name = display;
    _available = true;
    return;
  }
  const std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) {
    _reason = "Xvfb is not installed (tools/install-deps installs it) and DISPLAY is not set";
    return;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    _reason = "no pipe for Xvfb's display number";
    return;
  }
  _server = fork();
  if (_server == 0) {
    close(pipeFds[0]);
    // The write end stays open across execl, so the server can be told its descriptor number.
    const std::string fd = std::to_string(pipeFds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1136x640x24", "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  // The parent must drop its write end, or the read loop would never see end of file if the server
  // dies early.
  close(pipeFds[1]);
  if (_server < 0) {
    close(pipeFds[0]);
    _reason = "cannot start Xvfb";
    return;
  }
  // Xvfb writes its display number and a newline once it accepts clients.
  std::string number;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) {
    _reason = "Xvfb did not start (no display number)";
    return;
  }
  _name = ":" + number;
  setenv("DISPLAY", _name.c_str(), 1);
  _available = true;
}

VirtualDisplay::~VirtualDisplay() {
  // Covers a borrowed display and a failed fork. Passing -1 to kill would signal every process it
  // may reach.
  if (_server <= 0) return;
  kill(_server, SIGTERM);
  int status = 0;
  waitpid(_server, &status, 0);
  unsetenv("DISPLAY");
}

}  // namespace test_support
