#include "engine/resources/TextureCache.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Create.h"
#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureArchive.h"

namespace engine {
namespace {

constexpr const char* kTag = "TextureCache";

// Signature (8), IHDR length (4), "IHDR" (4), width and height (4 each, big-endian).
constexpr std::size_t kPngSizeEnd = 24;

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// The width and height a PNG file's header gives (deciphering only the start of an archive), within
// the decoder's limits; nothing when the header cannot be read.
std::optional<std::pair<int, int>> pictureSizeOf(const std::string& fullPath, bool archive) {
  // Only the start of the file is read: counter mode deciphers a prefix on its own.
  const std::size_t want = archive ? TextureArchive::kHeaderBytes + kPngSizeEnd : kPngSizeEnd;
  std::vector<std::uint8_t> bytes(want);
  std::ifstream file(fullPath, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(want))) return std::nullopt;
  if (archive) {
    auto png = TextureArchive::decipher(bytes);
    if (!png) return std::nullopt;
    bytes = std::move(*png);
  }
  static constexpr std::uint8_t kIhdr[4] = {'I', 'H', 'D', 'R'};
  if (bytes.size() < kPngSizeEnd || !Image::isPng(bytes) || !std::equal(kIhdr, kIhdr + 4, bytes.begin() + 12)) {
    return std::nullopt;
  }
  const std::uint32_t width = bigEndian32(bytes.data() + 16), height = bigEndian32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > Image::kMaxDimension || height > Image::kMaxDimension) return std::nullopt;
  return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  static TextureCache instance;
  return instance;
}

TextureCache::~TextureCache() {
  // Textures still held elsewhere at exit keep their own references; only the cache's go.
  for (auto& [key, texture] : _textures) texture->release();
}

std::string TextureCache::keyFor(const std::string& name) const {
  if (_textures.count(name)) return name;
  return FileUtils::getInstance().fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& filename) {
  // A failed name is tried again on every call (a downloaded picture may arrive later); only its log
  // line is kept to the first failure.
  const bool firstFailure = !_reportedFailures.count(filename);
  if (filename.empty()) {
    if (firstFailure) logTagged(LogPriority::Error, kTag, "cannot load a texture without a file name");
    _reportedFailures.insert(filename);
    return nullptr;
  }
  const std::string fullPath = FileUtils::getInstance().fullPathForFilename(filename);
  if (fullPath.empty()) {
    if (firstFailure) logTagged(LogPriority::Error, kTag, "cannot load texture \"%s\": not found", filename.c_str());
    _reportedFailures.insert(filename);
    return nullptr;
  }
  if (auto found = _textures.find(fullPath); found != _textures.end()) return found->second;

  Texture2D* texture = load(filename, fullPath, firstFailure);
  if (!texture) {
    _reportedFailures.insert(filename);
    return nullptr;
  }
  _reportedFailures.erase(filename);
  texture->setPath(fullPath);
  _textures.emplace(fullPath, texture);
  return texture;
}

Texture2D* TextureCache::load(const std::string& filename, const std::string& fullPath, bool firstFailure) {
  const bool archive = TextureArchive::isArchiveName(fullPath);
  auto decode = [fullPath, archive](Image& image, std::string& whyNot) {
    return archive ? TextureArchive::tryLoadImage(fullPath, image, &whyNot) : image.tryInitWithImageFile(fullPath, &whyNot);
  };
  // Decoded again later by the same steps; a failure then is logged under the file's name.
  Texture2D::PixelSource source = [decode, filename](Image& image) {
    std::string whyNot;
    if (decode(image, whyNot)) return true;
    logTagged(LogPriority::Error, kTag, "cannot decode texture \"%s\" again: %s", filename.c_str(), whyNot.c_str());
    return false;
  };
  if (_policy == PixelPolicy::DecodeOnDemand) {
    if (const auto size = pictureSizeOf(fullPath, archive)) {
      Texture2D* texture = new (std::nothrow) Texture2D();
      if (texture && texture->initLazily(size->first, size->second, std::move(source))) return texture;
      delete texture;
      return nullptr;
    }
    // No readable header: decoding now gives the failure its reason.
  }
  Image image;
  std::string whyNot;
  if (!decode(image, whyNot)) {
    if (firstFailure) logTagged(LogPriority::Error, kTag, "cannot load texture \"%s\": %s", filename.c_str(), whyNot.c_str());
    return nullptr;
  }
  Texture2D* texture = new (std::nothrow) Texture2D();
  if (!texture || !texture->init(std::move(image))) {
    delete texture;
    return nullptr;
  }
  texture->setPixelSource(std::move(source));
  return texture;
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
  if (key.empty() || image.isEmpty()) {
    logTagged(LogPriority::Error, kTag, "cannot cache texture \"%s\": %s", key.c_str(),
              key.empty() ? "no key" : "empty image");
    return nullptr;
  }
  Texture2D* texture = new (std::nothrow) Texture2D();
  if (!texture || !texture->init(std::move(image))) {
    delete texture;
    logTagged(LogPriority::Error, kTag, "cannot cache texture \"%s\": out of memory", key.c_str());
    return nullptr;
  }
  removeTextureForKey(key);
  _textures.emplace(key, texture);
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  if (key.empty()) return nullptr;
  auto found = _textures.find(key);
  if (found == _textures.end()) found = _textures.find(FileUtils::getInstance().fullPathForFilename(key));
  return found == _textures.end() ? nullptr : found->second;
}

std::string TextureCache::getTextureFilePath(const Texture2D* texture) const {
  for (const auto& [key, cached] : _textures) {
    if (cached == texture) return key;
  }
  return "";
}

void TextureCache::removeTexture(Texture2D* texture) {
  if (!texture) return;
  for (auto it = _textures.begin(); it != _textures.end(); ++it) {
    if (it->second == texture) {
      _textures.erase(it);
      texture->release();
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (key.empty()) return;
  auto found = _textures.find(keyFor(key));
  if (found == _textures.end()) return;
  Texture2D* texture = found->second;
  _textures.erase(found);
  texture->release();
}

void TextureCache::removeAllTextures() {
  // Released after the map is emptied, so a destructor that reaches back into the cache sees it empty.
  std::map<std::string, Texture2D*> dropped;
  dropped.swap(_textures);
  _reportedFailures.clear();
  for (auto& [key, texture] : dropped) texture->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second->getReferenceCount() == 1) {
      Texture2D* texture = it->second;
      it = _textures.erase(it);
      texture->release();
    } else {
      ++it;
    }
  }
}

}  // namespace engine
