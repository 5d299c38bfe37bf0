/*
 * Opens and builds enciphered PNG archives with OpenSSL's AES-128 counter mode. The key lives in
 * one process-wide state that is filled part by part and read by decipher, whereas encipher takes
 * its key as an argument. Loading runs from the file bytes through the header and key checks to
 * the deciphered PNG, which Image then decodes. Each step that fails leaves its reason in a
 * string, and only loadImage turns that reason into a log line.
 */
#include "engine/resources/TextureArchive.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "TextureArchive";
constexpr std::size_t kKeyBytes = 16;

// The mask records which parts were set, because zero is a legal part value and cannot mean
// "missing".
struct KeyState {
  TextureArchive::Key parts{};
  unsigned setMask = 0;
};

KeyState& keyState() {
  static KeyState state;
  return state;
}

// One bit for each part: with four parts this is (1 << 4) - 1 = 15.
constexpr unsigned kAllPartsSet = (1u << TextureArchive::kKeyParts) - 1;

// Part i fills bytes 4i to 4i+3, high byte first: 0x00112233 as part 0 gives 00 11 22 33. Shifting
// keeps the result the same on any host byte order.
std::array<std::uint8_t, kKeyBytes> keyBytes(const TextureArchive::Key& key) {
  std::array<std::uint8_t, kKeyBytes> bytes{};
  for (int i = 0; i < TextureArchive::kKeyParts; ++i) {
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<std::uint8_t>(key[i] >> (24 - 8 * b));
  }
  return bytes;
}

struct CipherDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Counter mode is its own inverse, so one routine both enciphers and deciphers.
bool applyCtr(std::span<const std::uint8_t> in, const std::array<std::uint8_t, kKeyBytes>& key,
              const std::uint8_t* iv, std::vector<std::uint8_t>& out) {
  out.assign(in.size(), 0);
  if (in.empty()) return true;
  // OpenSSL takes the length as an int, so a longer input has to be refused before the cast below.
  if (in.size() > static_cast<std::size_t>(INT_MAX)) return false;
  std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> context(EVP_CIPHER_CTX_new());
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ctr(), nullptr, key.data(), iv) != 1) return false;
  int written = 0;
  if (EVP_EncryptUpdate(context.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1) {
    return false;
  }
  int tail = 0;
  if (EVP_EncryptFinal_ex(context.get(), out.data() + written, &tail) != 1) return false;
  // Counter mode adds no padding, so the output must be exactly as long as the input.
  return static_cast<std::size_t>(written + tail) == in.size();
}

void setReason(std::string* whyNot, const char* reason) {
  if (whyNot) *whyNot = reason;
}

}  // namespace

void TextureArchive::setKeyPart(int index, std::uint32_t part) {
  // Checked before the index reaches the array and the shift, both of which need it in range.
  if (index < 0 || index >= kKeyParts) {
    logTagged(LogPriority::Error, kTag, "key part index %d is outside 0..%d; ignored", index, kKeyParts - 1);
    return;
  }
  keyState().parts[static_cast<std::size_t>(index)] = part;
  keyState().setMask |= 1u << index;
}

bool TextureArchive::isKeyComplete() { return keyState().setMask == kAllPartsSet; }

void TextureArchive::resetKey() { keyState() = KeyState{}; }

bool TextureArchive::isArchiveName(const std::string& filename) {
  const std::size_t length = std::strlen(kExtension);
  // Without this the iterator arithmetic below would start before the beginning of a short name.
  if (filename.size() < length) return false;
  // Only the file name's letters are lowered, so kExtension itself has to stay lower case.
  return std::equal(filename.end() - static_cast<std::ptrdiff_t>(length), filename.end(), kExtension,
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::optional<std::vector<std::uint8_t>> TextureArchive::decipher(std::span<const std::uint8_t> archive,
                                                                  std::string* whyNot) {
  // The size test comes first: the version byte and the IV read further down rely on a whole
  // header being there.
  if (archive.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), archive.begin())) {
    setReason(whyNot, "not a texture archive");
    return std::nullopt;
  }
  if (archive[kMagic.size()] != kVersion) {
    setReason(whyNot, "unsupported archive version");
    return std::nullopt;
  }
  if (!isKeyComplete()) {
    setReason(whyNot, "the archive key is not set (all four parts are needed)");
    return std::nullopt;
  }
  std::vector<std::uint8_t> png;
  // The IV starts after the magic and version, at byte 4 + 1 = 5, and the body at byte 21.
  if (!applyCtr(archive.subspan(kHeaderBytes), keyBytes(keyState().parts), archive.data() + kMagic.size() + 1, png)) {
    setReason(whyNot, "deciphering failed");
    return std::nullopt;
  }
  // Counter mode deciphers under any key without an error, so this test is what tells a wrong key.
  if (!Image::isPng(png)) {
    setReason(whyNot, "wrong key or damaged archive (no PNG inside)");
    return std::nullopt;
  }
  return png;
}

// An empty result means enciphering failed; an empty `png` still gives a 21-byte archive of header
// alone.
std::vector<std::uint8_t> TextureArchive::encipher(std::span<const std::uint8_t> png, const Key& key, const Iv& iv) {
  std::vector<std::uint8_t> body;
  if (!applyCtr(png, keyBytes(key), iv.data(), body)) return {};
  std::vector<std::uint8_t> archive(kMagic.begin(), kMagic.end());
  archive.push_back(kVersion);
  archive.insert(archive.end(), iv.begin(), iv.end());
  archive.insert(archive.end(), body.begin(), body.end());
  return archive;
}

bool TextureArchive::loadImage(const std::string& filename, Image& out) {
  std::string whyNot;
  if (tryLoadImage(filename, out, &whyNot)) return true;
  logTagged(LogPriority::Error, kTag, "cannot open texture archive \"%s\": %s", filename.c_str(), whyNot.c_str());
  return false;
}

bool TextureArchive::tryLoadImage(const std::string& filename, Image& out, std::string* whyNot) {
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> archive =
      FileUtils::getInstance().tryGetDataFromFile(filename, Image::kMaxFileBytes + kHeaderBytes, &reason);
  const std::optional<std::vector<std::uint8_t>> png = archive ? decipher(*archive, &reason) : std::nullopt;
  if (png && out.tryInitWithImageData(*png, &reason)) return true;
  // Only a decoding failure gets this prefix; earlier reasons pass through as they are.
  if (png) reason = "the picture inside is damaged: " + reason;
  if (whyNot) *whyNot = reason;
  return false;
}

}  // namespace engine
