// A customer's orders, its thinking bubbles, and the coins and bonuses it earns.
#include <cstdio>

#include "rules/Achievements.h"
#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "services/CreateLabel.h"
#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "PlayScene.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "services/VisualEffects.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/resources/Animation.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Animate.h"
#include "engine/time/ActionProgress.h"
#include "engine/time/Actions.h"

namespace {

constexpr const char* kDefaultBubbleIcon = "P1_Thinking_popup_1.png";
constexpr float kQuickBarSeconds = 20.0f;
constexpr float kBubbleOpenSeconds = 0.2f;
constexpr float kThinkingFrameSeconds = 0.01f;
constexpr float kSeatLabelFontSize = 18.0f;
constexpr float kFoodCourtSmallIconShift = 12.0f;
// An anchor left of the bubble keeps a gap to the character after mirroring. At width 100 and
// facing -1 the bubble spans from 35 to 135 to the left of its position.
constexpr float kMirroredSmallBubbleAnchorX = -0.35f;
// Quick-service bonus: within this many seconds of the last service, while the quick bar stands at or
// above kQuickBarFloor per cent, 30 % of the order's coins.
constexpr int kQuickWindowSeconds = 19;
constexpr float kQuickBarFloor = 20.0f;
constexpr double kQuickShare = 30.0;
// Appreciation bonus: paying within this many seconds of the last check, with heart 2 at or above
// kAppreciationHeartFloor per cent, 20 % of the total.
constexpr int kAppreciationWindowSeconds = 14;
constexpr float kAppreciationHeartFloor = 50.0f;
constexpr double kAppreciationShare = 20.0;
constexpr float kBonusHeight = 170.0f;
constexpr float kScreeningBonusDrop = -50.0f;

// One order code and the atlas frame of its icon. Several codes may share a frame.
struct IconRow {
  int code;
  const char* frame;
};

constexpr IconRow kTicketHallIcons[] = {
    {999, "P1_Thinking_glass.png"},           {1000, "P1_Thinking_Card.png"},
    {1001, "P1_Thinking_vipstemp.png"},       {1002, "P1_Thinking_newspaper.png"},
    {1003, "P1_Thinking_ticketred_Combo.png"}, {1004, "P1_Thinking_ticketgreen_Combo.png"},
    {1005, "P1_Thinking_ring.png"},           {1006, "P1_Thinking_Character.png"},
    {1007, "P1_Thinking_Character.png"},      {1017, "P1_Thinking_Character.png"},
    {1008, "P1_Thinking_ticketblue_Combo.png"}, {1010, "P1_Thinking_stemp.png"},
    {1015, "Thinking_Coin.png"},              {10000, "P1_Thinking_machine.png"},
    {10001, "P1_Thinking_ticketcounter.png"}, {10002, "P1_Thinking_chair.png"},
};

constexpr IconRow kFoodCourtIcons[] = {
    {55, "P2_Thinking_Item_15.png"}, {56, "P2_Thinking_Item_14.png"}, {57, "P2_Thinking_Item_2.png"},
    {58, "P2_Thinking_Item_1.png"},  {59, "P2_Thinking_Item_13.png"}, {60, "P2_Thinking_Item_8.png"},
    {61, "P2_Thinking_Item_11.png"}, {62, "P2_Thinking_Item_6.png"},  {63, "P2_Thinking_Item_3.png"},
    {64, "P2_Thinking_Item_5.png"},  {66, "P2_Thinking_Item_5.png"},  {65, "P2_Thinking_Item_4.png"},
    {67, "P2_Thinking_Item_9.png"},  {68, "P2_Thinking_Item_7.png"},  {69, "P2_Thinking_Item_7.png"},
    {70, "P2_Thinking_Item_12.png"}, {71, "P1_Thinking_Character.png"}, {1015, "Thinking_Coin.png"},
};

constexpr IconRow kScreeningHallIcons[] = {
    {3333, "P3_Popup_Item_1.png"}, {3334, "P3_Popup_Item_6.png"}, {3335, "P3_Popup_Item_5.png"},
    {3336, "P3_Popup_Item_2.png"}, {3337, "P3_Popup_Item_3.png"}, {3338, "P3_Popup_Item_4.png"},
    {1015, "Thinking_Coin.png"},
};

// The row count comes from the array's type, so a table can grow without a separate length. An
// unknown code gives null, and the caller chooses the fallback.
template <std::size_t N>
const char* lookUp(const IconRow (&rows)[N], int code) {
  for (const IconRow& row : rows)
    if (row.code == code) return row.frame;
  return nullptr;
}

const char* missingItem(int code) {
  char message[32];
  // The fixed text takes 13 characters and a 32-bit number at most 11, so the message fits with
  // its end mark.
  std::snprintf(message, sizeof message, "Item Missing %d", code);
  engine::Device::instance().messageBox(message, "Info");
  return kDefaultBubbleIcon;
}

// The range test counts on the seat codes following each other from A1 to C10 without other codes
// in between.
bool isSeatCode(int code) { return code >= P3_SEAT_A1 && code <= P3_SEAT_C10; }

bool isWaitingPlace(int destination) {
  return (destination >= P2_WAITING_SEAT_1 && destination <= P2_WAITING_SEAT_3) ||
         (destination >= P1_WAITING_SEAT_1 && destination <= P1_WAITING_SEAT_3) ||
         (destination >= P3_ENTRY_SLOT_1 && destination <= P3_ENTRY_SLOT_5);
}

// Row letter and seat number of a seat code: A1 to A7, B1 to B10, C1 to C10.
void seatOf(int code, const char*& row, int& seat) {
  // The caller must have checked isSeatCode. The rows are tested in rising order and each counts
  // from the last seat of the row before it, so the code nine above A1 is three above A7 and gives
  // B3.
  if (code <= P3_SEAT_A7) {
    row = "A";
    seat = code - P3_SEAT_A1 + 1;
  } else if (code <= P3_SEAT_B10) {
    row = "B";
    seat = code - P3_SEAT_A7;
  } else {
    row = "C";
    seat = code - P3_SEAT_B10;
  }
}

void removeSeatLabel(engine::Node* bubble) {
  if (!bubble) return;
  // The label is found by its tag, so the bar and the icon in the same bubble stay.
  if (engine::Node* label = bubble->getChildByTag(Character::kSeatLabelTag)) label->removeFromParent();
}

void addSeatLabel(engine::Node* bubble, const std::string& text, const engine::Vec2& at) {
  engine::Label* label = CreateLabel(bubble, text, "ARLRDBD.ttf", kSeatLabelFontSize, at, engine::Size::ZERO,
                                     engine::Color4B::BLACK, 0, -1, engine::TextHAlignment::CENTER,
                                     engine::TextVAlignment::CENTER, engine::Label::Overflow::SHRINK);
  // The tag is what lets removeSeatLabel find the label later.
  if (label) label->setTag(Character::kSeatLabelTag);
}

// An hour of the afternoon counts as the same hour of the morning.
int foldHour(int hour) { return hour > 12 ? hour - 12 : hour; }

}  // namespace

std::string getThinkingPopupNameUsingType(int code) {
  switch (CurrentPhase) {
    case PHASE_TICKET_AREA: {
      const char* frame = lookUp(kTicketHallIcons, code);
      return frame ? frame : kDefaultBubbleIcon;
    }
    case PHASE_FOOD_AREA: {
      const char* frame = lookUp(kFoodCourtIcons, code);
      return frame ? frame : missingItem(code);
    }
    case PHASE_SCREEN_AREA: {
      // Seats are handled before the table, which has no rows for them; they share one icon and
      // differ by the label in the bubble.
      if (isSeatCode(code)) return "P3_Popup_Item_7.png";
      const char* frame = lookUp(kScreeningHallIcons, code);
      return frame ? frame : missingItem(code);
    }
    default:
      return kDefaultBubbleIcon;
  }
}

// --- orders ---

void Character::DoneActivity() {
  if (_activities.empty()) return;
  // The code is kept because the entry is erased before the switch below needs it. The order's
  // coins go into the total that the appreciation bonus is based on.
  const int code = _activities.front();
  _totalCoins += getActivityCoin(code);
  _activities.erase(_activities.begin());
  // Seat labels belong to the order just finished, and the next order may not be a seat.
  if (CurrentPhase == PHASE_SCREEN_AREA) {
    removeSeatLabel(_bigBubble);
    removeSeatLabel(_smallBubble);
  }
  switch (code) {
    case P2_PIZZA:
    case P2_BURGER:
    case P2_GREEN_SAUCE:
    case P2_RED_SAUCE: addServedFoodPhase2(); break;
    case P2_NEWSPAPER: addReadNewspaperPhase2(); break;
    case P1_NEWSPAPER: addReadNewspaperPhase1(); break;
    case P1_TICKET_RED:
    case P1_TICKET_GREEN:
    case P1_TICKET_BLUE: addTicketToCustomer(); break;
    case P1_RING: addHandBand(); break;
    default: break;
  }
}

bool Character::isAllActivityDone() {
  // More than a question: each call ends the selection and empties the tracks, even when orders
  // remain, so a selected pose stops its greeting.
  _glowing = false;
  ClearTracks();
  if (!_activities.empty()) return false;
  PlayScene* scene = playScene();
  // Without a play scene there is no counter to send the customer to, so the answer is false even
  // with no orders left.
  if (!scene) return false;
  scene->GoToCashCounter(this);
  return true;
}

// --- bubbles ---

void Character::ShowThinkingPopup(int code, bool big, float facing) {
  engine::log("Type=%d", code);
  _noTap = false;
  if (!_bigBubble || !_smallBubble) return;

  // The first call for a station stores its code further down; a second call with the same code
  // means arrival. That order is then paid and removed, and the bubble goes on with the next one.
  if ((CurrentPhase == PHASE_TICKET_AREA || CurrentPhase == PHASE_FOOD_AREA) && code == _thinkingCode) {
    // The customer has just reached the station it asked for.
    DoneActivity();
    // This becomes -1 if the finished order was the last; isAllActivityDone then sends the
    // customer to the cash counter and no bubble opens.
    code = getActivity();
    if (isAllActivityDone()) return;
  }

  // The second machine, counter or waiting chair is remembered under the code of the first. A code
  // not named here leaves the remembered one unchanged.
  if (CurrentPhase == PHASE_TICKET_AREA) {
    if (code == P1_TICKET_MACHINE || code == P1_TICKET_MACHINE_2) _thinkingCode = P1_TICKET_MACHINE;
    else if (code == P1_TICKET_COUNTER || code == P1_TICKET_COUNTER_2) _thinkingCode = P1_TICKET_COUNTER;
    else if (code == P1_READING_CHAIR) _thinkingCode = P1_READING_CHAIR;
  } else if (CurrentPhase == PHASE_FOOD_AREA) {
    if (code == P2_POPCORN || code == P2_POPCORN_FLAVOUR || code == P2_SERVING_TABEL || code == P2_WASHBESIN)
      _thinkingCode = code;
    else if (code == P2_WAITING_CHAIR_1 || code == P2_WAITING_CHAIR_2)
      _thinkingCode = P2_WAITING_CHAIR_1;
  }

  _busy = false;
  const std::string icon = getThinkingPopupNameUsingType(code);
  _bigIcon->setSpriteFrame(icon);
  _smallIcon->setSpriteFrame(icon);

  // Actions of the previous bubble must end first. An old quick-bar sequence would otherwise still
  // call ResumeHeart and could start the hearts in the middle of the new order.
  _bigBubble->stopAllActions();
  _smallBubble->stopAllActions();
  _bigQuickBar->stopAllActions();
  _smallQuickBar->stopAllActions();
  PauseHeart();

  const engine::Vec2 s = windowScale();
  if (isSeatCode(code)) {
    const char* row = "A";
    int seat = 0;
    seatOf(code, row, seat);
    char bigText[16];
    char smallText[16];
    // The larger bubble has room for spaces: seat 3 of row B reads "B - 3" there and "B-3" in the
    // small one.
    std::snprintf(bigText, sizeof bigText, "%s - %d", row, seat);
    std::snprintf(smallText, sizeof smallText, "%s-%d", row, seat);
    addSeatLabel(_bigBubble, bigText, {56 * s.x, 42 * s.y});
    addSeatLabel(_smallBubble, smallText, {63 * s.x, 44 * s.y});
    _smallIcon->setPosition(64 * s.x, 36 * s.y);
  }

  if (code == PAY_COIN) {
    // The bars must be at 0 before ResumeHeart runs, as it returns early while the small one is
    // above its limit. Paying therefore has no grace time.
    _smallQuickBar->setPercentage(0);
    _bigQuickBar->setPercentage(0);
    ResumeHeart();
  } else {
    PauseHeart();
    _smallQuickBar->setPercentage(100);
    _bigQuickBar->setPercentage(100);
    // With a hint the quick bars stay full and the hearts stay paused. Otherwise the small bar
    // drains for 20 seconds and then starts the hearts, while the big bar is for display and has
    // no callback.
    if (!isHintAvailable) {
      _smallQuickBar->runAction(engine::Sequence::create(engine::ProgressTo::create(kQuickBarSeconds, 0),
                                                         engine::CallFunc::create([this]() { ResumeHeart(); })));
      _bigQuickBar->runAction(engine::ProgressTo::create(kQuickBarSeconds, 0));
    }
  }

  _noTap = false;
  if (isWaitingPlace(_destination)) {
    // A waiting customer gets no quick-bar grace: its hearts run as soon as the thinking frames end.
    _smallQuickBar->stopAllActions();
    _bigQuickBar->stopAllActions();
    _smallQuickBar->setPercentage(0);
    _bigQuickBar->setPercentage(0);
    PauseHeart();
    // Taps are refused until the callback below clears this flag, after three frames of 0.01
    // seconds each.
    _noTap = true;
    _bigBubble->stopAllActions();
    engine::Animation* thinking = engine::Animation::create();
    for (const char* frame : {"Thinking_1.png", "Thinking_2.png", "Thinking_3.png"})
      (void)thinking->addSpriteFrameWithFile(frame);
    thinking->setDelayPerUnit(kThinkingFrameSeconds);
    // The frames overwrite the icon, so the callback puts it back. The icon name is captured by
    // value because the local string is gone by then. Since the quick bars are at 0, ResumeHeart
    // gets past its grace check.
    _bigIcon->runAction(engine::Sequence::create(engine::Animate::create(thinking), engine::CallFunc::create([this, icon]() {
      _noTap = false;
      ResumeHeart();
      _bigIcon->setSpriteFrame(icon);
    })));
  }

  if (big) {
    // Closing the other bubble first keeps at most one of them open.
    _smallBubble->setScale(0);
    _bigBubble->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kBubbleOpenSeconds, 1.0f)));
  } else {
    _bigBubble->setScale(0);
    if (CurrentPhase == PHASE_FOOD_AREA) {
      const engine::Size size = _smallBubble->getContentSize();
      // Replaces the centred position from createHeart.
      _smallIcon->setPosition(size.width / 2 + kFoodCourtSmallIconShift, size.height / 2);
      // A negative facing is used directly as the horizontal scale, so it mirrors the bubble and
      // also sets its width; -1 is full size.
      if (facing < 0) {
        _smallBubble->setAnchorPoint({kMirroredSmallBubbleAnchorX, 0.5f});
        _smallBubble->runAction(
            engine::EaseBounceOut::create(engine::ScaleTo::create(kBubbleOpenSeconds, facing, 1.0f)));
      } else {
        _smallBubble->setAnchorPoint({0, 0.5f});
        _smallBubble->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kBubbleOpenSeconds, 1.0f)));
      }
    } else {
      // The anchor is set again because an earlier mirrored bubble may have moved it.
      _smallBubble->setAnchorPoint({0, 0.5f});
      _smallBubble->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kBubbleOpenSeconds, 1.0f)));
    }
  }
  playSFX("thinking bubble.mp3");
}

void Character::HideThinkingPopup() {
  // The hearts are paused even if there are no bubbles to close.
  PauseHeart();
  if (!_bigBubble || !_smallBubble) return;
  // This also drops the pending ResumeHeart at the end of the small bar's sequence, so the hearts
  // stay paused until something else resumes them.
  _smallQuickBar->stopAllActions();
  _bigQuickBar->stopAllActions();
  _smallBubble->stopAllActions();
  _bigBubble->stopAllActions();
  _smallBubble->setScale(0);
  _bigBubble->setScale(0);
  _smallBubble->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kBubbleOpenSeconds, 0.0f)));
  _bigBubble->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kBubbleOpenSeconds, 0.0f)));
}

engine::Vec2 Character::getPositionPopup() const {
  if (_bigBubble && _bigBubble->isVisible()) return convertToWorldSpace(_bigBubble->getPosition());
  if (_smallBubble) return convertToWorldSpace(_smallBubble->getPosition());
  // Without bubbles the answer is a point far off the screen.
  return {100000, 100000};
}

// --- coins and bonuses ---

Character::LocalClockTime Character::localClockNow() {
  const std::tm now = engine::Clock::instance().localNow();
  // The date is dropped, so differences are worked out from the time of day alone.
  return {now.tm_hour, now.tm_min, now.tm_sec};
}

int Character::secondsSinceLastAttend() const {
  const LocalClockTime now = localClockNow();
  const LocalClockTime& last = _lastAttendTime;
  // Subtracts by borrowing, as on paper. From 10:58:50 to 11:01:05 the seconds become 65 - 50 = 15
  // with a minute borrowed, the minutes 60 - 58 = 2 with an hour borrowed, and the hours 0, which
  // makes 135 seconds.
  int borrowedMinute = 0;
  int s = now.second;
  if (last.second > now.second) {
    s = now.second + 60;
    borrowedMinute = 1;
  }
  int m = now.minute - borrowedMinute;
  int borrowedHour = 0;
  if (last.minute > m) {
    m += 60;
    borrowedHour = 1;
  }
  const int h = foldHour(now.hour) - foldHour(last.hour) - borrowedHour;
  // A negative hour difference counts as 0. From 12:59:50 to 13:00:05 the folded hours give 1 - 12
  // - 1 = -12, yet the result is the right 15 seconds.
  const int minutes = (m - last.minute) + (h > 0 ? h * 60 : 0);
  return (s - last.second) + (minutes > 0 ? minutes * 60 : 0);
}

engine::Vec2 Character::bonusPoint(bool screeningHallLower) const {
  // The lower point, 50 below the character, needs both the flag and the screening hall; every
  // other case is 170 above it.
  const float dy = (screeningHallLower && CurrentPhase == PHASE_SCREEN_AREA) ? kScreeningBonusDrop : kBonusHeight;
  return getPosition() + engine::Vec2(0, dy);
}

void Character::checkQuickAction() {
  // A bar draining from 100 to 0 in 20 seconds falls below 20 after 16, so a later service earns
  // nothing. This return also leaves the time of the last service as it was.
  if (!_smallQuickBar || _smallQuickBar->getPercentage() < kQuickBarFloor) return;
  if (secondsSinceLastAttend() <= kQuickWindowSeconds) {
    // The bonus is priced on the order at the front of the list, so it has to be worked out before
    // DoneActivity removes that order. The cast drops fractions: 10 coins give 3, while 3 coins
    // give 0.9 and thus no bonus.
    const int bonus = static_cast<int>(static_cast<double>(getActivityCoin(getActivity())) * kQuickShare / 100.0);
    if (bonus >= 1) {
      PlayScene* scene = playScene();
      if (TopPanel* panel = scene ? scene->getTopPanel() : nullptr)
        panel->AddAppriciationCoin(bonus, bonusPoint(true), APPRECIATION_QUICK);
    }
  }
  // Reached with or without a bonus, so the next window is measured from this service.
  _lastAttendTime = localClockNow();
}

void Character::giveAppriciationCoin() {
  // Index 1 is the second heart from the left and the fourth to drain. It passes half after 3.5
  // heart times, so with 12 seconds per heart the bonus is open for 42 seconds of running hearts.
  if (getHeartPercentage(1) < kAppreciationHeartFloor) return;
  if (secondsSinceLastAttend() <= kAppreciationWindowSeconds) {
    // Fractions are dropped here too: 24 coins give 4, and a total below 5 gives nothing.
    const int bonus = static_cast<int>(static_cast<double>(_totalCoins) * kAppreciationShare / 100.0);
    if (bonus < 1) return;
    PlayScene* scene = playScene();
    if (TopPanel* panel = scene ? scene->getTopPanel() : nullptr)
      panel->AddAppriciationCoin(bonus, bonusPoint(false), APPRECIATION_RANDOM);
  }
  _lastAttendTime = localClockNow();
}
