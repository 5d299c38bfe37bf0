/*
 * Fills a popcorn box piece by piece after a tap on it. init creates all thirty pieces in advance,
 * shrunk to nothing at one starting point, and the tap calls PopCornEffect, which sends a piece
 * and is called again when that piece lands. The count piecesSent picks the next piece and tells
 * when the last has gone, which brings the flourish and the report.
 */
#include "minigames/Phase2PopCornMakingPopup.h"

#include "engine/core/Rect.h"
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

constexpr Vec2 kMachineAt(351, 351);
constexpr Vec2 kKernelsAt[3] = {Vec2(259, 108), Vec2(299, 108), Vec2(272, 108)};
constexpr Vec2 kCupAt(489, 117);
constexpr Vec2 kPieceStart(66, 256);
constexpr float kPieceScale = 0.78f;
constexpr float kHopSeconds = 0.4f;
constexpr float kHopHeight = 90.0f;
// Landing places in the cup's space, taken in sending order. The list must keep pace with kPieces,
// since missing entries would be default values rather than a compile error.
constexpr Vec2 kPieceTargets[Phase2PopCornMakingPopup::kPieces] = {
    Vec2(46, 172),  Vec2(63, 173),  Vec2(81, 173),  Vec2(99, 169),  Vec2(107, 153), Vec2(35, 162),
    Vec2(51, 152),  Vec2(66, 148),  Vec2(85, 148),  Vec2(45, 176),  Vec2(41, 176),  Vec2(57, 175),
    Vec2(74, 175),  Vec2(95, 177),  Vec2(111, 167), Vec2(109, 155), Vec2(87, 159),  Vec2(72, 160),
    Vec2(56, 163),  Vec2(33, 161),  Vec2(45, 151),  Vec2(50, 151),  Vec2(54, 147),  Vec2(72, 146),
    Vec2(87, 143),  Vec2(100, 145), Vec2(111, 156), Vec2(50, 174),  Vec2(68, 176),  Vec2(83, 182)};

Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width / 2.0f, size.height / 2.0f};
}
}  // namespace

bool Phase2PopCornMakingPopup::init() {
  if (!initFrame("Phase2PopCornMakingPopup", P2_POPCORN, kStyle)) return false;
  engine::Sprite* firstLayer = nullptr;
  for (int i = 1; i <= 6; ++i) {
    engine::Sprite* layer = addFrameSprite(frameLayer, formatText("PopCornMaking_Machine_%d.png", i), kMachineAt);
    if (i == 1) firstLayer = layer;
  }
  for (std::size_t k = 0; k < kernels.size(); ++k)
    kernels[k] = addFrameSprite(firstLayer, "PopCornMaking_Single_2.png", kKernelsAt[k]);
  cup = addFrameSprite(frameLayer, "cup.png", kCupAt);
  // kCupAt now marks the middle of the cup's bottom edge, which is why the hand is placed by the
  // centre of the bounding box below.
  cup->setAnchorPoint(Vec2(0.5f, 0.0f));
  cupFront = addFrameSprite(cup, "cupFront.png", centreOf(cup), 2);
  for (engine::Sprite*& piece : pieces) {
    piece = addFrameSprite(cup, "PopCornMaking_Single_2.png", kPieceStart);
    // Scale 0 hides the waiting piece; its flight grows it to kPieceScale.
    piece->setScale(0.0f);
    // Whole degrees from 0 to 360, so the identical pictures don't look alike.
    piece->setRotation(static_cast<float>(engine::Random::instance().next32() % 361u));
  }
  piecesSent = 0;
  const engine::Rect box = cup->getBoundingBox();
  finishFrameWithHandAt(frameLayer, Vec2(box.getMidX(), box.getMidY()));
  return true;
}

bool Phase2PopCornMakingPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = convertTouch(touch);
  if (!isTapped(cup, world, false) || cup->getNumberOfRunningActions() > 0) return true;
  stopHand();
  PlayareaTapSound();
  TapEffect(cup);
  PopCornEffect();
  return true;
}

void Phase2PopCornMakingPopup::PopCornEffect() {
  engine::Sprite* kernel = kernels[engine::Random::instance().next32() % 3u];
  kernel->runAction(engine::JumpBy::create(kHopSeconds, Vec2(0, 0), kHopHeight, 1));
  // The thirtieth piece's landing calls back once more: a kernel hops, the count is 30 and the
  // chain ends here. It also keeps the index within pieces.
  if (piecesSent >= kPieces) return;
  const int i = piecesSent;
  pieces[static_cast<std::size_t>(i)]->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(kPieceFlight, kPieceTargets[i]),
                            engine::ScaleTo::create(kPieceFlight, kPieceScale)),
      engine::CallFunc::create([this] { PopCornEffect(); })));
  // Counted at sending, not landing, so chains that overlap take different pieces.
  piecesSent = i + 1;
  // The count only grows, so index 29 comes up once and one report is scheduled, however many
  // chains run. The flourish starts as the last piece leaves.
  if (i == kPieces - 1) {
    playCompletion();
    stopClock();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCompletionToReport),
                                       engine::CallFunc::create([this] { DoneActivity(); })));
  }
}
