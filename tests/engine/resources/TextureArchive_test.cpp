/*
 * Pins the enciphered texture format and how it is opened. A small PNG is enciphered by code
 * independent of the engine's own, written to the temp folder, and then deciphered, loaded as an
 * image or requested through the texture cache. The key parts are static state in TextureArchive,
 * so each test starts and ends with the key reset and sets the parts it needs. Failures must give
 * no picture and exactly one log line per load.
 */
#include "engine/resources/TextureArchive.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "ResourceFixture.h"
#include "support/TestPng.h"
#include "engine/platform/LogCapture.h"
#include "engine/resources/Texture2D.h"

namespace {

using engine::LogCapture;
using engine::TextureArchive;
using Bytes = std::vector<std::uint8_t>;

// The key as the build setting writes it, and the same key in the four parts the game hands over.
constexpr const char* kKeyHex = "00112233445566778899aabbccddeeff";
// Each part is four key bytes with the highest first: 0x00112233 stands for the bytes 00 11 22 33.
constexpr TextureArchive::Key kKeyParts = {0x00112233u, 0x44556677u, 0x8899aabbu, 0xccddeeffu};
// Low bytes all ones, so the counter carries across the 64-bit halves within the first blocks.
constexpr TextureArchive::Iv kIv = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                                    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe};

// Takes two digits per byte, so 0011 gives two bytes; a single digit left at the end is dropped.
Bytes hexBytes(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Counter mode written out by hand from AES block encryptions, so the test pins the file format rather
// than repeating the engine's use of OpenSSL: keystream block n = AES(key, IV + n), the IV read as one
// 128-bit big-endian number.
Bytes encipherByHand(const Bytes& png, const Bytes& key, TextureArchive::Iv counter) {
  // The header is four magic bytes, a version byte of 1 and the 16-byte IV, 21 bytes in all. The
  // IV has to be copied before the loop, which advances this same counter.
  Bytes out = {'R', 'H', 'T', 'A', 1};
  out.insert(out.end(), counter.begin(), counter.end());
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
  // Each update below feeds exactly one 16-byte counter block and gets one keystream block back,
  // so no padding is wanted and no final call follows.
  EVP_CIPHER_CTX_set_padding(context, 0);
  for (std::size_t offset = 0; offset < png.size(); offset += 16) {
    std::uint8_t stream[16];
    int length = 0;
    EVP_EncryptUpdate(context, stream, &length, counter.data(), 16);
    // The last block may be short, so only the remaining bytes are mixed in and the rest of the
    // keystream is dropped: a 70-byte picture uses five blocks and six bytes of the fifth. The
    // output is therefore the picture's size plus the header.
    for (std::size_t i = 0; i < 16 && offset + i < png.size(); ++i) out.push_back(png[offset + i] ^ stream[i]);
    // Adds one to the counter from its last byte, moving left only while a byte wraps to zero.
    // With kIv, fe becomes ff after the first block; after the second, the eight low bytes wrap to
    // zero and the carry turns 0x80 into 0x81.
    for (int i = 15; i >= 0 && ++counter[static_cast<std::size_t>(i)] == 0; --i) {
    }
  }
  EVP_CIPHER_CTX_free(context);
  return out;
}

class TextureArchiveTest : public resources_test::ResourceFixture {
 protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    // A key set elsewhere in the process would outlive its test, so it is cleared here and again
    // in TearDown.
    TextureArchive::resetKey();
    png = testsupport::pngOfPattern(5, 3);
    archive = encipherByHand(png, hexBytes(kKeyHex), kIv);
    temp.write("atlas.rhta", archive);
  }
  void TearDown() override {
    TextureArchive::resetKey();
    ResourceFixture::TearDown();
  }
  // Sets only the first given number of parts, which lets a test leave the key incomplete.
  static void setKey(const TextureArchive::Key& key, int parts = TextureArchive::kKeyParts) {
    for (int i = 0; i < parts; ++i) TextureArchive::setKeyPart(i, key[static_cast<std::size_t>(i)]);
  }

  Bytes png;
  Bytes archive;
};

TEST_F(TextureArchiveTest, EngineWritesTheSameBytesAsTheFormatSays) {
  // Key and IV are passed in, so no key needs to be set, and the fixed IV makes the output
  // repeatable byte for byte.
  EXPECT_EQ(TextureArchive::encipher(png, kKeyParts, kIv), archive);
}

TEST_F(TextureArchiveTest, OpensWithTheRightKeyOnly) {
  TextureArchive::Key wrong = kKeyParts;
  // Turns the last key byte from ff to fe. The format has no checksum field, so a wrong key shows
  // only in the bytes that come out.
  wrong[3] ^= 1u;
  struct Row {
    const char* name;
    TextureArchive::Key key;
    int partsSet;
    bool opens;
    const char* reason;
  };
  const Row rows[] = {
      {"right key", kKeyParts, 4, true, ""},
      {"one bit wrong", wrong, 4, false, "wrong key"},
      {"three parts only", kKeyParts, 3, false, "not set"},
      {"no key", kKeyParts, 0, false, "not set"},
  };
  for (const Row& row : rows) {
    // Without the reset, the row with three parts would find the fourth still set by the row
    // before it.
    TextureArchive::resetKey();
    setKey(row.key, row.partsSet);
    EXPECT_EQ(TextureArchive::isKeyComplete(), row.partsSet == 4) << row.name;
    std::string whyNot;
    const std::optional<Bytes> inside = TextureArchive::decipher(archive, &whyNot);
    EXPECT_EQ(inside.has_value(), row.opens) << row.name;
    if (inside) {
      EXPECT_EQ(*inside, png) << row.name;
    }
    EXPECT_NE(whyNot.find(row.reason), std::string::npos) << row.name << ": " << whyNot;

    // Starts after the direct decipher call, so the count covers loadImage alone.
    LogCapture log;
    engine::Image image;
    EXPECT_EQ(TextureArchive::loadImage("atlas.rhta", image), row.opens) << row.name;
    EXPECT_EQ(log.lines().size(), row.opens ? 0u : 1u) << row.name;
    if (row.opens) {
      EXPECT_EQ(image.getData(), testsupport::patternRgba(5, 3)) << row.name;
    }
  }
}

TEST_F(TextureArchiveTest, DamagedArchivesFailWithOneLine) {
  setKey(kKeyParts);
  Bytes otherVersion = archive;
  otherVersion[4] = 2;
  Bytes otherMagic = archive;
  otherMagic[0] = 'X';
  Bytes damagedPixels = archive;
  // In counter mode a changed byte alters just the same byte of the picture, so the PNG signature
  // stays intact and the decoder has to notice the damage.
  damagedPixels[archive.size() / 2] ^= 0x55;
  struct Row {
    const char* name;
    Bytes bytes;
  };
  // Ten bytes end inside the IV. Cutting 25 bytes from the end removes the PNG's 12-byte end chunk
  // and 13 bytes before it.
  const Row rows[] = {
      {"empty", {}},
      {"header cut short", Bytes(archive.begin(), archive.begin() + 10)},
      {"header only", Bytes(archive.begin(), archive.begin() + TextureArchive::kHeaderBytes)},
      {"other version", otherVersion},
      {"other magic", otherMagic},
      {"truncated picture", Bytes(archive.begin(), archive.end() - 25)},
      {"damaged picture", damagedPixels},
      {"a plain PNG renamed", png},
  };
  for (const Row& row : rows) {
    temp.write("bad.rhta", row.bytes);
    LogCapture log;
    engine::Image image;
    EXPECT_FALSE(TextureArchive::loadImage("bad.rhta", image)) << row.name;
    EXPECT_TRUE(image.isEmpty()) << row.name;
    EXPECT_EQ(log.lines().size(), 1u) << row.name;
  }
  LogCapture log;
  engine::Image image;
  EXPECT_FALSE(TextureArchive::loadImage("missing.rhta", image));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextureArchiveTest, KeyPartsOutsideTheFourAreIgnored) {
  setKey(kKeyParts, 3);
  LogCapture log;
  // Both calls offer the correct value of the missing fourth part, so an index that was clamped or
  // wrapped, such as -1 to 3, would complete the key and fail the test.
  TextureArchive::setKeyPart(4, 0xccddeeffu);
  TextureArchive::setKeyPart(-1, 0xccddeeffu);
  EXPECT_FALSE(TextureArchive::isKeyComplete());
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(TextureArchiveTest, TheTextureCacheOpensArchivesAndPlainFilesAlike) {
  temp.write("plain.png", png);
  setKey(kKeyParts);
  engine::Texture2D* fromArchive = engine::TextureCache::getInstance().addImage("atlas.rhta");
  engine::Texture2D* plain = engine::TextureCache::getInstance().addImage("plain.png");
  ASSERT_NE(fromArchive, nullptr);
  ASSERT_NE(plain, nullptr);
  // Both files hold the same PNG, so equal pixels show that the archive route changes nothing in
  // the picture.
  EXPECT_EQ(fromArchive->getPixels(), plain->getPixels());
  // The ending is matched without regard to case, and it must be the last one in the name.
  EXPECT_TRUE(TextureArchive::isArchiveName("A.RHTA"));
  EXPECT_FALSE(TextureArchive::isArchiveName("a.rhta.png"));
}

TEST_F(TextureArchiveTest, TheTextureCacheFailsOnAnArchiveBeforeTheKeyIsSet) {
  LogCapture log;
  EXPECT_EQ(engine::TextureCache::getInstance().addImage("atlas.rhta"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
