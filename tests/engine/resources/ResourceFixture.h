#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace resources_test {

// A temp folder as the only resource folder, and an empty texture cache, for each test; everything is
// put back afterwards.
class ResourceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    _savedRoot = files.getDefaultResourceRootPath();
    _savedPaths = files.getSearchPaths();
    files.setDefaultResourceRootPath(temp.path());
    files.setSearchPaths({});
    engine::TextureCache::getInstance().removeAllTextures();
  }
  void TearDown() override {
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(_savedRoot);
    files.setSearchPaths(_savedPaths);
  }

  TempFolder temp;

 private:
  std::string _savedRoot;
  std::vector<std::string> _savedPaths;
};

}  // namespace resources_test
