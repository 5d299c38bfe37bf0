// Building a frame's draw list (transforms, colours, sorting, batches) and drawing on the CPU.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/resources/Texture2D.h"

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

Texture2D* makeTexture(int w, int h, bool roundAlpha);

// The same through the scene graph: 2,000 sprites (four textures in runs, rotated, scaled, tinted and
// faded, a few at a raised global z) visited into the list, drawing off.
void BM_VisitSprites2000(benchmark::State& state) {
  ListOnlyRenderer renderer;
  renderer.setDrawingEnabled(false);
  Texture2D* textures[4] = {makeTexture(64, 64, true), makeTexture(80, 80, true), makeTexture(32, 32, false),
                            makeTexture(100, 40, true)};
  Scene* scene = Scene::create();
  scene->retain();
  for (int i = 0; i < 2000; ++i) {
    Sprite* sprite = Sprite::createWithTexture(textures[(i / 50) % 4]);
    sprite->setPosition(static_cast<float>((i * 37) % 1136), static_cast<float>((i * 23) % 640));
    sprite->setRotation(static_cast<float>(i % 360));
    sprite->setScale(0.5f + static_cast<float>(i % 5) * 0.2f);
    sprite->setColor(Color3B(static_cast<std::uint8_t>(i), 200, 100));
    sprite->setOpacity(static_cast<std::uint8_t>(155 + i % 100));
    if (i % 100 == 0) sprite->setGlobalZOrder(5);
    scene->addChild(sprite, i % 3);
  }
  AutoreleasePool::current().drain();
  for (auto _ : state) {
    renderer.beginFrame();
    scene->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.getDrawList().ops.data());
  }
  state.counters["batches"] = static_cast<double>(renderer.getDrawList().batchCount());
  scene->release();
  for (Texture2D* t : textures) t->release();
}
BENCHMARK(BM_VisitSprites2000)->Unit(benchmark::kMicrosecond);

Texture2D* makeTexture(int w, int h, bool roundAlpha) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = 128;
      // Round pictures: opaque inside a circle, a soft edge, transparent corners (like characters).
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      p[3] = !roundAlpha ? 255 : d < 0.45f ? 255 : d < 0.5f ? static_cast<std::uint8_t>((0.5f - d) * 5100) : 0;
    }
  }
  auto* t = new Texture2D();
  if (!t->init(rgba.data(), w, h)) std::abort();
  return t;
}

void quad(Renderer& r, const Texture2D* t, float x, float y, float w, float h, const Color4B& c) {
  const Vertex v[4] = {{{x, y}, {0, 1}, c}, {{x + w, y}, {1, 1}, c}, {{x, y + h}, {0, 0}, c}, {{x + w, y + h}, {1, 0}, c}};
  r.addQuad(t, BlendMode::Normal, 0, v, AffineTransform::IDENTITY);
}

// A hall frame at 1136 x 640: a full-screen background, 150 sprites of about 80 x 80 (round pictures
// with transparent corners, a few tinted or faded), 20 labels (text-sized quads with alpha).
void BM_SoftwareHallFrame(benchmark::State& state) {
  SoftwareRenderer renderer;
  Texture2D* background = makeTexture(1136, 640, false);
  Texture2D* sprite = makeTexture(80, 80, true);
  Texture2D* label = makeTexture(160, 32, true);
  for (auto _ : state) {
    renderer.beginFrame();
    quad(renderer, background, 0, 0, 1136, 640, Color4B::WHITE);
    for (int i = 0; i < 150; ++i) {
      const Color4B tint = i % 10 == 0 ? Color4B(100, 100, 100, 255) : i % 7 == 0 ? Color4B(255, 255, 255, 150)
                                                                               : Color4B::WHITE;
      quad(renderer, sprite, static_cast<float>((i * 97) % 1060), static_cast<float>((i * 53) % 560), 80, 80, tint);
    }
    for (int i = 0; i < 20; ++i)
      quad(renderer, label, static_cast<float>((i * 211) % 970), static_cast<float>((i * 61) % 600), 160, 32,
           Color4B::YELLOW);
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.getPixels().data());
  }
  background->release();
  sprite->release();
  label->release();
}
BENCHMARK(BM_SoftwareHallFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
