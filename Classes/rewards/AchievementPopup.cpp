/*
 * Builds a scrolling list of achievements inside a popup and pays out the reward of a finished one
 * when its button is released. Each row settles its look while it is built, from the progress and
 * from a saved claim flag. The shared protocol drives the entry, the exit and the recording of
 * touches, while the claim buttons report through their own listener. That listener finds the row
 * from the button's tag, pays the amount the row displays and saves the flag that the next popup
 * reads when it builds its rows.
 */
#include "rewards/AchievementPopup.h"

#include <algorithm>

#include "rewards/MapRewards.h"
#include "rules/Achievements.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "engine/core/Create.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "popups/PopupNodes.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kFont = "ARLRDBD.ttf";
const Color4B kWhite(255, 255, 255, 255);
const Color4B kColumnColour(57, 35, 5, 255);
const Color4B kDescriptionColour(255, 190, 103, 255);
const Color4B kPercentColour(62, 37, 5, 255);
constexpr const char* kClaimFrame = "Achievement_ButtonClaim.png";
constexpr const char* kClaimedFrame = "Achievement_ButtonClaimDisable.png";
constexpr const char* kFullDiamond = "Achievement_Diamond.png";

// The wording of one row; its progress is not kept here but asked for by row number.
struct AchievementText {
  const char* title;
  const char* description;
};

// The position in this table is the row number, which also selects the progress, the reward, the
// button tag and the saved claim key. Moving an entry would put its text beside another
// achievement's progress and claim. Fewer than kRows entries would still compile and leave null
// texts at the end.
constexpr AchievementText kTexts[AchievementPopup::kRows] = {
    {"Power Up Player", "Use any power up for 25 times"},
    {"Super Power", "Use any power up for 50 times"},
    {"Cashier", "Perform cashout combo for 50 times"},
    {"More Cash", "Perform cashout combo for 100 times"},
    {"Cash In Counter", "Perform cashout combo for 250 times"},
    {"Mr. Server", "Serve 50 customers"},
    {"Serving Maniac", "Serve 250 customers"},
    {"Speed Serving", "Serve 500 customers"},
    {"Best Server", "Serve 1000 customers"},
    {"Ticket Seller", "Serve 250 times at the ticket counter"},
    {"News Please", "Serve newspaper to 250 customers in 1st phase"},
    {"Relax & Read", "Serve newspaper to 250 customers in 2nd phase"},
    {"Authorization", "Stamp 250 tickets for customers"},
    {"Bon Appetit", "Serve food items to 250 customers in 2nd phase"},
    {"Order Order", "Complete 250 orders in 3rd phase"},
    {"Have A Seat", "Unlock all the waiting chairs"},
    {"Relax Relax", "Unlock all the relaxing chair"},
    {"Wait Less", "Fully upgrade all the waiting"},
    {"Nice Counters", "Fully upgrade all the ticket counters"},
    {"Superb Specs Machine", "Fully upgrade all the specs machines"},
    {"Reading Range", "Fully upgrade the reading chair"},
    {"Chill Chair", "Fully upgrade the relaxing chair"},
    {"Cool Hand Band", "Give hand band to 250 customers"},
    {"Let's Grab", "Unlock all the storage in 1st phase"},
    {"Super Man", "Complete 15 levels without losing any customer"},
    {"I Got These", "Unlock all the items in 1st phase"},
    {"Bring It On", "Unlock all the items in 2nd phase"},
    {"Let's Serve", "Unlock all the items in 3rd phase"},
    {"Beginner Service", "Reach to level 10"},
    {"Not A Bad Service", "Reach to level 50"},
    {"Mediocre Service", "Reach to level 100"},
    {"Super Service", "Reach to level 150"},
};

// Ten amounts, written four times into the popup's reward list.
constexpr int kRewardCycle[10] = {10, 12, 15, 28, 18, 30, 14, 20, 23, 27};

// The row goes in zero-based, so the keys end in 0 to 31. Another format would lose the claims
// already stored, and another row order would hand them to different achievements.
std::string claimedKey(int row) { return formatText("Achievement_Claimed_PhaseNo_AchieNo_%d", row); }

// One frame serves the normal, pressed and disabled states, so enabling or disabling a button does
// not change its picture. Callers have to set the frame and the enabled state together.
void setClaimTextures(engine::Button* button, const char* frame) {
  button->loadTextures(frame, frame, frame, engine::Widget::TextureResType::PLIST);
}

}  // namespace

AchievementPopup* AchievementPopup::create() { return engine::create<AchievementPopup>(); }

bool AchievementPopup::init() {
  if (!Layer::init()) return false;
  _protocol.build(this, "AchievementPopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  _background = addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* titlePlate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(titlePlate, "Achievement", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40),
                       Color4B(0, 62, 60, 255));
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(878, 449));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  CreateLabel(_background, "Achievement", kFont, 15, Vec2(126, 332), Size(400, 50), kColumnColour);
  CreateLabel(_background, "Reward", kFont, 15, Vec2(501, 332), Size(400, 50), kColumnColour);

  _list = engine::ScrollView::create();
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setContentSize(Size(510, 282));
  _list->setScrollBarEnabled(false);
  _list->setBounceEnabled(true);
  _list->setPosition(Vec2(53, 43));
  _background->addChild(_list);

  // Has to run before the rows are built: the array starts zeroed and buildRow prints the amounts,
  // so the labels would read x00. Slot 13 takes entry 3 of the cycle, 28.
  for (std::size_t i = 0; i < _rewards.size(); ++i) _rewards[i] = kRewardCycle[i % 10];
  for (int row = 0; row < kRows; ++row) buildRow(row);
  // Needs the finished rows, since the width comes from the first plate. The height is 105 * 32 =
  // 3360 against a visible 282, and the jump to the top comes after it because the top depends on
  // this size.
  _list->setInnerContainerSize(Size(_rows[0].plate->getContentSize().width, kRowHeight * kRows));
  _list->jumpToTop();

  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void AchievementPopup::buildRow(int i) {
  Row& row = _rows[index(i)];
  // The y axis points up, so the row number is reversed to put row 0 at the top: row 0 lies at 52
  // + 105 * 31 = 3307 and row 31 at 52. The button is a child of the list, not of the plate, and
  // therefore needs the same y.
  const float y = 52.0f + kRowHeight * static_cast<float>(kRows - 1 - i);
  row.plate = frameSprite("Achievement_PanelBg.png");
  row.plate->setAnchorPoint(Vec2(0.0f, 0.5f));
  row.plate->setPosition(Vec2(0, y));
  _list->addChild(row.plate);

  row.diamond = addFrameSprite(row.plate, "Achievement_DiamondShadow.png", Vec2(361, 72));
  row.rewardLabel = CreateLabel(row.diamond, formatText("x%02d", rewardOf(i)), kFont, 20, Vec2(26, -10), Size(60, 50), kWhite);
  if (row.rewardLabel) row.rewardLabel->enableBold();

  row.button = engine::Button::create(kClaimedFrame, kClaimedFrame, kClaimedFrame, engine::Widget::TextureResType::PLIST);
  row.button->setPosition(Vec2(452, y));
  // The tag carries the row to ClaimButtonPressed, which subtracts the same base: row 5 gets 2005.
  row.button->setTag(TAG_ROW_BUTTON + i);
  // Hidden and disabled until showComplete or showClaimed brings it up, so an unfinished row shows
  // its ring in this place.
  row.button->setVisible(false);
  row.button->setEnabled(false);
  row.button->addTouchEventListener(
      [this](engine::Ref* sender, engine::Widget::TouchEventType type) { ClaimButtonPressed(sender, type); });
  _list->addChild(row.button);
  const Size buttonSize = row.button->getContentSize();
  row.claimLabel = CreateLabel(row.button, "Claim", kFont, 20, Vec2(53, 47),
                               Size(buttonSize.width - 20, buttonSize.height - 10), kWhite);
  if (row.claimLabel) row.claimLabel->enableBold();

  const AchievementText& text = kTexts[i];
  row.title = CreateLabel(row.plate, text.title, kFont, 27, Vec2(109, 83), Size(226, 50), kWhite, 0, -1,
                          engine::TextHAlignment::LEFT);
  if (row.title) {
    row.title->setAnchorPoint(Vec2(0.0f, 0.5f));
    row.title->enableBold();
  }
  row.description = CreateLabel(row.plate, text.description, kFont, 30, Vec2(109, 45), Size(226, 40),
                                kDescriptionColour, 0, -1, engine::TextHAlignment::LEFT);
  if (row.description) {
    row.description->setAnchorPoint(Vec2(0.0f, 0.5f));
    row.description->setLineSpacing(-5);
  }

  row.progressBack = addFrameSprite(row.plate, "AchievementProgressBack.png", Vec2(447, 56));
  row.percentPlate = addFrameSprite(row.progressBack, "AchievementProgressBackPerShow.png", centreOf(row.progressBack), 1);
  const float progress = getAchivementProgress(i);
  // The cast drops the fraction: 99.7 reads 99% and the row still counts as unfinished, while 5
  // reads 05%. The percent sign is passed as an argument because a bare one in the format would
  // start a conversion.
  row.percentLabel = CreateLabel(row.percentPlate, formatText("%02d%s", static_cast<int>(progress), "%"), kFont, 35,
                                 Vec2(35, 38), Size(45, 35), kPercentColour);
  if (row.percentLabel) row.percentLabel->enableBold();
  row.ring = engine::ProgressTimer::create(frameSprite("AchievementProgressFront.png"));
  row.ring->setType(engine::ProgressTimer::Type::RADIAL);
  row.ring->setPosition(centreOf(row.progressBack));
  row.ring->setPercentage(progress);
  row.progressBack->addChild(row.ring);

  row.trophyPlate = addFrameSprite(row.plate, "Achievement_TrophyBg.png", Vec2(5, 11));
  row.trophyPlate->setAnchorPoint(Vec2(0, 0));
  row.trophyPlate->setScale(1.1f);
  row.trophy = addFrameSprite(row.trophyPlate, "Achievement_Trophy.png", Vec2(42, 40));

  // A finished and claimed row goes through both calls, and showClaimed has to be the last so that
  // the button ends up disabled. The saved flag is tested apart from the ring, so a claimed row
  // stays claimed even if its progress reads below 100.
  if (row.ring->getPercentage() >= 100.0f) showComplete(row);
  if (savedBool(claimedKey(i))) showClaimed(row);
}

// The ring and the percent plate are children of progressBack, so hiding that one node clears the
// space for the button.
void AchievementPopup::showComplete(Row& row) {
  row.progressBack->setVisible(false);
  row.diamond->setSpriteFrame(kFullDiamond);
  row.button->setVisible(true);
  row.button->setEnabled(true);
  setClaimTextures(row.button, kClaimFrame);
}

// Repeats the steps of showComplete instead of relying on them, because a claimed row may not have
// passed through it.
void AchievementPopup::showClaimed(Row& row) {
  row.progressBack->setVisible(false);
  row.diamond->setSpriteFrame(kFullDiamond);
  row.button->setVisible(true);
  row.button->setEnabled(false);
  setClaimTextures(row.button, kClaimedFrame);
  if (row.claimLabel) row.claimLabel->setString(MultiLanguage("Claimed"));
}

// Both the row's label and the payment read the amount here, so what is shown is what is paid. The
// modulo keeps the index inside the 40 slots.
int AchievementPopup::rewardOf(int row) const {
  return _rewards[static_cast<std::size_t>(row) % _rewards.size()];
}

void AchievementPopup::ShowPopup() {
  PopupEntry entry;
  entry.rest = Vec2(0, 0);
  entry.beforeArrival = engine::CallFunc::create([this] { _list->scrollToBottom(kScrollDown, true); });
  // Once the panel rests, the list glides back to the first row within 2 s.
  entry.afterArrival = engine::CallFunc::create([this] { _list->scrollToTop(kScrollUp, true); });
  _protocol.show(entry);
  // The title pops in at 1.0 s, just as the panel arrives (0.5 s wait plus 0.5 s move), and the
  // close button follows 0.8 s later.
  PopupItemEffect(_title, 1.0f, true);
  PopupItemEffect(_close, 1.8f, true);
}

void AchievementPopup::HidePopup() {
  // The callback runs before the popup is removed, so the captured pointer is still valid in it.
  // An empty _onClosed is skipped, since calling an empty std::function throws.
  _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen()), [this] {
    if (_onClosed) _onClosed();
  });
}

void AchievementPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

// The point is ignored because the protocol has already recorded it and isTapped takes world
// space. The deaf test also stops a second tap on the close button from restarting the exit, as
// the dimmer is running its exit actions by then.
bool AchievementPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  if (isTapped(_close, _protocol.lastTouchWorld())) {
    TapEffect(_close);
    TapButtonSound();
    HidePopup();
  }
  return true;
}

// Looks no further than two levels up. Null means that neither level is a map, or that the popup
// has no parent, and the claim handler then pays without one.
engine::Node* AchievementPopup::payingMap() const {
  engine::Node* parent = getParent();
  if (isLevelMap(parent)) return parent;
  if (parent && isLevelMap(parent->getParent())) return parent->getParent();
  return nullptr;
}

void AchievementPopup::ClaimButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::ENDED) return;
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (!button) return;
  // A tag outside 2000 to 2031 gives a row outside the table and is dropped before it can index
  // _rows.
  const int row = button->getTag() - TAG_ROW_BUTTON;
  if (row < 0 || row >= kRows) return;
  TapEffect(button);
  TapSound();
  // Disabled before the payment, so the same button cannot deliver another claim.
  button->setEnabled(false);
  setClaimTextures(button, kClaimedFrame);

  const int amount = rewardOf(row);
  engine::Node* map = payingMap();
  // Over a paused level (the settings popup of the pause menu) there is no bar: credited at once.
  payThroughMap(map, 1, amount, worldPositionOf(button));
  // The same key that buildRow tests, so a popup built later shows this row as claimed.
  saveBool(claimedKey(row), true);
  if (map) hideMapBadge(map, MapBadge::Achievement);
  if (engine::Label* label = _rows[index(row)].claimLabel) label->setString(MultiLanguage("Claimed"));
}
