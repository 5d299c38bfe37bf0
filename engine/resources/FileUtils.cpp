/*
 * Turns resource names into paths on disk and does the engine's whole-file reading and writing
 * with POSIX and stdio calls. The readers first resolve a name to a full path, then go through one
 * silent helper that returns a status. Each public reader turns that status into a log line or a
 * reason string. Property-list loading sits on top of the non-logging reader, while the writers
 * take a full path and do no searching. The root, search-path and writable-path setters add a
 * trailing slash, so lookups can join folder and name by plain concatenation.
 */
#include "engine/resources/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/resources/PropertyList.h"

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";

// An empty path stays empty instead of becoming "/", because callers use "" to mean no root or the
// default writable folder.
std::string withTrailingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// stat follows symbolic links, so a link to a regular file counts, while folders and devices do
// not.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string programName() {
  char buffer[4096];
  // readlink writes no terminating NUL, so the string below is built from the returned length. A
  // longer path would be cut off at 4095 bytes.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "engine";
  const std::string path(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? "engine" : name;
}

// The environment is read on every call, nothing is cached. With XDG_DATA_HOME unset and
// HOME=/home/u, a program file named game gives "/home/u/.local/share/game/".
std::string defaultWritablePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  // A relative XDG_DATA_HOME is ignored, since it would make the data folder depend on the working
  // folder.
  if (xdg && isAbsolute(xdg)) {
    base = withTrailingSlash(xdg);
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = withTrailingSlash(home) + ".local/share/";
  } else {
    base = "/tmp/";
  }
  return base + programName() + "/";
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

enum class ReadStatus { Ok, Missing, TooLarge, Unreadable };

// Reads without logging, so each public reader logs its failure exactly once in its own words.
ReadStatus readWholeFile(const std::string& fullPath, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
  out.clear();
  // A failed search arrives here as an empty path, so it reports "not found" without touching the
  // disk.
  if (fullPath.empty()) return ReadStatus::Missing;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fullPath.c_str(), "rb"));
  // errno must be read before any other call can overwrite it.
  if (!file) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
  struct stat info {};
  // The check uses the open handle, so it describes the very file about to be read even if the
  // path is replaced meanwhile. fopen can open a folder for reading on Linux, and S_ISREG turns
  // that away.
  if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return ReadStatus::Unreadable;
  // The size is compared before the buffer grows, so an oversized file costs no memory. A file of
  // exactly maxBytes is accepted.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return ReadStatus::TooLarge;
  out.resize(static_cast<std::size_t>(info.st_size));
  const std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), file.get());
  // A file that shrank after fstat gives a short read. The partial bytes are dropped so that
  // callers never see half a file.
  if (got != out.size()) {
    out.clear();
    return ReadStatus::Unreadable;
  }
  return ReadStatus::Ok;
}

const char* describe(ReadStatus status) {
  switch (status) {
    case ReadStatus::Missing: return "not found";
    case ReadStatus::TooLarge: return "too large";
    case ReadStatus::Unreadable: return "unreadable";
    case ReadStatus::Ok: break;
  }
  return "ok";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setDefaultResourceRootPath(const std::string& path) { _resourceRoot = withTrailingSlash(path); }

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  // Adding the paths one by one gives them the same slash and duplicate handling: {"a", "a/"} ends
  // up as the single entry "a/".
  _searchPaths.clear();
  for (auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  const std::string normalised = withTrailingSlash(path);
  // The comparison runs on the slashed form. A path already listed keeps its position, even when
  // `front` is set.
  if (std::find(_searchPaths.begin(), _searchPaths.end(), normalised) != _searchPaths.end()) return;
  if (front) {
    _searchPaths.insert(_searchPaths.begin(), normalised);
  } else {
    _searchPaths.push_back(normalised);
  }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return "";
  // An absolute name skips the search entirely, so a missing one is not retried under the root.
  if (isAbsolute(filename)) return isRegularFile(filename) ? filename : "";
  // Once a root or any search path is set, the working folder is no longer tried implicitly.
  if (_resourceRoot.empty() && _searchPaths.empty()) return isRegularFile(filename) ? filename : "";
  if (!_resourceRoot.empty() && isRegularFile(_resourceRoot + filename)) return _resourceRoot + filename;
  for (const std::string& base : _searchPaths) {
    // A relative search path counts from the resource root, as the other platforms resolve it.
    const std::string folder = isAbsolute(base) || base.empty() ? base : _resourceRoot + base;
    const std::string candidate = folder + filename;
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  std::string partial;
  std::size_t start = 0;
  // Each pass creates one more leading part of the path. For "/a/b" the parts are "", "/a" and
  // "/a/b", and the empty one before the first slash is skipped.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    partial = path.substr(0, end);
    // EEXIST is tolerated because another process may create the folder between the check and
    // mkdir. If a plain file holds that name instead, the final isDirectoryExist still makes the
    // result false.
    if (!partial.empty() && !isDirectoryExist(partial) && ::mkdir(partial.c_str(), 0755) != 0 &&
        errno != EEXIST) {
      logTagged(LogPriority::Error, kTag, "cannot create folder %s: %s", partial.c_str(), std::strerror(errno));
      return false;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return isDirectoryExist(path);
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename, std::size_t maxBytes) const {
  std::vector<std::uint8_t> data;
  // `data` is empty after any failure, so returning it unconditionally is enough. Callers that
  // must tell an empty file from a failed read need tryGetDataFromFile.
  const ReadStatus status = readWholeFile(fullPathForFilename(filename), maxBytes, data);
  if (status != ReadStatus::Ok) {
    logTagged(LogPriority::Error, kTag, "cannot read \"%s\": %s", filename.c_str(), describe(status));
  }
  return data;
}

std::optional<std::vector<std::uint8_t>> FileUtils::tryGetDataFromFile(const std::string& filename,
                                                                      std::size_t maxBytes, std::string* whyNot) const {
  std::vector<std::uint8_t> data;
  const ReadStatus status = readWholeFile(fullPathForFilename(filename), maxBytes, data);
  if (status != ReadStatus::Ok) {
    if (whyNot) *whyNot = describe(status);
    return std::nullopt;
  }
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename, std::size_t maxBytes) const {
  const std::vector<std::uint8_t> data = getDataFromFile(filename, maxBytes);
  return std::string(data.begin(), data.end());
}

// Opening with "wb" truncates an existing file at once, so a failure later on leaves it shortened.
// Parent folders are not created here.
bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fullPath.c_str(), "wb"));
  bool ok = static_cast<bool>(file);
  if (ok && !data.empty()) ok = std::fwrite(data.data(), 1, data.size(), file.get()) == data.size();
  // stdio may hold the last bytes until the file is closed, so a full disk can first show up in
  // fclose. release() hands the handle over, which keeps the deleter from closing it a second
  // time.
  if (ok) ok = std::fclose(file.release()) == 0;
  if (!ok) logTagged(LogPriority::Error, kTag, "cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
  return ok;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
  return writeDataToFile(std::vector<std::uint8_t>(text.begin(), text.end()), fullPath);
}

namespace {

// One log line for every way a property-list file can fail; nullopt then.
std::optional<Value> readPropertyList(const FileUtils& files, const std::string& filename) {
  std::string whyNot;
  const std::optional<std::vector<std::uint8_t>> data = files.tryGetDataFromFile(filename, PropertyList::kMaxBytes, &whyNot);
  if (!data) {
    logTagged(LogPriority::Error, kTag, "cannot load property list \"%s\": %s", filename.c_str(), whyNot.c_str());
    return std::nullopt;
  }
  // The non-logging read above and the parser both fill the same `whyNot`, so either failure is
  // worded alike and logged once.
  std::optional<Value> root = PropertyList::parse(*data, &whyNot);
  if (!root) {
    logTagged(LogPriority::Error, kTag, "cannot load property list \"%s\": %s", filename.c_str(), whyNot.c_str());
  }
  return root;
}

}  // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
  std::optional<Value> root = readPropertyList(*this, filename);
  if (!root) return {};
  if (root->getType() != Value::Type::MAP) {
    logTagged(LogPriority::Error, kTag, "property list \"%s\" is not a dictionary", filename.c_str());
    return {};
  }
  // `root` is a local about to be destroyed, so its map is moved out rather than copied.
  return std::move(root->asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
  std::optional<Value> root = readPropertyList(*this, filename);
  if (!root) return {};
  if (root->getType() != Value::Type::VECTOR) {
    logTagged(LogPriority::Error, kTag, "property list \"%s\" is not an array", filename.c_str());
    return {};
  }
  return std::move(root->asValueVector());
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
  return writeStringToFile(PropertyList::toXml(map), fullPath);
}

std::string FileUtils::getWritablePath() const {
  const std::string path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
  // A failed creation does not change the result: the path is returned regardless, and the problem
  // shows in createDirectory's log line and in later writes.
  if (!isDirectoryExist(path)) (void)createDirectory(path);
  return path;
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withTrailingSlash(path); }

}  // namespace engine
