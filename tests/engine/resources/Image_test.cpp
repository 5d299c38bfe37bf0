#include "engine/resources/Image.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "support/TestPng.h"
#include "engine/platform/LogCapture.h"
#include "engine/resources/FileUtils.h"

namespace {

using engine::Image;
using engine::LogCapture;
using testsupport::encodePng;

using Bytes = std::vector<std::uint8_t>;

TEST(Image, EveryColourTypeDecodesToStraightRgba) {
  struct Row {
    const char* name;
    Bytes png;
    Bytes expectedRgba;  // 2 x 1 pixels
  };
  // Palette of three entries, the second half transparent, the third clear.
  const Bytes palette = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};
  const Row rows[] = {
      {"RGBA keeps straight alpha", encodePng({200, 100, 50, 128, 10, 20, 30, 0}, 2, 1, PNG_FORMAT_RGBA),
       {200, 100, 50, 128, 10, 20, 30, 0}},
      {"RGB becomes opaque", encodePng({1, 2, 3, 250, 251, 252}, 2, 1, PNG_FORMAT_RGB),
       {1, 2, 3, 255, 250, 251, 252, 255}},
      {"grey spreads to three channels", encodePng({0, 77}, 2, 1, PNG_FORMAT_GRAY), {0, 0, 0, 255, 77, 77, 77, 255}},
      {"grey with alpha", encodePng({90, 40, 255, 255}, 2, 1, PNG_FORMAT_GA), {90, 90, 90, 40, 255, 255, 255, 255}},
      {"palette with transparency", encodePng({1, 2}, 2, 1, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, palette),
       {0, 255, 0, 128, 0, 0, 255, 0}},
  };
  for (const Row& row : rows) {
    ASSERT_FALSE(row.png.empty()) << row.name;
    Image image;
    ASSERT_TRUE(image.initWithImageData(row.png, row.name)) << row.name;
    EXPECT_EQ(image.getWidth(), 2) << row.name;
    EXPECT_EQ(image.getHeight(), 1) << row.name;
    EXPECT_EQ(image.getData(), row.expectedRgba) << row.name;
  }
}

TEST(Image, RowsRunTopToBottom) {
  Image image;
  ASSERT_TRUE(image.initWithImageData(testsupport::pngOfPattern(3, 2), "pattern"));
  EXPECT_EQ(image.getData(), testsupport::patternRgba(3, 2));
}

TEST(Image, BadDataGivesAnEmptyImageAndOneLine) {
  const Bytes good = testsupport::pngOfPattern(4, 4);
  const Bytes wide = encodePng(Bytes((Image::kMaxDimension + 1) * 4, 7), Image::kMaxDimension + 1, 1, PNG_FORMAT_RGBA);
  Bytes flipped = good;
  flipped[good.size() / 2] ^= 0xff;  // breaks a chunk checksum or the compressed stream
  struct Row {
    const char* name;
    Bytes bytes;
  };
  const Row rows[] = {
      {"empty", {}},
      {"garbage", {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"truncated in the header", Bytes(good.begin(), good.begin() + 20)},
      {"truncated in the pixels", Bytes(good.begin(), good.end() - 20)},
      {"damaged", flipped},
      {"wider than the cap", wide},
  };
  for (const Row& row : rows) {
    LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageData(row.bytes, row.name)) << row.name;
    EXPECT_TRUE(image.isEmpty()) << row.name;
    EXPECT_TRUE(image.getData().empty()) << row.name;
    EXPECT_EQ(log.lines().size(), 1u) << row.name;
    EXPECT_TRUE(log.contains(row.name)) << row.name << ": the line names the source";
  }
}

TEST(Image, TheLargestAllowedSideStillDecodes) {
  Image image;
  const Bytes png = encodePng(Bytes(Image::kMaxDimension * 4, 9), Image::kMaxDimension, 1, PNG_FORMAT_RGBA);
  ASSERT_TRUE(image.initWithImageData(png, "widest"));
  EXPECT_EQ(image.getWidth(), Image::kMaxDimension);
}

TEST(Image, FilesAreFoundThroughFileUtils) {
  resources_test::TempFolder temp;
  temp.write("pic.png", testsupport::pngOfPattern(2, 2));
  temp.write("empty.png", "");
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string savedRoot = files.getDefaultResourceRootPath();
  files.setDefaultResourceRootPath(temp.path());

  Image image;
  EXPECT_TRUE(image.initWithImageFile("pic.png"));
  EXPECT_EQ(image.getData(), testsupport::patternRgba(2, 2));
  for (const char* name : {"missing.png", "empty.png"}) {
    LogCapture log;
    EXPECT_FALSE(image.initWithImageFile(name)) << name;
    EXPECT_TRUE(image.isEmpty()) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  files.setDefaultResourceRootPath(savedRoot);
}

}  // namespace
