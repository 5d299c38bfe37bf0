/*
 * Decodes PNG data into tightly packed 8-bit RGBA through libpng, or adopts pixels that are
 * already in that layout. The file loaders fetch bytes through FileUtils and hand them to the data
 * loader, which checks signature and size, reads the header, then reads the rows. libpng's errors
 * come back by longjmp and turn into a false return with a reason. The members are filled only
 * after everything has succeeded, so a failed load leaves the image empty.
 */
#include "engine/resources/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "Image";
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Shared by the read and error callbacks, which get it back from libpng as a raw pointer. It must
// therefore outlive the reader.
struct PngReadState {
  std::span<const std::uint8_t> bytes;
  std::size_t offset;
  std::string error;
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
  // offset never passes the end of the data, so the subtraction cannot wrap. Adding count to
  // offset instead could overflow. png_error does not return, so the copy below runs only when
  // enough bytes remain.
  if (count > state->bytes.size() - state->offset) png_error(png, "truncated file");
  std::memcpy(out, state->bytes.data() + state->offset, count);
  state->offset += count;
}

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
  // The text is copied before the jump because the message pointer need not stay valid after it.
  state->error = message ? message : "damaged file";
  png_longjmp(png, 1);
}

// Warnings are dropped: the image still decodes, and libpng's default handler would print to
// stderr.
void pngWarning(png_structp, png_const_charp) {}

// Owns libpng's read and info structures.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  // `png` is declared before `info`, so it is initialised first and can be used to create it. A
  // null `info` covers failure of either allocation, which is the one thing the caller has to
  // test.
  explicit PngReader(PngReadState& state)
      : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning)),
        info(png ? png_create_info_struct(png) : nullptr) {
    if (info) png_set_read_fn(png, &state, pngRead);
  }
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// libpng reports errors by jumping back to the setjmp below, so the two functions that read hold no
// object with a destructor. Every file becomes 8-bit RGBA as its pixels are stored: no gamma or
// colour-space conversion (a texture is drawn as drawn by its artist's tools), 16-bit channels keep
// their high byte. libpng deinterlaces after these transforms, which gives the same pixels as the
// file's non-interlaced twin.
bool readPngHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  // An error in any libpng call below returns here a second time with a nonzero value, and that
  // becomes false.
  if (setjmp(png_jmpbuf(png))) return false;
  // The limits must be set before png_read_info, so that an oversized header is refused while it
  // is being read.
  png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
  png_read_info(png, info);
  int bitDepth = 0;
  int colorType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  // Low-depth grey is scaled as well as unpacked: a 1-bit sample of 1 becomes 255. Palette images
  // have the colour bit set and skip this.
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0 && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (transparency) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  // Images with neither an alpha channel nor a tRNS chunk get a fourth byte of 255, fully opaque.
  // With tRNS the alpha already comes from that chunk, and a filler would be wrong.
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // This applies the chosen transforms to `info`; without it png_get_rowbytes would still describe
  // the file's own layout.
  png_read_update_info(png, info);
  return true;
}

bool readPngRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

}  // namespace

bool Image::isPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

void Image::clear() {
  _rgba.clear();
  _width = 0;
  _height = 0;
}

std::vector<std::uint8_t> Image::takeData() {
  // Moving the vector does not reset the dimensions, so clear() follows to keep them in step with
  // the pixels.
  std::vector<std::uint8_t> out = std::move(_rgba);
  clear();
  return out;
}

bool Image::initWithImageFile(const std::string& filename) {
  std::string whyNot;
  if (tryInitWithImageFile(filename, &whyNot)) return true;
  logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %s", filename.c_str(), whyNot.c_str());
  return false;
}

bool Image::initWithImageData(std::span<const std::uint8_t> bytes, const std::string& nameForLog) {
  std::string whyNot;
  if (tryInitWithImageData(bytes, &whyNot)) return true;
  logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %s", nameForLog.c_str(), whyNot.c_str());
  return false;
}

bool Image::tryInitWithImageFile(const std::string& filename, std::string* whyNot) {
  // Clearing first means that even a file that cannot be read leaves no earlier picture behind.
  clear();
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> bytes =
      FileUtils::getInstance().tryGetDataFromFile(filename, kMaxFileBytes, &reason);
  if (!bytes) {
    if (whyNot) *whyNot = reason;
    return false;
  }
  return tryInitWithImageData(*bytes, whyNot);
}

bool Image::tryInitWithImageData(std::span<const std::uint8_t> bytes, std::string* whyNot) {
  clear();
  auto refuse = [whyNot](std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return false;
  };
  if (bytes.empty()) return refuse("empty file");
  if (!isPng(bytes)) return refuse("not a PNG file");
  if (bytes.size() > kMaxFileBytes) return refuse("over " + std::to_string(kMaxFileBytes) + " bytes");
  PngReadState state{bytes, 0, {}};
  // Declared after `state`, so it is destroyed first, and it frees libpng's structures on every
  // return below.
  PngReader reader(state);
  png_structp png = reader.png;
  png_infop info = reader.info;
  if (!info) return refuse("out of memory");
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!readPngHeader(png, info, width, height)) return refuse(state.error);
  if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
    return refuse(std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
                  std::to_string(kMaxDimension) + " pixels a side");
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  // libpng writes rows of its own computed length, so it must equal ours before any buffer is
  // handed over. A 100-pixel row must be 400 bytes.
  if (png_get_rowbytes(png, info) != rowBytes) return refuse("unexpected row layout");
  // At the largest allowed size this is 8192 * 8192 * 4 bytes, or 256 MiB. Both vectors live in
  // this function rather than in readPngRows, so a jump there skips no destructor.
  std::vector<std::uint8_t> rgba(rowBytes * height);
  std::vector<png_bytep> rows(height);
  // One pointer per row into the single block. Interlaced files need all the rows at once, since
  // each pass revisits them.
  for (std::size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * rowBytes;
  if (!readPngRows(png, rows.data())) return refuse(state.error);
  _width = static_cast<int>(width);
  _height = static_cast<int>(height);
  _rgba = std::move(rgba);
  return true;
}

bool Image::initWithRgba(std::vector<std::uint8_t> rgba, int width, int height) {
  clear();
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
  // The size must match exactly: a 2 x 3 picture needs 24 bytes, and both shorter and longer
  // buffers are refused.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) return false;
  _rgba = std::move(rgba);
  _width = width;
  _height = height;
  return true;
}

}  // namespace engine
