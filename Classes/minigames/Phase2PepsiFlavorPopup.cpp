/*
 * Draws a drink machine with four buttons, picks a flavour at random and fills the cup once the
 * matching button is tapped. init builds the cup, the drink and the streams; onTouchesBegan tries
 * the buttons in turn and passes a right tap to pour. One action sequence on the drink then
 * carries the game to its report, and the same sequence, while it runs, is what keeps further
 * touches out.
 */
#include "minigames/Phase2PepsiFlavorPopup.h"

#include "engine/core/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "rules/ActivityCodes.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"

namespace {
using engine::Vec2;

constexpr Vec2 kMachineAt(401, 363);
constexpr int kMachineZ[3] = {3, 6, 1};
constexpr Vec2 kCupAt(274, 290);
// The middle picture carries the drink as a child at z -1, so the drink is drawn behind that
// picture but in front of the streams and the cup layers at z 8.
constexpr int kCupZ[3] = {8, 9, 8};
constexpr float kDrinkStartScaleX = 0.85f;
constexpr Vec2 kStreamsAt[2] = {Vec2(266, 421), Vec2(281, 421)};
constexpr int kStreamZ = 8;
// Entry k belongs to flavour k + 1, so flavour 3 has its button at (453, 264).
constexpr Vec2 kButtonsAt[Phase2PepsiFlavorPopup::kFlavours] = {Vec2(453, 342), Vec2(542, 342), Vec2(453, 264),
                                                                Vec2(542, 264)};
constexpr int kButtonZ = 8;
constexpr Vec2 kHintBoardAt(157, 507);
constexpr int kHintBoardZ = 10;
constexpr float kHintBoardRotation = 346.0f;
constexpr Vec2 kHintIconAt(106, 61);
constexpr float kHintIconRotation = -10.0f;
}  // namespace

bool Phase2PepsiFlavorPopup::init() {
  if (!initFrame("Phase2PepsiFlavorPopup", P2_POPCORN_FLAVOUR, kStyle)) return false;
  for (int i = 0; i < 3; ++i)
    addFrameSprite(frameLayer, formatText("P2_FlavourMachine_%d.png", i + 1), kMachineAt, kMachineZ[i]);
  for (int i = 0; i < 3; ++i)
    cupLayers[static_cast<std::size_t>(i)] = addFrameSprite(frameLayer, formatText("P2_Cup_%d.png", i), kCupAt, kCupZ[i]);
  // The drink sits at the bottom of the cup, a little narrower than it.
  drink = addFrameSprite(cupLayers[1], "P2_CupFla_1.png", Vec2(cupLayers[0]->getContentSize().width / 2.0f, 0), -1);
  drink->setScaleX(kDrinkStartScaleX);
  for (std::size_t k = 0; k < streams.size(); ++k) {
    streams[k] = AddParticle(frameLayer, "JuicePuring.plist", kStreamsAt[k], true, false, kStreamZ);
  }
  for (int k = 0; k < kFlavours; ++k)
    buttons[static_cast<std::size_t>(k)] =
        addFrameSprite(frameLayer, formatText("Flavour_%d.png", k + 1), kButtonsAt[k], kButtonZ);
  engine::Sprite* hintBoard = addFrameSprite(frameLayer, "PopcornPopup_hint.png", kHintBoardAt, kHintBoardZ);
  hintBoard->setRotation(kHintBoardRotation);
  // Two random bits.
  wantedFlavour = static_cast<int>(engine::Random::instance().next32() & 3u) + 1;
  hintIcon = addFrameSprite(hintBoard, formatText("Flavour_%d.png", wantedFlavour), kHintIconAt);
  hintIcon->setRotation(kHintIconRotation);
  // Flavours count from 1 and buttons from 0: random bits of 2 give flavour 3, answered by
  // buttons[2].
  engine::Sprite* answer = buttons[static_cast<std::size_t>(wantedFlavour - 1)];
  // The button's position is in its parent's space, so it goes through world space into this
  // popup's own space.
  finishFrameWithHandAt(this, convertToNodeSpace(answer->getParent()->convertToWorldSpace(answer->getPosition())));
  return true;
}

bool Phase2PepsiFlavorPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = convertTouch(touch);
  // Deaf while the cup fills, to the report.
  if (drink->getNumberOfRunningActions() > 0) return true;
  for (int k = 0; k < kFlavours; ++k) {
    engine::Sprite* button = buttons[static_cast<std::size_t>(k)];
    if (!isTapped(button, world, false)) continue;
    // A wrong button starts nothing on the drink and leaves the hand and the clock running, so the
    // player can try again.
    if (k + 1 != wantedFlavour) {
      Wrong_Tap(button, kWrongShakes);
      PlayareaTapSound();
      return true;
    }
    stopHand();
    TapEffect(button);
    PlayareaTapSound();
    button->setSpriteFrame(formatText("Flavour_%d_0.png", wantedFlavour));
    pour();
    return true;
  }
  return true;
}

// Puts the whole ending on the drink: 2 s of filling, the flourish, then 1 s before the clock
// stops and the report is made. Moving the last wait to another node would let touches in before
// the report.
void Phase2PepsiFlavorPopup::pour() {
  drink->setSpriteFrame(formatText("P2_CupFla_%d.png", wantedFlavour));
  // The streams are yellow and red whatever the drink.
  const engine::Color4F colours[2] = {engine::Color4F::YELLOW, engine::Color4F::RED};
  for (std::size_t k = 0; k < streams.size(); ++k) {
    // A stream that could not be created is skipped, here and in the callback that stops them.
    if (!streams[k]) continue;
    streams[k]->setStartColor(colours[k]);
    streams[k]->setEndColor(colours[k]);
    streams[k]->resetSystem();
  }
  // The drink rises from the cup's bottom edge to its centre while its width grows from 0.85 to
  // full.
  const engine::Size cup = cupLayers[0]->getContentSize();
  drink->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.0f),
       engine::Spawn::create(engine::MoveTo::create(kPourSeconds, Vec2(cup.width / 2.0f, cup.height / 2.0f)),
                             engine::ScaleTo::create(kPourSeconds, 1.0f)),
       engine::CallFunc::create([this] {
         for (engine::ParticleSystem* stream : streams)
           if (stream) stream->stopSystem();
         playCompletion();
       }),
       engine::DelayTime::create(kFlourishToReport), engine::CallFunc::create([this] {
         stopClock();
         DoneActivity();
       })}));
}
