#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

// Draws frames on the CPU into an RGBA image (headless screenshots and render tests). The design area
// maps onto the whole image; 1136 x 640 pixels by default. Clip groups keep a mask a pixel: the stencil
// draws set it by the alpha test, the content draws only where the mask (and every enclosing one) lets
// them.
class SoftwareRenderer : public Renderer {
 public:
  static constexpr int kDefaultWidth = 1136;
  static constexpr int kDefaultHeight = 640;

  explicit SoftwareRenderer(int width = kDefaultWidth, int height = kDefaultHeight);

  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  // width * height * 4 bytes, RGBA, rows top to bottom; the clear colour before the first frame.
  const std::vector<std::uint8_t>& getPixels() const { return _pixels; }
  // The pixel at column x, row y (row 0 at the top); transparent black outside the image.
  Color4B pixelAt(int x, int y) const;
  // The pixel under a point of the design area (design units, y up).
  Color4B pixelAtDesignPoint(const Vec2& point) const;

  // Draws a finished list (from any renderer's frame) into the image, as endFrame would.
  void drawList(const DrawList& list) { execute(list); }

  // Writes the last drawn frame as a PNG file; false with one log line on failure.
  [[nodiscard]] bool writePng(const std::string& path) const;

 protected:
  void execute(const DrawList& list) override;

 private:
  struct ClipLevel {
    std::vector<std::uint8_t> stencil;  // 1 where the stencil counts
    std::vector<std::uint8_t> allowed;  // 1 where content may draw (this and every enclosing group)
    ClipSettings settings;
  };

  void drawTriangles(const DrawList& list, const DrawOp& op);

  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
  std::vector<Vertex> _projected;
  std::vector<ClipLevel> _clips;  // grows to the deepest nesting seen; the first _clipDepth are open
  std::size_t _clipDepth = 0;
  bool _drawingStencil = false;
  SoftwareRasterizer _rasterizer;
};

}  // namespace engine
