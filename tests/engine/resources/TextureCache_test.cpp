#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "support/TestPng.h"
#include "engine/platform/LogCapture.h"
#include "engine/resources/Texture2D.h"

namespace {

using engine::LogCapture;
using engine::Texture2D;
using engine::TextureCache;

// Marks `alive` false when the texture is destroyed (the backend hook runs from the destructor).
void watch(Texture2D* texture, bool& alive) {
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
  temp.write("truncated.png", std::string(30, '\0'));
  for (const char* name : {"missing.png", "empty.png", "garbage.png", "truncated.png", ""}) {
    LogCapture log;
    EXPECT_EQ(cache().addImage(name), nullptr) << name;
    EXPECT_EQ(cache().addImage(name), nullptr) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
    EXPECT_EQ(cache().getTextureForKey(name), nullptr) << name;
  }
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AFileThatArrivesLaterStillLoads) {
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
    if (row.heldElsewhere) texture->retain();
    if (row.removeAllFirst) cache().removeAllTextures();
    cache().removeUnusedTextures();
    EXPECT_EQ(alive, row.survives) << row.name;
    EXPECT_EQ(cache().getTextureForKey("t.png") != nullptr, row.stillCached) << row.name;
    if (row.heldElsewhere) {
      EXPECT_EQ(texture->getPixelsWide(), 2) << row.name << ": the held texture keeps its pixels";
      texture->release();
    }
    cache().removeAllTextures();
    EXPECT_FALSE(alive) << row.name << ": released once nobody holds it";
  }
}

TEST_F(TextureCacheTest, RemoveAllForgetsTexturesSoTheyReload) {
  temp.write("t.png", testsupport::pngOfPattern(2, 2));
  Texture2D* old = cache().addImage("t.png");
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
  cache().removeTexture(nullptr);
  EXPECT_EQ(cache().getTextureForKey("a.png"), nullptr);
  cache().removeTextureForKey("b.png");
  cache().removeTextureForKey("never-added.png");
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, CachesMadeImagesUnderAKey) {
  engine::Image image;
  ASSERT_TRUE(image.initWithRgba(testsupport::patternRgba(2, 1), 2, 1));
  Texture2D* made = cache().addImage(std::move(image), "made:1");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(cache().getTextureForKey("made:1"), made);
  EXPECT_EQ(made->getPath(), "");

  LogCapture log;
  EXPECT_EQ(cache().addImage(engine::Image(), "made:2"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Texture2D, BackendHandleIsReleasedExactlyOnce) {
  int releases = 0;
  auto hook = [&releases](void*) { ++releases; };
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  auto* texture = new Texture2D();
  ASSERT_TRUE(texture->init(pixel, 1, 1));
  texture->setBackendHandle(&releases, hook);
  texture->setBackendHandle(&releases, hook);
  EXPECT_EQ(releases, 1) << "replacing a handle releases the old one";
  texture->releaseBackendHandle();
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(texture->getBackendHandle(), nullptr);
  texture->setBackendHandle(&releases, hook);
  texture->release();
  EXPECT_EQ(releases, 3) << "destruction releases the last handle";
}

}  // namespace
