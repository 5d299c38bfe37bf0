/*
 * Loads atlas property lists into a map of named, retained sprite frames. Loading from a file
 * resolves its path, parses the list, finds the texture and passes both to addFrames; an already
 * parsed dictionary enters at addFrames directly. There each entry is decoded by the reader for
 * its format, turned into a SpriteFrame and stored by putFrame, under its aliases too. putFrame
 * also records which file a name came from, and removing a file's frames relies on that record.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <cmath>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/GeometryText.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "SpriteFrameCache";
constexpr int kNewestFormat = 3;
// Atlas lists are small; anything near this is not an atlas.
constexpr std::size_t kMaxAtlasBytes = 16u << 20;

// One frame as an atlas entry describes it, before it meets its texture.
struct FrameEntry {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
  std::vector<std::string> aliases;
};

// Returns a reference to the shared Value::Null for a missing key, so callers can chain lookups
// and treat absent and null alike. The reference otherwise points into `entry` and lives only as
// long as that map does.
const Value& field(const ValueMap& entry, const char* key) {
  const auto found = entry.find(key);
  return found == entry.end() ? Value::Null : found->second;
}

bool isNumber(const Value& v) {
  switch (v.getType()) {
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: return true;
    default: return false;
  }
}

// Separates absent from wrong: a missing or null key gives `fallback`, while a value of another
// type, such as the string "12", or a non-finite number gives nullopt and so rejects the entry.
std::optional<float> number(const ValueMap& entry, const char* key, float fallback) {
  const Value& v = field(entry, key);
  if (v.isNull()) return fallback;
  if (!isNumber(v)) return std::nullopt;
  const float f = v.asFloat();
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

// Format 0: plain numbers.
std::optional<FrameEntry> readFormat0(const ValueMap& entry) {
  const auto x = number(entry, "x", 0), y = number(entry, "y", 0);
  // The fallback of -1 makes width and height required: a missing one fails the `< 0` test below,
  // just as a negative one does.
  const auto w = number(entry, "width", -1), h = number(entry, "height", -1);
  const auto ox = number(entry, "offsetX", 0), oy = number(entry, "offsetY", 0);
  if (!x || !y || !w || !h || !ox || !oy || *w < 0 || *h < 0) return std::nullopt;
  // Falls back to the trimmed size, so *w and *h must have been checked by now. With width 30, an
  // originalWidth of -32 ends up as 32, and a missing one as 30.
  const auto ow = number(entry, "originalWidth", *w), oh = number(entry, "originalHeight", *h);
  if (!ow || !oh) return std::nullopt;
  FrameEntry frame;
  frame.rect = Rect(*x, *y, *w, *h);
  frame.offset = Vec2(*ox, *oy);
  // Some writers store the original size negated; only its magnitude means anything.
  frame.originalSize = Size(std::fabs(*ow), std::fabs(*oh));
  return frame;
}

// Formats 1 to 3 keep geometry as text; `rectKey` is the only required field.
std::optional<FrameEntry> readTextFormat(const ValueMap& entry, const char* rectKey, const char* offsetKey,
                                         const char* sizeKey, const char* rotatedKey) {
  const Value& rectText = field(entry, rectKey);
  // Checks the type before parsing, so a missing or non-text rect rejects the entry.
  const std::optional<Rect> rect =
      rectText.getType() == Value::Type::STRING ? parseRect(rectText.asString()) : std::nullopt;
  if (!rect) return std::nullopt;
  FrameEntry frame;
  frame.rect = *rect;
  // Without a size key the picture counts as untrimmed: its original size is that of its rect, and
  // the offset stays at its default.
  frame.originalSize = rect->size;
  if (const Value& v = field(entry, offsetKey); !v.isNull()) {
    const std::optional<Vec2> offset = parseVec2(v.asString());
    if (!offset) return std::nullopt;
    frame.offset = *offset;
  }
  if (const Value& v = field(entry, sizeKey); !v.isNull()) {
    const std::optional<Size> size = parseSize(v.asString());
    // Unlike the offset, which may point either way, a size must not be negative.
    if (!size || size->width < 0 || size->height < 0) return std::nullopt;
    frame.originalSize = *size;
  }
  // `rotatedKey` is null for format 1, which has no rotation, so the frame stays upright.
  if (rotatedKey) frame.rotated = field(entry, rotatedKey).asBool();
  return frame;
}

std::optional<FrameEntry> readEntry(const ValueMap& entry, int format) {
  switch (format) {
    case 0: return readFormat0(entry);
    case 1: return readTextFormat(entry, "frame", "offset", "sourceSize", nullptr);
    case 2: return readTextFormat(entry, "frame", "offset", "sourceSize", "rotated");
    case 3: {
      std::optional<FrameEntry> frame =
          readTextFormat(entry, "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated");
      if (frame) {
        // Aliases that are empty or not text are passed over without rejecting the frame itself.
        for (const Value& alias : field(entry, "aliases").asValueVector()) {
          if (alias.getType() == Value::Type::STRING && !alias.asString().empty()) {
            frame->aliases.push_back(alias.asString());
          }
        }
      }
      return frame;
    }
    default: return std::nullopt;
  }
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // Keeps the trailing slash so that a file name can be appended directly: "ui/sheet.plist" gives
  // "ui/", and a bare "sheet.plist" gives "".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot counts only after the last slash. "ui/sheet.plist" becomes "ui/sheet.png", while in
  // "ui/v1.2/sheet" the dot belongs to the folder, so the result is "ui/v1.2/sheet.png".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache instance;
  return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
  for (auto& [name, frame] : _frames) frame->release();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return loadAtlas(plist, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  return loadAtlas(plist, &textureFile);
}

// Takes the texture from `textureFile` when it is given, else from the metadata, else from the
// list's own name. Each failure returns before the file is recorded in _loadedFiles, so a later
// call tries again from the start.
bool SpriteFrameCache::loadAtlas(const std::string& plist, const std::string* textureFile) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(plist);
  if (fullPath.empty()) {
    logTagged(LogPriority::Error, kTag, "cannot load atlas \"%s\": not found", plist.c_str());
    return false;
  }
  // Keyed by the resolved path, so two spellings of one file count as the same atlas. The texture
  // is not part of the key: a second load that names another texture returns here as well and
  // keeps the frames of the first.
  if (_loadedFiles.count(fullPath)) return true;

  std::string whyNot;
  const std::optional<std::vector<std::uint8_t>> bytes = files.tryGetDataFromFile(fullPath, kMaxAtlasBytes, &whyNot);
  std::optional<Value> root = bytes ? PropertyList::parse(*bytes, &whyNot) : std::nullopt;
  // The reader accepts any root type, but an atlas must be a dictionary. Resetting the root sends
  // this case through the same log line as a read or parse failure.
  if (root && root->getType() != Value::Type::MAP) {
    root.reset();
    whyNot = "not a dictionary";
  }
  if (!root) {
    logTagged(LogPriority::Error, kTag, "cannot load atlas \"%s\": %s", plist.c_str(), whyNot.c_str());
    return false;
  }
  const ValueMap& atlas = root->asValueMap();

  std::string textureName;
  std::string texturePath;
  if (textureFile) {
    textureName = *textureFile;
    texturePath = files.fullPathForFilename(textureName);
  } else {
    textureName = field(field(atlas, "metadata").asValueMap(), "textureFileName").asString();
    if (textureName.empty()) {
      texturePath = withPngExtension(fullPath);
      textureName = texturePath;
    } else {
      // The folder of the list is tried first, then the bare name, so a texture beside its atlas
      // wins over one found elsewhere.
      texturePath = files.fullPathForFilename(folderOf(fullPath) + textureName);
      if (texturePath.empty()) texturePath = files.fullPathForFilename(textureName);
    }
    // The path made by withPngExtension has not been looked up, so it may name no file. Clearing
    // it leads to the shared "not found" line below.
    if (!files.isFileExist(texturePath)) texturePath.clear();
  }
  if (texturePath.empty()) {
    logTagged(LogPriority::Error, kTag, "cannot load atlas \"%s\": texture \"%s\" not found", plist.c_str(),
              textureName.c_str());
    return false;
  }
  // The texture cache logs its own line when the picture is damaged or the archive will not open.
  Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
  if (!texture) return false;

  addFrames(atlas, texture, plist, fullPath);
  // The same string is passed to addFrames as the file key, and removeSpriteFramesFromFile needs
  // the two to match.
  _loadedFiles.insert(fullPath);
  return true;
}

std::size_t SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& atlas, Texture2D* texture,
                                                            const std::string& source) {
  // An empty file key marks the frames as belonging to no file, so removing an atlas file leaves
  // them alone.
  return addFrames(atlas, texture, source, "");
}

// Checks the dictionary as a whole first, then each entry on its own, so one bad entry does not
// cost the others. An empty `fileKey` means that the frames came from no file.
std::size_t SpriteFrameCache::addFrames(const ValueMap& atlas, Texture2D* texture, const std::string& source,
                                        const std::string& fileKey) {
  const Value& frames = field(atlas, "frames");
  if (frames.getType() != Value::Type::MAP || !texture) {
    logTagged(LogPriority::Error, kTag, "atlas \"%s\" has %s", source.c_str(), texture ? "no frames" : "no texture");
    return 0;
  }
  const Value& formatValue = field(field(atlas, "metadata").asValueMap(), "format");
  const int format = formatValue.isNull() ? 0 : formatValue.asInt();
  if (format < 0 || format > kNewestFormat) {
    logTagged(LogPriority::Error, kTag, "atlas \"%s\" has format %d; only 0 to %d are known", source.c_str(), format,
              kNewestFormat);
    return 0;
  }
  std::size_t added = 0;
  std::size_t skipped = 0;
  std::string firstSkipped;
  for (const auto& [name, value] : frames.asValueMap()) {
    std::optional<FrameEntry> entry =
        value.getType() == Value::Type::MAP ? readEntry(value.asValueMap(), format) : std::nullopt;
    // Three kinds of bad entry end as a null frame here: one that could not be read, one with an
    // empty name, and one that SpriteFrame::create refuses because it does not fit the texture.
    SpriteFrame* frame = entry && !name.empty() ? SpriteFrame::create(texture, entry->rect, entry->rotated,
                                                                       entry->offset, entry->originalSize)
                                                : nullptr;
    if (!frame) {
      // The post-increment keeps only the first name; later ones just raise the count.
      if (skipped++ == 0) firstSkipped = name;
      continue;
    }
    putFrame(frame, name, fileKey);
    // An alias shares the frame object and does not raise the count: an entry with two aliases
    // fills three names but adds 1. A name that is already taken is replaced, so the entry handled
    // last wins.
    for (const std::string& alias : entry->aliases) putFrame(frame, alias, fileKey);
    ++added;
  }
  if (skipped > 0) {
    logTagged(LogPriority::Error, kTag, "atlas \"%s\": skipped %zu malformed or out-of-texture frame(s), first \"%s\"",
              source.c_str(), skipped, firstSkipped.c_str());
  }
  return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { putFrame(frame, name, ""); }

// Every insertion goes through here, which keeps _frames, _sourceOf and _reportedMissing in step.
// Each name holds its own reference, so a frame stored under three names is released three times
// on removal.
void SpriteFrameCache::putFrame(SpriteFrame* frame, const std::string& name, const std::string& fileKey) {
  if (!frame || name.empty()) return;
  // A new name gets a null slot, so adding and replacing take the same path.
  SpriteFrame*& slot = _frames[name];
  assignRetained(slot, frame);
  if (fileKey.empty()) {
    // Forgets the old source when a frame from no file replaces one from an atlas; otherwise
    // removing that atlas would take the new frame with it.
    _sourceOf.erase(name);
  } else {
    _sourceOf[name] = fileKey;
  }
  // Lets the warning appear again if the name is removed later and then asked for.
  _reportedMissing.erase(name);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  const auto found = _frames.find(name);
  return found == _frames.end() ? nullptr : found->second;
}

// Compares pointers, not contents. A frame cached under several names gives the first in the map's
// sorted order.
std::string SpriteFrameCache::nameOf(const SpriteFrame* frame) const {
  for (const auto& [name, cached] : _frames) {
    if (cached == frame) return name;
  }
  return {};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  SpriteFrame* frame = findSpriteFrame(name);
  // The insert succeeds only the first time, which limits the warning to one per name even when it
  // is asked for every frame. Names that are found are never inserted.
  if (!frame && _reportedMissing.insert(name).second) {
    if (name.empty()) {
      logTagged(LogPriority::Warn, kTag, "no sprite frame for an empty name");
    } else {
      logTagged(LogPriority::Warn, kTag, "no sprite frame named \"%s\"", name.c_str());
    }
  }
  return frame;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
  return !fullPath.empty() && _loadedFiles.count(fullPath) > 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  const auto found = _frames.find(name);
  if (found == _frames.end()) return;
  // The pointer is saved because erasing invalidates `found`. The release comes last, when both
  // maps have already forgotten the name, since it may destroy the frame. The atlas stays marked
  // as loaded, so loading it again does not bring this frame back.
  SpriteFrame* frame = found->second;
  _frames.erase(found);
  _sourceOf.erase(name);
  frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
  // Forgetting the file lets it be loaded again later. A path that does not resolve is empty, is
  // never in the set, and so ends here.
  if (_loadedFiles.erase(fullPath) == 0) return;
  // Names are collected first because removeSpriteFrameByName erases from _sourceOf, which would
  // invalidate the iterator of a loop running over it.
  std::vector<std::string> names;
  for (const auto& [name, source] : _sourceOf) {
    if (source == fullPath) names.push_back(name);
  }
  for (const std::string& name : names) removeSpriteFrameByName(name);
}

void SpriteFrameCache::removeSpriteFrames() {
  // Swapped out first, so the cache is already empty and consistent while the releases run and
  // frames may be destroyed.
  std::map<std::string, SpriteFrame*> dropped;
  dropped.swap(_frames);
  _sourceOf.clear();
  _loadedFiles.clear();
  _reportedMissing.clear();
  for (auto& [name, frame] : dropped) frame->release();
}

}  // namespace engine
