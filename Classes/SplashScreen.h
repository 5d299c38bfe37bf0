#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The first scene: "Splash.png" over the whole window for 1.0 s, then the loading step hands the engine
// the texture key, loads the eight sprite atlases in order and the coin animation (`frameCache`,
// `AnimCoin`) and replaces itself with the next screen at once, without a transition.
class SplashScreen : public engine::Layer {
 public:
  // Seconds the splash shows before the loading step.
  static constexpr float kShowSeconds = 1.0f;
  // The atlases every screen draws from, in loading order.
  static constexpr const char* kAtlases[] = {"MovieBG-1.plist",   "MovieBG-2.plist",   "MovieBG-3.plist",
                                             "MoviePack-1.plist", "MoviePack-2.plist", "MoviePack-3.plist",
                                             "MoviePack-4.plist", "MoviePack-5.plist"};
  static constexpr int kCoinFrames = 11;
  static constexpr float kCoinFrameSeconds = 0.05f;

  static engine::Scene* createScene();
  bool init() override;
  // The loading step, scheduled once by init.
  void RunMyScene(float dt);

 private:
  engine::Sprite* _splash = nullptr;
};
