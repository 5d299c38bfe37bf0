/*
 * Exercises the process-wide texture cache with PNG files written to the fixture's temp folder and
 * with pictures built in memory. The tests cover how names resolve to one shared entry, how failed
 * loads are logged, who keeps a texture alive through a purge, and when pixels are decoded or
 * given up. The cache owns one reference to what it holds and hands out plain pointers, so a test
 * that wants a texture to outlive a purge must retain it first. Cache contents, pixel policy and
 * archive key are shared state, so tests that change the last two put them back.
 */
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "support/TestPng.h"
#include "engine/platform/LogCapture.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureArchive.h"

namespace {

using engine::LogCapture;
using engine::Texture2D;
using engine::TextureCache;

// Marks `alive` false when the texture is destroyed (the backend hook runs from the destructor).
void watch(Texture2D* texture, bool& alive) {
  // The hook writes through this reference later, so the flag must outlive the texture; a texture
  // still living when the flag goes out of scope would write to dead stack memory.
  alive = true;
  texture->setBackendHandle(&alive, [](void* flag) { *static_cast<bool*>(flag) = false; });
}

class TextureCacheTest : public resources_test::ResourceFixture {
 protected:
  TextureCache& cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, LoadsOnceAndSharesByFullPath) {
  temp.write("a.png", testsupport::pngOfPattern(3, 2));
  Texture2D* first = cache().addImage("a.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPixelsWide(), 3);
  EXPECT_EQ(first->getPixelsHigh(), 2);
  EXPECT_EQ(first->getPixels(), testsupport::patternRgba(3, 2));
  EXPECT_FALSE(first->hasPremultipliedAlpha());
  EXPECT_EQ(first->getPath(), temp.file("a.png"));
  EXPECT_EQ(first->getReferenceCount(), 1u) << "the cache holds exactly one reference";

  // Relative name and full path must reach the same entry, so neither spelling loads the file a
  // second time and the count below stays 1.
  EXPECT_EQ(cache().addImage("a.png"), first);
  EXPECT_EQ(cache().addImage(temp.file("a.png")), first);
  EXPECT_EQ(cache().getTextureForKey("a.png"), first);
  EXPECT_EQ(cache().getTextureForKey(temp.file("a.png")), first);
  EXPECT_EQ(cache().getTextureFilePath(first), temp.file("a.png"));
  EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, BadFilesGiveNullAndOneLinePerName) {
  temp.write("empty.png", "");
  temp.write("garbage.png", "definitely not a picture");
  // Thirty zero bytes do not even match the PNG signature, so this file is refused from its first
  // byte.
  temp.write("truncated.png", std::string(30, '\0'));
  for (const char* name : {"missing.png", "empty.png", "garbage.png", "truncated.png", ""}) {
    // A new capture for each name covers both attempts, so a count of 1 means the second failure
    // was silent.
    LogCapture log;
    EXPECT_EQ(cache().addImage(name), nullptr) << name;
    EXPECT_EQ(cache().addImage(name), nullptr) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
    EXPECT_EQ(cache().getTextureForKey(name), nullptr) << name;
  }
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AFileThatArrivesLaterStillLoads) {
  // One capture spans all three calls: the second failure has a different cause but the same name,
  // so it adds no line, and the success adds none either.
  LogCapture log;
  EXPECT_EQ(cache().addImage("downloaded.png"), nullptr);
  temp.write("downloaded.png", "half a download");
  EXPECT_EQ(cache().addImage("downloaded.png"), nullptr);
  temp.write("downloaded.png", testsupport::pngOfPattern(2, 2));
  Texture2D* texture = cache().addImage("downloaded.png");
  ASSERT_NE(texture, nullptr) << "failures are not remembered, only their log line";
  EXPECT_EQ(texture->getPixels(), testsupport::patternRgba(2, 2));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextureCacheTest, PurgesNeverFreeATextureSomeoneHolds) {
  // The last two columns are separate facts: whether the object still exists, and whether the
  // cache can still find it. Both are read before the test gives up its own reference.
  struct Row {
    const char* name;
    bool heldElsewhere;
    bool removeAllFirst;
    bool survives;
    bool stillCached;
  };
  const Row rows[] = {
      {"unused is freed by the unused purge", false, false, false, false},
      {"held survives the unused purge in the cache", true, false, true, true},
      {"held survives remove-all then unused", true, true, true, false},
      {"unused is freed by remove-all", false, true, false, false},
  };
  temp.write("t.png", testsupport::pngOfPattern(2, 2));
  for (const Row& row : rows) {
    Texture2D* texture = cache().addImage("t.png");
    ASSERT_NE(texture, nullptr) << row.name;
    bool alive = false;
    watch(texture, alive);
    // With this the count is 2, which is what protects the texture. In the third row remove-all
    // drops it to 1 and forgets the entry, so the unused purge has nothing to find: the texture is
    // alive, yet the lookup gives null.
    if (row.heldElsewhere) texture->retain();
    if (row.removeAllFirst) cache().removeAllTextures();
    cache().removeUnusedTextures();
    // In the rows where nobody else holds it, the texture is already freed here, so only the flag
    // may be read, not the pointer.
    EXPECT_EQ(alive, row.survives) << row.name;
    EXPECT_EQ(cache().getTextureForKey("t.png") != nullptr, row.stillCached) << row.name;
    if (row.heldElsewhere) {
      EXPECT_EQ(texture->getPixelsWide(), 2) << row.name << ": the held texture keeps its pixels";
      texture->release();
    }
    // Empties the cache so the next row loads afresh. In the second row this drops the last
    // reference; in the third the release above already did.
    cache().removeAllTextures();
    EXPECT_FALSE(alive) << row.name << ": released once nobody holds it";
  }
}

TEST_F(TextureCacheTest, RemoveAllForgetsTexturesSoTheyReload) {
  temp.write("t.png", testsupport::pngOfPattern(2, 2));
  Texture2D* old = cache().addImage("t.png");
  // Keeps the first texture alive past the purge, so its id can still be read and compared with
  // the new one's.
  old->retain();
  cache().removeAllTextures();
  Texture2D* fresh = cache().addImage("t.png");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->getUniqueId(), old->getUniqueId());
  old->release();
}

TEST_F(TextureCacheTest, RemovesSingleTexturesByPointerOrKey) {
  temp.write("a.png", testsupport::pngOfPattern(1, 1));
  temp.write("b.png", testsupport::pngOfPattern(1, 1));
  Texture2D* a = cache().addImage("a.png");
  ASSERT_NE(cache().addImage("b.png"), nullptr);
  cache().removeTexture(a);
  // Removing null or an unknown key must be harmless; the count of 0 at the end comes from the two
  // real removals alone.
  cache().removeTexture(nullptr);
  EXPECT_EQ(cache().getTextureForKey("a.png"), nullptr);
  cache().removeTextureForKey("b.png");
  cache().removeTextureForKey("never-added.png");
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, CachesMadeImagesUnderAKey) {
  engine::Image image;
  ASSERT_TRUE(image.initWithRgba(testsupport::patternRgba(2, 1), 2, 1));
  // The key is just a name, not a file, which is why the texture's path stays empty.
  Texture2D* made = cache().addImage(std::move(image), "made:1");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(cache().getTextureForKey("made:1"), made);
  EXPECT_EQ(made->getPath(), "");

  LogCapture log;
  EXPECT_EQ(cache().addImage(engine::Image(), "made:2"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

// Restores the cache's policy however the test ends.
class OnDemandTextures {
 public:
  OnDemandTextures() { TextureCache::getInstance().setPixelPolicy(TextureCache::PixelPolicy::DecodeOnDemand); }
  // Sets DecodeOnLoad outright instead of a remembered value, so two of these must not be nested:
  // the inner one would end the outer one's policy.
  ~OnDemandTextures() { TextureCache::getInstance().setPixelPolicy(TextureCache::PixelPolicy::DecodeOnLoad); }
};

TEST_F(TextureCacheTest, OnDemandTexturesKnowTheirSizeAndDecodeOnlyWhenAskedForPixels) {
  const engine::TextureArchive::Key key = {0x01234567u, 0x89abcdefu, 0x02468aceu, 0x13579bdfu};
  // The key goes in part by part through static calls and must match the one the archive is
  // enciphered with below, or atlas.rhta could not be read back.
  for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) engine::TextureArchive::setKeyPart(i, key[static_cast<std::size_t>(i)]);
  const auto png = testsupport::pngOfPattern(7, 5);
  temp.write("plain.png", png);
  temp.write("atlas.rhta", engine::TextureArchive::encipher(png, key, engine::TextureArchive::Iv{9, 8, 7}));
  // Created before the first addImage, so both files load under the on-demand policy.
  OnDemandTextures onDemand;
  for (const char* name : {"plain.png", "atlas.rhta"}) {
    Texture2D* texture = cache().addImage(name);
    ASSERT_NE(texture, nullptr) << name;
    EXPECT_EQ(texture->getPixelsWide(), 7) << name;
    EXPECT_EQ(texture->getPixelsHigh(), 5) << name;
    EXPECT_FALSE(texture->hasPixelsInMemory()) << name << ": nothing decoded before it is drawn";
    // This call is what triggers the decoding; the size checks above were answered without it.
    EXPECT_EQ(texture->getPixels(), testsupport::patternRgba(7, 5)) << name;
    EXPECT_TRUE(texture->hasPixelsInMemory()) << name << ": decoded once, then kept";
  }
  // The key outlives this test's objects, so it is cleared here for the tests that follow.
  engine::TextureArchive::resetKey();
}

TEST_F(TextureCacheTest, OnDemandFileThatNoLongerDecodesDrawsAsNothingWithOneLine) {
  // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk holding the size, so the 40
  // bytes kept below contain 33 bytes of header and only 7 of what follows.
  const auto png = testsupport::pngOfPattern(4, 4);
  // The header is whole, the picture data cut off.
  temp.write("cut.png", std::string(png.begin(), png.begin() + 40));
  OnDemandTextures onDemand;
  Texture2D* texture = cache().addImage("cut.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 4);
  // Starts after the load, so the count covers just the two getPixels calls; a failed decode gives
  // an empty vector both times.
  LogCapture log;
  EXPECT_TRUE(texture->getPixels().empty());
  EXPECT_TRUE(texture->getPixels().empty());
  EXPECT_EQ(log.count("cut.png"), 1u) << "one line, not one a frame";
}

TEST_F(TextureCacheTest, PixelsFreedAfterAnUploadComeBackFromTheFileButMadeOnesAreKept) {
  temp.write("a.png", testsupport::pngOfPattern(3, 2));
  Texture2D* fromFile = cache().addImage("a.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_TRUE(fromFile->hasPixelsInMemory());
  // True means the pixels were dropped, which is allowed because the texture can decode its file
  // again when next asked.
  EXPECT_TRUE(fromFile->releasePixels());
  EXPECT_FALSE(fromFile->hasPixelsInMemory());
  EXPECT_EQ(fromFile->getPixels(), testsupport::patternRgba(3, 2)) << "a screenshot or a mask still gets them";

  auto* made = new Texture2D();
  // This texture is built from bytes and has no file behind it, so releasePixels must refuse and
  // leave the pixels in place.
  ASSERT_TRUE(made->init(testsupport::patternRgba(2, 2).data(), 2, 2));
  EXPECT_FALSE(made->releasePixels()) << "nothing could bring them back";
  EXPECT_EQ(made->getPixels(), testsupport::patternRgba(2, 2));
  made->release();
}

TEST(Texture2D, BackendHandleIsReleasedExactlyOnce) {
  int releases = 0;
  auto hook = [&releases](void*) { ++releases; };
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  auto* texture = new Texture2D();
  ASSERT_TRUE(texture->init(pixel, 1, 1));
  texture->setBackendHandle(&releases, hook);
  // Same pointer and same hook, yet it still counts as a replacement: the first handle is
  // released, and the second stays installed until the explicit release below.
  texture->setBackendHandle(&releases, hook);
  EXPECT_EQ(releases, 1) << "replacing a handle releases the old one";
  texture->releaseBackendHandle();
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(texture->getBackendHandle(), nullptr);
  texture->setBackendHandle(&releases, hook);
  // Drops the only reference, so the destructor runs and releases the handle set just above,
  // taking the counter from 2 to 3.
  texture->release();
  EXPECT_EQ(releases, 3) << "destruction releases the last handle";
}

}  // namespace
