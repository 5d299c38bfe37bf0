#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PathFinder/Graph.h"
#include "PathFinder/TileQueries.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
class TMXLayer;
class TMXTiledMap;
class Touch;
}  // namespace engine

class ItemDetails;
class PlayScene;

// One person of a play scene: a customer (type 2) or the servant (type 1). It shows one of up to six
// skeletal poses, walks over its scene's tile map along A* paths, and, as a customer, carries five
// patience hearts, thinking bubbles with its current order and the coins it earned. It reports to its
// parent through the PlayScene interface (a parent that is no play scene hears nothing).
//
// Positions are in the parent's space, which is the tile map's pixel space (y up); tile rows count
// downward from the map's top edge.
class Character : public engine::Layer, public TileQueries {
 public:
  enum Pose { FRONT_STAND, SIDE_STAND, BACK_STAND, SIDE_SIT, FRONT_SIT, CROSS, POSE_COUNT };

  static constexpr int kHearts = 5;
  // Seconds per vertical tile; a horizontal step takes kHorizontalStepFactor of it.
  static constexpr double kCustomerSecondsPerTile = 0.038;
  static constexpr double kServantSecondsPerTile = 0.031;
  static constexpr double kSpeedUpSecondsPerTile = 0.001;
  static constexpr double kHorizontalStepFactor = 0.56;
  // The animation track every pose plays on.
  static constexpr int kTrack = 1;
  // Tag of the seat labels in the bubbles.
  static constexpr int kSeatLabelTag = 10;

  static Character* create();
  bool init() override;
  ~Character() override;

  // --- creation (the first call binds the map and makes the graph; later calls keep them) ---
  void CreateCharacter(engine::TMXTiledMap* tileMap, engine::TMXLayer* walkLayer, int type, const std::string& name);

  // --- poses: p is the pose's offset inside the character; an absent pose is skipped ---
  void ShowFrontCharacter(engine::Vec2 p);
  void ShowBackCharacter(engine::Vec2 p);
  void ShowSideCharacter(engine::Vec2 p);
  void ShowSittingCharacter(engine::Vec2 p);
  void ShowSideSittingCharacter(engine::Vec2 p);
  void ShowCrossCharacter(engine::Vec2 p);
  // Places the hearts and bubbles over the visible pose.
  void UpdatePosition();

  const std::string& getCharacterName() const { return _name; }
  int getType() const { return _type; }
  // The station node (whose user data is its ItemDetails, or null) and the place index held there. A new
  // place gives back the one still held (unless another character holds it now).
  void setInfo(engine::Node* station, int index);
  int getIndex() const { return _index; }
  engine::Node* getStationNode() const { return _stationNode; }
  void setDestination(int destination) { _destination = destination; }
  int getDestination() const { return _destination; }
  void setBusyCharacter(bool busy) { _busy = busy; }
  bool isBusyCharacter() const { return _busy; }

  // --- selection and taps ---
  void EnableGlow();
  void DisableGlow();
  bool isGlowing() const { return _glowing; }
  // Whether the last touch hit the first visible pose (front seated, front standing, back standing,
  // side standing, side seated); false while taps are refused.
  bool isTappedCharacter();
  bool isTapRefused() const { return _noTap; }
  void TapEffectCharacter();
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  void EnabledKeyBack();

  // --- tile questions about the bound map (all false or zero before a map is bound) ---
  engine::Vec2 tileCoordForPosition(engine::Vec2 p) const;
  engine::Vec2 positionForTileCoord(engine::Vec2 tile) const;
  engine::Size mapSizeInTiles() const override;
  bool isValidTileCoord(const engine::Vec2& tile) const override;
  // Whether the layer's tile at `tile` has a property `name`, whatever its value; false off the map.
  bool hasProperty(const std::string& name, const engine::Vec2& tile, engine::TMXLayer* layer) const;
  bool isWallAtTileCoord(const engine::Vec2& tile) const override;
  bool isDogAtTilecoord(const engine::Vec2& tile) const override;
  // The steps from start to goal (tiles), in order; none when the goal cannot be reached.
  void findPath(engine::Vec2 start, engine::Vec2 goal, std::function<void(Graph::Connection&)> onStep);

  // --- walking ---
  // Walks to the tile under `target`, or reports arrival at once when it is under 2 tiles away (and in
  // the screening hall when `destination` is the current one). The scene hears
  // CharacterReachedAtDesination as the last step's move begins. Ignored while a walk runs. A wall
  // target only plays "hitWall.wav". A target without a route reports arrival at once.
  void moveToward(engine::Vec2 target, int destination, Character* other);
  void runAnimation(std::function<bool(Graph::Connection&)> stepCheck, Character* other, int destination);
  void WalkingAnimation();
  bool isWalking() const { return _walking; }
  // Steps are left and the walk was not cancelled.
  bool hasWalkLeft() const { return !_walkList.empty() && !walkCancelled; }
  std::size_t stepsLeft() const { return _walkList.size(); }
  double getSecondsPerTile() const { return _secondsPerTile; }

  // --- patience hearts (customers) ---
  void StartHeartInit();
  void PauseHeart();
  void ResumeHeart();
  void ChangeHeart();
  // Average of the five hearts, 0 to 100; 100 for anyone but a customer.
  float getHeartProgress() const;
  // Heart i, 0 (left) to 4 (right): its bar's percentage; 0 when absent.
  float getHeartPercentage(int i) const;
  engine::ProgressTimer* getHeartBar(int i) const;

  // --- orders and bubbles (customers) ---
  void setActivity(std::vector<int> list) { _activities = std::move(list); }
  // The front code; -1 when none is left.
  int getActivity() const { return _activities.empty() ? -1 : _activities.front(); }
  const std::vector<int>& getActivities() const { return _activities; }
  void DoneActivity();
  bool isAllActivityDone();
  void ShowThinkingPopup(int code, bool big, float facing);
  void HideThinkingPopup();
  engine::Vec2 getPositionPopup() const;
  int getThinkingCode() const { return _thinkingCode; }
  engine::Sprite* getBigBubble() const { return _bigBubble; }
  engine::Sprite* getSmallBubble() const { return _smallBubble; }
  engine::Sprite* getBigIcon() const { return _bigIcon; }
  engine::Sprite* getSmallIcon() const { return _smallIcon; }
  engine::ProgressTimer* getSmallQuickBar() const { return _smallQuickBar; }
  engine::ProgressTimer* getBigQuickBar() const { return _bigQuickBar; }

  // --- coins and bonuses ---
  int getTotalCoins() const { return _totalCoins; }
  void checkQuickAction();
  void giveAppriciationCoin();

  // --- idle animation ---
  // The per-frame idle chooser.
  void RandomAnimation(float dt);
  // Empties the poses' tracks (not while walking) so the chooser picks anew.
  void ClearTracks();

  engine::SkeletonAnimation* getPose(Pose pose) const { return _poses[pose]; }
  engine::Node* getHeartsLayer() const { return _heartsLayer; }

  void update(float dt) override;
  void onExit() override;

  // Set by a scene's auto serve after stopping the character's actions: the rest of the walk is dropped.
  bool walkCancelled = false;
  // The servant holds stock; written by the in-play display.
  bool carryingFood = false;

 private:
  struct LocalClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
  };

  PlayScene* playScene() const;
  void createCustomer(const std::string& name);
  void createServant();
  engine::SkeletonAnimation* addPose(const std::string& file);
  void createHeart();
  void showOnly(Pose shown, engine::Vec2 p, std::initializer_list<Pose> hidden);
  // Gives back the held station place, unless another character holds it now; forgets the station.
  void releaseStationPlace();
  void reportArrival(int destination);
  void finishWithoutRoute(int destination);
  void scheduleIdleChooser();
  void unscheduleIdleChooser();
  void moodRule(engine::SkeletonAnimation* pose, const std::vector<std::string>& idleQueue);
  float mood() const;
  void queue(engine::SkeletonAnimation* pose, const std::vector<std::string>& names);
  static LocalClockTime localClockNow();
  int secondsSinceLastAttend() const;
  engine::Vec2 bonusPoint(bool screeningHallLower) const;

  bool _walking = false;
  double _secondsPerTile = 0.05;
  engine::EventListenerKeyboard* _keyListener = nullptr;
  engine::EventListenerTouchOneByOne* _touchListener = nullptr;
  engine::Vec2 _touchPoint;
  std::shared_ptr<Graph> _graph;
  std::deque<Graph::Connection> _walkList;
  engine::TMXTiledMap* _tileMap = nullptr;
  engine::TMXLayer* _walkLayer = nullptr;
  bool _busy = false;
  std::array<std::vector<std::string>, POSE_COUNT> _idleLists;
  int _type = 0;
  int _index = 0;
  engine::Node* _stationNode = nullptr;  // retained while remembered, so its slot table stays reachable
  int _destination = 0;
  engine::Node* _heartsLayer = nullptr;
  std::array<engine::Sprite*, kHearts> _heartBacks{};
  std::array<engine::ProgressTimer*, kHearts> _heartBars{};
  std::string _name;
  int _totalCoins = 0;
  LocalClockTime _lastAttendTime;
  bool _glowing = false;
  std::vector<int> _activities;
  bool _noTap = false;
  std::array<engine::SkeletonAnimation*, POSE_COUNT> _poses{};
  engine::Sprite* _bigBubble = nullptr;
  engine::Sprite* _smallBubble = nullptr;
  engine::Sprite* _bigIcon = nullptr;
  engine::Sprite* _smallIcon = nullptr;
  engine::ProgressTimer* _smallQuickBar = nullptr;
  engine::ProgressTimer* _bigQuickBar = nullptr;
  int _thinkingCode = 0;
};

// The atlas frame of the bubble icon for `code` in the current play area (`CurrentPhase`). In the food
// court and the screening hall an unknown code also shows the message box "Item Missing <code>".
std::string getThinkingPopupNameUsingType(int code);
