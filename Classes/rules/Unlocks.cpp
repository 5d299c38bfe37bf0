/*
 * Opens activities and stations by level and shows their state on the nodes of a play scene.
 * `PlayArea_AutoUnlock` runs at the level start and writes item levels and coins to the store; the
 * two Maintain functions later read those item levels to hide, tint or mark a node. The item level
 * is the state they share, and a stored flag per code keeps a mark from appearing twice.
 */
#include "rules/Unlocks.h"

#include <vector>

#include "rules/ActivityCodes.h"
#include "rules/GameGlobals.h"
#include "rules/IntMath.h"
#include "rules/ItemConfig.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"

namespace {

constexpr int kBaseActivityCoins = 11;
constexpr int kActivityCoinsOverLevel = 10;

const engine::Color3B kLockedTint(100, 100, 100);
constexpr float kMarkSeconds = 9.0f;
constexpr float kMarkScale = 0.5f;
constexpr int kBadgeZ = 3;
constexpr int kRaysZ = -1;
// The badge sits over the machine's top right corner (node-local design units).
const engine::Vec2 kPopcornBadgePosition(115, 95);
const engine::Vec2 kFlavourBadgePosition(115, 54);
constexpr float kRaysDegreesPerStep = 5.0f;
constexpr float kRaysStepSeconds = 0.01f;

// The codes a level start may open, in the order it tests them.
std::vector<int> unlockableCodes(int phase) {
  std::vector<int> codes;
  const auto addRange = [&codes](int first, int last) {
    // Both ends are included, so the first and last code must enclose only codes that belong to
    // the phase.
    for (int code = first; code <= last; ++code) codes.push_back(code);
  };
  switch (phase) {
    case PHASE_TICKET_AREA:
      addRange(kTicketHallFirstActivity, kTicketHallLastActivity);
      addRange(P1_WAITING_CHAIR, P1_TICKET_COUNTER_2);
      break;
    case PHASE_FOOD_AREA:
      addRange(kFoodCourtFirstActivity, kFoodCourtLastActivity);
      addRange(P2_SERVING_TABEL, P2_WASHBESIN);
      break;
    case PHASE_SCREEN_AREA: addRange(kScreeningHallFirstActivity, kScreeningHallLastActivity); break;
    default: break;
  }
  return codes;
}

}  // namespace

void PlayArea_AutoUnlock() {
  // Reset ahead of the early return, so an unknown phase does not keep the time limit of the level
  // before.
  LevelTotalSeconds = 0;
  const std::vector<int> codes = unlockableCodes(CurrentPhase);
  if (codes.empty()) return;
  for (int code : codes) {
    // The test below 0 matters: a code never configured has unlock level 0 and passes the first
    // test, but its item level is 0 as well, so it stays closed. With unlock level 5, a code at -1
    // opens when `CurrentLevel` is 5.
    if (getShopUnlockLevel(code, 0) <= CurrentLevel && getLevelOf(code) < 0) setLevelOf(code, 1);
  }
  // Only activities get coins; the stations opened above are outside this range. It runs after the
  // opening loop, so it sees the new item levels.
  const CodeRange activities = playAreaActivities(CurrentPhase);
  for (int code = activities.first; code <= activities.last; ++code) {
    const int itemLevel = getLevelOf(code);
    // Item levels 0 and 1, and locked codes, give 11; level 2 gives 12 and level 3 gives 13.
    setActivityCoin(code, itemLevel < 2 ? kBaseActivityCoins : saturatingAdd(itemLevel, kActivityCoinsOverLevel));
  }
}

namespace {

std::string markShownKey(int code) { return formatText("ParticleUnlock_%d", code); }

void leaveAfterMarkTime(engine::Node* mark) {
  // The mark removes itself from its parent, so no caller has to keep a pointer to it or clean it
  // up.
  mark->runAction(engine::Sequence::create(engine::DelayTime::create(kMarkSeconds), engine::RemoveSelf::create()));
}

void addNewBadge(engine::Node* node, int code) {
  engine::Sprite* badge = engine::Sprite::create("New.png");
  if (!badge) return;
  badge->setPosition(code == P2_POPCORN ? kPopcornBadgePosition : kFlavourBadgePosition);
  badge->setScale(kMarkScale);
  node->addChild(badge, kBadgeZ);
  // The badge starts at 0.5, grows to 0.95 and then 1.0, and from there swings between those two.
  // The endless pulse runs beside the removal sequence; put into one sequence, the removal would
  // never come.
  badge->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.95f), engine::ScaleTo::create(0.2f, 1.0f))));
  leaveAfterMarkTime(badge);
}

void addRays(engine::Node* node) {
  engine::Sprite* rays = engine::Sprite::createWithSpriteFrameName("Levescreen_LevelRays.png");
  if (!rays) return;
  const engine::Size& size = node->getContentSize();
  rays->setPosition(size.width / 2, size.height / 2);
  rays->setScale(kMarkScale);
  // The negative order draws the rays behind the node they belong to.
  node->addChild(rays, kRaysZ);
  // 5 degrees per 0.01 s is 500 degrees a second, a full turn in 0.72 s.
  rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRaysStepSeconds, kRaysDegreesPerStep)));
  leaveAfterMarkTime(rays);
}

}  // namespace

void MaintainUnlockItem(engine::Node* node, int code) {
  const int itemLevel = getLevelOf(code);
  if (itemLevel <= 0) {
    if (node) node->setVisible(false);
    return;
  }
  // Writes only on a difference, which spares a flush for each node already at 1.
  if (itemLevel != 1) setLevelOf(code, 1);
}

void MaintainUnlockTool(engine::Node* node, int code) {
  const int itemLevel = getLevelOf(code);
  if (itemLevel <= 0) {
    if (node) node->setColor(kLockedTint);
    return;
  }
  if (itemLevel != 1) setLevelOf(code, 1);
  // With a null node the item level is still put right, but the mark is not used up: the flag is
  // saved only further down, when there is a node to carry it.
  if (!node) return;
  const std::string shownKey = markShownKey(code);
  if ((code == P2_POPCORN || code == P2_POPCORN_FLAVOUR) && !savedBool(shownKey)) {
    // The flag is saved before the sprite is made, so a picture that fails to load is not tried
    // again.
    saveBool(shownKey, true);
    addNewBadge(node, code);
    return;
  }
  // Uses the same key as the badge, so a popcorn code that has had its badge does not get rays
  // later.
  if (code == UnlockActivity && !savedBool(shownKey)) {
    saveBool(shownKey, true);
    addRays(node);
  }
}
