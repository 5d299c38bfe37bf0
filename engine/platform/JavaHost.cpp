/*
 * Finds an installed libjvm, loads it at run time and creates the process's single Java VM, which
 * it then passes to JniHelper for the bridge's calls. The start lock covers the whole attempt, so
 * two threads cannot both create a VM. A failed attempt leaves the started pointer null, so a
 * later start searches and tries again.
 */
#include "engine/platform/JavaHost.h"

#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/platform/JniHelper.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "JavaHost";
constexpr const char* kLibJvmInJdk = "lib/server/libjvm.so";
constexpr const char* kJvmFolder = "/usr/lib/jvm";
// The VM leaves the process's signals alone (-Xrs) and stays small, as on a small host: it only runs
// thin host classes. A small heap with the serial collector; the quick compiler alone, on one thread;
// no shared class archive (mapping it costs more than the few classes loaded); no perf-data file.
const char* const kDefaultOptions[] = {"-Xrs",
                                       "-Xms2m",
                                       "-Xmx16m",
                                       "-Xss512k",
                                       "-XX:+UseSerialGC",
                                       "-XX:TieredStopAtLevel=1",
                                       "-XX:CICompilerCount=1",
                                       "-XX:ReservedCodeCacheSize=16m",
                                       "-Xshare:off",
                                       "-XX:-UsePerfData"};

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The JDK that holds the `java` found on the PATH (its bin/ folder's parent).
std::string jdkOfJavaOnPath() {
  const char* pathVariable = std::getenv("PATH");
  if (!pathVariable) return "";
  std::string paths = pathVariable;
  std::size_t start = 0;
  // The <= lets an empty last entry be visited, and min turns npos into the end of the text. For
  // "a:b" the entries end at 1 and 3, then start becomes 4 and the loop stops.
  while (start <= paths.size()) {
    const std::size_t end = std::min(paths.find(':', start), paths.size());
    const std::filesystem::path candidate = std::filesystem::path(paths.substr(start, end - start)) / "java";
    if (isFile(candidate)) {
      std::error_code error;
      // Resolves symbolic links first: a /usr/bin/java that leads to /usr/lib/jvm/x/bin/java gives
      // /usr/lib/jvm/x, where the link's own folder would give /usr.
      const auto real = std::filesystem::canonical(candidate, error);
      if (!error) return real.parent_path().parent_path().string();
    }
    start = end + 1;
  }
  return "";
}

std::mutex gStartMutex;
JavaVM* gStartedVm = nullptr;

}  // namespace

// Collects candidate JDK folders in order of preference, then returns the first that really holds
// the library. A JAVA_HOME without one therefore falls through to the next candidate.
std::string JavaHost::findLibJvm() {
  std::vector<std::string> jdks;
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) jdks.push_back(home);
  if (std::string onPath = jdkOfJavaOnPath(); !onPath.empty()) jdks.push_back(onPath);
  jdks.push_back(std::string(kJvmFolder) + "/default-java");
  std::vector<std::string> installed;
  std::error_code error;
  // With the error code, a missing folder yields an empty range and the search goes on.
  for (const auto& entry : std::filesystem::directory_iterator(kJvmFolder, error)) {
    installed.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting makes the choice repeatable.
  std::sort(installed.begin(), installed.end());
  jdks.insert(jdks.end(), installed.begin(), installed.end());
  for (const std::string& jdk : jdks) {
    const std::filesystem::path lib = std::filesystem::path(jdk) / kLibJvmInJdk;
    if (isFile(lib)) return lib.string();
  }
  return "";
}

bool JavaHost::isRunning() {
  std::lock_guard<std::mutex> lock(gStartMutex);
  return gStartedVm != nullptr;
}

bool JavaHost::start(const std::string& classPath, const std::vector<std::string>& options) {
  std::lock_guard<std::mutex> lock(gStartMutex);
  // A second call succeeds without looking at its class path or options, since the running VM
  // keeps those it was created with.
  if (gStartedVm) return true;
  const std::string libJvm = findLibJvm();
  if (libJvm.empty()) {
    logTagged(LogPriority::Warn, kLogTag, "no Java VM installed; Java calls are skipped");
    return false;
  }
  // Kept loaded for the life of the process: a VM cannot be unloaded.
  void* library = dlopen(libJvm.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    logTagged(LogPriority::Warn, kLogTag, "cannot load %s (%s); Java calls are skipped", libJvm.c_str(), dlerror());
    return false;
  }
  // Looked up by name so the program itself has no link-time need for a JVM library.
  auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
  if (!create) {
    logTagged(LogPriority::Warn, kLogTag, "%s has no JNI_CreateJavaVM; Java calls are skipped", libJvm.c_str());
    return false;
  }
  std::vector<std::string> texts = {"-Djava.class.path=" + classPath};
  texts.insert(texts.end(), std::begin(kDefaultOptions), std::end(kDefaultOptions));
  // Caller options come last because HotSpot takes the last value of a repeated flag: -Xmx64m here
  // overrides the default -Xmx16m.
  texts.insert(texts.end(), options.begin(), options.end());
  std::vector<JavaVMOption> vmOptions(texts.size());
  // Each option points into the strings of texts, so that vector must not change or go away before
  // create returns.
  for (std::size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the VM does not know makes creation fail rather than being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint status = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (status != JNI_OK || !vm) {
    logTagged(LogPriority::Warn, kLogTag, "cannot start the Java VM from %s (status %d); Java calls are skipped",
              libJvm.c_str(), static_cast<int>(status));
    return false;
  }
  gStartedVm = vm;
  JniHelper::setJavaVM(vm);
  return true;
}

}  // namespace engine
