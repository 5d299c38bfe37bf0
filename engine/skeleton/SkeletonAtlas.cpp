/*
 * Parses a text atlas line by line into pages and regions. The first line after a blank one, or at
 * the start, names a page; "key: value" lines then describe that page until a line without a colon
 * names a region, and after that the latest region. Region properties may come in any order, so a
 * region is checked when a blank line, the next region name or the end of the text is reached. The
 * first error stops the parse, and the caller gets either a whole atlas or none.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <charconv>
#include <initializer_list>
#include <cstdint>

namespace engine {

namespace {

// Atlas values are pixel counts; anything beyond this is a broken file, not a texture.
constexpr long kMaxPixelValue = 1 << 20;

// Dropping '\r' lets files with Windows line ends read the same, since lines are split at '\n'
// alone.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits "a, b, c" into at most `max` trimmed parts; gives the count.
int splitValues(std::string_view value, std::string_view (&parts)[4]) {
  int count = 0;
  // "4, 8" gives two parts, and an empty value gives one empty part, so parts[0] is always set.
  // Stopping at four protects the array; a fifth value is dropped.
  while (count < 4) {
    const std::size_t comma = value.find(',');
    parts[count++] = trim(value.substr(0, comma));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return count;
}

bool parseInt(std::string_view s, int& out) {
  long value = 0;
  const char* end = s.data() + s.size();
  auto result = std::from_chars(s.data(), end, value);
  // The number must fill the whole part: "12px", "+5" and an empty part all fail.
  if (result.ec != std::errc() || result.ptr != end) return false;
  // The bound also keeps later sums such as x plus width far inside the range of int.
  if (value < -kMaxPixelValue || value > kMaxPixelValue) return false;
  out = static_cast<int>(value);
  return true;
}

// Joins message parts with append: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

// Holds references to the vectors it fills, so it must not outlive the atlas that owns them.
struct Parser {
  std::vector<AtlasPage>& pages;
  std::vector<AtlasRegion>& regions;
  std::string error;
  int lineNumber = 0;
  bool hasOrig = false;

  // Gives false so that callers can return it directly. For a check made when a region ends, the
  // number is that of the line which ended it.
  bool fail(const std::string& what) {
    error = join({"line ", std::to_string(lineNumber), ": ", what});
    return false;
  }

  // `out` needs room for `need` numbers. Surplus values are ignored, and a failure may leave `out`
  // partly written.
  bool ints(std::string_view key, std::string_view value, int need, int* out) {
    std::string_view parts[4];
    const int count = splitValues(value, parts);
    if (count < need) return fail(join({"\"", key, "\" needs ", std::to_string(need), " numbers"}));
    for (int i = 0; i < need; ++i) {
      if (!parseInt(parts[i], out[i])) return fail(join({"\"", key, "\" is not a number"}));
    }
    return true;
  }

  // An unknown key is accepted without effect, as it is for regions, so extra properties do not
  // stop a file from loading.
  bool pageProperty(AtlasPage& page, std::string_view key, std::string_view value) {
    if (key == "size") {
      int v[2];
      if (!ints(key, value, 2, v)) return false;
      if (v[0] < 0 || v[1] < 0) return fail("negative page size");
      page.width = v[0];
      page.height = v[1];
    } else if (key == "format") {
      page.format = std::string(value);
    } else if (key == "filter") {
      std::string_view parts[4];
      const int count = splitValues(value, parts);
      page.minFilter = std::string(parts[0]);
      // A single filter name serves for both shrinking and enlarging.
      page.magFilter = std::string(count > 1 ? parts[1] : parts[0]);
    } else if (key == "repeat") {
      // Looks for the letters themselves: "xy" sets both directions, and "none" contains neither.
      page.repeatX = value.find('x') != std::string_view::npos;
      page.repeatY = value.find('y') != std::string_view::npos;
    } else if (key == "pma") {
      page.premultipliedAlpha = value == "true";
    }
    return true;
  }

  bool regionProperty(AtlasRegion& region, std::string_view key, std::string_view value) {
    int v[4];
    if (key == "rotate") {
      if (value == "true") region.degrees = 90;
      else if (value == "false") region.degrees = 0;
      else if (!parseInt(value, region.degrees)) return fail("\"rotate\" is neither true, false nor degrees");
      if (region.degrees % 90 != 0) return fail("\"rotate\" must be a multiple of 90");
      // In C++ the remainder keeps the sign, so a turn is added before the second one: -90 becomes
      // 270, and 450 becomes 90.
      region.degrees = ((region.degrees % 360) + 360) % 360;
    } else if (key == "xy") {
      if (!ints(key, value, 2, v)) return false;
      region.x = v[0];
      region.y = v[1];
    } else if (key == "size") {
      if (!ints(key, value, 2, v)) return false;
      region.width = v[0];
      region.height = v[1];
    } else if (key == "bounds") {
      if (!ints(key, value, 4, v)) return false;
      region.x = v[0];
      region.y = v[1];
      region.width = v[2];
      region.height = v[3];
    } else if (key == "orig") {
      if (!ints(key, value, 2, v)) return false;
      region.originalWidth = v[0];
      region.originalHeight = v[1];
      hasOrig = true;
    } else if (key == "offset") {
      if (!ints(key, value, 2, v)) return false;
      region.offsetX = v[0];
      region.offsetY = v[1];
    } else if (key == "offsets") {
      if (!ints(key, value, 4, v)) return false;
      region.offsetX = v[0];
      region.offsetY = v[1];
      region.originalWidth = v[2];
      region.originalHeight = v[3];
      hasOrig = true;
    } else if (key == "index") {
      if (!ints(key, value, 1, v)) return false;
      region.index = v[0];
    }
    return true;
  }

  bool finishRegion() {
    if (regions.empty()) return true;
    AtlasRegion& region = regions.back();
    if (region.width <= 0 || region.height <= 0) return fail(join({"region \"", region.name, "\" has no size"}));
    if (region.x < 0 || region.y < 0) return fail(join({"region \"", region.name, "\" has a negative position"}));
    if (!hasOrig) {
      region.originalWidth = region.width;
      region.originalHeight = region.height;
    }
    const AtlasPage& page = pages[static_cast<std::size_t>(region.page)];
    // Checked only when the page declares a size. On a page 128 wide, x = 100 with a packed width
    // of 30 ends at 130 and fails.
    if (page.width > 0 && page.height > 0 &&
        (region.x + region.packedWidth() > page.width || region.y + region.packedHeight() > page.height)) {
      return fail(join({"region \"", region.name, "\" lies outside its page"}));
    }
    hasOrig = false;
    return true;
  }

  bool run(std::string_view text) {
    bool inPage = false;      // a page header has been read and no blank line since
    bool pageHeader = false;  // still reading the page's own properties
    while (!text.empty()) {
      const std::size_t newline = text.find('\n');
      std::string_view raw = text.substr(0, newline);
      // A last line without a newline takes all the remaining text, which ends the loop.
      text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
      ++lineNumber;
      const std::string_view line = trim(raw);
      if (line.empty()) {
        if (!finishRegion()) return false;
        inPage = false;
        pageHeader = false;
        continue;
      }
      // Tested before the colon, so a page's file name may itself contain one.
      if (!inPage) {
        AtlasPage page;
        page.file = std::string(line);
        pages.push_back(std::move(page));
        inPage = true;
        pageHeader = true;
        continue;
      }
      const std::size_t colon = line.find(':');
      if (colon != std::string_view::npos) {
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        // Inside a page pageHeader is cleared only when a region is added, so regions.back()
        // exists whenever regionProperty is chosen.
        const bool ok = pageHeader ? pageProperty(pages.back(), key, value)
                                   : regionProperty(regions.back(), key, value);
        if (!ok) return false;
        continue;
      }
      // finishRegion looks at the last region in the list, so it has to run before the new one is
      // added.
      if (!finishRegion()) return false;
      pageHeader = false;
      AtlasRegion region;
      region.name = std::string(line);
      // An index, not a pointer, because adding pages can move the vector's contents.
      region.page = static_cast<int>(pages.size()) - 1;
      regions.push_back(std::move(region));
    }
    // The text may end without a blank line, and the last region would then go unchecked.
    if (!finishRegion()) return false;
    if (pages.empty()) return fail("no page");
    return true;
  }
};

}  // namespace

std::optional<SkeletonAtlas> SkeletonAtlas::parse(std::string_view text, std::string* error) {
  SkeletonAtlas atlas;
  // The parser writes straight into the new atlas, which is simply dropped if parsing fails.
  Parser parser{atlas._pages, atlas._regions, {}};
  // A byte-order mark from a text editor is not part of the first page's name.
  if (text.size() >= 3 && static_cast<std::uint8_t>(text[0]) == 0xEF && static_cast<std::uint8_t>(text[1]) == 0xBB &&
      static_cast<std::uint8_t>(text[2]) == 0xBF) {
    text.remove_prefix(3);
  }
  if (!parser.run(text)) {
    if (error) *error = parser.error;
    return std::nullopt;
  }
  return atlas;
}

// Searches in file order for an exact match, so the first of several regions with one name is
// found. The pointer is valid only as long as this atlas keeps its region list.
const AtlasRegion* SkeletonAtlas::findRegion(std::string_view name) const {
  for (const AtlasRegion& region : _regions) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

}  // namespace engine
