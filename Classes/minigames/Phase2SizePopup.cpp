/*
 * Runs a size-matching game whose pictures and positions come from a SizeBoard supplied by the
 * derived class. initBoard builds three labelled containers, then draws one of the three words for
 * the hint board. onTouchesBegan compares the tapped container's label with the hint's, so the
 * shown text itself decides the answer; a match stops the clock, plays the completion and delays
 * the report.
 */
#include "minigames/Phase2SizePopup.h"

#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "services/CreateLabel.h"
#include "services/MultiLanguage.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"

namespace {
using engine::Vec2;

// The order fixes which container gets which word: entry 0 goes with containerAt[0] and the
// picture numbered 1, so each board must list its containers from large to small.
constexpr const char* kWords[Phase2SizePopup::kContainers] = {"Large", "Medium", "Small"};
constexpr const char* kLabelFont = "ARLRDBD.ttf";
constexpr const char* kHintFont = "Arial Black.ttf";
const engine::Color4B kLabelOutline(8, 46, 48, 255);
const engine::Color4B kHintColour(151, 5, 18, 255);
constexpr Vec2 kHintBoardAt(528, 486);
constexpr Vec2 kHintLabelAt(106, 69);
constexpr float kHintRotation = -13.0f;

// Children are placed from their parent's lower left corner, so half the content size is the
// parent's middle.
Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width / 2.0f, size.height / 2.0f};
}
}  // namespace

// Called from a derived init with its own board and style. The board is read only during this
// call; the sprites and labels kept in the members serve the touches afterwards.
bool Phase2SizePopup::initBoard(const SizeBoard& board, const MiniGameStyle& style) {
  if (!initFrame(board.className, board.code, style)) return false;
  // The board goes below the frame's time bar (z 10), which its back picture would otherwise cover.
  addFrameSprite(frameLayer, board.back, Vec2(397, 372));
  for (int i = 0; i < kContainers; ++i) {
    const auto k = static_cast<std::size_t>(i);
    engine::Sprite* container = addFrameSprite(frameLayer, formatText(board.container, i + 1), board.containerAt[k]);
    engine::Sprite* shadow = addFrameSprite(container, formatText(board.shadow, i + 1), board.shadowAt[k], -1);
    if (board.shadowAtCentre) shadow->setPosition(centreOf(container));
    // A null corn means plain containers; a board that sets corn must also set cornShadow, which
    // is used without a check.
    if (board.corn) {
      engine::Sprite* corn = addFrameSprite(container, formatText(board.corn, i + 1), board.cornAt[k]);
      addFrameSprite(corn, formatText(board.cornShadow, i + 1), centreOf(corn), -1);
    }
    addFrameSprite(container, formatText(board.light, board.lightNumbers[k]), board.lightAt[k], -1);
    engine::Label* label = CreateLabel(container, "Large", kLabelFont, 30, board.labelAt[k], engine::Size(127, 40),
                                       engine::Color4B(255, 255, 255, 255));
    // The label is made with a fixed word and gets its own here, so container 1 ends up with the
    // translation of "Medium".
    if (label) {
      label->enableOutline(kLabelOutline, 2);
      label->setString(MultiLanguage(kWords[i]));
    }
    containers[k] = container;
    sizeLabels[k] = label;
  }
  hintBoard = addFrameSprite(frameLayer, board.hintBoard, kHintBoardAt);
  hintLabel = CreateLabel(hintBoard, "Medium", kHintFont, 30, kHintLabelAt, engine::Size(130, 65), kHintColour);
  if (hintLabel) {
    hintLabel->enableBold();
    hintLabel->setRotation(kHintRotation);
  }
  answer = static_cast<int>(engine::Random::instance().next32() % static_cast<unsigned>(kContainers));
  if (hintLabel) hintLabel->setString(MultiLanguage(kWords[answer]));
  // The hand takes its x from the right container and a fixed height, so it points at the answer
  // whatever the container's size.
  finishFrameWithHandAt(this, Vec2(containers[static_cast<std::size_t>(answer)]->getPositionX(), kHandY));
  return true;
}

bool Phase2SizePopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = convertTouch(touch);
  // Deaf during the wait before the report.
  if (getNumberOfRunningActions() > 0) return true;
  for (int i = 0; i < kContainers; ++i) {
    engine::Sprite* container = containers[static_cast<std::size_t>(i)];
    // A container still running an action is passed over, while the other two can be tapped.
    if (!isTapped(container, world, false) || container->getNumberOfRunningActions() > 0) continue;
    // Both texts are translations of kWords, so the three words must differ in every language; two
    // equal ones would make two containers right. A container without a label counts as wrong.
    engine::Label* label = sizeLabels[static_cast<std::size_t>(i)];
    // The right container is the one showing the same word, byte for byte.
    if (!label || !hintLabel || label->getString() != hintLabel->getString()) {
      Wrong_Tap(container, kWrongShakes);
      PlayareaTapSound();
      return true;
    }
    stopHand();
    TapEffect(container);
    PlayareaTapSound();
    stopClock();
    playCompletion();
    // The wait must run on this popup, because the check at the top of this method looks for its
    // actions to refuse a second answer.
    runAction(engine::Sequence::create(engine::DelayTime::create(kCompletionToReport),
                                       engine::CallFunc::create([this] { DoneActivity(); })));
    return true;
  }
  return true;
}
