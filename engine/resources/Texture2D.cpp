/*
 * Holds a picture's pixels and the renderer's handle for it. Pixels arrive at once through init or
 * on first use through initLazily and getPixels; releasePixels drops them again when the source
 * can restore them. The backend handle has its own life, ending in releaseBackendHandle, which the
 * destructor and setBackendHandle both use.
 */
#include "engine/resources/Texture2D.h"

#include <atomic>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextTextureId{1};

}  // namespace

// Relaxed order is enough: the counter only has to give distinct numbers, and no other data is
// published through it. Counting starts at 1, so 0 means not yet initialised.
void Texture2D::assignId() { _uniqueId = nextTextureId.fetch_add(1, std::memory_order_relaxed); }

bool Texture2D::init(Image image) {
  if (image.isEmpty()) return false;
  _width = image.getWidth();
  _height = image.getHeight();
  _rgba = image.takeData();
  assignId();
  return true;
}

bool Texture2D::init(const std::uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return false;
  Image image;
  // Widened before multiplying, because the product can exceed an int: 50000 x 50000 x 4 is
  // 10000000000 bytes.
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Image::kBytesPerPixel;
  if (!image.initWithRgba(std::vector<std::uint8_t>(rgba, rgba + bytes), width, height)) return false;
  return init(std::move(image));
}

bool Texture2D::initLazily(int width, int height, PixelSource source) {
  if (width <= 0 || height <= 0 || !source) return false;
  _width = width;
  _height = height;
  _source = std::move(source);
  assignId();
  return true;
}

Texture2D::~Texture2D() { releaseBackendHandle(); }

const std::vector<std::uint8_t>& Texture2D::getPixels() const {
  // A source that failed once is not retried every frame; the texture draws as nothing.
  if (!_rgba.empty() || !_source || _sourceFailed) return _rgba;
  Image image;
  if (!_source(image) || image.getWidth() != _width || image.getHeight() != _height) {
    // An empty image means that the source itself failed and has logged its reason, so only a
    // wrong size is reported here.
    if (!image.isEmpty()) {
      logTagged(LogPriority::Error, "Texture2D", "texture \"%s\" decodes to %d x %d, not %d x %d; drawn as nothing",
                _path.c_str(), image.getWidth(), image.getHeight(), _width, _height);
    }
    _sourceFailed = true;
    return _rgba;
  }
  _rgba = image.takeData();
  return _rgba;
}

bool Texture2D::releasePixels() {
  // Pixels are dropped only when they can be decoded again; a texture made from pixels alone would
  // lose its picture for good.
  if (!_source || _sourceFailed || _rgba.empty()) return false;
  // swap, not clear: clear keeps the capacity.
  std::vector<std::uint8_t>().swap(_rgba);
  return true;
}

void Texture2D::setBackendHandle(void* handle, BackendRelease release) {
  releaseBackendHandle();
  _backendHandle = handle;
  _backendRelease = std::move(release);
}

void Texture2D::releaseBackendHandle() {
  // Handle and hook are moved to locals and the members cleared before the hook runs, so a
  // repeated or nested call finds nothing to release and the hook runs once. The explicit null
  // matters because a moved-from std::function has an unspecified state.
  void* handle = _backendHandle;
  BackendRelease release = std::move(_backendRelease);
  _backendHandle = nullptr;
  _backendRelease = nullptr;
  if (handle && release) release(handle);
}

}  // namespace engine
