#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/JniCallRecorder.h"
#include "engine/platform/LogCapture.h"

namespace engine {
class Node;
class Scene;
class View;
}  // namespace engine

namespace engine_test {

// A headless engine for a test: no window and no renderer, a frame of 1136 x 640 with the same design
// resolution (exact fit), validation on, a fixed 1/60 s frame step, a seeded random source, an
// in-memory key-value store, a fresh recording audio device (`engine::Audio::instance().recording()`),
// the recording device for dialogs and links, an empty main-thread queue, and a fresh record of the
// outward Java calls (`javaCalls`, installed as the bridge's recorder; a test that proves the real
// calls or their skipping uninstalls it). Every log line is captured in `logs`.
//
// Coordinates: every point a helper takes is in design units with y up (GL space, as the game sees
// positions and touch locations); the fixture converts to view space (y down) for the view.
//
// Engineers extend it (recorded audio, a temporary writable folder, ...): keep SetUp/TearDown calling
// the base.
class HeadlessFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr float kDesignWidth = 1136.0f;
  static constexpr float kDesignHeight = 640.0f;
  static constexpr std::uint64_t kRandomSeed = 20240601;

  void SetUp() override;
  // Drops every scene, fails the test if validation found broken rules, resets the director.
  void TearDown() override;

  engine::Director& director() const { return *engine::Director::getInstance(); }
  engine::View& view() const;
  // The running scene (null before the first scene entered; the transition scene during a transition).
  engine::Scene* runningScene() const;
  // The scene the game is in: the running scene, or during a transition the incoming one.
  engine::Scene* currentScene() const;
  // `runWithScene`, then one frame so the scene has entered.
  void runScene(engine::Scene* scene);

  // Runs `frames` frames of kStep.
  void step(int frames = 1);
  // Runs round(seconds / kStep) frames (at least one for seconds > 0).
  void advance(double seconds);
  // Steps until `predicate` holds (checked before each frame too); false if `maxSeconds` of frames
  // ran out first.
  bool runUntil(const std::function<bool()>& predicate, double maxSeconds);

  // A touch began and ended at the same point (no frame in between).
  void tap(const engine::Vec2& designPoint, int id = 0);
  void touchBegin(const engine::Vec2& designPoint, int id = 0);
  void touchMove(const engine::Vec2& designPoint, int id = 0);
  void touchEnd(const engine::Vec2& designPoint, int id = 0);
  void touchCancel(const engine::Vec2& designPoint, int id = 0);
  // Began at `from`, `moves` moves evenly along the line (one frame after each), ended at `to`.
  void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 4, int id = 0);
  // The back key pressed and released (key code 6).
  void pressBack();
  void pressKey(engine::KeyCode key);

  // Depth first in the order of adding, from `root` (by default the running scene, or during a
  // transition the incoming one); null when absent.
  engine::Node* findByName(const std::string& name, engine::Node* root = nullptr) const;
  engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
  template <class T>
  T* findByName(const std::string& name, engine::Node* root = nullptr) const {
    return dynamic_cast<T*>(findByName(name, root));
  }
  template <class T>
  T* findByTag(int tag, engine::Node* root = nullptr) const {
    return dynamic_cast<T*>(findByTag(tag, root));
  }

  // View space (design units, y down) of a design point (y up).
  static engine::Vec2 toViewSpace(const engine::Vec2& designPoint) {
    return {designPoint.x, kDesignHeight - designPoint.y};
  }

  std::unique_ptr<engine::LogCapture> logs;
  engine::JniCallRecorder javaCalls;

 private:
  engine::Node* defaultSearchRoot() const;
};

}  // namespace engine_test
