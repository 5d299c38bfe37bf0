#pragma once
#include "engine/core/Vec2.h"

class Character;
class TopPanel;

// What every play scene (ticket hall, food court, screening hall) answers to the characters, the in-play
// display, the tutorial overlay and the mini-games. They reach their scene as their parent and ask for
// this interface with a checked cast (dynamic_cast), never by trusting `CurrentPhase`; a parent that is no
// play scene gets no call.
class PlayScene {
 public:
  virtual ~PlayScene() = default;

  // 1 ticket hall, 2 food court, 3 screening hall.
  virtual int playPhase() const = 0;
  // The scene's in-play display; null before it is built.
  virtual TopPanel* getTopPanel() const = 0;
  // The scene's servant; null before it is made (and in scenes that have none).
  virtual Character* getServant() const { return nullptr; }

  // The design point of a place: a station, source, seat, queue place, door or exit.
  virtual engine::Vec2 getPositionUsingTag(int tag, bool servantSide, int index) = 0;
  // Lets the next customer in.
  virtual void CharacterEntry() = 0;
  // The tutorial's list is used up.
  virtual void CharacterEntryAfterHint() = 0;
  // The servant takes its next queued task; the screening hall ignores the index.
  virtual void ServantAction(int index) = 0;
  // who: 1 servant, 2 customer (other values do nothing); tag: the destination code it was sent to.
  virtual void CharacterReachedAtDesination(int who, Character* character, int tag) = 0;
  // The customer's patience ran out.
  virtual void TimeOverExit(Character* customer) = 0;
  // Opens the activity's mini-game (ticket hall only; the others do nothing).
  virtual void PopupOpen(int activity, Character* customer) = 0;
  // The customer has no activity left.
  virtual void GoToCashCounter(Character* customer) = 0;
  // The display's booster button (only the auto-serve code acts).
  virtual void PowerAction(int code) = 0;
  // The level-end test.
  virtual void VerifyLevelCompleteOrNot() = 0;
  virtual void CallLevelCompleted() = 0;
  virtual void CallLevelFailed() = 0;
  // A mini-game ended; the customer may be null.
  virtual void DoneActivityPopup(Character* customer, int code) = 0;

  virtual void EnabledKeyBack() = 0;
  virtual void DisableKeyBack() = 0;
  virtual void EnableTouch() = 0;
  virtual void DisableTouch() = 0;
};
