/*
 * Draws a popcorn machine with a panel of five buttons, picks a seasoning at random and seasons
 * the cup when its button is tapped. onTouchesBegan looks for the tapped button and passes a right
 * one to season, which starts the particles and a wait on the cup's front picture. When that wait
 * ends, the picture changes, the clock stops and a second wait, on the popup itself, leads to the
 * report.
 */
#include "minigames/Phase2PopCornFlavorPopup.h"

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

constexpr Vec2 kMachineAt[3] = {Vec2(359, 253), Vec2(397, 481), Vec2(396, 377)};
constexpr int kMachineZ[3] = {2, 6, 2};
constexpr Vec2 kCupAt(390, 343);
constexpr Vec2 kPanelAt(396, 212);
constexpr int kPanelZ = 5;
constexpr float kButtonX = 48.0f;
// Buttons stand in one row in the panel's space, from x = 48 for k = 0 to 48 + 4 * 96 = 432 for k
// = 4.
constexpr float kButtonStep = 96.0f;
constexpr float kButtonY = 54.0f;
constexpr int kButtonZ = 2;
constexpr Vec2 kHintBoardAt(157, 507);
constexpr int kHintBoardZ = 10;
constexpr float kHintBoardRotation = 346.0f;
constexpr Vec2 kHintIconAt(107, 68);
constexpr float kHintIconRotation = -10.0f;
constexpr Vec2 kSeasoningAt(392, 428);
constexpr int kSeasoningZ = 100;

Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width / 2.0f, size.height / 2.0f};
}
}  // namespace

// The default branch also takes numbers outside 1 to 5, so the result is never null.
const char* Phase2PopCornFlavorPopup::seasoningParticles(int flavour) {
  switch (flavour) {
    case 1: return "Phs7_Corn_Popcorn.plist";
    case 3: return "Phs7_Butter_Popcorn.plist";
    case 5: return "Phs7_Onion_Popcorn.plist";
    default: return "Phs7_Chilly_Popcorn.plist";  // flavours 2 and 4
  }
}

bool Phase2PopCornFlavorPopup::init() {
  if (!initFrame("Phase2PopCornFlavorPopup", P2_POPCORN, kStyle)) return false;
  addFrameSprite(frameLayer, "PopCorn_Fla_BG.png", Vec2(395, 375));
  for (int i = 0; i < 3; ++i)
    addFrameSprite(frameLayer, formatText("PopCorn_Flavour_Machine_%d.png", i), kMachineAt[i], kMachineZ[i]);
  cupBody = addFrameSprite(frameLayer, "PopCorn_Flavour_Cup_1.png", kCupAt, 3);
  // At z -1 the back picture is drawn behind the cup body, while the front picture goes over it.
  addFrameSprite(cupBody, "PopCorn_Flavour_Cup_0.png", centreOf(cupBody), -1);
  cupFront = addFrameSprite(cupBody, "PopCorn_Flavour_Cup_2.png", centreOf(cupBody), 0);
  engine::Sprite* panel = addFrameSprite(frameLayer, "PopCorn_Fla_Panel.png", kPanelAt, kPanelZ);
  for (int k = 0; k < kFlavours; ++k)
    buttons[static_cast<std::size_t>(k)] = addFrameSprite(panel, formatText("PopCorn_Fla_PanelButton_%d.png", k + 1),
                                                          Vec2(kButtonX + kButtonStep * static_cast<float>(k), kButtonY),
                                                          kButtonZ);
  engine::Sprite* hintBoard = addFrameSprite(frameLayer, "PopcornPopup_hint.png", kHintBoardAt, kHintBoardZ);
  hintBoard->setRotation(kHintBoardRotation);
  // The remainder is 0 to 4, so the flavour is 1 to 5: a random 13 gives 3 + 1 = 4, whose button
  // is buttons[3].
  wantedFlavour = static_cast<int>(engine::Random::instance().next32() % static_cast<unsigned>(kFlavours)) + 1;
  hintIcon = addFrameSprite(hintBoard, formatText("PopCorn_Flavour_%d.png", wantedFlavour), kHintIconAt);
  hintIcon->setRotation(kHintIconRotation);
  engine::Sprite* answer = buttons[static_cast<std::size_t>(wantedFlavour - 1)];
  // The buttons are children of the panel, so their positions mean nothing outside it until
  // converted through world space.
  finishFrameWithHandAt(this, convertToNodeSpace(answer->getParent()->convertToWorldSpace(answer->getPosition())));
  return true;
}

bool Phase2PopCornFlavorPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = convertTouch(touch);
  for (int k = 0; k < kFlavours; ++k) {
    engine::Sprite* button = buttons[static_cast<std::size_t>(k)];
    // A busy button is passed over alone, leaving the others live; a busy cup front rules out all
    // five.
    if (!isTapped(button, world, false) || cupFront->getNumberOfRunningActions() > 0 ||
        button->getNumberOfRunningActions() > 0)
      continue;
    // A wrong button leaves the hand and the clock as they are, and the wanted flavour stays the
    // same for the next try.
    if (k + 1 != wantedFlavour) {
      Wrong_Tap(button, kWrongShakes);
      PlayareaTapSound();
      return true;
    }
    stopHand();
    TapEffect(button);
    PlayareaTapSound();
    button->setSpriteFrame(formatText("PopCorn_Fla_PanelButton_%d_0.png", wantedFlavour));
    season();
    return true;
  }
  return true;
}

void Phase2PopCornFlavorPopup::season() {
  seasoning = AddParticle(this, seasoningParticles(wantedFlavour), kSeasoningAt, false, false, kSeasoningZ);
  // The wait runs on cupFront because onTouchesBegan checks that sprite for running actions; on
  // another node it would no longer hold off taps.
  cupFront->runAction(engine::Sequence::create(engine::DelayTime::create(kSeasonSeconds), engine::CallFunc::create([this] {
    // These pictures count from 0, unlike the button and hint pictures: flavour 5 shows
    // PopcornFlvor_4.png.
    cupFront->setSpriteFrame(formatText("PopcornFlvor_%d.png", wantedFlavour - 1));
    if (seasoning) seasoning->stopSystem();
    stopClock();
    playCompletion();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCompletionToReport),
                                       engine::CallFunc::create([this] { DoneActivity(); })));
  })));
}
