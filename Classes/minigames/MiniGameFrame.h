#pragma once
// The frame every mini-game stands in: a backdrop, a panel, a 15 s countdown bar that starts after 1 s,
// three stars lost at 90, 70 and 50 per cent of the bar, a pointing hand that shows after 5 s, and one
// report. A mini-game can never be failed: the empty bar reports the service done exactly as a solved
// game does. The stars are feedback only.
//
// A mini-game derives from this layer, calls `initFrame` first in its `init`, builds its own board below
// `frameLayer`, then calls `finishFrame` with its answer node; its `onTouchesBegan` is the game. What the
// play areas do differently (entrance, z-order and tag, pausing, swallowing) is a `MiniGameStyle`.
//
// The customer is held (retained) from `setCharacter` until the mini-game dies, because auto serve can
// send it away, and a screen door remove it, before the report. The report names the customer only
// while it is still a child of the scene; otherwise it reports a null customer.
#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "PlaySceneOrder.h"

class Character;

namespace engine {
class Event;
class Label;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class ProgressTimer;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

// How a play area shows and opens its mini-games.
struct MiniGameStyle {
  // The backdrop fades in and the frame layer bounces in over kEntranceSeconds (ticket hall); without
  // it the mini-game shows at once at full opacity (food court).
  bool entrance;
  // The touch listener swallows the touches it claims.
  bool swallowTouches;
  // Local z-order and tag the opener adds the mini-game with (-1: no tag).
  int z;
  int tag;
  // The opener pauses the scene and everything below it before adding the mini-game; the scene resumes
  // itself when the report comes (food court). Otherwise only the customer's hearts are paused.
  bool pausesScene;
};

// Ticket hall: fade and bounce-in, z 1000 with no tag, the customer's hearts paused.
inline constexpr MiniGameStyle kTicketHallMiniGame{true, true, 1000, -1, false};
// Food court: shown at once, z 10000 with tag 2373 (the modal tag), the scene paused.
inline constexpr MiniGameStyle kFoodCourtMiniGame{false, true, Z_LEVEL_POPUP, TAG_MODAL_POPUP, true};
// The same without swallowing touches (the soft-drink size game).
inline constexpr MiniGameStyle kFoodCourtOpenMiniGame{false, false, Z_LEVEL_POPUP, TAG_MODAL_POPUP, true};

// A label in the mini-games' font at `at`, turned by `rotation` degrees, added to `parent`.
engine::Label* addMiniGameText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at,
                               const engine::Color4B& colour, float rotation = 0.0f);

class MiniGameFrame : public engine::Layer {
 public:
  // Seconds from opening until the bar starts, and the bar's run from 100 % to 0 %.
  static constexpr float kClockDelay = 1.0f;
  static constexpr float kClockSeconds = 15.0f;
  // Bar percentage at or below which star k (0 left, 2 right) is lost.
  static constexpr std::array<float, 3> kStarLossPercent{50.0f, 70.0f, 90.0f};
  // Seconds from opening until the pointing hand shows.
  static constexpr float kHandDelay = 5.0f;
  static constexpr float kEntranceSeconds = 1.0f;
  // Seconds from the completion flourish to the report.
  static constexpr float kCompletionToReport = 0.7f;
  static constexpr float kKeyBackDelay = 1.0f;
  // Where the completion particle bursts, in the mini-game's space.
  static constexpr float kCompletionX = 391.0f;
  static constexpr float kCompletionY = 360.0f;
  static constexpr int kHandZ = 50;

  // Creates T (built and autoreleased), opens it over `scene` as T::kStyle says and hands it the
  // customer: pauses the customer's hearts (or the whole scene), adds it with the style's z and tag,
  // then `setCharacter`. Null (nothing added) when `scene` is null or T cannot be built.
  template <class T>
  static T* open(engine::Node* scene, Character* customer);

  ~MiniGameFrame() override;

  // Stores (retains) the customer the report is for; null is allowed.
  void setCharacter(Character* customer);
  Character* getCharacter() const { return customer; }

  // The report, the one way a mini-game ends: when the parent is a play scene, calls its
  // DoneActivityPopup(customer or null, result code) and then removes this mini-game with clean-up.
  // A parent that is no play scene gets nothing and the mini-game stays. At most one report is made.
  void DoneActivity();
  bool hasReported() const { return reported; }

  // The star check.
  void update(float dt) override;

  void EnabledKeyBack();
  void DisableKeyBack();
  void EnableTouch();
  void DisableTouch();
  virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
  // The game; claims the touch by returning true.
  virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event) = 0;
  virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // Read by tests and by the games.
  engine::Sprite* getBackdrop() const { return backdrop; }
  engine::Layer* getFrameLayer() const { return frameLayer; }
  engine::ProgressTimer* getBar() const { return bar; }
  engine::Sprite* getHand() const { return hand; }
  // Star k's light: scale 1 held, 0 lost.
  engine::Sprite* getStar(int k) const { return stars[static_cast<std::size_t>(k)]; }
  int starsHeld() const;
  // The bar still runs its clock (false once a game stopped it, or after the timeout).
  bool isClockRunning() const;
  int getResultCode() const { return resultCode; }
  const MiniGameStyle& getStyle() const { return style; }
  const engine::Vec2& getTouchPoint() const { return touchPoint; }

 protected:
  // Steps of the building that come before the game's own board: the layer, the analytics name
  // "Reelhaven : <className>", the backdrop and the frame (`createCommon`) with the running clock.
  [[nodiscard]] bool initFrame(const std::string& className, int code, const MiniGameStyle& frameStyle);
  // The frame layer, panel, close image, bar and stars, and the bar's clock.
  void createCommon();
  // Steps after the board: the entrance, the hand on `answer` (in its parent, at its position), the
  // listeners and the per-frame star check.
  void finishFrame(engine::Node* answer);
  // The same with the hand at `at` in `handParent`.
  void finishFrameWithHandAt(engine::Node* handParent, const engine::Vec2& at);

  // Stores the touch in the mini-game's own space as `touchPoint`; returns it in world space for the
  // hit tests.
  engine::Vec2 convertTouch(engine::Touch* touch);
  // The hand stops pulsing and hides.
  void stopHand();
  // The bar stops: percentage and stars stay, the timeout can no longer run.
  void stopClock();
  // The completion flourish: "common_sparkle.mp3" and the burst at (391, 360); `particleFirst` adds the
  // burst before the sound.
  void playCompletion(bool particleFirst = false);
  // Runs on the mini-game: a wait of `toCompletion` s, the completion, kCompletionToReport s, the report.
  void finishAfter(float toCompletion, bool particleFirst = false);

  Character* customer = nullptr;
  engine::Vec2 touchPoint;
  engine::EventListenerKeyboard* keyListener = nullptr;
  engine::EventListenerTouchOneByOne* touchListener = nullptr;
  engine::Sprite* backdrop = nullptr;
  engine::Layer* frameLayer = nullptr;
  engine::Sprite* panel = nullptr;
  engine::Sprite* closeImage = nullptr;
  engine::Sprite* barBack = nullptr;
  engine::Sprite* barFrame = nullptr;
  engine::ProgressTimer* bar = nullptr;
  std::array<engine::Sprite*, 3> starBases{};
  std::array<engine::Sprite*, 3> stars{};
  engine::Sprite* hand = nullptr;

 private:
  void loseStar(std::size_t k);
  void openOver(engine::Node* scene, Character* customerToServe);
  // The scene and everything below it (the display's pause).
  static void pauseScene(engine::Node* scene);

  MiniGameStyle style{};
  int resultCode = 0;
  bool reported = false;
};

template <class T>
T* MiniGameFrame::open(engine::Node* scene, Character* customer) {
  if (!scene) return nullptr;
  if (T::kStyle.pausesScene) pauseScene(scene);
  T* game = engine::create<T>();
  if (!game) return nullptr;
  game->openOver(scene, customer);
  return game;
}
