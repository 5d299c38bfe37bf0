// Building a frame's draw list (transforms, colours, sorting, batches) and drawing on the CPU.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/render/SoftwareRenderer.h"

namespace engine {
namespace {

class ListOnlyRenderer : public Renderer {
 protected:
  void execute(const DrawList&) override {}
};

// 2,000 quads each with its own rotation, scale and tint, in runs of 20 that share a texture slot, some
// at a raised global z: the list a busy scene submits with drawing switched off.
void BM_BuildDrawList2000Quads(benchmark::State& state) {
  ListOnlyRenderer renderer;
  renderer.setDrawingEnabled(false);
  std::vector<AffineTransform> transforms(2000);
  for (std::size_t i = 0; i < transforms.size(); ++i) {
    const float angle = static_cast<float>(i) * 0.01f, scale = 0.5f + static_cast<float>(i % 7) * 0.1f;
    transforms[i] = {std::cos(angle) * scale, std::sin(angle) * scale, -std::sin(angle) * scale,
                     std::cos(angle) * scale, static_cast<float>(i % 1136), static_cast<float>(i % 640)};
  }
  for (auto _ : state) {
    renderer.beginFrame();
    for (std::size_t i = 0; i < transforms.size(); ++i) {
      const Color4B tint(static_cast<std::uint8_t>(i), 200, 100, static_cast<std::uint8_t>(255 - i % 50));
      const Vertex quad[4] = {{{-40, -40}, {0, 1}, tint}, {{40, -40}, {1, 1}, tint},
                              {{-40, 40}, {0, 0}, tint}, {{40, 40}, {1, 0}, tint}};
      const float globalZ = (i % 100 == 0) ? 5.0f : 0.0f;
      const BlendMode blend = (i / 20) % 2 ? BlendMode::Additive : BlendMode::Normal;
      renderer.addQuad(nullptr, blend, globalZ, quad, transforms[i]);
    }
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.getDrawList().ops.data());
  }
  state.counters["batches"] = static_cast<double>(renderer.getDrawList().batchCount());
}
BENCHMARK(BM_BuildDrawList2000Quads)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
