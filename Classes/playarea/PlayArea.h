#pragma once
// What the play areas (ticket hall, food court, screening hall) do the same way: the roster of
// customers found by their node tags, the slot tables the scene owns, the servant's task queue, the
// tutorial overlay with its single end, the cash queue with its waiting list and auto serve, the result
// popup and a customer's exit. Each area derives from it, fills in its places and its rules, and answers
// the rest of the play-scene protocol itself.
#include <vector>

#include "PlayScene.h"
#include "PlaySceneOrder.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class TMXLayer;
class TMXTiledMap;
}  // namespace engine

class Character;
class ItemDetails;
class TopPanel;
class WalkThroughHint;

// Where the areas differ in the shared pieces.
struct PlayAreaRules {
  // Node tag of the first customer.
  int customerTagBase = CUSTOMER_TAG_BASE;
  // The cash counter's code: queue place i (from 1) is walked to with destination code counter + i.
  int cashCounterCode = 0;
  // Usable places of the cash queue's table; place 0 is never used.
  int cashQueuePlaces = 0;
  // A finished customer's hearts resume before it looks for a queue place, so one that finds none keeps
  // losing patience where it stands.
  bool resumeHeartsBeforeQueueing = false;
  // The ticket hall pauses its whole display when its result opens, lets the next customer in as soon as
  // the hall empties, and judges nothing more after a customer lost under the no-loss goal.
  bool hallStyleEnd = false;
  // A customer leaving through the exit clears whatever selection there is; false: only its own.
  bool exitClearsAnySelection = true;
  // Name of the entry schedule.
  const char* entryKey = "CharacterEntry";
};

class PlayArea : public engine::Layer, public PlayScene {
 public:
  explicit PlayArea(const PlayAreaRules& rules) : rules(rules) {}
  ~PlayArea() override;

  TopPanel* getTopPanel() const override { return topPanel; }
  Character* getServant() const override { return servant; }
  engine::TMXTiledMap* getTileMap() const { return tileMap; }
  WalkThroughHint* getHint() const { return hint; }

  // --- the customers, by node tag from the area's base ---
  int enteredCustomers() const { return nextCustomerTag - firstCustomerTag; }
  // The customer with node tag `tag`, if it is still in the scene.
  Character* customerWithTag(int tag) const;
  // Every customer still in the scene, in entry order.
  std::vector<Character*> customersInHall() const;
  bool anyCustomerInHall() const;
  Character* getSelectedCustomer() const { return selectedCustomer; }
  int getSelectedCustomerTag() const { return selectedCustomerTag; }

  // The slot table of a station by its tag; null for a tag that names none.
  virtual ItemDetails* stationTable(int tag) const;
  ItemDetails* cashQueueTable() const { return cashQueueSlots; }
  const std::vector<int>& getServantQueue() const { return servantQueue; }
  // Customers that finished while every cash queue place was taken, in the order they finished.
  const std::vector<int>& getWaitingForQueue() const { return waitingForQueueTags; }
  // Whether the result opened (the child tagged TAG_MODAL_POPUP) was a lost level; false before.
  bool isLevelLost() const { return levelLost; }

  // --- the shared part of the play-scene protocol ---
  void CharacterEntryAfterHint() override;
  // Queues the customer at the first free cash place; with none free it waits and is sent when one frees.
  void GoToCashCounter(Character* customer) override;
  // Auto serve: every customer with an order left finishes it and queues to pay.
  void PowerAction(int code) override;
  void CallLevelCompleted() override;
  void CallLevelFailed() override;
  void EnabledKeyBack() override;
  void DisableKeyBack() override;
  void EnableTouch() override;
  void DisableTouch() override;

 protected:
  const PlayAreaRules rules;

  // A new slot table of `places` usable places hung on the station as user data, owned by the scene.
  ItemDetails* attachSlots(engine::Node* station, int places);
  // The customer with `customerTag` if it still holds `place` of the station and is in the scene (it may
  // have been taken away while a delayed step waited).
  Character* stillAtStation(int station, int customerTag, int place = 0) const;

  // Pops the servant's next task into `code`. False while the servant walks or is busy, and when the
  // queue is empty (the servant then shows its idle pose where it stands).
  bool takeServantTask(int& code);
  // The first customer of the level gets the tag base; each admitted customer the next tag.
  int admitCustomerTag() { return nextCustomerTag++; }
  // A tag spent on an empty order list.
  void skipCustomerTag() { ++nextCustomerTag; }
  void clearSelection();

  // Customers keep coming every entry interval.
  void startEntrySchedule();
  // The tutorial overlay's calls; nothing without the overlay or after the tutorial.
  void showHint(int code = 0);
  void hideHint();
  void addHintActivity(int code);
  // Ends the tutorial once, whichever way it ends: the overlay goes, the clock runs, customers come.
  void endTutorial();

  // Whether the level may be judged: nobody is left and all have entered or the clock is over.
  bool readyForVerdict() const;
  // Once readyForVerdict, opens the result by the level's goal: coins earned (5001) or customers served
  // (5000) against the goal's target, every customer of the target served (5003), otherwise the coin
  // bar at 50 per cent or more.
  void judgeByGoal();
  // The level result at z Z_LEVEL_POPUP with TAG_MODAL_POPUP, unless such a child exists.
  void openResult(bool failed);
  // A customer at the exit: one leaving unserved under the no-loss goal loses the level; it is removed
  // and the level judged.
  void leaveThroughExit(Character* c);

  bool holdsQueuePlace(const Character* c) const;
  // Sends the customers waiting for a queue place, in order, while places are free.
  void sendWaitingToQueue();
  // Whether auto serve leaves the customer as it is; by default one with no order left.
  virtual bool keepsGoingUnderAutoServe(const Character* c) const;

  engine::EventListenerKeyboard* keyListener = nullptr;
  engine::EventListenerTouchOneByOne* touchListener = nullptr;
  TopPanel* topPanel = nullptr;
  engine::TMXTiledMap* tileMap = nullptr;
  engine::TMXLayer* walkLayer = nullptr;
  Character* servant = nullptr;
  WalkThroughHint* hint = nullptr;
  Character* selectedCustomer = nullptr;
  int selectedCustomerTag = -1;
  std::vector<int> servantQueue;
  int firstCustomerTag = 0;
  int nextCustomerTag = 0;
  ItemDetails* cashQueueSlots = nullptr;
  // The node whose table is the cash queue (recorded on the queued customer).
  engine::Node* cashQueueNode = nullptr;
  std::vector<int> waitingForQueueTags;
  bool levelLost = false;
  // The tutorial start has ended (its steps run once, whoever ends it).
  bool tutorialEnded = false;

 private:
  // Every slot table the scene made: retained here, released with the scene.
  std::vector<ItemDetails*> slotTables;
};
