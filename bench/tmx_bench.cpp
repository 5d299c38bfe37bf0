// Loading a play-area-sized map: 71 x 40 tiles of 16 px, two layers, a tileset with wall
// properties, in each layer encoding. Goal: under 2 ms a load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/tiles/TMXLayer.h"
#include "engine/tiles/TMXParser.h"
#include "engine/tiles/TMXTiledMap.h"
#include "support/TmxWriter.h"

namespace {

constexpr int kWidth = 71;
constexpr int kHeight = 40;

std::string makeMap(testsupport::TmxEncoding encoding) {
  std::vector<std::uint32_t> gids(kWidth * kHeight);
  for (std::size_t k = 0; k < gids.size(); ++k) gids[k] = 1 + static_cast<std::uint32_t>(k * 7 % 16);
  std::string xml = testsupport::simpleTmx(gids, kWidth, kHeight, encoding);
  // A second layer, as maps with a decoration layer over the walk layer have.
  const std::string second = " <layer id=\"2\" name=\"Decor\" width=\"71\" height=\"40\">\n  " +
                             testsupport::tmxData(gids, kWidth, encoding) + "\n </layer>\n";
  xml.insert(xml.rfind("</map>"), second);
  return xml;
}

void BM_ParseMap(benchmark::State& state) {
  const auto encoding = static_cast<testsupport::TmxEncoding>(state.range(0));
  const std::string xml = makeMap(encoding);
  const engine::TMXParser::FileReader noFiles = [](const std::string&) { return std::optional<std::string>(); };
  for (auto _ : state) {
    std::string error;
    auto info = engine::TMXParser::parse(xml, "maps/bench.tmx", noFiles, error);
    if (!info) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(info);
  }
  state.SetLabel(testsupport::tmxEncodingName(encoding));
}

BENCHMARK(BM_ParseMap)
    ->Arg(static_cast<int>(testsupport::TmxEncoding::Csv))
    ->Arg(static_cast<int>(testsupport::TmxEncoding::Base64))
    ->Arg(static_cast<int>(testsupport::TmxEncoding::Zlib))
    ->Arg(static_cast<int>(testsupport::TmxEncoding::Gzip))
    ->Arg(static_cast<int>(testsupport::TmxEncoding::XmlTiles))
    ->Unit(benchmark::kMicrosecond);

// The whole node: file read, parse, tileset texture (cached after the first load), layer nodes,
// and the tile mesh the first draw builds.
void BM_CreateMapNode(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rh_tmx_bench";
  std::filesystem::create_directories(folder);
  std::ofstream((folder / "bench.tmx").string()) << makeMap(testsupport::TmxEncoding::Zlib);
  const std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
  if (!engine::writePngFile((folder / "tiles.png").string(), pixels.data(), 64, 64)) {
    state.SkipWithError("cannot write the tileset image");
    return;
  }
  engine::FileUtils::getInstance().addSearchPath(folder.string());
  for (auto _ : state) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("bench.tmx");
    if (!map) {
      state.SkipWithError("the map did not load");
      break;
    }
    benchmark::DoNotOptimize(map->getLayer("Background")->getDrawnTileCount());
    engine::AutoreleasePool::current().drain();
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CreateMapNode)->Unit(benchmark::kMicrosecond);

}  // namespace
