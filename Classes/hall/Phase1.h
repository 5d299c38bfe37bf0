#pragma once
// The ticket hall's play scene: it builds the hall (stations with their slot tables, item sources,
// tools), lets customers in on the level's schedule, and answers the play-scene protocol for its
// customers, servant, stations and cash counter.
#include <functional>
#include <string>
#include <vector>

#include "PlayScene.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Scene;
class Sprite;
class TMXLayer;
class TMXTiledMap;
class Touch;
}  // namespace engine

class Character;
class ItemDetails;
class TopPanel;
class WalkThroughHint;

class Phase1 : public engine::Layer, public PlayScene {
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
  ~Phase1() override;
  bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // --- the play-scene protocol ---
  int playPhase() const override { return 1; }
  TopPanel* getTopPanel() const override { return topPanel; }
  // The design point of a place; (0, 0) for a tag that names none.
  engine::Vec2 getPositionUsingTag(int tag, bool servantSide, int index) override;
  void CharacterEntry() override;
  void CharacterEntryAfterHint() override;
  void ServantAction(int index) override;
  void CharacterReachedAtDesination(int who, Character* character, int tag) override;
  void TimeOverExit(Character* customer) override;
  void PopupOpen(int activity, Character* customer) override;
  void GoToCashCounter(Character* customer) override;
  void PowerAction(int code) override;
  void VerifyLevelCompleteOrNot() override;
  void CallLevelCompleted() override;
  void CallLevelFailed() override;
  void DoneActivityPopup(Character* customer, int code) override;
  void EnabledKeyBack() override;
  void DisableKeyBack() override;
  void EnableTouch() override;
  void DisableTouch() override;

  // --- what tests and the other parts of the hall look at ---
  Character* getServant() const { return servant; }
  engine::TMXTiledMap* getTileMap() const { return tileMap; }
  // The slot table of the station tagged `tag` (a ticket machine, counter or the reading chair); null
  // for another tag.
  ItemDetails* stationTable(int tag) const;
  ItemDetails* waitingChairTable() const { return waitingChairSlots; }
  ItemDetails* cashQueueTable() const { return cashQueueSlots; }
  engine::Node* getWaitingChair() const { return waitingChair; }
  engine::Node* getCarpet() const { return carpet; }
  // Customers entered so far.
  int enteredCustomers() const { return nextCustomerTag - firstCustomerTag; }
  // The customer with node tag `tag`, if it is still in the hall.
  Character* customerWithTag(int tag) const;
  // Every customer still in the hall, in entry order.
  std::vector<Character*> customersInHall() const;
  const std::vector<std::string>& getCustomerNames() const { return customerNames; }
  Character* getSelectedCustomer() const { return selectedCustomer; }
  int getSelectedCustomerTag() const { return selectedCustomerTag; }
  const std::vector<int>& getServantQueue() const { return servantQueue; }
  // Whether screen 2 is open (its door frame visible): paid customers may leave through it.
  bool isScreenTwoOpen() const;

  // The count of a right-table item (999, 1000 or 1002), 0 to 5; -1 for another code.
  int rightTableCount(int code) const;
  // Customers that finished while every cash queue place was taken, in the order they finished.
  const std::vector<int>& getWaitingForQueue() const { return waitingForQueueTags; }
  engine::Sprite* getTicketIcon() const { return ticketIcon; }
  engine::Sprite* getStampIcon() const { return stampIcon; }
  engine::Sprite* getRestockBox() const { return restockBox; }
  // Copies of a restock still flying to the right table.
  int restockCopiesInFlight() const { return copiesInFlight; }

  // Whether the result opened (the child tagged TAG_MODAL_POPUP) was a lost level; false before.
  bool isLevelLost() const { return levelLost; }
  WalkThroughHint* getHint() const { return hint; }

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
  void startEntrySchedule();
  void swapPoster();

  engine::Sprite* addSprite(const char* frame, engine::Vec2 at, int z, engine::Node* parent = nullptr);
  ItemDetails* attachSlots(engine::Node* station, int places);
  void customerArrived(Character* c, int code);
  void leaveThroughScreenDoor(Character* c);
  void leaveThroughExit(Character* c);
  void openResult(bool failed);
  bool anyCustomerInHall() const;

  // Touch order.
  bool tapCustomers();
  bool tapStations();
  bool tapSources();
  bool tappedNode(engine::Node* node) const;
  void clearSelection();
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
  void bobArrow();
  void fullStock();
  void endTutorial();
  void playOnce(Character* who, int pose, const char* animation, int times);
  float durationOn(Character* who, int pose, const char* animation) const;

  // Service at the stations.
  void servantAtStation(int code);
  void moveOn(int code);
  void refuse(int code);
  void machineServe(int code, Character* o, int wish);
  void counterServe(int code, Character* o, int wish);
  void newspaperServe(Character* o);
  // The customer still holds place 0 of the station, by tag (it may have been taken away meanwhile).
  Character* stillAtStation(int station, int customerTag) const;

  // Cash counter.
  void paymentRun();
  void pay(int place, int customerTag, engine::Vec2 from);
  void endPaymentRun();
  void sendWaitingToQueue();
  bool holdsQueuePlace(const Character* c) const;

  // Tutorial overlay calls (nothing without the overlay).
  void showHint();
  void hideHint();
  void addHintActivity(int step);

  engine::EventListenerKeyboard* keyListener = nullptr;
  engine::EventListenerTouchOneByOne* touchListener = nullptr;
  engine::Vec2 touchPoint;
  int selectedCustomerTag = -1;
  WalkThroughHint* hint = nullptr;
  std::vector<int> servantQueue;
  int firstCustomerTag = 0;
  int nextCustomerTag = 0;
  std::vector<std::string> customerNames;
  int nameIndex = 0;
  Character* selectedCustomer = nullptr;
  bool voiceArmed = false;
  TopPanel* topPanel = nullptr;
  engine::TMXTiledMap* tileMap = nullptr;
  engine::TMXLayer* walkLayer = nullptr;
  Character* servant = nullptr;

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
  engine::Sprite* restockBox = nullptr;
  engine::Sprite* arrow = nullptr;
  engine::Sprite* stamp = nullptr;
  engine::Sprite* stampBubble = nullptr;
  // The sprites that carry each station's looks: [0] the station, then its hidden upgrade looks.
  std::vector<engine::Sprite*> machineLooks[2];
  std::vector<engine::Sprite*> counterLooks[2];
  std::vector<engine::Sprite*> chairLooks;
  std::vector<engine::Sprite*> waitingChairLooks;
  struct RightTableItem {
    int code = 0;
    engine::Sprite* item = nullptr;
    engine::Node* count = nullptr;  // the count label: its tag is the count
    int inFlight = 0;               // restocked copies still flying to it
  };
  // Newspapers, cards, glasses: the restock fills them in this order.
  RightTableItem rightItems[3];
  engine::Sprite* ticketIcon = nullptr;
  engine::Sprite* stampIcon = nullptr;
  int copiesInFlight = 0;
  bool levelLost = false;
  // The tutorial start has ended (its four steps run once, whoever ends it).
  bool tutorialEnded = false;
  // The screen (0 or 1) each paid customer was sent to, by node tag.
  std::vector<std::pair<int, int>> chosenDoors;
  std::vector<int> waitingForQueueTags;
  ItemDetails* waitingChairSlots = nullptr;
  ItemDetails* cashQueueSlots = nullptr;
  // Every slot table the scene made: retained here, released with the scene.
  std::vector<ItemDetails*> slotTables;
};
