#pragma once
#include <functional>

#include "engine/scene/Scene.h"

namespace engine {

// A scene change that takes time: it wraps the incoming scene and (once started by the director) the
// outgoing one. The director keeps the timing and the life-cycle rules (see Director); the renderer
// draws it from `getKind`, `getProgress` and the two scenes.
//
// Progress runs from 0 when the transition starts to 1 after `getDuration` seconds. A zero duration
// ends in the frame after it starts.
class TransitionScene : public Scene {
 public:
  enum class Kind {
    // Old scene to black in the first half, black to the new scene in the second.
    FADE,
    // A circular opening closes over the old scene in the first half and opens over the new one in
    // the second (its radius: (1 - 2p) of the full radius, then (2p - 1)).
    IRIS,
  };

  static constexpr double kTimeEpsilon = 1e-5;
  // Draws over the shown scene in place of the built-in overlay (TransitionOverlay: the fade's black
  // veil, the iris's black ring), which is what draws when no painter is set.
  using OverlayPainter = std::function<void(Renderer&, const TransitionScene&)>;
  static void setOverlayPainter(OverlayPainter painter);

  ~TransitionScene() override;
  bool initWithDuration(float seconds, Scene* incoming);

  Kind getKind() const { return _kind; }
  float getDuration() const { return _duration; }
  // 0..1.
  float getProgress() const;
  double getElapsed() const { return _elapsed; }
  bool isFinished() const;
  Scene* getInScene() const { return _inScene; }
  // Null until the director starts the transition.
  Scene* getOutScene() const { return _outScene; }
  // The scene that shows now: the old one in the first half, the new one in the second.
  Scene* getShownScene() const;
  // How dark the fade is (0 clear .. 1 black) at the current progress.
  float getFadeAmount() const;
  // The iris radius as a fraction of the full radius (1 fully open .. 0 closed).
  float getIrisOpening() const;

  // Director use: attach the outgoing scene (retained) and advance the clock.
  void setOutScene(Scene* outgoing);
  void advance(float dt);
  // Gives up both scenes (director use, when the transition ends).
  void releaseScenes();

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  // Draws the shown scene, then the overlay.
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) override;

 protected:
  explicit TransitionScene(Kind kind) : _kind(kind) {}

 private:
  static OverlayPainter& overlayPainter();

  Kind _kind;
  bool _advanced = false;
  float _duration = 0.0f;
  double _elapsed = 0.0;
  Scene* _inScene = nullptr;   // retained
  Scene* _outScene = nullptr;  // retained
};

// Fades to black in t/2 and back from black in t/2.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float seconds, Scene* scene);
  TransitionFade() : TransitionScene(Kind::FADE) {}
};

// The round fade: an iris closes over the old scene in t/2 and opens over the new one in t/2.
class TransitionIris : public TransitionScene {
 public:
  static TransitionIris* create(float seconds, Scene* scene);
  TransitionIris() : TransitionScene(Kind::IRIS) {}
};

}  // namespace engine
