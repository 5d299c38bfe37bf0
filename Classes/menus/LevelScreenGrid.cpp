// The level map's nodes: background, area plate, arrows, buttons and badges, the 144 holders with their
// stars and diamonds, and the reach sign.
#include <algorithm>

#include "menus/LevelScreen.h"
#include "rules/Achievements.h"
#include "rules/DailyChallenge.h"
#include "rules/GameGlobals.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/MultiLanguage.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "popups/PopupNodes.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kAreaColour(0, 62, 60, 255);
const Color4B kNumberColour(127, 91, 20, 255);
const Color4B kLockedNumberColour(19, 21, 32, 255);
// Five degrees each hundredth of a second, nominally 500 degrees a second.
constexpr float kRaysStep = 0.01f;
constexpr float kRaysDegrees = 5.0f;
// Centre of the grid's first cell on page 0; the other cells are offsets to the right and down
// from here.
constexpr float kGridLeft = 184.0f;
constexpr float kGridTop = 376.0f;
// Places inside the star strip by star index, from the top down.
const Vec2 kStarPlaces[3] = {Vec2(20, 113), Vec2(25, 76.5f), Vec2(33, 32.5f)};

// The action never ends, so do not use it on a node whose running actions serve as a lock, such as
// areaPlate or _pageLayer: touches would stay blocked.
void turnForever(engine::Node* node) {
  node->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRaysStep, kRaysDegrees)));
}

void addRays(engine::Sprite* button, const Vec2& at) {
  engine::Sprite* rays = addFrameSprite(button, "Levescreen_LevelRays.png", at, -1);
  rays->setScale(0.5f);
  turnForever(rays);
}

// Starts hidden; showBadges reveals it when there is something to claim. The mark is a child of
// the badge, so it shows and hides with it.
engine::Sprite* addBadge(engine::Sprite* button, const Vec2& at, const Vec2& markAt) {
  engine::Sprite* badge = addFrameSprite(button, "ButtonDialyChallengeExc.png", at);
  const Size size = badge->getContentSize();
  if (engine::Label* mark = CreateLabel(badge, "!", "ARLRDBD.ttf", 50, markAt, Size(size.width - 10, size.height), kWhite)) {
    mark->enableBold();
  }
  badge->setVisible(false);
  return badge;
}

}  // namespace

// Both lookups are bounds-checked: level 0 wraps to a huge index and throws, as do level 145 and k
// = 3.
engine::Sprite* LevelScreen::star(int level, int k) const {
  return _stars.at(static_cast<std::size_t>(level - 1)).at(static_cast<std::size_t>(k));
}

void LevelScreen::buildNodes() {
  _mapBackground = addFrameSprite(this, "LevelScreenBg_0.png", Vec2(568, 320));
  addFileSprite(this, "Complete_PopupBg.png", Vec2(568, 320));
  areaPlate = addFrameSprite(this, "Levescreen_LevelNameBg.png", Vec2(574, 531));
  // Nothing moves here: the delay is a 1.6 second timer that onTouchesBegan looks for before it
  // accepts a touch.
  areaPlate->runAction(engine::DelayTime::create(kPlateBlock));
  _areaLabel = CreateLabel(areaPlate, MultiLanguage("Ticket Area"), "alpha_echo.ttf", 50, Vec2(96.5f, 37),
                           Size(177, 30), kAreaColour);
  _mapLayer = engine::Layer::create();
  addChild(_mapLayer);
  // Only this inner layer slides when the page changes. The arrows hang on _mapLayer, so they stay
  // in place, above the holders.
  _pageLayer = engine::Layer::create();
  _mapLayer->addChild(_pageLayer);
  _leftArrow = addFrameSprite(_mapLayer, "LevelScreen_ButtonLeft.png", Vec2(66, 298), 5);
  // The map starts on page 0, so there is nothing to the left; restorePage lights the arrow again
  // for a later page.
  _leftArrow->setOpacity(kArrowOff);
  _rightArrow = addFrameSprite(_mapLayer, "LevelScreen_ButtonRight.png", Vec2(1062, 298), 5);
  _rightArrow->setTag(0);

  engine::Sprite* totalPlate = addFrameSprite(this, "Levescreen_TotalStar.png", Vec2(521, 470));
  // Left empty until buildGrid has summed the stars. The left-middle anchor keeps the start of the
  // text fixed as it grows.
  _totalLabel = CreateLabel(totalPlate, "", "ARLRDBD.ttf", 100, Vec2(20, 22), Size(200, 40), kWhite);
  if (_totalLabel) {
    _totalLabel->enableBold();
    _totalLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
  }
  buildButtons();
}

void LevelScreen::buildButtons() {
  struct Place {
    Button which;
    const char* frame;
    Vec2 at;
  };
  const Place places[] = {{Button::Back, "ButtonBack.png", Vec2(40, 600)},
                          {Button::Achievements, "ButtonAchievemetn.png", Vec2(40, 530)},
                          {Button::Leaderboard, "ButtonLeaderboard.png", Vec2(40, 460)},
                          {Button::Language, "ButtonMultilanguage.png", Vec2(1020, 532)},
                          {Button::Settings, "ButtonSetting.png", Vec2(1096, 532)},
                          {Button::Boosters, "ButtonBooster.png", Vec2(1096, 462)},
                          {Button::DailyChallenge, "ButtonDialyChallenge.png", Vec2(991, 597)}};
  // Each sprite goes to the slot of its enum value, so the rows may stand in any order. A new
  // Button needs a row here and a wider _buttons array; without the row, button() returns null.
  for (const Place& place : places) {
    _buttons[static_cast<std::size_t>(place.which)] = addFrameSprite(this, place.frame, place.at);
  }
  // Up to reached level 4 the booster button is moved far off the screen instead of being left
  // out, so the pointer stays valid and tapButtons needs no special case. This is decided when the
  // map is built.
  if (getReachLevel() <= 4) button(Button::Boosters)->setPosition(Vec2(100000, 100000));
  addRays(button(Button::Achievements), Vec2(35.5f, 37.5f));
  addRays(button(Button::Leaderboard), Vec2(34.5f, 37.5f));
  engine::Sprite* daily = button(Button::DailyChallenge);
  addRays(daily, Vec2(35.5f, 37.5f));
  // A child of the daily button, and tapButtons accepts a tap on it as one on the button.
  _dailyChallengePlate = addFrameSprite(daily, "ButtonDialyChallengeTextBg.png", Vec2(123.5f, 37));
  const Size plate = _dailyChallengePlate->getContentSize();
  if (engine::Label* text = CreateLabel(_dailyChallengePlate, MultiLanguage("Daily Challenge"), "ARLRDBD.ttf", 50,
                                        Vec2(59, 33.5f), Size(plate.width - 10, plate.height), kWhite)) {
    text->enableBold();
  }
  achievementBadge = addBadge(button(Button::Achievements), Vec2(61.5f, 20.5f), Vec2(13.5f, 19.5f));
  dailyChallengeBadge = addBadge(daily, Vec2(7, 20), Vec2(13.5f, 19));
}

// Lays out pages of two rows of six. column and row are distances, not indexes: a holder 100 wide
// would put the columns at 0, 152, 304 and so on. Level 13 starts page 1 at x = 184 + 1136 = 1320.
void LevelScreen::buildGrid() {
  _holders.reserve(kLevels);
  const Size holderSize = frameSprite("Levescreen_LevelHolderLocked.png")->getContentSize();
  int page = 0;
  int column = 0;
  int row = 0;
  int total = 0;
  for (int i = 0; i < kLevels; ++i) {
    const int level = i + 1;
    buildHolder(level, Vec2(kGridLeft + kPageWidth * static_cast<float>(page) + static_cast<float>(column),
                            kGridTop - static_cast<float>(row)));
    total += getLevelStar(level);
    // Tested before the row break because 12 is also a multiple of 6; the other way round the page
    // would never advance.
    if (level % kLevelsPerPage == 0) {
      ++page;
      column = 0;
      row = 0;
    } else if (level % 6 == 0) {
      column = 0;
      row = static_cast<int>(holderSize.height + 20.0f);
    } else {
      column = static_cast<int>(static_cast<float>(column) + holderSize.width + 52.0f);
    }
  }
  if (_totalLabel) _totalLabel->setString(formatText("%03d / 144", total));
}

// Adds one entry to each of the four per-level vectors, so it must be called once per level in
// rising order; the lookups rely on level N sitting at index N - 1.
void LevelScreen::buildHolder(int level, const Vec2& at) {
  const int reach = getReachLevel();
  const bool unlocked = level <= reach;
  engine::Sprite* holderSprite =
      addFrameSprite(_pageLayer, unlocked ? "Levescreen_LevelHolder.png" : "Levescreen_LevelHolderLocked.png", at);
  _holders.push_back(holderSprite);
  engine::Sprite* strip = addFrameSprite(holderSprite, "LevelScreen_StarBlank.png", Vec2(9, 52));
  _starStrips.push_back(strip);
  // The reached level is open but not yet won: with reach 7, levels 1 to 6 get the diamond and
  // level 7 its shadow.
  const bool diamondWon = unlocked && level != reach;
  engine::Sprite* diamondSprite = addFrameSprite(
      holderSprite, diamondWon ? "Levescreen_Diamond.png" : "Levescreen_DiamondShadow.png", Vec2(53, 35.5f));
  // Even levels have no diamond, but the sprite is kept transparent so that _diamonds keeps one
  // entry per level.
  if (level % 2 == 0) diamondSprite->setOpacity(0);
  _diamonds.push_back(diamondSprite);
  engine::Label* number = CreateLabel(holderSprite, formatText("%d", level), "cartoonist_kooky.ttf", 60, Vec2(50, 78),
                                      Size(60, 60), unlocked ? kNumberColour : kLockedNumberColour);
  (void)number;
  if (!unlocked) {
    addFrameSprite(holderSprite, "Levescreen_Lock.png", Vec2(53, 33.5f))->setScale(0.5f);
    // Hiding the strip hides the stars below as well, since they are its children.
    strip->setVisible(false);
    diamondSprite->setVisible(false);
  }

  std::array<engine::Sprite*, 3> stars{};
  // All three stars are created at scale 0, and the loop further down brings up the earned ones.
  for (int k = 0; k < 3; ++k) {
    stars[static_cast<std::size_t>(k)] =
        addFrameSprite(strip, formatText("LevelScreen_StarFill_%d.png", k), kStarPlaces[k]);
    stars[static_cast<std::size_t>(k)]->setScale(0.0f);
  }
  _stars.push_back(stars);
  int earned = getLevelStar(level);
  // The count is used as an index into stars and kStarPops, which have three entries, so a stored
  // value outside 0 to 3 must not get past here.
  if (earned < 0 || earned > 3) {
    engine::log("LevelScreen: level %d has %d stars stored; showing %d", level, earned, std::clamp(earned, 0, 3));
    earned = std::clamp(earned, 0, 3);
  }
  // True for the level just played while the unlock flag is set; init clears that flag once the
  // grid is built.
  const bool pops = level == CurrentLevel && getIsUnlockLevel();
  for (int k = 0; k < earned; ++k) {
    engine::Sprite* starSprite = stars[static_cast<std::size_t>(k)];
    if (!pops) {
      starSprite->setScale(1.0f);
      continue;
    }
    // Each star jumps to triple size and bounces down to normal in 0.35 seconds. The starts at
    // 1.05, 1.40 and 1.75 are also 0.35 apart, so one star lands, with sound and sparks, as the
    // next appears.
    starSprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(kStarPops[k]), engine::ScaleTo::create(0.0f, 3.0f),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.35f, 1.0f)), engine::CallFunc::create([starSprite] {
          playSFX("star add in level number.mp3");
          AddParticle(starSprite, "SuccessStarParticle.plist", centreOf(starSprite), false, true, 0);
        })));
  }
}

// Needs the holders from buildGrid. The sign is a child of its holder, so it slides along with the
// page.
void LevelScreen::placeReachSign() {
  int reach = getReachLevel();
  if (reach < 1 || reach > kLevels) {
    // 144 and beyond mark the last holder, as a finished map does; below 1 cannot be stored.
    if (reach < 1) engine::log("LevelScreen: reached level %d; the sign goes on level 1", reach);
    reach = std::clamp(reach, 1, kLevels);
  }
  engine::Sprite* holderSprite = holder(reach);
  engine::Sprite* rays = addFrameSprite(holderSprite, "Levescreen_LevelRays.png", centreOf(holderSprite), -1);
  turnForever(rays);
  // At -2 the glow lies under the rays at -1, and both lie behind the holder.
  engine::Sprite* glow = addFrameSprite(holderSprite, "Levescreen_LevelHolderSelectedEffect.png", centreOf(holderSprite), -2);
  _reachGlow = glow;
}

// One finished and unclaimed entry is enough for a badge, so each loop stops at the first. The
// check runs once, while the map is being built.
void LevelScreen::showBadges() {
  for (int j = 0; j < kAchievementCount; ++j) {
    if (getAchivementProgress(j) >= 100.0f && !savedBool(formatText("Achievement_Claimed_PhaseNo_AchieNo_%d", j))) {
      achievementBadge->setVisible(true);
      break;
    }
  }
  for (int slot = 0; slot < 3; ++slot) {
    const int kind = GetWhichDailyChallengeSet(slot);
    // The claimed flag is stored under the challenge kind, not the slot, so it follows a challenge
    // whichever slot shows it.
    if (getDailyChallengeProgress(kind) >= 100.0f && !savedBool(formatText("FirstTimeComplet%d", kind))) {
      dailyChallengeBadge->setVisible(true);
      break;
    }
  }
}
