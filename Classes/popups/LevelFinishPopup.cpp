/*
 * Runs the end of a level from the finished board to the change back to the map. Building reads
 * the global level state and lays out the nodes hidden or at zero; ShowPopup then picks the
 * wording, stores progress, starts the staggered entrance and sets the coin bar filling. From
 * there two things run by themselves: the frame update pops a star as the bar passes its mark, and
 * a delayed callback banks the play coins and counts the figures up. Touches arrive through the
 * popup protocol and either start a rewarded video, which is polled until it pays, or leave for
 * the map with input switched off. The accumulated entrance delay ties these parts together,
 * because the count-ups wait for it.
 */
#include "popups/LevelFinishPopup.h"

#include <cstdlib>
#include <utility>

#include "rules/Achievements.h"
#include "rules/Currency.h"
#include "rules/DailyChallenge.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "services/MultiLanguage.h"
#include "PlayScene.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/Sounds.h"
#include "menus/LevelScreen.h"
#include "services/TextFormat.h"
#include "display/TopPanel.h"
#include "services/CreateLabel.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/ActionProgress.h"
#include "engine/scene/TransitionScene.h"
#include "engine/time/Actions.h"
#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"
#include "services/VisualEffects.h"
#include "popups/PopupNodes.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kLevelColour(254, 228, 181, 255);
constexpr Color4B kMessageColour(13, 125, 27, 255);
constexpr Color4B kFailColour(255, 0, 0, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kDiamondColour(140, 96, 46, 255);
constexpr Color4B kTipsCaptionColour(252, 49, 24, 255);
constexpr Color4B kTipsColour(185, 16, 47, 255);
constexpr Color4B kComboCaptionColour(160, 5, 80, 255);
constexpr Color4B kTotalCaptionColour(53, 160, 35, 255);

// The figures' shadows: a lighter tone of each text colour (a darker one under the white total).
struct LabelShadow {
  Color4B colour;
  Size offset;
  int blur = 0;
};
constexpr LabelShadow kDiamondShadow{Color4B(254, 238, 208, 255), Size(10, -2), 10};
constexpr LabelShadow kTipsCaptionShadow{Color4B(253, 161, 125, 255), Size(1, 0)};
constexpr LabelShadow kCountShadow{Color4B(235, 187, 153, 255), Size(1, 0)};  // tips and combo counts
constexpr LabelShadow kComboCaptionShadow{Color4B(213, 152, 140, 255), Size(1, -1)};
constexpr LabelShadow kTotalCountShadow{Color4B(57, 77, 85, 255), Size(2, -2)};
constexpr LabelShadow kTotalCaptionShadow{Color4B(139, 183, 90, 255), Size(1, 0)};

// Accepts a null label, so the layout code can pass on whatever the label helper returned.
void addShadow(engine::Label* label, const LabelShadow& shadow) {
  if (label) label->enableShadow(shadow.colour, shadow.offset, shadow.blur);
}
constexpr std::uint8_t kDimmerOpacity = 200;
// Distance between the same level number in neighbouring areas: level 5 of area 3 is global level
// 5 + 2 * 48 = 101.
constexpr int kLevelsPerArea = 48;
constexpr int kEarnCoinsGoal = 5001;
constexpr float kCascadeStep = 0.1f;
constexpr float kStarPopScale = 8.0f;
constexpr float kStarPopSeconds = 0.2f;
constexpr float kStarSoundWait = 0.1f;
// Opacity doubles as the star's "already popped" mark. It has to differ from 255, which update()
// tests for, and 254 still looks opaque to the eye.
constexpr std::uint8_t kStarDone = 254;
constexpr const char* kCoinCountSound = "coin count.mp3";
constexpr const char* kCoinParticle = "SuccessCoinParticle.plist";
constexpr Vec2 kCoinParticleAt(553, 309);
constexpr Vec2 kTotalParticleAt(478, 233);
const Vec2 kOffScreenPoint(LevelFinishPopup::kOffScreen, LevelFinishPopup::kOffScreen);

// Pairs a goal id, as getSingleGoal returns it, with the sentence for either outcome. The texts
// are also the keys handed to MultiLanguage, so rewording one here changes its lookup too.
struct GoalSentence {
  int goal;
  const char* completed;
  const char* failed;
};
// Goal 5004 has no row. A completed level with such a goal keeps the general congratulation set in
// buildLayout, and a failed one borrows the row named by kFallbackFailGoal.
constexpr std::array<GoalSentence, 5> kSentences = {{
    {5002, "Congrats!! You don't loose any customer.", "Oops!! Sorry, you loose customer. Try Again..."},
    {5005, "Congrats!! You don't remove any item from the storage.",
     " Oops!! Sorry, you removed items from the storage. Try Again..."},
    {5001, "Congrats!! You earn required coins.", "Oops!! Sorry, you were unable to earn required coins. Try Again..."},
    {5000, "Congrats!! You served the required customers.",
     "Oops!! Sorry, you were unable to serve required customer. Try Again..."},
    {5003, " Congrats!! You finished within the time limit.",
     "Oops!! Sorry, you can't finish within time limit. Try Again..."},
}};
constexpr int kFallbackFailGoal = 5003;

// One reader shared by all popups of this class. Being a function-local static, it is constructed
// on first use and so is ready even if a reader is set very early.
LevelFinishPopup::FiguresReader& figuresReader() {
  static LevelFinishPopup::FiguresReader reader;
  return reader;
}

// Gives nullopt for a null parent, a parent of another type, or a play scene whose phase is not
// the current one. When the scene has no top panel the coins are still filled in and the other
// figures stay 0.
std::optional<LevelResultFigures> defaultFigures(engine::Node* parent) {
  auto* scene = dynamic_cast<PlayScene*>(parent);
  if (!scene || scene->playPhase() != CurrentPhase) return std::nullopt;
  LevelResultFigures figures;
  figures.coins = getPlayareaCoins();
  if (const TopPanel* display = scene->getTopPanel()) {
    figures.served = display->getServedCustomer();
    figures.minutes = display->getMinutesLeft();
    figures.seconds = display->getSecondsLeft();
    figures.tips = display->getTotalTips();
    // Truncation decides borderline stars: 89.9 becomes 89 and misses the 90 mark. The bar is
    // later run to this same whole number, so the stars that pop on screen and the number stored
    // agree.
    figures.percentage = static_cast<int>(display->getProgressPercentage());
    figures.combo = display->getCombo();
  }
  return figures;
}

engine::Label* label(engine::Node* parent, const std::string& text, float size, const Vec2& position,
                          const Size& box, const Color4B& colour, bool bold, const char* font = kFont) {
  engine::Label* made = CreateLabel(parent, text, font, size, position, box, colour);
  if (made && bold) made->enableBold();
  return made;
}
}  // namespace

// The reader stays in force for later popups until it is replaced. Passing an empty function works
// as a reset because ShowPopup tests the stored function before calling it.
void LevelFinishPopup::setFiguresReader(FiguresReader reader) { figuresReader() = std::move(reader); }

LevelFinishPopup* LevelFinishPopup::create() { return engine::create<LevelFinishPopup>(); }

// Expects CurrentLevel to hold the number within the area. The order matters: the area number is
// kept first, the global number is derived from it, the layout prints that number, and
// CurrentLevel is overwritten last. Entering with an already global number would add the offset
// again, turning 53 in area 2 into 101.
bool LevelFinishPopup::init() {
  if (!Layer::init()) return false;
  _protocol.build(this, "LevelFinishPopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  runAction(engine::Sequence::create(engine::DelayTime::create(kBannerDelay),
                                     engine::CallFunc::create([] { demoClass::Show_Banner(); })));
  _areaLevel = CurrentLevel;
  // Level 5 becomes 5 in area 1, 53 in area 2 and 101 in area 3. Any other phase value adds
  // nothing.
  _level = CurrentLevel + (CurrentPhase == 2 ? kLevelsPerArea : CurrentPhase == 3 ? 2 * kLevelsPerArea : 0);
  buildLayout();
  CurrentLevel = _level;
  // Even levels pay no diamond, so icon and count are made transparent. This must match the
  // odd-level test in ShowPopup that credits the diamond; the parity is that of the global number,
  // which equals the area number's because the offsets are even.
  if (_level % 2 == 0) {
    _diamond->setOpacity(0);
    _diamondCount->setOpacity(0);
  }
  // No level follows the last one, so Next is shrunk to nothing, and ShowPopup leaves it out of
  // the entrance for this level as well.
  if (_level == kLastLevel) _next->setScale(0.0f);
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  // The per-frame update exists for the stars alone. It stops itself when the third star pops;
  // below 90 percent it keeps running as long as the popup does.
  scheduleUpdate();
  return true;
}

// Needs _level to be set already, since the plate prints it. Children are placed in their parent's
// coordinates, so moving a plate, box or bar moves what sits on it.
void LevelFinishPopup::buildLayout() {
  engine::Layer* panel = _protocol.panel();
  addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* plate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = label(plate, "Level Complete", 50, Vec2(126, 63), Size(190, 40), kTitleColour, false, "alpha_echo.ttf");
  addFileSprite(panel, "PopupCharLevelStart.png", Vec2(218, 292));
  _levelPlate = addFrameSprite(panel, "LevelComplete_LevelNoBg.png", Vec2(549, 443));
  const Size plateSize = _levelPlate->getContentSize();
  // The map and the player count levels globally, so the plate shows the global number.
  _levelNumber = label(_levelPlate, formatText("%s - %0d", MultiLanguage("Level").c_str(), _level), 50, Vec2(72, 21),
                       Size(plateSize.width - 15, plateSize.height - 10), kLevelColour, true);
  _barBack = addFrameSprite(panel, "LevelComplete_ProgressbarBack.png", Vec2(551, 411));
  _bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("LevelComplete_Progressbar.png"));
  if (_bar) {
    _bar->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the left edge together with a change rate of 1 across and 0 down makes the bar
    // grow from left to right at full height.
    _bar->setMidpoint(Vec2(0.0f, 0.5f));
    _bar->setBarChangeRate(Vec2(1.0f, 0.0f));
    // Starts empty, so update() finds no star mark reached until ShowPopup sets the bar running.
    _bar->setPercentage(0.0f);
    _bar->setPosition(Vec2(126, 14));
    _barBack->addChild(_bar);
  }
  // Line i stands for kStarPercent[i], that is 50, 75 and 90 percent. Changing a threshold means
  // moving its line here too, as the two are not computed from each other.
  constexpr std::array<float, 3> kStarLineX = {124, 183, 221};
  for (std::size_t i = 0; i < _stars.size(); ++i) {
    engine::Sprite* line = addFrameSprite(_barBack, "LevelComplete_ProgressbarStar_Line.png", Vec2(kStarLineX[i], 15.5f));
    _stars[i] = addFrameSprite(line, "LevelComplete_ProgressbarBlankStar.png", Vec2(1, -12));
  }
  _message = label(panel, "Congrats!! you have completed the level target.", 15, Vec2(554, 371), Size(500, 30),
                   kMessageColour, true);
  // Boxes 0, 1 and 2 hold customers served, time left and coins, the order in which ShowPopup
  // fills them. The arrays below run in parallel by box index.
  constexpr std::array<Vec2, 3> kBoxAt = {Vec2(400, 327), Vec2(560, 329), Vec2(730, 329)};
  // The frame numbers are the last digits of the matching goal ids: 5000 for customers, 5003 for
  // time, 5001 for coins.
  constexpr std::array<int, 3> kIconFrame = {0, 3, 1};
  constexpr std::array<Vec2, 3> kIconAt = {Vec2(8, 26), Vec2(-3, 26), Vec2(3, 26)};
  constexpr std::array<Vec2, 3> kSignAt = {Vec2(92, 10), Vec2(116, 10), Vec2(116, 10)};
  constexpr std::array<Vec2, 3> kFigureAt = {Vec2(61, 24), Vec2(59, 25), Vec2(66, 25)};
  constexpr std::array<Size, 3> kFigureBox = {Size(52, 40), Size(65, 35), Size(65, 35)};
  for (std::size_t i = 0; i < _goalBoxes.size(); ++i) {
    _goalBoxes[i] = addFrameSprite(panel, formatText("LevelComplete_GoalBg_%d.png", static_cast<int>(i)), kBoxAt[i]);
    addFrameSprite(_goalBoxes[i], formatText("LevelComplete_GoalSet_%d.png", kIconFrame[i]), kIconAt[i]);
    _goalSigns[i] = addFrameSprite(_goalBoxes[i], "LevelComplete_SignRight.png", kSignAt[i]);
    _goalFigures[i] = label(_goalBoxes[i], "", 50, kFigureAt[i], kFigureBox[i], kWhite, true);
  }
  _diamond = addFrameSprite(panel, "LevelComplete_Diamond.png", Vec2(354, 277));
  _diamondCount = label(_diamond, " x1", 70, Vec2(72, 28), Size(70, 40), kDiamondColour, true);
  _tipsCaption = label(panel, formatText("+%s", MultiLanguage("Tips").c_str()), 20, Vec2(477, 296), Size(70, 40),
                       kTipsCaptionColour, false);
  _tipsIcon = addFrameSprite(panel, "LevelComplete_TipsIcon.png", Vec2(531, 295));
  // The placeholder "00" is also what the tips count-up shows first, so the label does not jump
  // when counting begins.
  _tipsCount = label(panel, formatText("%02d", 0), 20, Vec2(583, 295), Size(70, 40), kTipsColour, false);
  _comboCaption = label(panel, formatText("+%s", MultiLanguage("Combo").c_str()), 20, Vec2(485, 270), Size(70, 40),
                        kComboCaptionColour, false);
  _comboIcon = addFrameSprite(panel, "LevelComplete_ComboIcon.png", Vec2(531, 270));
  _comboCount = label(panel, formatText("%02d", 0), 20, Vec2(583, 270), Size(70, 40), kTipsColour, false);
  _totalPlate = addFrameSprite(panel, "LevelComplete_TotalCoinBg.png", Vec2(560, 222));
  addFrameSprite(_totalPlate, "LevelComplete_TotalCoinIcon.png", Vec2(24, 33));
  _totalCount = label(_totalPlate, formatText("%02d", 0), 40, Vec2(78, 35), Size(65, 40), kWhite, false);
  engine::Label* totalCaption = label(_totalPlate, "Total", 20, Vec2(-23, 35), Size(40, 19), kTotalCaptionColour, false);
  addShadow(_diamondCount, kDiamondShadow);
  addShadow(_tipsCaption, kTipsCaptionShadow);
  addShadow(_tipsCount, kCountShadow);
  addShadow(_comboCaption, kComboCaptionShadow);
  addShadow(_comboCount, kCountShadow);
  addShadow(_totalCount, kTotalCountShadow);
  addShadow(totalCaption, kTotalCaptionShadow);
  _watch = addFrameSprite(panel, "LevelComplete_WatchVideoButtonBg.png", Vec2(716, 228));
  addFrameSprite(_watch, "LevelComplete_WatchVideoIcon.png", Vec2(4, 28));
  label(_watch, "Watch ad to free Double coins", 40, Vec2(101, 37), Size(145, 45), kWhite, true);
  _home = addFrameSprite(panel, "ButtonHome.png", Vec2(418, 146));
  _replay = addFrameSprite(panel, "ButtonReplay.png", Vec2(557, 146));
  _next = addFrameSprite(panel, "ButtonNext.png", Vec2(701, 146));
}

// Includes the global level, for instance "CurrentLevelVideoStatus53", so a reward for one level
// cannot be taken for another's. The same key has to be used for clearing, requesting and polling.
std::string LevelFinishPopup::rewardKey() const { return formatText("CurrentLevelVideoStatus%d", _level); }

// Call once, after the popup has been added to its parent, because the figures are read through
// getParent(). Progress is stored at once, while the play coins are banked later, in
// startCountUps. A second call would credit the odd-level diamond again.
void LevelFinishPopup::ShowPopup(bool failed) {
  _failed = failed;
  setName(failed ? "LevelFinishPopup:failed" : "LevelFinishPopup:completed");
  // Goals are looked up by the number within the area; the global number in _level would ask for a
  // different level.
  const int goal = getSingleGoal(_areaLevel);
  const GoalSentence* sentence = nullptr;
  for (const GoalSentence& row : kSentences) {
    if (row.goal == goal) sentence = &row;
  }
  if (failed) {
    if (!sentence) {
      for (const GoalSentence& row : kSentences) {
        if (row.goal == kFallbackFailGoal) sentence = &row;
      }
    }
    _title->setString(MultiLanguage("Level Failed"));
    _diamondCount->setString("x0");
    _diamond->setSpriteFrame("LevelComplete_DiamondShadow.png");
    // A failed level offers no doubling, so the button is moved away, and the entrance below skips
    // it.
    _watch->setPosition(kOffScreenPoint);
    if (sentence) _message->setString(MultiLanguage(sentence->failed));
    _message->setTextColor(kFailColour);
    for (engine::Sprite* sign : _goalSigns) sign->setSpriteFrame("LevelComplete_SignWrong.png");
    playSFX("level fail.mp3");
  } else {
    // The doubling was already collected for this level on an earlier finish, so the offer
    // disappears.
    if (getCurLevel_VideoStatus(_level)) _watch->setPosition(kOffScreenPoint);
    // Finishing level 53 unlocks 54. The last level writes 145, one past the final level.
    setReachLevel(_level + 1);
    if (_level % 2 == 1) INCDiamond(1);
    playSFX("level complete sparkle.mp3");
    if (sentence) _message->setString(MultiLanguage(sentence->completed));
  }

  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  _protocol.show(entry);

  // Adds up through the whole entrance, and its final value is when the count-ups begin. With S as
  // the cascade start, a completed level ends at S + 1.5 seconds, the last level at S + 1.4 for
  // want of Next, and a failed one at S + 1.3 because both the video button and Next are missing.
  _runningDelay = PopupProtocol::kCascadeStart;
  PopupItemEffect(_title, _runningDelay, true);
  for (engine::Node* node : {static_cast<engine::Node*>(_levelPlate), static_cast<engine::Node*>(_barBack),
                             static_cast<engine::Node*>(_message), static_cast<engine::Node*>(_goalBoxes[0]),
                             static_cast<engine::Node*>(_goalBoxes[1]), static_cast<engine::Node*>(_goalBoxes[2]),
                             static_cast<engine::Node*>(_diamond)}) {
    _runningDelay += kCascadeStep;
    PopupItemEffect(node, _runningDelay, true);
  }
  // Caption, icon and count of one row share a single delay, so the row appears as a unit and
  // costs one step instead of three.
  auto together = [this](std::initializer_list<engine::Node*> nodes) {
    _runningDelay += kCascadeStep;
    for (engine::Node* node : nodes) PopupItemEffect(node, _runningDelay, true);
  };
  together({_tipsCaption, _tipsIcon, _tipsCount});
  together({_comboCaption, _comboIcon, _comboCount});
  together({_totalPlate});
  _runningDelay += kCascadeStep;
  if (!failed) {
    PopupItemEffect(_watch, _runningDelay, true);
    _runningDelay += kCascadeStep;
  }
  PopupItemEffect(_home, _runningDelay, true);
  _runningDelay += kCascadeStep;
  PopupItemEffect(_replay, _runningDelay, true);
  _runningDelay += kCascadeStep;
  if (!failed && _level != kLastLevel) {
    PopupItemEffect(_next, _runningDelay, true);
    _runningDelay += kCascadeStep;
  }
  // Next makes no sense after a failure, so Replay takes its place. Its position has to be read
  // before Next is moved off screen, or Replay would go there too.
  if (failed) {
    _replay->setPosition(_next->getPosition());
    _next->setPosition(kOffScreenPoint);
  }

  // A plugged-in reader wins over the default. If either gives nullopt the figures all become 0,
  // so the popup still shows, with an empty bar and no star.
  const FiguresReader& reader = figuresReader();
  const LevelResultFigures figures =
      (reader ? reader(getParent()) : defaultFigures(getParent())).value_or(LevelResultFigures{});
  if (_bar) {
    _bar->runAction(engine::Sequence::create(engine::DelayTime::create(kBarWait),
                                             engine::ProgressTo::create(kBarFill, static_cast<float>(figures.percentage))));
  }
  // Tests the highest mark first and stops at the first one reached: 80 percent misses 90, passes
  // 75 and stores 2 stars. Below 50 nothing is stored. This runs for failed and completed levels
  // alike.
  for (int stars = 3; stars >= 1; --stars) {
    if (figures.percentage >= kStarPercent[static_cast<std::size_t>(stars - 1)]) {
      setLevelStar(_level, stars);
      break;
    }
  }
  _goalFigures[0]->setString(formatText("%02d/%02d", figures.served, LevelTotalCustomer));
  _goalFigures[1]->setString(formatText("%02d:%02d", figures.minutes, figures.seconds));
  // Shows all coins, tips included, for now. When one of the goals is to earn coins, startCountUps
  // recounts this box without the tips.
  _goalFigures[2]->setString(formatText("%02d", figures.coins));
  // The figures are captured by value because the local is gone by the time the callback runs.
  _protocol.dimmer()->runAction(engine::Sequence::create(
      engine::DelayTime::create(_runningDelay), engine::CallFunc::create([this, figures] { startCountUps(figures); })));
}

// Queues all steps up front as separate delayed actions on the target, n + 1 of them. With n = 4,
// from = 0.5 and slot = 0.5 the values 0 to 4 appear at 0.5, 0.625, 0.75, 0.875 and 1.0 seconds. A
// negative n counts as 0. The format must take exactly one int. Stopping the target's actions
// cancels the steps still pending, which videoCallBack relies on.
void LevelFinishPopup::countUp(engine::Label* target, int n, float from, float slot, const char* format,
                               std::function<void(int)> onValue) {
  const int last = n < 0 ? 0 : n;
  for (int i = 0; i <= last; ++i) {
    // With n = 0 there is one step and no interval, and the separate case avoids dividing by zero.
    const float at = last == 0 ? from : from + static_cast<float>(i) * slot / static_cast<float>(last);
    const std::string text = formatText(format, i);
    target->runAction(engine::Sequence::create(engine::DelayTime::create(at), engine::CallFunc::create([target, text, i, onValue] {
                                                 target->setString(text);
                                                 if (onValue) onValue(i);
                                               })));
  }
}

// Runs the counts one after another and does the banking. With an earn-coins goal the tips start
// at 0.5 seconds, the combo at 1.5 and the total at 2.0, ending at 3.0. Without one everything
// comes half a second sooner, because the coins box is not recounted.
void LevelFinishPopup::startCountUps(const LevelResultFigures& figures) {
  constexpr float kShortSlot = 0.5f;
  constexpr float kTotalSlot = 1.0f;
  constexpr float kComboGap = 1.0f;
  float delay = 0.0f;
  bool earnCoinsBox = false;
  for (int box = 0; box < 3; ++box) earnCoinsBox = earnCoinsBox || getGoalFromStartPopup(box) == kEarnCoinsGoal;
  if (earnCoinsBox) {
    delay += kShortSlot;
    // With 100 coins of which 30 are tips, the box counts to 70. If the tips exceed the coins the
    // recount is skipped and the box keeps the full figure from ShowPopup.
    if (figures.coins >= figures.tips) {
      // The coins figure (box 2) counts the coins earned without the tips.
      countUp(_goalFigures[2], figures.coins - figures.tips, 0.0f, kShortSlot, "%02d", [this](int value) {
        if (value == 0) AddParticle(this, kCoinParticle, kCoinParticleAt, false, true, 100);
      });
    }
  }
  // Sounds at each multiple of ten, so 25 tips play it at 0, 10 and 20 instead of 26 times.
  countUp(_tipsCount, figures.tips, delay, kShortSlot, "%02d", [](int value) {
    if (value % 10 == 0) playSFX(kCoinCountSound);
  });
  delay += kComboGap;
  countUp(_comboCount, figures.combo, delay, kShortSlot, "%d", [](int value) {
    if (value == 0) playSFX(kCoinCountSound);
  });
  // Records one cash-out per combo; a count of 0 records none.
  for (int i = 0; i < figures.combo; ++i) addCashOutCombo();
  // Banks the whole sum in one go, independent of the animation and for failed levels as well. It
  // reads the play area directly, not the figures, so a plugged-in reader changes what is shown
  // but not what is paid.
  INCCoin(getPlayareaCoins());
  delay += kShortSlot;
  countUp(_totalCount, figures.coins, delay, kTotalSlot, "%02d", [this](int value) {
    if (value == 0) AddParticle(this, kCoinParticle, kTotalParticleAt, false, true, 100);
  });
}

// Compares the bar's animated value with the marks each frame, so a star pops at the moment the
// fill reaches its line.
void LevelFinishPopup::update(float) {
  if (!_bar) return;
  const float shown = _bar->getPercentage();
  for (int index = 2; index >= 0; --index) {
    engine::Sprite* starSprite = _stars[static_cast<std::size_t>(index)];
    // The opacity test lets a star pop once; without it the effect would restart on each frame
    // after the mark was passed.
    if (shown < static_cast<float>(kStarPercent[static_cast<std::size_t>(index)]) || starSprite->getOpacity() != 255) continue;
    starSprite->setOpacity(kStarDone);
    starSprite->setSpriteFrame("LevelComplete_ProgressbarFillStar.png");
    // The filled star starts at eight times its size and shrinks into place in 0.2 seconds; sound
    // and particles follow 0.1 seconds after it lands.
    starSprite->setScale(kStarPopScale);
    starSprite->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Show::create(), engine::ScaleTo::create(kStarPopSeconds, 1.0f)),
        engine::DelayTime::create(kStarSoundWait), engine::CallFunc::create([starSprite] {
          playSFX("level complete star.mp3");
          AddParticle(starSprite, "SuccessStarParticle.plist", centreOf(starSprite), false, true, 10);
        })));
    // The third star is the last that can be due. The loop still goes on to the lower indexes, so
    // if one long frame carries the bar past several marks, those stars pop in this same call.
    if (index == 2) unscheduleUpdate();
  }
}

void LevelFinishPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

// The point passed in is ignored; the protocol's last touch, in world coordinates, is what the
// buttons are tested against. The chain handles one button per tap, and a deaf protocol swallows
// the touch.
bool LevelFinishPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  if (isTapped(_watch, world)) {
    TapEffect(_watch);
    TapButtonSound();
    // The reward has already been paid for this level, so the tap gives feedback and starts no
    // further video.
    if (getCurLevel_VideoStatus(_level)) return true;
    // A reward left over from an earlier try must not pay this video at once.
    saveBool(rewardKey(), false);
    demoClass::showVideoAd(rewardKey());
    // Tapping again while a video is pending requests it anew but must not schedule the poll
    // twice.
    if (!isScheduled(&LevelFinishPopup::videoCallBack)) schedule(&LevelFinishPopup::videoCallBack);
  } else if (isTapped(_next, world)) {
    // Stored before the wait starts, so the flag is already in place when the map scene is
    // created.
    saveBool("IsNextTapped", true);
    TapButtonSound();
    TapEffect(_next);
    leave(kNextWait, [] { demoClass::ShowFullScreenAd(); }, kNextFade, true);
  } else if (isTapped(_replay, world)) {
    TapEffect(_replay);
    TapButtonSound();
    saveBool("IsReplayFromFinish", true);
    leave(kReplayWait, {}, kReplayFade, true);
  } else if (isTapped(_home, world)) {
    TapEffect(_home);
    TapButtonSound();
    leave(kHomeWait, [] { demoClass::ShowFullScreenAd(); }, kHomeFade, false);
  }
  return true;
}

// Input is off for the whole wait, so a second tap cannot queue another scene change. The
// dispatcher belongs to the director and outlives this popup, so it must be switched on again or
// the map would receive no touches.
void LevelFinishPopup::leave(float wait, std::function<void()> beforeLeaving, float fade, bool iris) {
  auto* director = engine::Director::getInstance();
  director->getEventDispatcher()->setEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([before = std::move(beforeLeaving), fade, iris] {
                                       if (before) before();
                                       auto* dir = engine::Director::getInstance();
                                       // Comes before the map is created and checked: if no map
                                       // can be made, the popup stays on screen and its buttons
                                       // work again.
                                       dir->getEventDispatcher()->setEnabled(true);
                                       engine::Scene* map = LevelScreen::createScene();
                                       if (!map) return;
                                       if (iris) {
                                         dir->replaceScene(engine::TransitionIris::create(fade, map));
                                       } else {
                                         dir->replaceScene(engine::TransitionFade::create(fade, map));
                                       }
                                     })));
}

// Polls until the reward flag appears. The poll is stopped and the level marked as paid before any
// coins are added, which keeps the payment to one per level.
void LevelFinishPopup::videoCallBack(float) {
  if (!demoClass::isItemUnlock(rewardKey())) return;
  DailyChallengeAddWatchAd();
  unschedule(&LevelFinishPopup::videoCallBack);
  setCurLevel_VideoStatus(_level, true);
  _watch->setPosition(kOffScreenPoint);
  // The count-up still running would overwrite the doubled figure.
  _totalCount->stopAllActions();
  // The label itself is the source of the amount: with 80 shown, 80 more coins are added and the
  // label then reads 160. The first 80 were banked by startCountUps.
  const int shown = std::atoi(_totalCount->getString().c_str());
  INCCoin(shown);
  _totalCount->setString(formatText("%02d", 2 * shown));
}
