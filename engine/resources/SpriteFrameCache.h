#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// Named sprite frames, loaded from atlas property lists (the common "frames" + "metadata" layout,
// formats 0 to 3) or added one by one. The cache holds a reference to every frame it keeps.
//
// Atlas layout: "frames" maps each frame name to its entry; "metadata" holds "format" (0 when absent)
// and "textureFileName", the texture next to the property list (when absent: the property list's own
// name with ".png"). Entry keys by format, geometry in texture pixels (see SpriteFrame):
//   0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight (numbers)
//   1: frame "{{x,y},{w,h}}", offset "{x,y}", sourceSize "{w,h}"
//   2: as 1, plus rotated (bool) and sourceColorRect (not needed: offset and sourceSize place the frame)
//   3: textureRect, spriteOffset, spriteSourceSize, textureRotated, aliases (more names for the frame)
// A frame whose entry is malformed or lies outside the texture is skipped; the atlas logs one line
// naming how many were skipped. A later frame of the same name replaces the earlier one.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Loads every frame of an atlas property list; loading a file that is already loaded changes
  // nothing and succeeds. False, with one log line, when the list or its texture cannot be loaded.
  [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist);
  // The same with the texture named by the caller (found through FileUtils) instead of the metadata's.
  [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  // Adds the frames of an already parsed atlas over `texture`; `source` names it in log lines.
  // Returns how many frames were added (0, with one log line, for a dictionary without frames).
  std::size_t addSpriteFramesWithDictionary(const ValueMap& atlas, Texture2D* texture, const std::string& source);

  // Adds or replaces the frame under `name` (null or an empty name is ignored).
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  // The frame of that name; null when there is none, logged once per name.
  SpriteFrame* getSpriteFrameByName(const std::string& name);
  // The same without the log line (for "is it there" questions).
  SpriteFrame* findSpriteFrame(const std::string& name) const;

  // The name `frame` is cached under ("" when it is not cached), for diagnostics: a linear search.
  std::string nameOf(const SpriteFrame* frame) const;

  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  std::size_t getSpriteFrameCount() const { return _frames.size(); }

  void removeSpriteFrameByName(const std::string& name);
  // Removes the frames that an atlas file added (those not replaced since).
  void removeSpriteFramesFromFile(const std::string& plist);
  // Removes every frame and forgets which files were loaded.
  void removeSpriteFrames();

  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  bool loadAtlas(const std::string& plist, const std::string* textureFile);
  std::size_t addFrames(const ValueMap& atlas, Texture2D* texture, const std::string& source,
                        const std::string& fileKey);
  void putFrame(SpriteFrame* frame, const std::string& name, const std::string& fileKey);

  std::map<std::string, SpriteFrame*> _frames;
  // The full path of the atlas each frame came from, for frames that came from one.
  std::map<std::string, std::string> _sourceOf;
  std::set<std::string> _loadedFiles;
  std::set<std::string> _reportedMissing;
};

}  // namespace engine
