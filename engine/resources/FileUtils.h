#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// Finds and reads resources. A relative name is looked up in the resource root first (the built
// resources folder the launch hands over), then in each search path in order; an absolute path is
// used as it is. With neither a root nor search paths, relative names are read from the working
// folder. The writable path is where the store and downloaded files live: the XDG data folder on the
// desktop, a given folder in tests.
class FileUtils {
 public:
  // Files above this size are refused by the readers unless a caller asks for more.
  static constexpr std::size_t kDefaultMaxFileBytes = 64u << 20;

  static FileUtils& getInstance();

  // The folder tried before every search path ("" for none).
  void setDefaultResourceRootPath(const std::string& path);
  const std::string& getDefaultResourceRootPath() const { return _resourceRoot; }

  void setSearchPaths(std::vector<std::string> paths);
  // Adds a path at the end (or right after the resource root when `front`); a path already in the
  // list is not added twice.
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

  // The full path of the first regular file found, or "" when there is none.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  // True for an existing folder (absolute paths only; no search).
  bool isDirectoryExist(const std::string& path) const;
  // Makes the folder and its missing parents; true when it exists afterwards.
  bool createDirectory(const std::string& path) const;

  // Whole file contents; empty (and one log line) when the file is missing or unreadable.
  // Files over `maxBytes` are refused the same way. An empty file reads as empty without a log line.
  std::vector<std::uint8_t> getDataFromFile(const std::string& filename,
                                            std::size_t maxBytes = kDefaultMaxFileBytes) const;
  std::string getStringFromFile(const std::string& filename,
                                std::size_t maxBytes = kDefaultMaxFileBytes) const;
  // The same read without the log line, for loaders that log their own failure once: nullopt with the
  // reason ("not found", "too large", "unreadable") in `whyNot` when given. An empty file is empty.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> tryGetDataFromFile(
      const std::string& filename, std::size_t maxBytes = kDefaultMaxFileBytes, std::string* whyNot = nullptr) const;

  // Writes the whole file at `fullPath` (not atomic: the store does its own renaming). False and one
  // log line on failure.
  bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;
  bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

  // Property lists (XML or binary): a missing or broken file, or a root of the other kind, gives an
  // empty result and one log line.
  ValueMap getValueMapFromFile(const std::string& filename) const;
  ValueVector getValueVectorFromFile(const std::string& filename) const;
  // Writes `map` as an XML property list; false and one log line on failure.
  bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

  // Ends with '/'. Unless set, $XDG_DATA_HOME/<application>/ or ~/.local/share/<application>/, where
  // <application> is the running program's file name; the folder is created on demand.
  std::string getWritablePath() const;
  // "" returns to the default.
  void setWritablePath(const std::string& path);

 private:
  FileUtils();
  std::string _resourceRoot;
  std::vector<std::string> _searchPaths;
  std::string _writablePath;
};

}  // namespace engine
