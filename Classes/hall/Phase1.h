#pragma once
// The ticket hall's play scene: it builds the hall (stations with their slot tables, item sources,
// tools), lets customers in on the level's schedule, and answers the play-scene protocol for its
// customers, servant, stations and cash counter.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "playarea/PlayArea.h"
#include "playarea/RestockShelf.h"

namespace engine {
class Event;
class Node;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class Character;
class ItemDetails;

class Phase1 : public PlayArea {
 public:
  // Customer names, in the order they are shuffled from.
  static constexpr int kCustomerNames = 6;
  // Seconds after the start before the back key works.
  static constexpr float kKeyBackDelay = 1.0f;
  // Seconds between poster swaps.
  static constexpr float kPosterSeconds = 5.0f;
  // Where a customer appears (the entrance on the right).
  static constexpr float kEntranceX = 1134.0f;
  static constexpr float kEntranceY = 259.0f;
  // A customer at a screen door closer than this to screen 2's door point leaves through screen 2.
  static constexpr float kScreenTwoDistance = 20.0f;

  // A scene holding one built ticket hall; an empty scene when the build fails.
  static engine::Scene* createScene();
  static Phase1* create();
  Phase1();
  bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // --- the play-scene protocol ---
  int playPhase() const override { return 1; }
  // The design point of a place; (0, 0) for a tag that names none.
  engine::Vec2 getPositionUsingTag(int tag, bool servantSide, int index) override;
  void CharacterEntry() override;
  void ServantAction(int index) override;
  void CharacterReachedAtDesination(int who, Character* character, int tag) override;
  void TimeOverExit(Character* customer) override;
  void PopupOpen(int activity, Character* customer) override;
  void VerifyLevelCompleteOrNot() override;
  void DoneActivityPopup(Character* customer, int code) override;

  // --- what tests and the other parts of the hall look at ---
  // The slot table of the station tagged `tag` (a ticket machine, counter or the reading chair); null
  // for another tag.
  ItemDetails* stationTable(int tag) const override;
  ItemDetails* waitingChairTable() const { return waitingChairSlots; }
  engine::Node* getWaitingChair() const { return waitingChair; }
  engine::Node* getCarpet() const { return carpet; }
  const std::vector<std::string>& getCustomerNames() const { return customerNames; }
  // Whether screen 2 is open (its door frame visible): paid customers may leave through it.
  bool isScreenTwoOpen() const;

  // The count of a right-table item (999, 1000 or 1002), 0 to 5; -1 for another code.
  int rightTableCount(int code) const { return rightTable.count(code); }
  engine::Sprite* getTicketIcon() const { return ticketIcon; }
  engine::Sprite* getStampIcon() const { return stampIcon; }
  engine::Sprite* getRestockBox() const { return rightTable.source(); }
  // Copies of a restock still flying to the right table.
  int restockCopiesInFlight() const { return rightTable.copiesInFlight(); }

 private:
  // Parts of the start, in the order they run.
  void buildHall();
  void buildDecor();
  void buildScreens();
  void buildPosters();
  void buildStations();
  void buildCashArea();
  void buildStampTable();
  void buildRightTable();
  void showNewStationBadge(engine::Node* station, int code, engine::Vec2 at, int z, float life);
  void applyUpgradeLooks();
  int countUnlockedTools() const;
  void swapPoster();

  engine::Sprite* addSprite(const char* frame, engine::Vec2 at, int z, engine::Node* parent = nullptr);
  void customerArrived(Character* c, int code);
  void leaveThroughScreenDoor(Character* c);

  // Touch order.
  bool tapCustomers();
  bool tapStations();
  bool tapSources();
  bool tappedNode(engine::Node* node) const;
  void sendSelectedTo(int station);
  void giveServantStationTask(int station);

  // Servant work at the sources.
  void queueServant(int code);
  void servantArrived(int code);
  void sourceDone();
  void tapTool(engine::Node* tool, int code);
  void tapRightTableItem(int slot);
  void tapStampOrTicket(int code);
  void applyStampingRule();
  void restock();
  void fullStock();

  // Service at the stations.
  void servantAtStation(int code);
  void moveOn(int code);
  void refuse(int code);
  void machineServe(int code, Character* o, int wish);
  void counterServe(int code, Character* o, int wish);
  void newspaperServe(Character* o);

  // Cash counter.
  void paymentRun();
  void pay(int place, int customerTag, engine::Vec2 from);
  void endPaymentRun();
  // Paid customers on their way out and customers already waiting to pay stay as they are.
  bool keepsGoingUnderAutoServe(const Character* c) const override;

  engine::Vec2 touchPoint;
  std::vector<std::string> customerNames;
  int nameIndex = 0;
  bool voiceArmed = false;

  // Layout handles.
  struct Screen {
    engine::Sprite* frame = nullptr;
    engine::Sprite* leftLeaf = nullptr;
    engine::Sprite* rightLeaf = nullptr;
  };
  Screen screens[2];
  std::vector<engine::Sprite*> posters;
  int currentPoster = 0;
  engine::Node* waitingChair = nullptr;
  engine::Node* carpet = nullptr;
  engine::Sprite* stamp = nullptr;
  engine::Sprite* stampBubble = nullptr;
  // The sprites that carry each station's looks: [0] the station, then its hidden upgrade looks.
  std::vector<engine::Sprite*> machineLooks[2];
  std::vector<engine::Sprite*> counterLooks[2];
  std::vector<engine::Sprite*> chairLooks;
  std::vector<engine::Sprite*> waitingChairLooks;
  // Newspapers, cards, glasses with the restock box: the restock fills them in this order.
  RestockShelf rightTable;
  engine::Sprite* ticketIcon = nullptr;
  engine::Sprite* stampIcon = nullptr;
  // The screen (0 or 1) each paid customer was sent to, by node tag.
  std::vector<std::pair<int, int>> chosenDoors;
  ItemDetails* waitingChairSlots = nullptr;
};
