// Laying out 100 labels once the glyph cache is warm: the cost a popup full of texts pays when it opens
// (headless: measuring only, no picture is rendered).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/resources/FontRegistry.h"
#include "engine/scene/Label.h"

namespace {

using engine::Label;

// Both benchmarks build the same hundred strings once, lay them out untimed so that their glyphs
// are already cached, then time passes that create a label for each string. The autorelease pool
// is drained at the end of each pass, so the cost of freeing the labels is part of the figure and
// labels don't pile up between passes.
constexpr int kLabels = 100;
constexpr const char* kFont = "BenchSans.ttf";

// The numbers vary so that no two strings are equal: i = 0 gives "Level 1 - Serve 7 customers" and
// i = 99 gives "Level 100 - Serve 304 customers".
std::vector<std::string> texts() {
  std::vector<std::string> out;
  for (int i = 0; i < kLabels; ++i)
    out.push_back("Level " + std::to_string(i + 1) + " - Serve " + std::to_string(3 * i + 7) + " customers");
  return out;
}

// Creates each label only for its effect on the glyph cache; the drain then drops the labels
// before timing begins.
void warm(const std::vector<std::string>& all, float size) {
  for (const std::string& text : all) Label::createWithTTF(text, kFont, size);
  engine::AutoreleasePool::current().drain();
}

void BM_LayoutHundredLabels(benchmark::State& state) {
  // Maps the made-up font name to the default font's path, so it has to run before the first label
  // asks for that name.
  engine::FontRegistry::getInstance().addAlias(kFont, engine::FontRegistry::kDefaultFontPath);
  const std::vector<std::string> all = texts();
  warm(all, 18);
  for (auto _ : state) {
    for (const std::string& text : all) {
      Label* label = Label::createWithTTF(text, kFont, 18, engine::Size(240, 0), engine::TextHAlignment::CENTER,
                                          engine::TextVAlignment::CENTER);
      benchmark::DoNotOptimize(label->getContentSize());
    }
    engine::AutoreleasePool::current().drain();
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_LayoutHundredLabels)->Unit(benchmark::kMicrosecond);

// Shrink-to-fit boxes: each label may lay out several times while searching for its size.
void BM_LayoutHundredShrinkingLabels(benchmark::State& state) {
  engine::FontRegistry::getInstance().addAlias(kFont, engine::FontRegistry::kDefaultFontPath);
  const std::vector<std::string> all = texts();
  // A label that starts at 30 may try smaller sizes while shrinking, so every whole size from 1 to
  // 30 is warmed first.
  for (int size = 1; size <= 30; ++size) warm(all, static_cast<float>(size));
  for (auto _ : state) {
    for (const std::string& text : all) {
      Label* label = Label::createWithTTF(text, kFont, 30, engine::Size(190, 40), engine::TextHAlignment::CENTER,
                                          engine::TextVAlignment::CENTER);
      label->setOverflow(Label::Overflow::SHRINK);
      benchmark::DoNotOptimize(label->getRenderedFontSize());
    }
    engine::AutoreleasePool::current().drain();
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_LayoutHundredShrinkingLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
