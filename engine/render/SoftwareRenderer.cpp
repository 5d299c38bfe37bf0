/*
 * Replays a DrawList into an RGBA buffer in memory. For every frame execute clears the image,
 * projects all vertices to pixel space once, then walks the ops in order, handing triangle ops to
 * drawTriangles and using the clip ops to open, switch and close groups. The depth, the stencil
 * flag and the rasterizer's mask are shared state that decides where a triangle op lands, so op
 * order matters: ClipBegin, stencil draws, ClipContent, content draws, ClipEnd.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureImage.h"

namespace engine {

// Sizes below 1 become 1, so the buffer holds at least one pixel and the scale factors are never
// zero.
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)) {
  _pixels.resize(static_cast<std::size_t>(_width) * _height * 4);
  const Color4B clear = getClearColor();
  for (std::size_t i = 0; i < _pixels.size(); i += 4) {
    _pixels[i] = clear.r;
    _pixels[i + 1] = clear.g;
    _pixels[i + 2] = clear.b;
    _pixels[i + 3] = clear.a;
  }
}

Color4B SoftwareRenderer::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Color4B SoftwareRenderer::pixelAtDesignPoint(const Vec2& point) const {
  const Size& design = getDesignSize();
  // With a 1136 x 640 image and a 568 x 320 design area, (100, 300) maps to column 200, row 40.
  const float px = point.x * static_cast<float>(_width) / design.width;
  const float py = (design.height - point.y) * static_cast<float>(_height) / design.height;
  // floor, not a plain cast, which would turn -0.5 into 0 and report column 0 for a point left of
  // the image.
  return pixelAt(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
}

bool SoftwareRenderer::writePng(const std::string& path) const {
  return writePngFile(path, _pixels.data(), _width, _height);
}

void SoftwareRenderer::execute(const DrawList& list) {
  const Color4B clear = getClearColor();
  // Red sits in the low byte, so on a little-endian CPU the four copied bytes come out in r, g, b,
  // a order.
  const std::uint32_t packed = static_cast<std::uint32_t>(clear.r) | (static_cast<std::uint32_t>(clear.g) << 8) |
                               (static_cast<std::uint32_t>(clear.b) << 16) |
                               (static_cast<std::uint32_t>(clear.a) << 24);
  for (std::size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], &packed, 4);

  // World space (design units, y up) to pixels (y down), once per vertex.
  const Size& design = getDesignSize();
  const float sx = static_cast<float>(_width) / design.width;
  const float sy = static_cast<float>(_height) / design.height;
  // Keeps the order of list.vertices, so the list's indices apply to the projected copy unchanged.
  _projected.resize(list.vertices.size());
  for (std::size_t i = 0; i < list.vertices.size(); ++i) {
    const Vertex& v = list.vertices[i];
    _projected[i] = {{v.position.x * sx, (design.height - v.position.y) * sy}, v.texCoord, v.color};
  }

  _rasterizer.setTarget(_pixels.data(), _width, _height);
  // Mask, depth and stencil flag start afresh, so a group left open by an earlier list cannot clip
  // this one.
  _rasterizer.setMask(nullptr);
  _clipDepth = 0;
  _drawingStencil = false;
  const std::size_t pixelCount = static_cast<std::size_t>(_width) * _height;
  for (const DrawOp& op : list.ops) {
    switch (op.kind) {
      case DrawOp::Kind::Triangles: drawTriangles(list, op); break;
      case DrawOp::Kind::ClipBegin: {
        // Closed levels stay in the vector so their buffers are reused; the reference is taken
        // after emplace_back because growth can move the elements.
        if (_clips.size() == _clipDepth) _clips.emplace_back();
        ClipLevel& level = _clips[_clipDepth++];
        level.settings = op.clip;
        level.stencil.assign(pixelCount, 0);
        _drawingStencil = true;
        break;
      }
      case DrawOp::Kind::ClipContent: {
        if (_clipDepth == 0) break;
        ClipLevel& level = _clips[_clipDepth - 1];
        // The directly enclosing level is enough, since its mask already includes those further
        // out.
        const std::uint8_t* outer = _clipDepth > 1 ? _clips[_clipDepth - 2].allowed.data() : nullptr;
        level.allowed.resize(pixelCount);
        // An inverted group lets content through where the stencil stayed 0.
        const std::uint8_t pass = level.settings.inverted ? 0 : 1;
        for (std::size_t i = 0; i < pixelCount; ++i)
          level.allowed[i] = (level.stencil[i] == pass) && (!outer || outer[i]);
        _drawingStencil = false;
        _rasterizer.setMask(level.allowed.data());
        break;
      }
      case DrawOp::Kind::ClipEnd:
        if (_clipDepth == 0) break;
        --_clipDepth;
        _drawingStencil = false;
        _rasterizer.setMask(_clipDepth > 0 ? _clips[_clipDepth - 1].allowed.data() : nullptr);
        break;
    }
  }
}

void SoftwareRenderer::drawTriangles(const DrawList& list, const DrawOp& op) {
  const TextureImage image = textureImageOf(op.texture);
  // Leftover indices that form no whole triangle are ignored: 7 indices draw two triangles.
  const std::uint32_t end = op.firstIndex + op.indexCount;
  if (_drawingStencil) {
    // The flag is set only after ClipBegin raises the depth, so a level exists here.
    ClipLevel& level = _clips[_clipDepth - 1];
    for (std::uint32_t i = op.firstIndex; i + 3 <= end; i += 3) {
      _rasterizer.fillStencil(_projected[list.indices[i]], _projected[list.indices[i + 1]],
                              _projected[list.indices[i + 2]], image, level.settings.alphaThreshold,
                              level.stencil.data());
    }
    return;
  }
  for (std::uint32_t i = op.firstIndex; i + 3 <= end; i += 3) {
    _rasterizer.fillTriangle(_projected[list.indices[i]], _projected[list.indices[i + 1]],
                             _projected[list.indices[i + 2]], image, op.blend);
  }
}

}  // namespace engine
