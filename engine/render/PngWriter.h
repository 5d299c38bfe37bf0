#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Writes width x height RGBA pixels (rows top to bottom) as an 8-bit RGBA PNG file. False, with one log
// line, when the file cannot be written or the size is empty.
[[nodiscard]] bool writePngFile(const std::string& path, const std::uint8_t* rgba, int width, int height);

}  // namespace engine
