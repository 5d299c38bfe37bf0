// Walking: the tile questions about the bound map, the path, and the step-by-step moves.
#include <cmath>

#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "PathFinder/PathFinder.h"
#include "PlayScene.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tiles/TMXLayer.h"
#include "engine/tiles/TMXTiledMap.h"
#include "engine/time/Actions.h"

namespace {

constexpr const char* kWallProperty = "Wall";
constexpr const char* kHitWallSound = "hitWall.wav";
// Targets closer than this many tiles (straight distance) count as reached.
constexpr float kReachedDistance = 2.0f;

void playHitWall() { engine::Audio::instance().playEffect(kHitWallSound); }

}  // namespace

// --- tile questions ---

engine::Size Character::mapSizeInTiles() const { return _tileMap ? _tileMap->getMapSize() : engine::Size(); }

// Tile rows count down from the top of the map while positions count up from the bottom, so y is
// measured from the map's upper edge. With 10 rows of 32 units, y = 208 gives (320 - 208) / 32 =
// 3.5, which is row 3.
engine::Vec2 Character::tileCoordForPosition(engine::Vec2 p) const {
  if (!_tileMap) return {};
  const engine::Size map = _tileMap->getMapSize();
  const engine::Size tile = _tileMap->getTileSize();
  // Both sizes are divisors below, so a map without a usable tile size gives the default vector.
  if (tile.width <= 0 || tile.height <= 0) return {};
  return {std::trunc(p.x / tile.width), std::trunc((map.height * tile.height - p.y) / tile.height)};
}

// Gives the centre of the tile, the counterpart of tileCoordForPosition. With 32-unit tiles and 10
// rows, tile (2, 3) gives (64 + 16, 320 - 96 - 16) = (80, 208), which converts back to (2, 3).
engine::Vec2 Character::positionForTileCoord(engine::Vec2 t) const {
  if (!_tileMap) return {};
  const engine::Size map = _tileMap->getMapSize();
  const engine::Size tile = _tileMap->getTileSize();
  return {std::trunc(t.x * tile.width + tile.width * 0.5f),
          std::trunc(map.height * tile.height - tile.height * t.y - tile.height * 0.5f)};
}

bool Character::isValidTileCoord(const engine::Vec2& t) const {
  const engine::Size map = mapSizeInTiles();
  return t.x >= 0 && t.x < map.width && t.y >= 0 && t.y < map.height;
}

// Tests only whether the tile carries the property. Its value is not read, so a property set to
// "false" counts as present too.
bool Character::hasProperty(const std::string& name, const engine::Vec2& t, engine::TMXLayer* layer) const {
  if (!_tileMap || !layer || !isValidTileCoord(t)) return false;
  const std::uint32_t gid = layer->getTileGIDAt(t);
  // In a TMX layer, gid 0 marks a cell with no tile, so there are no properties to look up.
  if (gid == 0) return false;
  const engine::Value properties = _tileMap->getPropertiesForGID(gid);
  if (properties.getType() != engine::Value::Type::MAP) return false;
  return properties.asValueMap().count(name) > 0;
}

bool Character::isWallAtTileCoord(const engine::Vec2& t) const { return hasProperty(kWallProperty, t, _walkLayer); }

bool Character::isDogAtTilecoord(const engine::Vec2&) const { return false; }

// The result of the search is dropped, so a caller learns of a missing route only because onStep
// was not called. moveToward relies on this when it checks for an empty _walkList.
void Character::findPath(engine::Vec2 start, engine::Vec2 goal, std::function<void(Graph::Connection&)> onStep) {
  if (!_graph) return;
  PathFinder finder;
  (void)finder.find(_graph.get(), Graph::Node{start.x, start.y}, Graph::Node{goal.x, goal.y}, std::move(onStep));
}

// --- walking ---

void Character::reportArrival(int destination) {
  if (PlayScene* scene = playScene()) scene->CharacterReachedAtDesination(_type, this, destination);
}

// Ends in one of four ways: arrival at once, refusal at a wall, arrival reported without a route,
// or a walk that runAnimation carries on step by step.
void Character::moveToward(engine::Vec2 target, int destination, Character* other) {
  if (hasWalkLeft()) return;
  for (engine::SkeletonAnimation* pose : _poses)
    if (pose) pose->setPosition(0, 0);

  const engine::Vec2 from = tileCoordForPosition(getPosition());
  const engine::Vec2 to = tileCoordForPosition(target);
  // Measured in tiles, not in position units: from (4, 4) to (5, 5) is about 1.41 and counts as
  // near, while (4, 4) to (6, 4) is exactly 2 and does not.
  const float distance = std::hypot(to.x - from.x, to.y - from.y);
  bool reachedAtOnce = false;
  // The screening hall also accepts a destination equal to the one already held, however far away
  // the character stands. In a phase not named here the route is always worked out.
  if (CurrentPhase == PHASE_TICKET_AREA || CurrentPhase == PHASE_FOOD_AREA)
    reachedAtOnce = to == from || distance < kReachedDistance;
  else if (CurrentPhase == PHASE_SCREEN_AREA)
    reachedAtOnce = to == from || distance < kReachedDistance || destination == _destination;
  if (reachedAtOnce) {
    // Sent on to another place: the one held is free before the scene hears of the arrival (the scene
    // may hand out a new place from inside the callback).
    if (destination != _destination) releaseStationPlace();
    // The scene may remove the character inside the callback. The extra reference keeps this
    // object alive until the callback has returned.
    retain();
    reportArrival(destination);
    release();
    return;
  }

  _destination = destination;
  // A target on a wall tile gives up the held place and plays the sound, but reports no arrival.
  // _destination already names the new target at this point.
  if (hasProperty(kWallProperty, to, _walkLayer)) {
    releaseStationPlace();
    playHitWall();
    return;
  }

  _busy = false;
  releaseStationPlace();
  _walkList.clear();
  // Must be cleared before runAnimation is called, which returns at once while it is set.
  walkCancelled = false;
  findPath(from, to, [this](Graph::Connection& step) { _walkList.push_back(step); });
  if (_walkList.empty()) {
    finishWithoutRoute(destination);
    return;
  }
  WalkingAnimation();
  // This check always returns true, so a wall tile on the route makes a sound but does not stop
  // the walk.
  runAnimation(
      [this](Graph::Connection& step) {
        if (hasProperty(kWallProperty, engine::Vec2(step.to.x, step.to.y), _walkLayer)) playHitWall();
        return true;
      },
      other, destination);
}

// The scene is told of the arrival although the character has not moved, so its handling of the
// destination still runs.
void Character::finishWithoutRoute(int destination) {
  const engine::Vec2 at = tileCoordForPosition(getPosition());
  engine::logTagged(engine::LogPriority::Warn, "Character", "no route from tile (%g, %g) to destination %d", at.x,
                    at.y, destination);
  _walking = false;
  ClearTracks();
  unscheduleIdleChooser();
  scheduleIdleChooser();
  retain();
  reportArrival(destination);
  release();
}

// Takes one step from the front of _walkList per call. The end of each move calls it again until
// the list is empty, so a cancel takes effect at the next tile and no arrival is reported.
void Character::runAnimation(std::function<bool(Graph::Connection&)> stepCheck, Character* other, int destination) {
  if (walkCancelled || _walkList.empty()) return;
  Graph::Connection step = _walkList.front();
  _walkList.pop_front();
  if (!stepCheck(step)) return;

  const float dx = step.to.x - step.from.x;
  const float dy = step.to.y - step.from.y;
  const engine::Vec2 goal = positionForTileCoord(engine::Vec2(step.to.x, step.to.y));
  auto hide = [this](std::initializer_list<Pose> poses) {
    for (Pose pose : poses)
      if (_poses[pose]) _poses[pose]->setVisible(false);
  };
  double seconds = _secondsPerTile;
  // Sideways movement is tested first, so a step that changes both x and y uses the side pose and
  // the horizontal timing.
  if (dx != 0) {
    if (_poses[SIDE_STAND]) {
      _poses[SIDE_STAND]->setVisible(true);
      _poses[SIDE_STAND]->setScaleX(dx > 0 ? 1.0f : -1.0f);
    }
    hide({FRONT_STAND, BACK_STAND, FRONT_SIT, SIDE_SIT, CROSS});
    seconds = _secondsPerTile * kHorizontalStepFactor;
  } else if (dy > 0) {
    // Row numbers grow downwards, so a positive dy walks down the screen.
    if (_poses[FRONT_STAND]) _poses[FRONT_STAND]->setVisible(true);
    hide({SIDE_STAND, BACK_STAND, FRONT_SIT, SIDE_SIT, CROSS});
  } else if (dy < 0) {
    if (_poses[BACK_STAND]) _poses[BACK_STAND]->setVisible(true);
    hide({FRONT_STAND, SIDE_STAND, FRONT_SIT, SIDE_SIT, CROSS});
  }
  auto* move = engine::MoveTo::create(static_cast<float>(seconds), goal);

  if (!_walkList.empty()) {
    // stepCheck is captured by copy because this call has returned long before the move ends.
    runAction(engine::Sequence::create(move, engine::CallFunc::create([this, stepCheck, other, destination]() {
      runAnimation(stepCheck, other, destination);
    })));
    return;
  }

  // The last step: the scene hears of the arrival as this move begins.
  _walking = false;
  for (Pose pose : {FRONT_STAND, SIDE_STAND, BACK_STAND, FRONT_SIT})
    if (_poses[pose]) _poses[pose]->clearTracks();
  unscheduleIdleChooser();
  scheduleIdleChooser();
  // The move is not running yet, so it is held across the callback for the runAction below.
  move->retain();
  retain();
  reportArrival(destination);
  // A scene that removed the character in its callback has no use for the last move.
  if (getParent()) runAction(move);
  release();
  move->release();
}

// All three standing poses get the walk animation at once, because runAnimation only switches
// their visibility when the direction changes.
void Character::WalkingAnimation() {
  _walking = true;
  _glowing = false;
  unscheduleIdleChooser();
  if (_type == CHARACTER_SERVANT) {
    const char* walk = carryingFood ? "WalkWithFood" : "Walk";
    for (Pose pose : {FRONT_STAND, SIDE_STAND, BACK_STAND})
      if (_poses[pose]) _poses[pose]->setAnimation(kTrack, walk, true);
  } else if (_type == CHARACTER_CUSTOMER) {
    DisableGlow();
    for (Pose pose : {FRONT_STAND, SIDE_STAND, BACK_STAND}) {
      if (!_poses[pose]) continue;
      _poses[pose]->clearTracks();
      _poses[pose]->setAnimation(kTrack, "Walk", true);
    }
  }
}
