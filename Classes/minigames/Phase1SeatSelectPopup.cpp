/*
 * Builds a hall of 32 seats and a hint board naming one of them, and ends the mini-game when that
 * seat is tapped. `init` fills the seat table and then draws a random target from it;
 * `targetRowLetter` and `targetSeatNumber` tie the board, the pointing hand and the touch test
 * together. `onTouchesBegan` walks the same table, moves the selection and, on the right seat,
 * stops the clock, which also closes the game to later touches. `initFrame` must run before the
 * board is built and `finishFrame` after it, once the target is known.
 */
#include "minigames/Phase1SeatSelectPopup.h"

#include <string>

#include "services/CreateLabel.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "minigames/MiniGameCodes.h"
#include "services/NodeBuilders.h"

namespace {

constexpr const char* kHallFrame = "P1_SeatSelect_Bg.png";
constexpr const char* kSeatFrame = "P1_SeatSelect_Seat_1.png";
constexpr const char* kRightSeatFrame = "P1_SeatSelect_Seat_2.png";
constexpr const char* kEffectFrame = "P1_SeatSelect_SelectedEffect.png";
constexpr const char* kArmrestFrame = "P1_SeatSelect_Seat_Handle.png";
constexpr const char* kHintBoardFrame = "P1_Hint_Back.png";
constexpr const char* kHintChairFrame = "P1_Hint_Chair.png";
constexpr const char* kHintArrowFrame = "P1_Hint_Arrow.png";
constexpr const char* kRightSound = "common put_give.mp3";
constexpr int kWrongShakes = 2;

const engine::Vec2 kHallAt{395.0f, 371.0f};
// Listed one by one, since the gaps differ (62, 66 and 63) while the seat rows are an even 65
// apart.
constexpr std::array<float, 4> kRowLabelY{478.0f, 416.0f, 350.0f, 287.0f};
constexpr float kRowLabelX = 188.0f;
constexpr float kFirstRowY = 489.0f;
constexpr float kRowStep = 65.0f;
// Seats are 42 apart; the jump from 297 to 425 is the aisle. The array's length is also the row's
// seat count, through `seatsInRow`.
constexpr std::array<float, 7> kShortRowX{255, 297, 425, 467, 509, 551, 593};
constexpr std::array<float, 9> kLongRowX{255, 297, 339, 381, 423, 465, 507, 549, 591};
constexpr int kEffectZ = 3;
const engine::Vec2 kNumberAboveCentre{0.0f, 10.0f};
const engine::Vec2 kLeftArmrestAt{-2.0f, 15.0f};
// Neighbouring seats are 42 apart, so this armrest at 41 and the next seat's left one at -2 + 42 =
// 40 nearly coincide.
const engine::Vec2 kRightArmrestAt{41.0f, 15.0f};
const engine::Vec2 kHintBoardAt{393.0f, 189.0f};
const engine::Vec2 kHintChairAt{159.0f, 38.0f};
const engine::Vec2 kHintArrowAt{208.0f, 40.0f};
const engine::Vec2 kTargetLabelAt{292.0f, 46.0f};
constexpr float kRowLabelSize = 50.0f;
constexpr float kSeatNumberSize = 30.0f;
constexpr float kTargetLabelSize = 50.0f;
constexpr int kTargetOutlineWidth = 2;
const engine::Color4B kWhite{255, 255, 255, 255};
const engine::Color4B kBlack{0, 0, 0, 255};

engine::Vec2 centreOf(const engine::Node* node) {
  return {node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f};
}

// Has no range check: `seat` must be below `seatsInRow(row)`, as the loop in `init` ensures.
float seatX(int row, int seat) {
  return row < 2 ? kShortRowX[static_cast<std::size_t>(seat)] : kLongRowX[static_cast<std::size_t>(seat)];
}

}  // namespace

int Phase1SeatSelectPopup::seatsInRow(int row) {
  return row < 2 ? static_cast<int>(kShortRowX.size()) : static_cast<int>(kLongRowX.size());
}

// Places past a row's end (7 to 9 in A and B, 9 in C and D) stay null, so callers must test the
// result. The range check comes before the casts, which would turn a negative index into a huge
// one.
engine::Sprite* Phase1SeatSelectPopup::getSeat(int row, int seat) const {
  if (row < 0 || row >= kRows || seat < 0 || seat >= kSeatPlaces) return nullptr;
  return seats[static_cast<std::size_t>(row)][static_cast<std::size_t>(seat)];
}

// For "C-5" the row is 'C' - 'A' = 2 and the place 5 - 1 = 4.
engine::Sprite* Phase1SeatSelectPopup::getTargetSeat() const {
  return getSeat(targetRowLetter - 'A', targetSeatNumber - 1);
}

bool Phase1SeatSelectPopup::init() {
  if (!initFrame("Phase1SeatSelectPopup", P1_RESULT_SEAT_SELECT, kStyle)) return false;

  addFrameSprite(frameLayer, kHallFrame, kHallAt);
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // Every row label starts as "A"; the others get their letter below, without a dictionary look-up.
    rowLabels[r] = CreateLabel(frameLayer, "A", kMiniGameFont, kRowLabelSize, engine::Vec2(kRowLabelX, kRowLabelY[r]),
                               engine::Size::ZERO, kWhite);
    for (int place = 0; place < seatsInRow(row); ++place) {
      // Row 0 is the highest at y 489, row 3 the lowest at 489 - 3 * 65 = 294.
      engine::Sprite* seat = addFrameSprite(frameLayer, kSeatFrame, engine::Vec2(seatX(row, place), kFirstRowY - kRowStep * row));
      engine::Sprite* effect = addFrameSprite(seat, kEffectFrame, centreOf(seat), kEffectZ);
      // The touch handler finds the highlight again by this tag.
      effect->setTag(TAG_EFFECT);
      effect->setVisible(false);
      CreateLabel(seat, formatText("%d", place + 1), kMiniGameFont, kSeatNumberSize, centreOf(seat) + kNumberAboveCentre,
                  engine::Size::ZERO, kWhite);
      addFrameSprite(seat, kArmrestFrame, kLeftArmrestAt);
      addFrameSprite(seat, kArmrestFrame, kRightArmrestAt);
      seats[r][static_cast<std::size_t>(place)] = seat;
    }
  }

  engine::Sprite* board = addFrameSprite(frameLayer, kHintBoardFrame, kHintBoardAt);
  addFrameSprite(board, kHintChairFrame, kHintChairAt);
  addFrameSprite(board, kHintArrowFrame, kHintArrowAt);

  engine::Random& random = engine::Random::instance();
  // The mask yields 0 to 3, which fits kRows = 4 exactly; another row count needs another draw.
  const int targetRow = static_cast<int>(random.next32() & 3u);
  targetRowLetter = static_cast<char>('A' + targetRow);
  // The remainder keeps the seat inside the chosen row: in row A a draw of 16 gives 16 % 7 + 1 =
  // 3.
  targetSeatNumber = static_cast<int>(random.next32() % static_cast<std::uint32_t>(seatsInRow(targetRow))) + 1;

  targetLabel = CreateLabel(board, formatText("%c-%d", targetRowLetter, targetSeatNumber), kMiniGameFont,
                            kTargetLabelSize, kTargetLabelAt, engine::Size::ZERO, kWhite);
  if (targetLabel) targetLabel->enableOutline(kBlack, kTargetOutlineWidth);

  for (int row = 0; row < kRows; ++row) {
    engine::Label* label = rowLabels[static_cast<std::size_t>(row)];
    if (!label) continue;
    label->setPosition(kRowLabelX, kRowLabelY[static_cast<std::size_t>(row)]);
    if (row > 0) label->setString(std::string(1, static_cast<char>('A' + row)));
  }

  finishFrame(getTargetSeat());
  return true;
}

bool Phase1SeatSelectPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  // Comes before the clock test, so `touchPoint` is updated even for a touch that is then refused.
  const engine::Vec2 world = convertTouch(touch);
  if (!isClockRunning()) return false;
  // Every seat whose box holds the point is handled; the last one stays selected.
  for (int row = 0; row < kRows; ++row) {
    for (int place = 0; place < kSeatPlaces; ++place) {
      engine::Sprite* seat = getSeat(row, place);
      if (!seat || !isTapped(seat, world, false)) continue;
      // The old seat is cleared before the new one is lit. When both are the same seat, its
      // highlight goes off and comes on again.
      if (selectedSeat) {
        if (engine::Node* effect = selectedSeat->getChildByTag(TAG_EFFECT)) effect->setVisible(false);
        selectedSeat->setSpriteFrame(kSeatFrame);
      }
      selectedSeat = seat;
      TapEffect(seat);
      if (engine::Node* effect = seat->getChildByTag(TAG_EFFECT)) effect->setVisible(true);
      if (row == targetRowLetter - 'A' && place + 1 == targetSeatNumber) {
        playSFX(kRightSound);
        stopHand();
        // Later touches now fail the `isClockRunning` test, and the timeout cannot report during
        // the closing delay.
        stopClock();
        seat->setSpriteFrame(kRightSeatFrame);
        // The flourish comes after 0.5 s and the report 0.7 s later, 1.2 s after the tap.
        finishAfter(kCompletionDelay);
      } else {
        // A wrong seat costs only time: the clock runs on and the player may tap again.
        Wrong_Tap(seat, kWrongShakes);
      }
    }
  }
  return true;
}
