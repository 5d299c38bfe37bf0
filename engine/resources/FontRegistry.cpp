/*
 * Maps font names to font files on this machine and keeps the ordered list of fallback fonts. Both
 * public queries first call refreshTable, which rereads the alias table only when FileUtils' root
 * or search paths differ from those it was last read for. Results are cached per name, and
 * whatever could change an answer (a new alias, a reset or a reread table) empties that cache.
 */
#include "engine/resources/FontRegistry.h"

#include <filesystem>
#include <set>

#include "engine/core/Value.h"
#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kFallbackKey = "fallback";

bool isExistingAbsoluteFile(const std::string& path) {
  // The error_code overload reports a failed lookup as false instead of throwing.
  std::error_code error;
  return !path.empty() && path.front() == '/' && std::filesystem::is_regular_file(path, error);
}

}  // namespace

FontRegistry& FontRegistry::getInstance() {
  static FontRegistry registry;
  return registry;
}

void FontRegistry::addAlias(const std::string& name, const std::string& file) {
  _added[name] = file;
  // A cached answer, even one that fell back to the default font, could hide the new alias.
  _resolved.clear();
}

void FontRegistry::reset() {
  _added.clear();
  _tableLoaded = false;
  _tableKey.clear();
  _table.clear();
  _fallbacks.clear();
  _resolved.clear();
}

std::string FontRegistry::findFile(const std::string& file) const {
  if (isExistingAbsoluteFile(file)) return file;
  if (file.empty()) return {};
  return FileUtils::getInstance().fullPathForFilename(file);
}

void FontRegistry::refreshTable() {
  FileUtils& files = FileUtils::getInstance();
  // The key joins root and paths with newlines, e.g. "/r/\na/\nb/", so a changed order counts as a
  // change too. An edit to the alias file itself goes unnoticed until reset().
  std::string key = files.getDefaultResourceRootPath();
  for (const std::string& path : files.getSearchPaths()) key += "\n" + path;
  if (_tableLoaded && key == _tableKey) return;
  _tableLoaded = true;
  _tableKey = key;
  _table.clear();
  _fallbacks.clear();
  _resolved.clear();

  std::vector<std::string> fallbackFiles;
  if (files.isFileExist(kAliasTableFile)) {
    const ValueMap table = files.getValueMapFromFile(kAliasTableFile);
    for (const auto& [name, value] : table) {
      // Only an array is taken as the fallback list. A string under this key becomes an ordinary
      // alias by the branch below.
      if (name == kFallbackKey && value.getType() == Value::Type::VECTOR) {
        for (const Value& entry : value.asValueVector())
          if (entry.getType() == Value::Type::STRING) fallbackFiles.push_back(entry.asString());
      } else if (value.getType() == Value::Type::STRING) {
        _table[name] = value.asString();
      }
    }
  }
  std::set<std::string> names;
  for (const std::string& file : fallbackFiles) {
    std::string path = findFile(file);
    if (path.empty()) {
      logTagged(LogPriority::Warn, "font", "fallback font \"%s\" not found", file.c_str());
      continue;
    }
    // The file name alone is remembered, so a built-in fallback is skipped when the table supplied
    // the same font from another folder.
    names.insert(std::filesystem::path(path).filename().string());
    _fallbacks.push_back(std::move(path));
  }
  for (const char* builtIn : kDefaultFallbackPaths)
    if (isExistingAbsoluteFile(builtIn) && names.insert(std::filesystem::path(builtIn).filename().string()).second)
      _fallbacks.emplace_back(builtIn);
}

std::string FontRegistry::resolve(const std::string& name) {
  refreshTable();
  if (auto it = _resolved.find(name); it != _resolved.end()) return it->second;

  std::string path;
  if (auto added = _added.find(name); added != _added.end()) path = findFile(added->second);
  // An alias whose file cannot be found does not end the search: the table is tried next, then the
  // name itself as a file.
  if (path.empty())
    if (auto entry = _table.find(name); entry != _table.end()) path = findFile(entry->second);
  if (path.empty()) path = findFile(name);
  if (path.empty()) {
    logTagged(LogPriority::Warn, "font", "no font \"%s\"; using %s", name.c_str(), kDefaultFontPath);
    path = isExistingAbsoluteFile(kDefaultFontPath) ? kDefaultFontPath : std::string();
  }
  // Failures are cached as well, which limits the warning to once per name until the cache is
  // emptied.
  _resolved[name] = path;
  return path;
}

// The returned reference is to the live list, whose contents a later refresh may replace.
const std::vector<std::string>& FontRegistry::fallbacks() {
  refreshTable();
  return _fallbacks;
}

}  // namespace engine
