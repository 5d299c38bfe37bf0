/*
 * Checks an RGBA pixel buffer and saves it through libpng's simplified write API, logging the
 * cause of a failure.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

bool writePngFile(const std::string& path, const std::uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) {
    logTagged(LogPriority::Error, "render", "cannot write %s: the image is empty", path.c_str());
    return false;
  }
  png_image image;
  // libpng expects the unused fields of the control structure to be zero, its opaque pointer
  // included.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The stride is width * 4 because each row holds four one-byte components per pixel without
  // padding.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, width * 4, nullptr)) {
    logTagged(LogPriority::Error, "render", "cannot write %s: %s", path.c_str(), image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace engine
