#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/resources/Image.h"

namespace engine {

// A picture the renderer can draw: its RGBA pixels on the CPU (straight alpha, rows top to bottom)
// and a backend may attach its own copy through the handle slot, freed by the release hook when the
// texture dies or the handle is replaced. Shared by reference counting: the texture cache holds one
// reference, and every frame, animation or node that uses the texture holds one more.
//
// A texture with a pixel source (its file) may be without its CPU pixels: made lazily, or dropped
// once a backend holds its own copy. `getPixels` then decodes them again from the source and keeps
// them; its size is known throughout.
class Texture2D : public Ref {
 public:
  using BackendRelease = std::function<void(void* handle)>;
  // Decodes the picture again into the image; false (with its own log line) when it cannot.
  using PixelSource = std::function<bool(Image& out)>;

  // Takes the image's pixels. False for an empty image.
  [[nodiscard]] bool init(Image image);
  // Copies `width * height * 4` RGBA bytes. False for an empty or mismatched size.
  [[nodiscard]] bool init(const std::uint8_t* rgba, int width, int height);

  // A texture of `width` x `height` pixels whose pixels are first decoded when asked for. False for
  // a size under 1 or no source.
  [[nodiscard]] bool initLazily(int width, int height, PixelSource source);

  ~Texture2D() override;

  int getPixelsWide() const { return _width; }
  int getPixelsHigh() const { return _height; }
  // The size in pixels (textures are not scaled by content scale).
  Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  // The pixels, decoded from the source when not in memory; empty when that fails (or the picture
  // decodes to another size).
  const std::vector<std::uint8_t>& getPixels() const;
  // Whether the CPU pixels are in memory now.
  bool hasPixelsInMemory() const { return !_rgba.empty(); }
  void setPixelSource(PixelSource source) { _source = std::move(source); }
  // Frees the CPU pixels when a source can bring them back; true when they were freed.
  bool releasePixels();
  // Always false: pixels are kept with straight alpha.
  bool hasPremultipliedAlpha() const { return false; }

  // The full path of the file it came from; "" for a texture made from pixels.
  const std::string& getPath() const { return _path; }
  void setPath(std::string path) { _path = std::move(path); }

  // Differs for every texture made in this run (never reused), so a backend may key caches on it.
  std::uint64_t getUniqueId() const { return _uniqueId; }

  // The backend's object for this texture; null until one is attached.
  void* getBackendHandle() const { return _backendHandle; }
  // Attaches a handle (the old one, if any, is released first); `release` runs once for it.
  void setBackendHandle(void* handle, BackendRelease release);
  // Releases the handle now (for example when the renderer goes away before the texture).
  void releaseBackendHandle();

 private:
  void assignId();

  // Mutable: decoding again from the source does not change the picture.
  mutable std::vector<std::uint8_t> _rgba;
  mutable bool _sourceFailed = false;
  PixelSource _source;
  int _width = 0;
  int _height = 0;
  std::string _path;
  std::uint64_t _uniqueId = 0;
  void* _backendHandle = nullptr;
  BackendRelease _backendRelease;
};

}  // namespace engine
