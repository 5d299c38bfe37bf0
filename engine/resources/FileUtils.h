#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// Finds and reads resources. A relative name is looked up in each search path in order (the built
// resources folder first); an absolute path is used as it is. The writable path is where the store and
// downloaded files live: the XDG data folder on the desktop, a given folder in tests.
class FileUtils {
 public:
  static FileUtils& getInstance();

  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

  // The full path of the first match, or "" when there is none.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;

  // Whole file contents; empty (and one log line) when the file is missing or unreadable.
  // Files over `maxBytes` are refused the same way.
  std::vector<std::uint8_t> getDataFromFile(const std::string& filename,
                                            std::size_t maxBytes = 64u << 20) const;
  std::string getStringFromFile(const std::string& filename) const;

  // Property lists (XML or binary): a missing or broken file gives an empty result and one log line.
  ValueMap getValueMapFromFile(const std::string& filename) const;
  ValueVector getValueVectorFromFile(const std::string& filename) const;

  // Ends with '/'.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

 private:
  FileUtils();
  std::vector<std::string> _searchPaths;
  std::string _writablePath;
};

}  // namespace engine
