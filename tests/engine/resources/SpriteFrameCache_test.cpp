/*
 * Checks how sprite atlases on disk become named frames in the shared cache. FrameSpec rows are
 * turned into property lists in formats 0 to 3, written to the temp folder beside a patterned PNG
 * and loaded by file name; the frames found by name are then compared with the same rows. Other
 * tests cover the texture lookup, broken input with its count of log lines, aliases and removal,
 * and frames outliving a texture purge. The cache is a singleton, so it is emptied around each
 * test, and within a test before a file name is used again.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "support/TestPng.h"
#include "engine/platform/LogCapture.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"

namespace {

using engine::LogCapture;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

// The frames below depend on this size: the rotated one is 20 high and would not fit 16 rows
// upright, and the out-of-bounds tests overstep the width of 32.
constexpr int kTextureWide = 32;
constexpr int kTextureHigh = 16;

// One frame of the test atlas, with what the cache must make of it.
struct FrameSpec {
  const char* name;
  Rect rect;  // upright size, origin top-left in the texture
  bool rotated;
  // From the centre of the original picture to the centre of the trimmed part, with y pointing up,
  // although the rect counts y downwards.
  Vec2 offset;
  Size originalSize;
};

// A plain frame; a rotated one that only fits the 16-pixel-high texture lying on its side (20 high
// upright, 20 wide as stored); a trimmed one: 6 x 4 of a 10 x 10 picture, its colour rect at (3, 1),
// so its centre lies 1 right of and 2 above the picture's centre.
const FrameSpec kFrames[] = {
    {"plain.png", Rect(0, 0, 8, 8), false, Vec2(0, 0), Size(8, 8)},
    {"rotated.png", Rect(8, 0, 4, 20), true, Vec2(0, 0), Size(4, 20)},
    {"trimmed.png", Rect(24, 10, 6, 4), false, Vec2(1, 2), Size(10, 10)},
};

// Built piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on chains of string operator+.
std::string pairText(float a, float b) {
  // The casts drop any fraction, so specs must use whole numbers if the loaded frame is to equal
  // them.
  std::string text = "{";
  text += std::to_string(static_cast<int>(a));
  text += ',';
  text += std::to_string(static_cast<int>(b));
  text += '}';
  return text;
}
// Nests two pairs, origin first: Rect(8, 0, 4, 20) becomes {{8,0},{4,20}}.
std::string rectText(const Rect& r) {
  std::string text = "{";
  text += pairText(r.origin.x, r.origin.y);
  text += ',';
  text += pairText(r.size.width, r.size.height);
  text += '}';
  return text;
}

// Writes one spec in the key names of the given format. The rect goes in with its upright size in
// each format, also for a rotated frame; turning it is left to the cache. Any format other than 0,
// 1 or 2 is written as format 3.
ValueMap entryFor(const FrameSpec& f, int format) {
  switch (format) {
    case 0:
      // Format 0 holds plain numbers instead of brace strings. The original height is written
      // negative on purpose: the test expects the positive size back, so the cache has to drop the
      // sign.
      return {{"x", Value(f.rect.origin.x)}, {"y", Value(f.rect.origin.y)}, {"width", Value(f.rect.size.width)},
              {"height", Value(f.rect.size.height)}, {"offsetX", Value(f.offset.x)}, {"offsetY", Value(f.offset.y)},
              {"originalWidth", Value(f.originalSize.width)}, {"originalHeight", Value(-f.originalSize.height)}};
    case 1:
      return {{"frame", Value(rectText(f.rect))}, {"offset", Value(pairText(f.offset.x, f.offset.y))},
              {"sourceSize", Value(pairText(f.originalSize.width, f.originalSize.height))}};
    case 2: {
      // The colour rect as a packer writes it; the cache places the frame by offset and size alone.
      const float cx = (f.originalSize.width - f.rect.size.width) / 2 + f.offset.x;
      // The offset is subtracted here because it points up while the colour rect counts down from
      // the top. For trimmed.png, x is (10 - 6) / 2 + 1 = 3 and y is (10 - 4) / 2 - 2 = 1.
      const float cy = (f.originalSize.height - f.rect.size.height) / 2 - f.offset.y;
      return {{"frame", Value(rectText(f.rect))}, {"offset", Value(pairText(f.offset.x, f.offset.y))},
              {"rotated", Value(f.rotated)},
              {"sourceColorRect", Value(rectText(Rect(cx, cy, f.rect.size.width, f.rect.size.height)))},
              {"sourceSize", Value(pairText(f.originalSize.width, f.originalSize.height))}};
    }
    default:
      // Format 3 states the frame's size twice, in spriteSize and in textureRect, and is the one
      // here that carries aliases; the list starts empty and a test fills it.
      return {{"aliases", Value(ValueVector{})}, {"spriteOffset", Value(pairText(f.offset.x, f.offset.y))},
              {"spriteSize", Value(pairText(f.rect.size.width, f.rect.size.height))},
              {"spriteSourceSize", Value(pairText(f.originalSize.width, f.originalSize.height))},
              {"textureRect", Value(rectText(f.rect))}, {"textureRotated", Value(f.rotated)}};
  }
}

// Builds the whole list: frames keyed by name, so a repeated name keeps the last spec, and
// metadata with the format number. An empty texture name leaves its key out altogether, which lets
// a test reach the fallback to the list's own name.
ValueMap atlasOf(int format, const std::vector<FrameSpec>& specs, const std::string& textureFile) {
  ValueMap frames;
  for (const FrameSpec& f : specs) frames[f.name] = Value(entryFor(f, format));
  ValueMap metadata{{"format", Value(format)}, {"size", Value(pairText(kTextureWide, kTextureHigh))}};
  if (!textureFile.empty()) metadata["textureFileName"] = Value(textureFile);
  return {{"frames", Value(frames)}, {"metadata", Value(metadata)}};
}

// Adds an empty frame cache and a 32 x 16 sheet.png to the temp folder of the base fixture.
class SpriteFrameCacheTest : public resources_test::ResourceFixture {
 protected:
  void SetUp() override {
    // Must come first: it makes the temp folder the resource root and empties the texture cache,
    // so sheet.png is looked up there and not taken from an earlier test.
    ResourceFixture::SetUp();
    cache().removeSpriteFrames();
    temp.write("sheet.png", testsupport::pngOfPattern(kTextureWide, kTextureHigh));
  }
  void TearDown() override {
    // Frames hold on to their textures, so they go before the base class drains the pool and
    // clears the texture cache.
    cache().removeSpriteFrames();
    ResourceFixture::TearDown();
  }
  static SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
  void writeAtlas(const std::string& name, const ValueMap& atlas) { temp.write(name, engine::PropertyList::toXml(atlas)); }
  // Returns a copy that a test may shorten or change without touching the table.
  std::vector<FrameSpec> allFrames() const { return {std::begin(kFrames), std::end(kFrames)}; }
};

TEST_F(SpriteFrameCacheTest, EveryFormatGivesTheSameFrames) {
  for (int format = 0; format <= 3; ++format) {
    SCOPED_TRACE("format " + std::to_string(format));
    // The same file name is used for each format, and loading a loaded file again does nothing.
    // Without this the later rounds would look at the frames of format 0.
    cache().removeSpriteFrames();
    std::vector<FrameSpec> specs = allFrames();
    // Formats 0 and 1 cannot say "rotated".
    if (format < 2) specs.erase(specs.begin() + 1);
    writeAtlas("atlas.plist", atlasOf(format, specs, "sheet.png"));
    LogCapture log;
    ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
    // Checked before the lookups, so it shows that loading alone logged nothing.
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(cache().getSpriteFrameCount(), specs.size());
    for (const FrameSpec& spec : specs) {
      SpriteFrame* frame = cache().getSpriteFrameByName(spec.name);
      ASSERT_NE(frame, nullptr) << spec.name;
      EXPECT_EQ(frame->getRect(), spec.rect) << spec.name;
      EXPECT_EQ(frame->isRotated(), spec.rotated) << spec.name;
      EXPECT_EQ(frame->getOffset(), spec.offset) << spec.name;
      EXPECT_EQ(frame->getOriginalSize(), spec.originalSize) << spec.name;
      ASSERT_NE(frame->getTexture(), nullptr);
      EXPECT_EQ(frame->getTexture()->getPath(), temp.file("sheet.png"));
    }
  }
}

TEST_F(SpriteFrameCacheTest, ARotatedFrameCoversItsSizeTurnedInTheTexture) {
  writeAtlas("atlas.plist", atlasOf(2, allFrames(), "sheet.png"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  SpriteFrame* rotated = cache().getSpriteFrameByName("rotated.png");
  ASSERT_NE(rotated, nullptr) << "20 high upright, only 4 high as stored: it fits the 16-pixel texture";
  // Same origin, with width and height swapped: 4 x 20 upright lies as 20 x 4, covering x 8 to 28
  // and y 0 to 4, inside 32 x 16.
  EXPECT_EQ(rotated->getTextureRegion(), Rect(8, 0, 20, 4));
  EXPECT_EQ(cache().getSpriteFrameByName("plain.png")->getTextureRegion(), Rect(0, 0, 8, 8));

  // Upright, the same rect would stick out of the texture.
  cache().removeSpriteFrames();
  // The same rect without the turn would reach row 20 of a texture with 16 rows.
  std::vector<FrameSpec> upright = {kFrames[1]};
  upright[0].rotated = false;
  writeAtlas("upright.plist", atlasOf(2, upright, "sheet.png"));
  LogCapture log;
  // Loading still succeeds although its only frame is skipped; the loss shows in the log line and
  // the failed lookup.
  EXPECT_TRUE(cache().addSpriteFramesWithFile("upright.plist"));
  // Uses the quiet lookup on purpose: getSpriteFrameByName logs unknown names and would add a
  // second line to the count below.
  EXPECT_EQ(cache().findSpriteFrame("rotated.png"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, FindsTheTextureNextToTheList) {
  // Both pictures lie in the subfolder and not in the root, so they are found only if the name is
  // resolved against the folder of the list.
  temp.write("atlases/deep-sheet.png", testsupport::pngOfPattern(kTextureWide, kTextureHigh));
  temp.write("atlases/bare.png", testsupport::pngOfPattern(kTextureWide, kTextureHigh));
  writeAtlas("atlases/named.plist", atlasOf(2, allFrames(), "deep-sheet.png"));
  writeAtlas("atlases/bare.plist", atlasOf(2, allFrames(), ""));
  // Names a picture that does not exist, so this list loads only if the caller's texture takes
  // precedence over the metadata.
  writeAtlas("elsewhere.plist", atlasOf(2, allFrames(), "not-this.png"));
  struct Row {
    const char* name;
    const char* plist;
    const char* textureArgument;  // null: from the list
    std::string expectedTexture;
  };
  const Row rows[] = {
      {"metadata texture beside the list", "atlases/named.plist", nullptr, temp.file("atlases/deep-sheet.png")},
      {"no metadata texture: the list's name as .png", "atlases/bare.plist", nullptr, temp.file("atlases/bare.png")},
      {"texture named by the caller", "elsewhere.plist", "sheet.png", temp.file("sheet.png")},
  };
  for (const Row& row : rows) {
    // The three lists use the same frame names, so frames left from the previous row could hide a
    // failed load.
    cache().removeSpriteFrames();
    const bool loaded = row.textureArgument ? cache().addSpriteFramesWithFile(row.plist, row.textureArgument)
                                            : cache().addSpriteFramesWithFile(row.plist);
    ASSERT_TRUE(loaded) << row.name;
    ASSERT_NE(cache().findSpriteFrame("plain.png"), nullptr) << row.name;
    EXPECT_EQ(cache().findSpriteFrame("plain.png")->getTexture()->getPath(), row.expectedTexture) << row.name;
  }
}

TEST_F(SpriteFrameCacheTest, BrokenAtlasesLoadNothingAndLogOneLine) {
  ValueMap unknownFormat = atlasOf(2, allFrames(), "sheet.png");
  // Formats 0 to 3 are the known ones; the rest of this atlas is sound, so the number alone must
  // stop it.
  unknownFormat["metadata"].asValueMap()["format"] = Value(7);
  writeAtlas("unknown-format.plist", unknownFormat);
  writeAtlas("no-frames.plist", ValueMap{{"metadata", Value(ValueMap{{"format", Value(2)}})}});
  writeAtlas("missing-texture.plist", atlasOf(2, allFrames(), "gone.png"));
  writeAtlas("broken-texture.plist", atlasOf(2, allFrames(), "broken.png"));
  // Starts with the full PNG signature and then breaks off, so the file is found and looks like a
  // picture but cannot be decoded.
  temp.write("broken.png", std::string("\x89PNG\r\n\x1a\n-cut"));
  // A valid property list whose root is an array, where an atlas needs a dictionary.
  temp.write("array.plist", engine::PropertyList::toXml(Value(ValueVector{Value(1)})));
  temp.write("garbage.plist", "{{{{ not a property list");
  temp.write("empty.plist", "");
  const std::string good = engine::PropertyList::toXml(atlasOf(2, allFrames(), "sheet.png"));
  // Removing the last 40 bytes takes at least the closing plist tag, so the XML is cut although
  // its beginning is sound.
  temp.write("truncated.plist", good.substr(0, good.size() - 40));
  for (const char* plist : {"missing.plist", "empty.plist", "garbage.plist", "truncated.plist", "array.plist",
                            "no-frames.plist", "unknown-format.plist", "missing-texture.plist", "broken-texture.plist"}) {
    // A fresh capture for each file keeps the count to one line per load. The frame cache is not
    // cleared in between, so frames left by one bad file would also fail the files after it.
    LogCapture log;
    (void)cache().addSpriteFramesWithFile(plist);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u) << plist;
    EXPECT_EQ(log.lines().size(), 1u) << plist;
  }
}

TEST_F(SpriteFrameCacheTest, MalformedEntriesAreSkippedWithOneLineForTheAtlas) {
  ValueMap atlas = atlasOf(2, allFrames(), "sheet.png");
  // A reference into the atlas, so the entries added below end up in the list that writeAtlas
  // stores.
  ValueMap& frames = atlas["frames"].asValueMap();
  frames["no-rect.png"] = Value(ValueMap{{"offset", Value("{0,0}")}});
  // The second pair lacks a number, so there is no height to use.
  frames["bad-rect.png"] = Value(ValueMap{{"frame", Value("{{1,2},{3}}")}});
  frames["number-rect.png"] = Value(ValueMap{{"frame", Value(5)}});
  // The right edge would be 30 + 8 = 38 in a texture 32 wide.
  frames["outside.png"] = Value(ValueMap{{"frame", Value("{{30,0},{8,8}}")}});
  frames["negative.png"] = Value(ValueMap{{"frame", Value("{{-1,0},{8,8}}")}});
  frames["not-a-dict.png"] = Value("{{0,0},{1,1}}");
  // The rect is fine here; the negative original width alone rules the entry out.
  frames["bad-size.png"] = Value(ValueMap{{"frame", Value("{{0,0},{1,1}}")}, {"sourceSize", Value("{-3,2}")}});
  writeAtlas("atlas.plist", atlas);
  LogCapture log;
  EXPECT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  // The three sound frames survive beside seven bad entries, and the seven share one log line that
  // gives their number.
  EXPECT_EQ(cache().getSpriteFrameCount(), 3u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("skipped 7"));
}

TEST_F(SpriteFrameCacheTest, UnknownNamesLogOncePerName) {
  LogCapture log;
  EXPECT_EQ(cache().getSpriteFrameByName("nope.png"), nullptr);
  EXPECT_EQ(cache().getSpriteFrameByName("nope.png"), nullptr);
  EXPECT_EQ(cache().getSpriteFrameByName(""), nullptr);
  EXPECT_EQ(cache().getSpriteFrameByName(""), nullptr);
  EXPECT_EQ(cache().getSpriteFrameByName("other.png"), nullptr);
  // Five lookups but three different names, the empty one included, make three lines. A repeated
  // miss stays silent, so a lookup made each frame does not flood the log.
  EXPECT_EQ(log.lines().size(), 3u);
  // The quiet lookup adds no line even for a name not asked for before.
  EXPECT_EQ(cache().findSpriteFrame("quiet.png"), nullptr);
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(SpriteFrameCacheTest, TracksLoadedFilesAliasesAndRemovals) {
  std::vector<FrameSpec> first = {kFrames[0]};
  ValueMap atlas = atlasOf(3, first, "sheet.png");
  // Format 3 lists aliases inside the frame's entry, so the change goes through frames and
  // plain.png to reach it.
  atlas["frames"].asValueMap()["plain.png"].asValueMap()["aliases"] = Value(ValueVector{Value("alias.png")});
  writeAtlas("a.plist", atlas);
  writeAtlas("b.plist", atlasOf(2, {kFrames[2]}, "sheet.png"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("a.plist"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("b.plist"));
  EXPECT_TRUE(cache().addSpriteFramesWithFile("a.plist")) << "loading again is a no-op";
  EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("a.plist"));
  // A loaded file is recognised by its full path as well as by the relative name it was loaded
  // with.
  EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded(temp.file("b.plist")));
  EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("c.plist"));
  // Compares pointers: an alias is the same frame object under a second name, not a copy.
  EXPECT_EQ(cache().findSpriteFrame("alias.png"), cache().findSpriteFrame("plain.png"));

  // A frame added by hand under an atlas name no longer belongs to that atlas.
  SpriteFrame* own = SpriteFrame::create(cache().findSpriteFrame("plain.png")->getTexture(), Rect(1, 1, 2, 2));
  // Replaces the alias entry and takes it out of the file's ownership, so removing a.plist drops
  // plain.png but leaves this frame. Frames from b.plist stay as well.
  cache().addSpriteFrame(own, "alias.png");
  cache().removeSpriteFramesFromFile("a.plist");
  EXPECT_EQ(cache().findSpriteFrame("plain.png"), nullptr);
  EXPECT_EQ(cache().findSpriteFrame("alias.png"), own);
  EXPECT_NE(cache().findSpriteFrame("trimmed.png"), nullptr);
  EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("a.plist"));

  cache().removeSpriteFrames();
  EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
  EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("b.plist"));
}

TEST_F(SpriteFrameCacheTest, FramesKeepTheirTextureThroughATexturePurge) {
  writeAtlas("atlas.plist", atlasOf(2, allFrames(), "sheet.png"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  // After the purge and the drain neither the texture cache nor the pool holds the texture, so the
  // frames' own reference has to keep it alive. Reading the pixels below proves that the object
  // and its data are still there.
  engine::TextureCache::getInstance().removeAllTextures();
  engine::TextureCache::getInstance().removeUnusedTextures();
  engine::AutoreleasePool::current().drain();
  SpriteFrame* frame = cache().getSpriteFrameByName("trimmed.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTexture()->getPixels(), testsupport::patternRgba(kTextureWide, kTextureHigh));
}

TEST_F(SpriteFrameCacheTest, FramesAreMadeAndClonedFromATexture) {
  engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("sheet.png");
  ASSERT_NE(texture, nullptr);
  // With no rect given, the frame covers the whole texture: original size equal to the rect, no
  // offset, not rotated.
  SpriteFrame* whole = SpriteFrame::create(texture);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getRect(), Rect(0, 0, kTextureWide, kTextureHigh));
  EXPECT_EQ(whole->getOriginalSize(), Size(kTextureWide, kTextureHigh));
  EXPECT_EQ(whole->getOffset(), Vec2::ZERO);
  EXPECT_FALSE(whole->isRotated());

  // Each argument differs from its default, so a field the clone failed to carry over would show.
  // Turned, the 4 x 3 rect covers 3 x 4 pixels from (2, 2), well inside the texture.
  SpriteFrame* copy = SpriteFrame::create(texture, Rect(2, 2, 4, 3), true, Vec2(1, -1), Size(9, 9))->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getTexture(), texture);
  EXPECT_EQ(copy->getRect(), Rect(2, 2, 4, 3));
  EXPECT_TRUE(copy->isRotated());
  EXPECT_EQ(copy->getOffset(), Vec2(1, -1));
  EXPECT_EQ(copy->getOriginalSize(), Size(9, 9));

  EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), nullptr);
  EXPECT_EQ(SpriteFrame::create(nullptr), nullptr);
  // One pixel wider than the texture is enough for create to return null.
  EXPECT_EQ(SpriteFrame::create(texture, Rect(0, 0, kTextureWide + 1, 1)), nullptr);
}

}  // namespace
