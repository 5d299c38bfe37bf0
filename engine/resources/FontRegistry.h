#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// The one table that turns the font names the game asks for (font files such as "Title.ttf" and
// system font names such as "Sans Bold") into font files that exist on this machine.
//
// The table is read from "fonts/aliases.plist" through FileUtils when that file exists (again whenever
// the resource root or search paths change): a dictionary of name -> font file (found through
// FileUtils) and the entry "fallback", an array of font files tried in order for glyphs the chosen font
// lacks. `addAlias` adds entries of its own on top (tests, tools).
//
// Resolution of a name: its alias; else the name itself when FileUtils finds such a file (or it is an
// existing absolute path); else the default font (kDefaultFontPath), with one log line per name.
// Main thread only.
class FontRegistry {
 public:
  // Installed free fonts (Debian fonts-dejavu-core, fonts-droid-fallback, fonts-nanum): the default
  // font, and fallbacks (Chinese, then Korean) tried after the table's own when they exist and the
  // table has no file of the same name.
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultFallbackPaths[] = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                                          "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};
  static constexpr const char* kAliasTableFile = "fonts/aliases.plist";

  static FontRegistry& getInstance();

  // Maps `name` to `file` (a path FileUtils finds, or an absolute path); wins over the table's entry.
  void addAlias(const std::string& name, const std::string& file);
  // Drops the aliases added by addAlias and reads the table again on the next use.
  void reset();

  // A full path of an existing font file for `name`; "" only when not even the default exists.
  std::string resolve(const std::string& name);
  // Full paths of the fallback fonts that exist, in order.
  const std::vector<std::string>& fallbacks();

 private:
  FontRegistry() = default;
  void refreshTable();
  std::string findFile(const std::string& file) const;

  bool _tableLoaded = false;
  std::string _tableKey;                          // resource root and search paths the table was read for
  std::map<std::string, std::string> _table;      // from the alias file
  std::map<std::string, std::string> _added;      // from addAlias
  std::vector<std::string> _fallbacks;
  std::map<std::string, std::string> _resolved;   // name -> full path
};

}  // namespace engine
