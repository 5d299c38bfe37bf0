// Start-up resource loading: the game loads eight atlases of about forty frames each over 1024-pixel
// pages before its title screen. Goals: an atlas list of 300 frames parsed and added in under 5 ms,
// a 1024 x 512 page decoded in under 20 ms, a page archive deciphered in under 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/resources/Image.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureArchive.h"
#include "support/TestPng.h"

namespace {

// Every input (property list, PNG, enciphered archive, blank page texture) is made in memory
// before the timed loop, so no disk access is measured and each loop holds only the loading step
// under test. The synthetic atlas feeds both property list benchmarks, once as XML and once in
// binary form, while the PNG pattern feeds both the decoding and the deciphering one.
constexpr int kPageWide = 1024;
constexpr int kPageHigh = 512;

// Lays 30 x 30 frames in 32-pixel cells, 32 to a row. Frame 40 lands at x = 8 * 32 = 256, y = 32.
// The row offset wraps at the page height, so from frame 512 on rectangles repeat from the top
// while the names stay unique.
engine::ValueMap makeAtlas(int frames) {
  engine::ValueMap entries;
  for (int i = 0; i < frames; ++i) {
    const int x = (i % 32) * 32, y = (i / 32) * 32 % kPageHigh;
    const std::string rect = "{{" + std::to_string(x) + "," + std::to_string(y) + "},{30,30}}";
    entries["Frame_" + std::to_string(i) + ".png"] = engine::Value(engine::ValueMap{
        {"frame", engine::Value(rect)},
        {"offset", engine::Value("{1,-1}")},
        {"rotated", engine::Value(i % 3 == 0)},
        {"sourceColorRect", engine::Value("{{2,0},{30,30}}")},
        {"sourceSize", engine::Value("{32,32}")},
    });
  }
  return {{"frames", engine::Value(entries)},
          {"metadata", engine::Value(engine::ValueMap{{"format", engine::Value(2)},
                                                      {"textureFileName", engine::Value("page.png")}})}};
}

// Times the parse and the registration of the frames together, against one page texture that all
// passes share.
void BM_AtlasFromXml(benchmark::State& state) {
  const std::string xml = engine::PropertyList::toXml(makeAtlas(static_cast<int>(state.range(0))));
  // One RGBA page of 1024 * 512 * 4 = 2,097,152 bytes.
  const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPageWide) * kPageHigh * 4, 0x80);
  auto* page = new engine::Texture2D();
  if (!page->init(pixels.data(), kPageWide, kPageHigh)) state.SkipWithError("no page texture");
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  for (auto _ : state) {
    const auto root = engine::PropertyList::parse(xml);
    benchmark::DoNotOptimize(cache.addSpriteFramesWithDictionary(root->asValueMap(), page, "bench.plist"));
    // Taking the frames out again makes the next pass add them anew instead of meeting names that
    // are already there. This removal is timed too.
    cache.removeSpriteFrames();
    engine::AutoreleasePool::current().drain();
  }
  // Balances the new above; the texture must outlive the loop because each pass hands it to the
  // cache.
  page->release();
}
BENCHMARK(BM_AtlasFromXml)->Arg(40)->Arg(300)->Unit(benchmark::kMillisecond);

// Uses the same 300 frames as the larger XML case but only parses them, so its time excludes
// adding frames to the cache.
void BM_BinaryPropertyList(benchmark::State& state) {
  const std::vector<std::uint8_t> binary = engine::PropertyList::toBinary(engine::Value(makeAtlas(300)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::PropertyList::parse(binary));
}
BENCHMARK(BM_BinaryPropertyList)->Unit(benchmark::kMillisecond);

void BM_DecodePage(benchmark::State& state) {
  const std::vector<std::uint8_t> png = testsupport::pngOfPattern(kPageWide, kPageHigh);
  for (auto _ : state) {
    engine::Image image;
    if (!image.initWithImageData(png, "page.png")) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(image.getData().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPageWide * kPageHigh);  // pixels
}
BENCHMARK(BM_DecodePage)->Unit(benchmark::kMillisecond);

// Enciphering is given the key directly, whereas decipher takes only the archive and relies on the
// key parts set beforehand. Both must therefore hold the same values.
void BM_DecipherPage(benchmark::State& state) {
  const engine::TextureArchive::Key key = {1, 2, 3, 4};
  for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) engine::TextureArchive::setKeyPart(i, key[i]);
  const std::vector<std::uint8_t> png = testsupport::pngOfPattern(kPageWide, kPageHigh);
  const std::vector<std::uint8_t> archive = engine::TextureArchive::encipher(png, key, {});
  for (auto _ : state) benchmark::DoNotOptimize(engine::TextureArchive::decipher(archive));
  // Throughput counts the bytes of the enciphered archive, not the decoded pixels.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(archive.size()));
  // The key parts are shared state that outlives this function, so they are reset for whatever
  // runs next.
  engine::TextureArchive::resetKey();
}
BENCHMARK(BM_DecipherPage)->Unit(benchmark::kMicrosecond);

}  // namespace
