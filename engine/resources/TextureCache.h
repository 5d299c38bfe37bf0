#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engine/resources/Image.h"

namespace engine {

class Texture2D;

// Loads each picture once and shares it. Textures are keyed by the full path FileUtils finds for the
// name; enciphered texture archives (".rhta") open transparently, plain image files are read as they are.
//
// Ownership: the cache holds one reference to every texture in it. Whoever keeps a texture beyond the
// current call (a sprite frame, an animation, a node) retains it, so a purge never frees a texture that
// is still used: removeAllTextures only drops the cache's references, and removeUnusedTextures drops the
// textures that nobody but the cache holds.
//
// Pixels: a texture loaded from a file can decode its pixels again, so a backend that keeps its own
// copy may free the CPU one (Texture2D::releasePixels). Under `PixelPolicy::DecodeOnDemand` a file's
// texture is made from the size in its header and its pixels are decoded only when first asked for
// (a run that draws nothing but screenshots decodes only what those show).
class TextureCache {
 public:
  enum class PixelPolicy { DecodeOnLoad, DecodeOnDemand };

  static TextureCache& getInstance();

  void setPixelPolicy(PixelPolicy policy) { _policy = policy; }
  PixelPolicy getPixelPolicy() const { return _policy; }

  // The cached texture for `filename`, loading it on first use. Null when the file is missing or
  // cannot be decoded; the failure is logged once per name (until the cache is emptied).
  [[nodiscard]] Texture2D* addImage(const std::string& filename);
  // Caches a texture made from a decoded image under `key`, replacing an older one with that key.
  // Null (and one log line) for an empty image or key.
  [[nodiscard]] Texture2D* addImage(Image image, const std::string& key);

  // The texture cached under `key` (a name as given to addImage or its full path); null when absent.
  // Never loads.
  Texture2D* getTextureForKey(const std::string& key) const;
  // The key a texture is cached under; "" when it is not in the cache.
  std::string getTextureFilePath(const Texture2D* texture) const;

  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops the cache's reference to every texture; textures held elsewhere live on outside the cache.
  void removeAllTextures();
  // Drops every texture held only by the cache.
  void removeUnusedTextures();

  std::size_t getTextureCount() const { return _textures.size(); }

  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

 private:
  TextureCache() = default;
  ~TextureCache();
  std::string keyFor(const std::string& name) const;
  // The texture for a file found at `fullPath`, decoded now or (DecodeOnDemand) when first drawn.
  Texture2D* load(const std::string& filename, const std::string& fullPath, bool firstFailure);

  std::map<std::string, Texture2D*> _textures;
  std::set<std::string> _reportedFailures;
  PixelPolicy _policy = PixelPolicy::DecodeOnLoad;
};

}  // namespace engine
