#pragma once
#include <string>
#include <vector>

namespace engine {

// Starts a Java VM inside the desktop process, so the bridge's Java calls reach host classes of our
// own. The JDK's libjvm is loaded at run time (from $JAVA_HOME, the `java` on the PATH, or
// /usr/lib/jvm/*), so the game also runs where no JVM is installed: `start` then fails with one log
// line and every Java call is skipped. A process holds at most one VM, for its whole life.
class JavaHost {
 public:
  // Creates the VM with `classPath` (folders or jars, ':'-separated) and any extra VM options, and
  // hands it to JniHelper. True when a VM runs (also when one was started before).
  [[nodiscard]] static bool start(const std::string& classPath, const std::vector<std::string>& options = {});
  static bool isRunning();
  // The libjvm.so that `start` would load, or "" when none is installed.
  static std::string findLibJvm();
};

}  // namespace engine
