// Feeds arbitrary bytes to the skeleton readers. Bytes up to a first NUL are an atlas, the rest a
// skeleton JSON file read against it (without a NUL the whole input is tried as both). A skeleton
// that reads is posed through every animation, looping and queued, so hostile numbers reach the
// curves, the tracks and the bounds too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

void exercise(const std::shared_ptr<engine::SkeletonData>& data) {
  if (!data) return;
  engine::Skeleton skeleton(data);
  engine::AnimationState state(data);
  for (const engine::SkeletonAnimationData& animation : data->animations) {
    state.setAnimation(0, animation.name, true);
    state.addAnimation(0, animation.name, false, 0.0f);
    for (int frame = 0; frame < 8; ++frame) {
      state.update(0.37f);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
      (void)skeleton.getBounds();
    }
  }
  state.clearTracks();
  state.apply(skeleton);
}

void exerciseAtlas(const engine::SkeletonAtlas& atlas) {
  for (const engine::AtlasRegion& region : atlas.regions()) {
    engine::Vec2 uvs[4];
    const engine::AtlasPage& page = atlas.pages()[static_cast<std::size_t>(region.page)];
    region.texCoords(page.width, page.height, uvs);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::size_t split = input.find('\0');
  const std::string_view atlasText = split == std::string_view::npos ? input : input.substr(0, split);
  const std::string_view jsonText = split == std::string_view::npos ? input : input.substr(split + 1);

  std::shared_ptr<const engine::SkeletonAtlas> atlas;
  if (auto parsed = engine::SkeletonAtlas::parse(atlasText)) {
    exerciseAtlas(*parsed);
    atlas = std::make_shared<const engine::SkeletonAtlas>(std::move(*parsed));
  }
  exercise(engine::SkeletonJson::read(jsonText, atlas, 1.0f));
  if (atlas) exercise(engine::SkeletonJson::read(jsonText, nullptr, 0.5f));
  return 0;
}
