/*
 * Sends icons from a currency's place on the screen to a destination and reports the first one's
 * arrival. flyCurrency() picks start point and icon by type, fires a particle burst there and
 * gives each sprite its own action sequence. Nothing is kept between calls: the sprites remove
 * themselves, and the callback travels in the sequences.
 */
#include "popups/CurrencyFlight.h"

#include <utility>

#include "rules/GameGlobals.h"
#include "services/Sounds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "services/VisualEffects.h"
#include "popups/PopupNodes.h"

namespace {
constexpr int kIcons = 3;
constexpr int kFlightZ = 100;
constexpr float kFlightGlobalZ = 1.0f;
constexpr float kStagger = 0.05f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kJumpSeconds = 0.3f;
constexpr float kJumpHeight = 20.0f;
constexpr float kFlySeconds = 1.0f;
constexpr float kSwellSeconds = 0.3f;
// Swelling and shrinking together last as long as the flight, 0.3 + 0.7 = 1.0 s, so an icon lands
// back at scale 0.5.
constexpr float kShrinkSeconds = 0.7f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kIconScale = 0.5f;
constexpr float kSwellScale = 2.0f;
}  // namespace

void flyCurrency(engine::Node* host, int type, const engine::Vec2& destination, std::function<void()> arrival) {
  // Without a host, arrival is not called either.
  if (!host) return;
  engine::Vec2 start = CoinDest;
  const char* icon = "Ls_TopPanel_Coin.png";
  if (type == kCurrencyEnergy) {
    start = PowerDest;
    icon = "Ls_TopPanel_Power.png";
  } else if (type == kCurrencyDiamonds) {
    start = DiamondDest;
    icon = "Ls_TopPanel_Diamond.png";
  }

  const bool round = (engine::Random::instance().next32() & 1u) != 0;
  if (engine::Node* burst =
          AddParticle(host, round ? "CoinGenParticleRound.plist" : "CoinGenParticle.plist", start, false, true, kFlightZ)) {
    burst->setGlobalZOrder(kFlightGlobalZ);
  }

  for (int k = 0; k < kIcons; ++k) {
    // Falling z values put the first icon in front: 100, 99, 98.
    engine::Sprite* sprite = addFrameSprite(host, icon, start, kFlightZ - k);
    sprite->setScale(0.0f);
    sprite->setGlobalZOrder(kFlightGlobalZ);
    if (k == 0) {
      if (engine::Node* tail = AddParticle(sprite, "CoinGenTail.plist", centreOf(sprite), false, true, -1)) {
        tail->setGlobalZOrder(kFlightGlobalZ);
      }
    }
    const bool lead = k == 0;
    // Icon k waits 0.05 * k, grows and hops for 0.3, waits 0.05 * (k + 1), flies for 1.0 and fades
    // for 0.1. The first finishes at 1.45 s, the others at 1.55 and 1.65 s, so a duration changed
    // here must also go into kCurrencyFlightArrival.
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(kStagger * static_cast<float>(k)),
        engine::Spawn::create(engine::EaseBounceOut::create(engine::ScaleTo::create(kGrowSeconds, kIconScale)),
                              engine::JumpBy::create(kJumpSeconds, engine::Vec2(0.0f, 0.0f), kJumpHeight, 1)),
        engine::DelayTime::create(kStagger * static_cast<float>(k + 1)), engine::CallFunc::create([lead] {
          if (lead) Sound_CoinGo();
        }),
        engine::Spawn::create(engine::MoveTo::create(kFlySeconds, destination),
                              engine::Sequence::create(engine::ScaleTo::create(kSwellSeconds, kSwellScale),
                                                       engine::ScaleTo::create(kShrinkSeconds, kIconScale))),
        engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([lead, arrival] {
          if (lead && arrival) arrival();
        }),
        engine::RemoveSelf::create()));
  }
}
