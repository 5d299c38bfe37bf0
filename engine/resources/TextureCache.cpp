#include "engine/resources/TextureCache.h"

#include "engine/core/Create.h"
#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureArchive.h"

namespace engine {
namespace {

constexpr const char* kTag = "TextureCache";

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

  Image image;
  std::string whyNot;
  const bool decoded = TextureArchive::isArchiveName(fullPath) ? TextureArchive::tryLoadImage(fullPath, image, &whyNot)
                                                               : image.tryInitWithImageFile(fullPath, &whyNot);
  if (!decoded && firstFailure) {
    logTagged(LogPriority::Error, kTag, "cannot load texture \"%s\": %s", filename.c_str(), whyNot.c_str());
  }
  Texture2D* texture = decoded ? new (std::nothrow) Texture2D() : nullptr;
  if (texture && !texture->init(std::move(image))) {
    delete texture;
    texture = nullptr;
  }
  if (!texture) {
    _reportedFailures.insert(filename);
    return nullptr;
  }
  _reportedFailures.erase(filename);
  texture->setPath(fullPath);
  _textures.emplace(fullPath, texture);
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
