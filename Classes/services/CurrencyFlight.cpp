/*
 * Runs the currency flight as one action sequence per icon, all started in the same call and
 * spread out by delays. One chosen icon carries the held change and the landing callback. If the
 * flight is removed early, the callback does not run, but the hold's destructor still releases the
 * change.
 */
#include "services/CurrencyFlight.h"

#include <utility>

#include "rules/CurrencyInFlight.h"
#include "rules/GameGlobals.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"
#include "engine/core/Create.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"

namespace {
constexpr int kIcons = 3;
constexpr int kFlightZ = 100;
constexpr float kFlightGlobalZ = 1.0f;
constexpr float kStagger = 0.05f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kJumpSeconds = 0.3f;
constexpr float kJumpHeight = 20.0f;
// Equals the swell and shrink times together (0.3 + 0.7), so an icon is back at its normal scale
// just as it arrives. The arrival constants in the header are sums of these durations and must
// change with them.
constexpr float kFlySeconds = 1.0f;
constexpr float kSwellSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.7f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kIconScale = 0.5f;
constexpr float kSwellScale = 2.0f;

const char* iconOf(int kind) {
  switch (kind) {
    case kCurrencyCoins:
      return "Ls_TopPanel_Coin.png";
    case kCurrencyDiamonds:
      return "Ls_TopPanel_Diamond.png";
    case kCurrencyEnergy:
      return "Ls_TopPanel_Power.png";
    default:
      return "StoreDiamond.png";
  }
}

// Holds a stored change in the in-flight record for as long as it lives (a child of the landing icon),
// or until it is settled at the landing.
class InFlightHold : public engine::Node {
 public:
  ~InFlightHold() override { settle(); }
  // Call it once per object: a second call would overwrite the id and leave the first change
  // unreleased.
  void hold(int kind, int change) { _id = holdCurrencyInFlight(kind, change); }
  void settle() {
    // Clearing the id afterwards keeps the destructor from releasing the same id again after a
    // landing.
    releaseCurrencyInFlight(_id);
    _id = 0;
  }

 private:
  int _id = 0;
};

engine::Vec2 centre(const engine::Node* node) {
  return engine::Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f);
}

}  // namespace

engine::Vec2 currencyCounterPoint(int kind) {
  switch (kind) {
    case kCurrencyCoins:
      return CoinDest;
    case kCurrencyDiamonds:
      return DiamondDest;
    case kCurrencyEnergy:
      return PowerDest;
    default:
      return engine::Vec2(0.0f, 0.0f);
  }
}

void flyCurrency(const CurrencyFlight& flight) {
  engine::Node* host = flight.host;
  if (!host) return;
  const bool round = (engine::Random::instance().next32() & 1u) != 0;
  if (engine::Node* burst = AddParticle(host, round ? "CoinGenParticleRound.plist" : "CoinGenParticle.plist",
                                        flight.from, false, true, kFlightZ)) {
    burst->setGlobalZOrder(kFlightGlobalZ);
  }

  for (int k = 0; k < kIcons; ++k) {
    engine::Sprite* sprite = addFrameSprite(host, iconOf(flight.kind), flight.from, kFlightZ - k);
    sprite->setScale(0.0f);
    sprite->setGlobalZOrder(kFlightGlobalZ);
    if (k == 0) {
      // As a child of the icon, the trail moves, scales and disappears with it.
      if (engine::Node* tail = AddParticle(sprite, "CoinGenTail.plist", centre(sprite), false, true, -1)) {
        tail->setGlobalZOrder(kFlightGlobalZ);
      }
    }
    const bool lead = k == 0;
    // A landingIcon outside 0 to 2 matches no icon, so neither the hold nor the callback would
    // take effect.
    const bool landing = k == flight.landingIcon;
    InFlightHold* hold = nullptr;
    if (landing && flight.heldChange != 0) {
      hold = engine::create<InFlightHold>();
      if (hold) {
        hold->hold(flight.kind, flight.heldChange);
        sprite->addChild(hold);
      }
    }
    // Copied because the sequence outlives this call and the caller's flight may be gone by then.
    std::function<void()> landed = landing ? flight.landed : std::function<void()>{};
    // Spawn lasts as long as its longest part, so icon 0 lands after 0 + 0.3 + 0.05 + 1.0 + 0.1 =
    // 1.45 s and icon 2 after 0.1 + 0.3 + 0.15 + 1.0 + 0.1 = 1.65 s.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(kStagger * static_cast<float>(k)),
        engine::Spawn::create(engine::EaseBounceOut::create(engine::ScaleTo::create(kGrowSeconds, kIconScale)),
                              engine::JumpBy::create(kJumpSeconds, engine::Vec2(0.0f, 0.0f), kJumpHeight, 1)),
        engine::DelayTime::create(kStagger * static_cast<float>(k + 1)), engine::CallFunc::create([lead] {
          if (lead) Sound_CoinGo();
        }),
        engine::Spawn::create(engine::MoveTo::create(kFlySeconds, flight.to),
                              engine::Sequence::create(engine::ScaleTo::create(kSwellSeconds, kSwellScale),
                                                       engine::ScaleTo::create(kShrinkSeconds, kIconScale))),
        engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([hold, landed = std::move(landed)] {
          // The raw pointer stays valid here because the hold is a child of the sprite running
          // this action. It settles first, so the change is already released when the callback
          // runs.
          if (hold) hold->settle();
          if (landed) landed();
        }),
        engine::RemoveSelf::create()));
  }
}
