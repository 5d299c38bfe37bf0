// One frame's update with 2,000 nodes, each running an eased sequence for ever (validation off).
#include <benchmark/benchmark.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;
constexpr float kStep = 1.0f / 60.0f;

void buildScene(Director& director) {
  director.reset();
  Scene* scene = Scene::create();
  for (int i = 0; i < kNodes; ++i) {
    Node* node = Node::create();
    // Lays the nodes out in 40 columns and 50 rows: the last one, 1999, is in column 39 and row
    // 49, at (1092, 588).
    node->setPosition(static_cast<float>(i % 40) * 28.0f, static_cast<float>(i / 40) * 12.0f);
    // One pass lasts 0.5 + 0.3 + 0.1 + 0.5 + 0.3 = 1.7 s. The moves cancel out and the scale
    // returns to 1, so nodes do not drift however many frames are run.
    auto* sequence = Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), ScaleTo::create(0.3f, 1.2f),
                                      DelayTime::create(0.1f), MoveBy::create(0.5f, Vec2(-20, 0)),
                                      ScaleTo::create(0.3f, 1.0f), CallFunc::create([] {}));
    node->runAction(RepeatForever::create(EaseSineInOut::create(sequence)));
    scene->addChild(node);
  }
  director.runWithScene(scene);
  director.step(kStep);  // enters the scene
  director.step(kStep);  // first steps of every action
}

void BM_FrameWithEasedSequences(benchmark::State& state) {
  Director& director = *Director::getInstance();
  buildScene(director);
  // Only this loop is timed, one frame per iteration; building the scene and its two warm-up steps
  // stay outside the result.
  for (auto _ : state) director.step(kStep);
  state.counters["nodes"] = kNodes;
  director.reset();
}
BENCHMARK(BM_FrameWithEasedSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
