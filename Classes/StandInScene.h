#pragma once
// TEMPORARY: a plain stand-in for the level map and the title screen, deleted when the level map
// lands. It takes their hand-overs the way the map will: after Next (stored "IsNextTapped") it opens
// the start popup of the level after `CurrentLevel` (a global number then), after Replay
// ("IsReplayFromFinish") that of `CurrentLevel`, and otherwise (Home, leaving a level, the splash) that
// of the reached level. Both keys are cleared when read. The splash screen hands over to it; the desktop
// runner's `--level N` (1 to 48 while only the ticket hall plays) makes that first hand-over open level
// N instead. A tap while no start popup is open opens the reached level's again, so a closed popup
// can be reopened.
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class LevelStartPopup;

class StandInScene : public engine::Layer {
 public:
  static constexpr const char* kName = "StandInScene";
  static constexpr int kLastLevel = 144;
  // The launch option that picks the first level, and the last level it takes while only the ticket
  // hall plays.
  static constexpr const char* kLevelOption = "--level";
  static constexpr int kLaunchLevelLimit = 48;

  // A scene holding a stand-in that opens the start popup chosen as above (the first call takes a valid
  // `--level N` of the launch arguments before anything else).
  static engine::Scene* createScene();
  // A scene holding a stand-in that opens the start popup of map level `level` (clamped to 1..144),
  // setting `CurrentLevel` and `CurrentPhase` as the map does.
  static engine::Scene* createSceneForLevel(int level);
  static StandInScene* create();
  bool init() override;

  // Sets the globals for map level `level` and opens its start popup over this layer.
  LevelStartPopup* openLevel(int level);
  // The play area of a map level: 1 for 1-48, 2 for 49-96, 3 for 97-144.
  static int phaseOfLevel(int level);
  // The level of the launch arguments' `--level`, or 0 when absent or bad (with one log line).
  static int launchLevel();
};
