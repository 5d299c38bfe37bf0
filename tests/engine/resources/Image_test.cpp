/*
 * Encodes small PNG files in memory, decodes them with Image and compares the RGBA bytes. The
 * tables cover colour types, bit depths, colour chunks and interlacing, then damaged files and the
 * size limit. Expected pixels are written out or derived from the samples given to the encoder. A
 * failed load must leave the image empty and log one line, even if the same object held a picture
 * before.
 */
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
  // Straight alpha means colour isn't multiplied by it: 200, 100, 50 at alpha 128 comes back
  // unchanged, and a fully clear pixel keeps its 10, 20, 30. In the palette row, indices 1 and 2
  // select the second and third groups of four bytes above.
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
    // An empty result means that the encoder failed, which shouldn't be reported as a decoding
    // error.
    ASSERT_FALSE(row.png.empty()) << row.name;
    Image image;
    ASSERT_TRUE(image.initWithImageData(row.png, row.name)) << row.name;
    EXPECT_EQ(image.getWidth(), 2) << row.name;
    EXPECT_EQ(image.getHeight(), 1) << row.name;
    EXPECT_EQ(image.getData(), row.expectedRgba) << row.name;
  }
}

// Pixels come out as the file stores them, whatever gamma or colour-space chunk it carries, with
// 16-bit channels cut to their high byte: an artist's tools show them that way.
TEST(Image, PixelsAreTakenAsStoredWithSixteenBitsCutToTheHighByte) {
  using testsupport::RawPng;
  // The chunk stores gamma times 100000 as a big-endian number: 0x000186a0 is 100000, and
  // 0x00009c40 below is 40000.
  const std::pair<std::string, Bytes> linearGamma = {"gAMA", {0x00, 0x01, 0x86, 0xa0}};  // gamma 1.0
  const std::pair<std::string, Bytes> darkGamma = {"gAMA", {0x00, 0x00, 0x9c, 0x40}};    // 0.4
  const std::pair<std::string, Bytes> srgb = {"sRGB", {0}};
  struct Row {
    const char* name;
    RawPng png;
    Bytes expectedRgba;  // 2 x 1 pixels
  };
  // Cutting and rounding differ for 0x12ff, which must give 0x12 and not 0x13. In the
  // transparent-colour row the second pixel differs from the clear colour only in a low byte
  // (0x1001 against 0x1000) and must stay opaque, so the match has to happen on the full 16 bits
  // before they are cut. Four-bit grey is scaled, not shifted: 3 becomes 0x33 and 15 becomes 0xff.
  const Row rows[] = {
      {"8-bit grey with linear gamma", {2, 1, 8, PNG_COLOR_TYPE_GRAY, false, {1, 200}, {linearGamma}},
       {1, 1, 1, 255, 200, 200, 200, 255}},
      {"8-bit RGB with a gamma of 0.4 and sRGB", {2, 1, 8, PNG_COLOR_TYPE_RGB, false, {1, 2, 3, 4, 5, 6}, {darkGamma, srgb}},
       {1, 2, 3, 255, 4, 5, 6, 255}},
      {"16-bit grey without gamma", {2, 1, 16, PNG_COLOR_TYPE_GRAY, false, {2304, 0xffff}, {}},
       {9, 9, 9, 255, 255, 255, 255, 255}},
      {"16-bit RGBA keeps the high byte, never rounds",
       {2, 1, 16, PNG_COLOR_TYPE_RGBA, false, {0x12ff, 0xab00, 0x0080, 0xffff, 0x00ff, 0x8080, 0xfe01, 0x01ff}, {linearGamma}},
       {0x12, 0xab, 0x00, 0xff, 0x00, 0x80, 0xfe, 0x01}},
      {"16-bit grey and alpha", {2, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, false, {0x4000, 0x80ff, 0xff00, 0x0000}, {}},
       {0x40, 0x40, 0x40, 0x80, 0xff, 0xff, 0xff, 0x00}},
      {"16-bit RGB with a transparent colour",
       {2, 1, 16, PNG_COLOR_TYPE_RGB, false, {0x1000, 0x2000, 0x3000, 0x1001, 0x2000, 0x3000},
        {{"tRNS", {0x10, 0x00, 0x20, 0x00, 0x30, 0x00}}}},
       {0x10, 0x20, 0x30, 0x00, 0x10, 0x20, 0x30, 0xff}},
      {"4-bit grey spreads to 8 bits", {2, 1, 4, PNG_COLOR_TYPE_GRAY, false, {0x3, 0xf}, {}},
       {0x33, 0x33, 0x33, 255, 0xff, 0xff, 0xff, 255}},
      {"2-bit palette with transparency",
       {2, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {0, 2}, {{"PLTE", {9, 8, 7, 6, 5, 4, 3, 2, 1}}, {"tRNS", {255, 255, 40}}}},
       {9, 8, 7, 255, 3, 2, 1, 40}},
  };
  for (const Row& row : rows) {
    const Bytes file = testsupport::encodeRawPng(row.png);
    Image image;
    ASSERT_TRUE(image.initWithImageData(file, row.name)) << row.name;
    EXPECT_EQ(image.getData(), row.expectedRgba) << row.name;
  }
}

// Every sample differs, so a pixel put in the wrong place by deinterlacing shows.
testsupport::RawPng patternOfFormat(int bitDepth, int colorType, bool interlaced) {
  // Neither 13 nor 11 is a multiple of 8, the block size of PNG interlacing, so the passes also
  // meet incomplete blocks at the right and bottom edges.
  testsupport::RawPng png{13, 11, bitDepth, colorType, interlaced, {}, {}};
  const int channels = colorType == PNG_COLOR_TYPE_RGBA ? 4 : colorType == PNG_COLOR_TYPE_RGB ? 3
                       : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  // Largest sample for the depth, 15 for four bits; it also serves as the mask and as the last
  // palette index.
  const std::uint32_t top = (1u << bitDepth) - 1;
  for (int i = 0; i < png.width * png.height * channels; ++i) {
    // The unsigned product wraps at 32 bits, which is well defined, and scatters neighbouring
    // values. At four bits the first three samples are 0, 3 and 6.
    png.samples.push_back(static_cast<std::uint16_t>((static_cast<std::uint32_t>(i) * 2654435761u >> 7) & top));
  }
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    Bytes palette;
    // One entry for every possible sample, 16 at four bits, so no index points beyond the palette.
    // The colour bytes wrap at 256.
    for (std::uint32_t entry = 0; entry <= top; ++entry) {
      for (std::uint32_t c = 0; c < 3; ++c) palette.push_back(static_cast<std::uint8_t>(entry * 37 + c * 91));
    }
    png.chunksBeforeData.push_back({"PLTE", palette});
  }
  return png;
}

TEST(Image, InterlacedFilesGiveThePixelsOfTheirNonInterlacedTwins) {
  struct Row {
    const char* name;
    int bitDepth;
    int colorType;
  };
  const Row rows[] = {
      {"16-bit RGBA", 16, PNG_COLOR_TYPE_RGBA},  {"16-bit RGB", 16, PNG_COLOR_TYPE_RGB},
      {"16-bit grey", 16, PNG_COLOR_TYPE_GRAY},  {"16-bit grey and alpha", 16, PNG_COLOR_TYPE_GRAY_ALPHA},
      {"8-bit RGBA", 8, PNG_COLOR_TYPE_RGBA},    {"1-bit grey", 1, PNG_COLOR_TYPE_GRAY},
      {"4-bit palette", 4, PNG_COLOR_TYPE_PALETTE},
  };
  for (const Row& row : rows) {
    Image plain, interlaced;
    // Both calls generate the same samples, so any difference between the two images comes from
    // interlacing alone.
    ASSERT_TRUE(plain.initWithImageData(testsupport::encodeRawPng(patternOfFormat(row.bitDepth, row.colorType, false)), row.name));
    ASSERT_TRUE(interlaced.initWithImageData(testsupport::encodeRawPng(patternOfFormat(row.bitDepth, row.colorType, true)), row.name));
    EXPECT_EQ(interlaced.getData(), plain.getData()) << row.name;
  }
  // And the twins hold the file's own high bytes.
  const testsupport::RawPng png = patternOfFormat(16, PNG_COLOR_TYPE_RGBA, true);
  Image image;
  ASSERT_TRUE(image.initWithImageData(testsupport::encodeRawPng(png), "16-bit RGBA"));
  Bytes expected;
  // Comparing the twins alone would miss an error common to both, so this goes back to the samples
  // themselves.
  for (const std::uint16_t sample : png.samples) expected.push_back(static_cast<std::uint8_t>(sample >> 8));
  EXPECT_EQ(image.getData(), expected);
}

TEST(Image, RowsRunTopToBottom) {
  Image image;
  // Width and height differ, so swapped dimensions can't go unnoticed, and two rows are enough to
  // expose a flipped order.
  ASSERT_TRUE(image.initWithImageData(testsupport::pngOfPattern(3, 2), "pattern"));
  EXPECT_EQ(image.getData(), testsupport::patternRgba(3, 2));
}

TEST(Image, BadDataGivesAnEmptyImageAndOneLine) {
  const Bytes good = testsupport::pngOfPattern(4, 4);
  // A valid PNG that is one pixel too wide, so size is the only ground for refusing it. A single
  // row keeps it small.
  const Bytes wide = encodePng(Bytes((Image::kMaxDimension + 1) * 4, 7), Image::kMaxDimension + 1, 1, PNG_FORMAT_RGBA);
  Bytes flipped = good;
  flipped[good.size() / 2] ^= 0xff;  // breaks a chunk checksum or the compressed stream
  struct Row {
    const char* name;
    Bytes bytes;
  };
  // Twenty bytes cover the signature, the header chunk's length and type, and the width, but not
  // the height. The closing chunk takes the last 12 bytes, so dropping 20 also cuts into the chunk
  // before it.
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
    // A fresh capture for each row keeps earlier messages out of the count.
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
  // Counterpart of the "wider than the cap" row: the limit itself is allowed, one more is not.
  const Bytes png = encodePng(Bytes(Image::kMaxDimension * 4, 9), Image::kMaxDimension, 1, PNG_FORMAT_RGBA);
  ASSERT_TRUE(image.initWithImageData(png, "widest"));
  EXPECT_EQ(image.getWidth(), Image::kMaxDimension);
}

TEST(Image, FilesAreFoundThroughFileUtils) {
  resources_test::TempFolder temp;
  temp.write("pic.png", testsupport::pngOfPattern(2, 2));
  temp.write("empty.png", "");
  engine::FileUtils& files = engine::FileUtils::getInstance();
  // No fixture restores the shared root here. The checks that follow are EXPECTs, since a failing
  // ASSERT would return before the last line puts it back.
  const std::string savedRoot = files.getDefaultResourceRootPath();
  files.setDefaultResourceRootPath(temp.path());

  Image image;
  EXPECT_TRUE(image.initWithImageFile("pic.png"));
  EXPECT_EQ(image.getData(), testsupport::patternRgba(2, 2));
  // The image still holds pic.png when the first of these loads fails, so isEmpty proves that old
  // pixels are discarded.
  for (const char* name : {"missing.png", "empty.png"}) {
    LogCapture log;
    EXPECT_FALSE(image.initWithImageFile(name)) << name;
    EXPECT_TRUE(image.isEmpty()) << name;
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  files.setDefaultResourceRootPath(savedRoot);
}

}  // namespace
