#include "engine/resources/Texture2D.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> nextTextureId{1};

}  // namespace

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
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Image::kBytesPerPixel;
  if (!image.initWithRgba(std::vector<std::uint8_t>(rgba, rgba + bytes), width, height)) return false;
  return init(std::move(image));
}

Texture2D::~Texture2D() { releaseBackendHandle(); }

void Texture2D::setBackendHandle(void* handle, BackendRelease release) {
  releaseBackendHandle();
  _backendHandle = handle;
  _backendRelease = std::move(release);
}

void Texture2D::releaseBackendHandle() {
  void* handle = _backendHandle;
  BackendRelease release = std::move(_backendRelease);
  _backendHandle = nullptr;
  _backendRelease = nullptr;
  if (handle && release) release(handle);
}

}  // namespace engine
