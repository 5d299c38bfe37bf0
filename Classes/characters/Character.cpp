/*
 * Draws a figure as a set of skeletons, one per pose, and ties it to a place at a station.
 * CreateCharacter picks the build path and walking speed; the Show functions then switch pose
 * through showOnly, which has UpdatePosition move the hearts and bubbles along. setInfo remembers
 * the station place, and releaseStationPlace gives it back, at the latest when the figure leaves
 * the scene. Touch handlers merely store the last point, which isTappedCharacter tests when asked,
 * and update derives the draw order from the tile row.
 */
#include "characters/Character.h"

#include <cmath>

#include "rules/ActivityCodes.h"
#include "rules/GameGlobals.h"
#include "services/GoogleAnalytics.h"
#include "characters/ItemDetails.h"
#include "PlayScene.h"
#include "rules/Progress.h"
#include "services/SkeletonServices.h"
#include "services/demoClass.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Actions.h"
#include "services/ScreenListeners.h"

namespace {

constexpr const char* kGlowSlot = "Glow";
constexpr const char* kSpeedUpParticle = "CharacterSpeedUp.plist";
constexpr float kKeyBackDelay = 1.0f;
constexpr float kFoodCourtServantScale = 0.95f;
constexpr float kTapSqueeze = 0.95f;
constexpr float kTapSqueezeSeconds = 0.2f;
constexpr float kTapReleaseSeconds = 0.1f;
// Seated figures in the screening hall sit lower in their rows.
constexpr float kScreeningSeatDrop = 10.0f;

// The skeleton files of one customer, in the order front standing, side standing, back standing,
// front seated, side seated.
struct CustomerFiles {
  const char* name;
  // Stems without extension: addPose appends .json and .atlas. The order must match kBuildOrder in
  // createCustomer, or a skeleton lands in the wrong pose.
  std::array<const char*, 5> files;
};

// A name added here also needs a row in kPlacements, otherwise UpdatePosition leaves that
// customer's hearts and bubbles where they are.
constexpr std::array<CustomerFiles, 6> kCustomerFiles{{
    {"Dedude", {"Dedude_Frontstand", "Dedude_SideStand", "Dedude_BackStand", "Dedude_FrontSit", "DedudeSideSit"}},
    {"Zavovu", {"Zavovu_Frontstand", "Zavovu_SideStand", "Zavovu_BackStand", "Zavovu_FrontSit", "ZavovuSideSit"}},
    {"Vezov", {"Vezov_Frontstand", "Vezov_SideStand", "Vezov_BackStand", "Vezov_FrontSit", "VezovSideSit"}},
    {"Steve", {"Steve_Front_Stand", "Steve_SideStand", "Steve_BackStand", "Steve_FrontSitting", "SteveSideSit"}},
    {"Harry", {"Harry_Front_Stand", "Harry_SideStand", "Harry_BackStand", "Harry_FrontSitting", "HarrySideSit"}},
    {"Alex", {"Alex_Front_Stand", "Alex_SideStand", "Alex_BackStand", "Alex_FrontSitting", "AlexSideSit"}},
}};

// Null for an unknown name; createCustomer then builds no pose and starts no idle chooser.
const CustomerFiles* customerFiles(const std::string& name) {
  for (const auto& entry : kCustomerFiles)
    if (name == entry.name) return &entry;
  return nullptr;
}

// Offsets (design units) of the hearts, the small bubble and the big bubble over one visible pose.
struct Placement {
  engine::Vec2 hearts;
  engine::Vec2 smallBubble;
  engine::Vec2 bigBubble;
};

// Per name, in the order front seated, side seated, front standing, back standing, side standing.
struct NamePlacements {
  const char* name;
  // This order differs from that of CustomerFiles and must match kOrder in UpdatePosition.
  std::array<Placement, 5> byPose;
};

constexpr std::array<NamePlacements, 6> kPlacements{{
    {"Dedude",
     {{{{-5, -8}, {17, 126}, {2, 153}},
       {{0, -8}, {17, 126}, {10, 153}},
       {{0, 20}, {15, 155}, {6, 182}},
       {{3, 4}, {15, 155}, {6, 182}},
       {{1, 21}, {7, 155}, {6, 182}}}}},
    {"Zavovu",
     {{{{-3, 2}, {27, 148}, {3, 162}},
       {{-3, 2}, {27, 148}, {3, 162}},
       {{1, 23}, {22, 165}, {7, 186}},
       {{1, 15}, {22, 171}, {7, 186}},
       {{1, 15}, {23, 165}, {6, 177}}}}},
    {"Vezov",
     {{{{-3, -4}, {21, 133}, {3, 157}},
       {{-3, -4}, {21, 133}, {3, 157}},
       {{1, 21}, {19, 155}, {6, 182}},
       {{1, 21}, {19, 160}, {6, 182}},
       {{1, 21}, {12, 155}, {9, 184}}}}},
    {"Steve",
     {{{{2, 0}, {14, 153}, {9, 160}},
       {{2, 0}, {14, 153}, {9, 160}},
       {{4, 25}, {18, 155}, {6, 186}},
       {{1, 17}, {18, 172}, {6, 186}},
       {{4, 25}, {19, 177}, {9, 186}}}}},
    {"Harry",
     {{{{1, -2}, {12, 140}, {7, 159}},
       {{1, -2}, {12, 140}, {7, 159}},
       {{2, 18}, {18, 155}, {8, 179}},
       {{2, 12}, {18, 160}, {8, 179}},
       {{2, 18}, {8, 155}, {10, 180}}}}},
    {"Alex",
     {{{{-1, -1}, {14, 137}, {6, 160}},
       {{-1, -1}, {14, 137}, {6, 160}},
       {{6, 22}, {18, 165}, {11, 183}},
       {{1, 17}, {18, 171}, {11, 183}},
       {{1, 21}, {1, 160}, {6, 183}}}}},
}};

bool speaksWithFemaleVoice(const std::string& name) { return name == "Dedude" || name == "Zavovu" || name == "Vezov"; }

// Each axis takes its own factor: with a window scale of (2, 1.5), the offset (17, 126) becomes
// (34, 189).
engine::Vec2 scaled(engine::Vec2 offset) {
  const engine::Vec2 s = windowScale();
  return {offset.x * s.x, offset.y * s.y};
}

// Null counts as not visible, so the loops over poses can pass over entries that this kind of
// character never fills.
bool visible(const engine::Node* node) { return node && node->isVisible(); }

}  // namespace

Character* Character::create() { return engine::create<Character>(); }

bool Character::init() {
  if (!Layer::init()) return false;
  _secondsPerTile = 0.05;
  carryingFood = false;
  _index = 0;
  _destination = 0;
  _thinkingCode = 0;
  GoogleAnalytics::sendScreen("Puddlewick : Character");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();

  const ScreenListeners listeners =
      installScreenListeners(this, {.keyBackDelay = kKeyBackDelay, .keyBackTimer = "Character::EnabledKeyBack"});
  _keyListener = listeners.keyboard;
  _touchListener = listeners.touch;

  // Frames may arrive before CreateCharacter has supplied a map, which is why update tests
  // _tileMap before it asks for a tile.
  scheduleUpdate();
  return true;
}

// A reference can still be held here, because releaseStationPlace keeps a station that has no
// table.
Character::~Character() {
  // The places were given back when the character left the scene; the table may be gone by now.
  if (_stationNode) _stationNode->release();
}

// Null while the character has no parent or its parent is not a PlayScene, so the result needs a
// test before use.
PlayScene* Character::playScene() const { return dynamic_cast<PlayScene*>(getParent()); }

void Character::CreateCharacter(engine::TMXTiledMap* tileMap, engine::TMXLayer* walkLayer, int type,
                                const std::string& name) {
  // The first call with a map fixes the map, the walk layer and the graph. Later calls can set
  // another type or name but go on using these.
  if (!_tileMap) {
    _tileMap = tileMap;
    _walkLayer = walkLayer;
    _graph = Graph::createWithScene(this);
  }
  _type = type;
  if (type == CHARACTER_SERVANT) {
    createServant();
    // The booster is read here for the speed and in createServant for the particles, so it must be
    // selected before the servant is created; a later change does not reach either.
    _secondsPerTile = getSelectedBoosterValueFromStart(BOOSTER_SPEED_UP) ? kSpeedUpSecondsPerTile
                                                                          : kServantSecondsPerTile;
  } else if (type == CHARACTER_CUSTOMER) {
    _name = name;
    // The other play areas find their customers by name among the scene's children.
    setName(name);
    createCustomer(name);
    createHeart();
    _secondsPerTile = kCustomerSecondsPerTile;
  }
}

// Returns null when the skeleton cannot be created, and the pose entry then stays null; code that
// walks over _poses has to test each one. The looping animation started here is a first filling of
// the track, which both builders replace with "Idle".
engine::SkeletonAnimation* Character::addPose(const std::string& file) {
  auto* pose = engine::SkeletonAnimation::createWithJsonFile(file + ".json", file + ".atlas", 1.0f);
  if (!pose) return nullptr;
  addChild(pose);
  pose->setPosition(0, 0);
  const auto& animations = pose->getAnimations();
  if (!animations.empty()) pose->setAnimation(kTrack, animations.front().name, true);
  return pose;
}

void Character::createCustomer(const std::string& name) {
  const CustomerFiles* files = customerFiles(name);
  if (!files) return;
  constexpr std::array<Pose, 5> kBuildOrder{FRONT_STAND, SIDE_STAND, BACK_STAND, FRONT_SIT, SIDE_SIT};
  for (std::size_t i = 0; i < kBuildOrder.size(); ++i) _poses[kBuildOrder[i]] = addPose(files->files[i]);
  for (Pose pose : {BACK_STAND, FRONT_STAND, SIDE_STAND, FRONT_SIT, SIDE_SIT}) {
    engine::SkeletonAnimation* skeleton = _poses[pose];
    if (!skeleton) continue;
    HideSlot(skeleton, kGlowSlot);
    // Front standing is the one pose left visible, so a new customer faces front until a Show
    // function is called.
    if (pose != FRONT_STAND) skeleton->setVisible(false);
    skeleton->setAnimation(kTrack, "Idle", false);
  }
  const std::vector<std::string> lively{"Idle", "Idle_EB", "Random1", "Random2"};
  _idleLists[FRONT_STAND] = lively;
  _idleLists[SIDE_STAND] = lively;
  _idleLists[FRONT_SIT] = lively;
  _idleLists[SIDE_SIT] = lively;
  _idleLists[BACK_STAND] = {"Idle", "Idle"};
  scheduleIdleChooser();
}

// Fills the three standing poses and CROSS. The seated entries stay null for a servant, just as
// CROSS stays null for a customer, and showOnly skips null entries.
void Character::createServant() {
  _poses[FRONT_STAND] = addPose("MainGirlFront");
  _poses[SIDE_STAND] = addPose("MainGirlSide");
  PrintAllAnimationName(_poses[SIDE_STAND]);
  _poses[BACK_STAND] = addPose("MainGirlBack");
  _poses[CROSS] = addPose("MainGirlCross");
  for (Pose pose : {BACK_STAND, FRONT_STAND, SIDE_STAND, CROSS}) {
    engine::SkeletonAnimation* skeleton = _poses[pose];
    if (!skeleton) continue;
    HideSlot(skeleton, kGlowSlot);
    if (pose != FRONT_STAND) skeleton->setVisible(false);
    skeleton->setAnimation(kTrack, "Idle", false);
    if (CurrentPhase == PHASE_FOOD_AREA) skeleton->setScale(kFoodCourtServantScale);
  }
  _idleLists[FRONT_STAND] = {"Idle", "Idle", "Random1", "Random2"};
  _idleLists[SIDE_STAND] = {"Idle", "Idle"};
  _idleLists[BACK_STAND] = {"Idle", "Idle"};
  _idleLists[CROSS] = {"Idle", "Idle_EB", "Random1", "Random2"};
  scheduleIdleChooser();
  // The emitter is a child of the character and moves with it, while particles already emitted
  // stay behind in the world. At z -1 they are drawn behind the poses.
  if (getSelectedBoosterValueFromStart(BOOSTER_SPEED_UP))
    AddParticle(this, kSpeedUpParticle, engine::Vec2(0, 0), false, false, -1);
}

// The string is the key by which unscheduleIdleChooser finds this timer again, so the two must
// stay identical.
void Character::scheduleIdleChooser() {
  schedule([this](float dt) { RandomAnimation(dt); }, "Character::RandomAnimation");
}

void Character::unscheduleIdleChooser() { unschedule("Character::RandomAnimation"); }

// --- poses ---

void Character::showOnly(Pose shown, engine::Vec2 p, std::initializer_list<Pose> hidden) {
  if (_poses[shown]) {
    _poses[shown]->setVisible(true);
    _poses[shown]->setPosition(p);
  }
  for (Pose pose : hidden)
    if (_poses[pose]) _poses[pose]->setVisible(false);
  UpdatePosition();
}

void Character::ShowFrontCharacter(engine::Vec2 p) {
  showOnly(FRONT_STAND, p, {SIDE_STAND, BACK_STAND, FRONT_SIT, SIDE_SIT, CROSS});
}
void Character::ShowBackCharacter(engine::Vec2 p) {
  showOnly(BACK_STAND, p, {FRONT_STAND, SIDE_STAND, FRONT_SIT, SIDE_SIT, CROSS});
}
void Character::ShowSideCharacter(engine::Vec2 p) {
  showOnly(SIDE_STAND, p, {FRONT_STAND, BACK_STAND, FRONT_SIT, SIDE_SIT, CROSS});
}
void Character::ShowSittingCharacter(engine::Vec2 p) { showOnly(FRONT_SIT, p, {FRONT_STAND, SIDE_STAND, BACK_STAND}); }
void Character::ShowSideSittingCharacter(engine::Vec2 p) {
  showOnly(SIDE_SIT, p, {FRONT_STAND, SIDE_STAND, BACK_STAND, FRONT_SIT});
}
void Character::ShowCrossCharacter(engine::Vec2 p) {
  showOnly(CROSS, p, {FRONT_STAND, SIDE_STAND, BACK_STAND, FRONT_SIT, SIDE_SIT});
}

// Places hearts and bubbles for the first visible pose in kOrder, seated poses before standing
// ones, then returns. A name without a row in kPlacements moves nothing.
void Character::UpdatePosition() {
  const NamePlacements* placements = nullptr;
  for (const auto& entry : kPlacements)
    if (_name == entry.name) placements = &entry;
  if (!placements) return;
  constexpr std::array<Pose, 5> kOrder{FRONT_SIT, SIDE_SIT, FRONT_STAND, BACK_STAND, SIDE_STAND};
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    engine::SkeletonAnimation* pose = _poses[kOrder[i]];
    if (!visible(pose)) continue;
    const Placement& at = placements->byPose[i];
    const bool seated = kOrder[i] == FRONT_SIT || kOrder[i] == SIDE_SIT;
    // Hearts follow the pose on show, but the bubbles of a standing customer are measured from the
    // front seated pose. For Steve standing with his back turned, at scale 1, the hearts go to the
    // back pose's position plus (1, 17) and the big bubble to the seated pose's position plus (6,
    // 186).
    const engine::Vec2 bubbleBase =
        seated ? pose->getPosition() : (_poses[FRONT_SIT] ? _poses[FRONT_SIT]->getPosition() : engine::Vec2());
    if (_heartsLayer) _heartsLayer->setPosition(pose->getPosition() + scaled(at.hearts));
    if (_smallBubble) _smallBubble->setPosition(bubbleBase + scaled(at.smallBubble));
    if (_bigBubble) _bigBubble->setPosition(bubbleBase + scaled(at.bigBubble));
    if (CurrentPhase == PHASE_SCREEN_AREA && kOrder[i] == FRONT_SIT) {
      // The positions lowered here were set afresh just above, so repeated calls do not sink them
      // further.
      if (_heartsLayer) _heartsLayer->setPosition(_heartsLayer->getPosition() - scaled({0, kScreeningSeatDrop}));
      if (_bigBubble) _bigBubble->setPosition(_bigBubble->getPosition() - engine::Vec2(0, kScreeningSeatDrop));
    }
    return;
  }
}

// --- stations ---

void Character::setInfo(engine::Node* station, int index) {
  // Asking for the place already held must change nothing; going on would clear this character
  // from the table.
  if (station == _stationNode && index == _index) return;
  // Must run before _index changes, since it clears the table entry that the old index names. The
  // new place is merely remembered here: this method does not mark it as taken in the table.
  releaseStationPlace();
  _index = index;
  _stationNode = station;
  if (_stationNode) _stationNode->retain();
}

void Character::releaseStationPlace() {
  if (!_stationNode) return;
  // The station's user data must be null or point to an ItemDetails, because the cast below is
  // unchecked.
  engine::Node* station = _stationNode;
  // A station without a table stays remembered, as it has no place to give back.
  auto* table = static_cast<ItemDetails*>(station->getUserData());
  if (!table) return;
  Character* holder = table->getCharacter(_index);
  // If another character has been entered at this index in the meantime, the entry is now theirs
  // and stays. An index with no holder is still marked empty.
  if (holder == nullptr || holder == this) {
    table->setEmptyAtIndex(_index, true);
    table->setCharacter(_index, nullptr);
  }
  // The member is cleared before the reference is dropped, as the release may destroy the node.
  _stationNode = nullptr;
  station->release();
}

void Character::onExit() {
  // A customer leaving the scene must not stay in any place, however the place was taken.
  if (_stationNode && _stationNode->getUserData()) releaseStationPlace();
  ItemDetails::forgetEverywhere(this);
  Layer::onExit();
}

// --- selection and taps ---

void Character::EnableGlow() {
  _glowing = true;
  if (speaksWithFemaleVoice(_name))
    FemaleHiii();
  else
    MaleHiii();
  ClearTracks();
  // The glow goes onto the pose visible at this moment; switching to another pose afterwards does
  // not carry it over.
  for (Pose pose : {FRONT_SIT, FRONT_STAND, BACK_STAND, SIDE_STAND, SIDE_SIT})
    if (visible(_poses[pose])) ShowSlot(_poses[pose], kGlowSlot);
}

void Character::DisableGlow() {
  _glowing = false;
  ClearTracks();
  for (Pose pose : {FRONT_SIT, FRONT_STAND, BACK_STAND, SIDE_STAND, SIDE_SIT})
    if (visible(_poses[pose])) HideSlot(_poses[pose], kGlowSlot);
}

bool Character::isTappedCharacter() {
  if (_noTap) return false;
  for (Pose pose : {FRONT_SIT, FRONT_STAND, BACK_STAND, SIDE_STAND, SIDE_SIT}) {
    if (!visible(_poses[pose])) continue;
    // _touchPoint is kept in this node's own space, while isTapped expects a world point. The
    // first visible pose decides alone, by its plain bounding box without the extra margin.
    return isTapped(_poses[pose], convertToWorldSpace(_touchPoint), false);
  }
  return false;
}

void Character::TapEffectCharacter() {
  for (Pose pose : {FRONT_SIT, SIDE_SIT, FRONT_STAND, BACK_STAND, SIDE_STAND}) {
    engine::SkeletonAnimation* skeleton = _poses[pose];
    if (!visible(skeleton)) continue;
    const bool side = pose == SIDE_SIT || pose == SIDE_STAND;
    // A side pose can be mirrored by a negative x scale. Keeping the sign takes a mirrored one to
    // -0.95 and back to -1; a positive target would turn the figure round during the tap effect.
    const float facing = (side && skeleton->getScaleX() < 0) ? -1.0f : 1.0f;
    skeleton->runAction(engine::Sequence::create(
        engine::EaseBounceIn::create(engine::ScaleTo::create(kTapSqueezeSeconds, facing * kTapSqueeze, kTapSqueeze)),
        engine::EaseBounceIn::create(engine::ScaleTo::create(kTapReleaseSeconds, facing, 1.0f))));
  }
}

bool Character::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  // The point is stored whether or not it lies on the figure. Returning true claims the touch, so
  // the later move and end events arrive and keep the point current.
  _touchPoint = convertTouchToNodeSpace(touch);
  return true;
}

void Character::onTouchesMoved(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void Character::onTouchesEnded(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void Character::onKeyReleased(engine::KeyCode, engine::Event*) {}

void Character::EnabledKeyBack() {
  if (_keyListener) _keyListener->setEnabled(true);
}

// --- per frame ---

void Character::update(float) {
  // Read once, so the draw order and the hearts below work from the same answer within a frame.
  const bool walkingNow = hasWalkLeft();
  bool updateZ = false;
  if (_type == CHARACTER_CUSTOMER) {
    // A customer that stands or sits keeps its last z, so a value set from elsewhere is not
    // overwritten until it walks again.
    updateZ = walkingNow;
  } else if (_type == CHARACTER_SERVANT) {
    // For these two destinations a servant follows the customer rule. Otherwise the screening hall
    // refreshes the z while the servant is not busy, and the other areas do so on every frame.
    if (_destination == P1_READING_CHAIR || _destination == P2_SERVING_TABEL)
      updateZ = walkingNow;
    else if (CurrentPhase == PHASE_SCREEN_AREA)
      updateZ = !_busy;
    else
      updateZ = true;
  } else {
    updateZ = true;
  }
  if (updateZ && _tileMap) {
    const int row = static_cast<int>(tileCoordForPosition(getPosition()).y);
    // Doubling the row leaves an odd z free between neighbouring rows: row 3 gives 6 and row 4
    // gives 8, so something at 7 is drawn between them. A higher row is drawn over a lower one.
    setLocalZOrder(2 * row);
  }
  // showOnly already places hearts and bubbles when the pose changes; this call keeps them in
  // place on the walking frames in between.
  if (_type == CHARACTER_CUSTOMER && walkingNow) UpdatePosition();
}
