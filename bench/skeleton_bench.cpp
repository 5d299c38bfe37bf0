// One frame of a crowd of 100 skeletons of 20 bones and 20 slots. A figure keeps one skeleton per
// pose and shows one, so the game's case is 100 skeleton nodes of which 20 are visible and posed
// (the rest only advance their tracks); the worst case poses all 100. Goal: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

constexpr int kSkeletons = 100;
constexpr int kBones = 20;
constexpr float kStep = 1.0f / 60.0f;

// A chain-and-branch figure: every bone rotates and translates with bezier keys, every slot's colour
// is keyed, so a frame does the full work of a busy animation.
std::string figureJson() {
  std::ostringstream bones, slots, attachments, boneTimelines, slotTimelines;
  bones << R"({"name": "b0"})";
  for (int i = 1; i < kBones; ++i) {
    bones << R"(, {"name": "b)" << i << R"(", "parent": "b)" << (i < 4 ? 0 : i / 2) << R"(", "x": 4, "y": 8, "rotation": )"
          << i * 7 << "}";
  }
  for (int i = 0; i < kBones; ++i) {
    const char* comma = i ? ", " : "";
    slots << comma << R"({"name": "s)" << i << R"(", "bone": "b)" << i << R"(", "attachment": "a"})";
    attachments << comma << R"("s)" << i << R"(": {"a": {"width": 12, "height": 20, "y": 6}})";
    boneTimelines << comma << R"("b)" << i << R"(": {"rotate": [
        {"time": 0, "angle": 0, "curve": 0.3, "c2": 0, "c3": 0.7, "c4": 1},
        {"time": 0.5, "angle": 25, "curve": 0.3, "c2": 0, "c3": 0.7, "c4": 1}, {"time": 1, "angle": 0}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 2, "y": 1}, {"time": 1, "x": 0, "y": 0}]})";
    slotTimelines << comma << R"("s)" << i
                  << R"(": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff8080ff"}]})";
  }
  std::ostringstream json;
  json << R"({"skeleton": {"spine": "3.8.99"}, "bones": [)" << bones.str() << R"(], "slots": [)" << slots.str()
       << R"(], "skins": [{"name": "default", "attachments": {)" << attachments.str()
       << R"(}}], "animations": {"Idle": {"bones": {)" << boneTimelines.str() << R"(}, "slots": {)"
       << slotTimelines.str() << "}}}}";
  return json.str();
}

void BM_CrowdFrame(benchmark::State& bench) {
  auto data = engine::SkeletonJson::read(figureJson(), nullptr);
  if (!data) {
    bench.SkipWithError("figure did not read");
    return;
  }
  std::vector<std::unique_ptr<engine::Skeleton>> skeletons;
  std::vector<std::unique_ptr<engine::AnimationState>> states;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.push_back(std::make_unique<engine::Skeleton>(data));
    states.push_back(std::make_unique<engine::AnimationState>(data));
    states.back()->setAnimation(1, "Idle", true);
    states.back()->update(kStep * static_cast<float>(i));  // out of step with each other
  }
  for (auto _ : bench) {
    for (int i = 0; i < kSkeletons; ++i) {
      states[static_cast<std::size_t>(i)]->update(kStep);
      states[static_cast<std::size_t>(i)]->apply(*skeletons[static_cast<std::size_t>(i)]);
      skeletons[static_cast<std::size_t>(i)]->updateWorldTransform();
    }
    benchmark::DoNotOptimize(skeletons.front()->getBones().back().getWorldTransform());
  }
  bench.SetItemsProcessed(bench.iterations() * kSkeletons);
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond);

constexpr int kVisibleNodes = 20;

void BM_NodesTwentyVisible(benchmark::State& bench) {
  std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonJson::read(figureJson(), nullptr);
  if (!data) {
    bench.SkipWithError("figure did not read");
    return;
  }
  std::vector<engine::SkeletonAnimation*> nodes;
  for (int i = 0; i < kSkeletons; ++i) {
    engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithData(data);
    node->retain();
    node->setVisible(i < kVisibleNodes);
    node->setAnimation(1, "Idle", true);
    node->update(kStep * static_cast<float>(i));
    nodes.push_back(node);
  }
  for (auto _ : bench) {
    for (engine::SkeletonAnimation* node : nodes) node->update(kStep);
    benchmark::DoNotOptimize(nodes.front()->getSkeleton().getBones().back().getWorldTransform());
  }
  for (engine::SkeletonAnimation* node : nodes) node->release();
  engine::AutoreleasePool::current().drain();
  bench.SetItemsProcessed(bench.iterations() * kSkeletons);
}
BENCHMARK(BM_NodesTwentyVisible)->Unit(benchmark::kMicrosecond);

}  // namespace
