/*
 * Builds a hand, a hidden print and a stamp, then lets a single tap on the stamp play the whole
 * game. init hands the stamp to finishFrame; the touch handler marks it as used through its
 * opacity, stops the clock and starts one action sequence. That sequence shows the print, plays
 * the completion and makes the report, so nothing further is needed from the player.
 */
#include "minigames/Phase1VipStamp.h"

#include "services/Sounds.h"
#include "services/VisualEffects.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "minigames/MiniGameCodes.h"
#include "services/NodeBuilders.h"

namespace {

constexpr const char* kHandFrame = "P1_Stamp_hand.png";
constexpr const char* kPrintFrame = "P1_Stamp_hand-stemp.png";
constexpr const char* kStampFrame = "P1_Stamp_stemp.png";
constexpr const char* kStampMovingFrame = "P1_Stamp_stempMove.png";
constexpr const char* kPrintSound = "common put_give.mp3";

const engine::Vec2 kHandAt{305.0f, 369.0f};
const engine::Vec2 kPrintAt{317.0f, 307.0f};
const engine::Vec2 kStampAt{537.0f, 354.0f};
const engine::Vec2 kPressAt{332.0f, 341.0f};
constexpr float kJumpHeight = 100.0f;
constexpr float kPressedHeightScale = 0.8f;

}  // namespace

bool Phase1VipStamp::init() {
  if (!initFrame("Phase1VipStamp", P1_RESULT_VIP_STAMP, kStyle)) return false;
  customerHand = addFrameSprite(frameLayer, kHandFrame, kHandAt);
  print = addFrameSprite(frameLayer, kPrintFrame, kPrintAt);
  // Stays invisible until the sequence in onTouchesBegan raises it to 255.
  print->setOpacity(0);
  stamp = addFrameSprite(frameLayer, kStampFrame, kStampAt);
  stamp->setOpacity(kReadyOpacity);
  finishFrame(stamp);
  return true;
}

bool Phase1VipStamp::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 world = convertTouch(touch);
  // Once pressed the stamp stays at opacity 254, so this test refuses a second sequence even if
  // touchListener is null.
  if (!isTapped(stamp, world, false) || stamp->getOpacity() != kReadyOpacity) return true;

  PlayareaTapSound();
  stopHand();
  stamp->setSpriteFrame(kStampMovingFrame);
  stamp->setOpacity(kPressedOpacity);
  stopClock();
  // Later touches reach the scene below while the stamp animates.
  if (touchListener) touchListener->setEnabled(false);
  // The print appears at 0.5 + 0.2 = 0.7 s, when the stamp is fully squashed; the completion plays
  // at 1.4 s, back at kStampAt.
  stamp->runAction(engine::Sequence::create(
      engine::JumpTo::create(kJumpSeconds, kPressAt, kJumpHeight, 1),
      engine::EaseBounceOut::create(engine::ScaleTo::create(kPressSeconds, 1.0f, kPressedHeightScale)),
      engine::CallFunc::create([this] {
        print->setOpacity(255);
        playSFX(kPrintSound);
      }),
      engine::EaseBounceIn::create(engine::ScaleTo::create(kPressSeconds, 1.0f, 1.0f)),
      engine::JumpTo::create(kJumpSeconds, kStampAt, kJumpHeight, 1), engine::CallFunc::create([this] {
        stamp->setSpriteFrame(kStampFrame);
        playCompletion();
      }),
      engine::DelayTime::create(kCompletionToReport), engine::CallFunc::create([this] { DoneActivity(); })));
  return true;
}
