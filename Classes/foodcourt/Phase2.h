#pragma once
// The food court's play scene: machines with their mini-games, the back-table foods, the nachos
// sources, the tools with their refill station, the dining table, the outside chairs, the wash basin
// and the cash counter. Customers come in on the level's schedule, the player sends them to stations
// and queues the servant's tasks, and the level is judged by its goal.
#include <array>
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

class Phase2 : public PlayArea {
 public:
  static constexpr int kCustomerNames = 6;
  static constexpr float kKeyBackDelay = 1.0f;
  // The nachos bubble stays open this long after an order.
  static constexpr float kNachosWindow = 10.0f;
  // Where the servant hands the machines' orders over (it is sent there when a mini-game ends).
  static constexpr float kHandOverY = 340.0f;

  // A scene holding one built food court; an empty scene when the build fails.
  static engine::Scene* createScene();
  static Phase2* create();
  Phase2();
  bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // --- the play-scene protocol ---
  int playPhase() const override { return 2; }
  engine::Vec2 getPositionUsingTag(int tag, bool servantSide, int index) override;
  void CharacterEntry() override;
  void ServantAction(int index) override;
  void CharacterReachedAtDesination(int who, Character* character, int tag) override;
  void TimeOverExit(Character* customer) override;
  // The food court opens its mini-games through OpenPopup.
  void PopupOpen(int activity, Character* customer) override;
  void VerifyLevelCompleteOrNot() override;
  void DoneActivityPopup(Character* customer, int code) override;

  // Opens the machine's next mini-game by its stored rotation (55 popcorn, 56 soft drink).
  void OpenPopup(Character* customer, int code);
  // Shows the dish of `code` on the plate of dining seat `seat`.
  void setDishTexture(int code, int seat);
  // The customer may be selected: its destination is 77 or lower and its order a station step.
  bool isSelectedActivity(const Character* c) const;

  // --- what tests look at ---
  // The slot table of a station (55, 56, 67 the dining table, 68, 69, 70), the waiting table (72) or the
  // cash counter (78); null for another tag.
  ItemDetails* stationTable(int tag) const override;
  engine::Sprite* station(int code) const;
  engine::Sprite* getPlate(int seat) const { return plates[static_cast<std::size_t>(seat)]; }
  engine::Sprite* getOrderBubble() const { return orderBubble; }
  engine::Sprite* getChipsIcon() const { return bubbleChipsIcon; }
  engine::Sprite* getSauceIcon() const { return bubbleSauceIcon; }
  engine::Sprite* getRefillArrow() const { return refillArrow; }
  engine::Sprite* getDiningTableTop() const { return diningTableTop; }
  engine::Sprite* getDiningChairOverlay() const { return diningChairOverlay; }
  // Uses left of a tool (61, 62, 63), 0 to 5; -1 for another code.
  int toolCount(int code) const { return tools.count(code); }
  int toolCopiesInFlight() const { return tools.copiesInFlight(); }
  const std::vector<std::string>& getCustomerNames() const { return customerNames; }
  // The machine (55 or 56) the servant is walking to hand over at; 0 when none.
  int pendingHandOver() const { return handOverMachine; }

 private:
  // Parts of the start, in the order they run.
  void buildBackWall();
  void buildMachinesAndSources();
  void buildOutsideArea();
  void buildDiningArea();
  void buildWaitingArea();
  void buildFrontCounter();
  void buildCashArea();
  void startFish(engine::Sprite* fish, float turnX, float outSeconds, float backSeconds);
  int countUnlockedItems() const;
  engine::Sprite* addSprite(const char* frame, engine::Vec2 at, int z, engine::Node* parent = nullptr);

  // Customers.
  void customerArrived(Character* c, int code);
  void seatDiner(Character* c);
  void sayHello();

  // Touch order.
  bool hit(const engine::Node* node, bool grow) const;
  void feedback();
  void deselect();
  void sendSelectedTo(int code, engine::Node* stationNode, int seat, bool touchHint = true);
  // A test missed, ended the handling, or sends it on to the diners and the dining table.
  enum class TapResult { Miss, Done, Diners };
  TapResult tapMachine(int code, engine::Vec2 noSpace);
  TapResult tapBackTableFoods();
  TapResult tapWashBasin();
  TapResult tapNachosPart(int code);
  TapResult tapTools();
  TapResult tapDiningTable();
  TapResult tapOutsideChair(int code, engine::Vec2 noSpace);
  bool diningTableHit() const;
  bool tapDiners();
  void queueServant(int code, int index = 0);
  void openNachosWindow();

  // The servant's work.
  void servantArrived(int code);
  void fetchItem(int code);
  void fetchNachosPart(int code);
  void machineArrived(int code);
  void handOver(int code, Character* customer);
  void serveDiner();
  void serveOutsideChair(int code);
  void serveWashBasin();
  void refill();
  // The servant's task is over: it is free and takes the next one (with the tutorial's next hint).
  void finishTask(bool withHint);
  void finishAfter(float seconds, bool withHint);
  // The customer's next order bubble, unless it has nothing left (then it goes to pay).
  void nextBubble(Character* c);

  // Cash computer.
  void collectPayments();
  void pay(int place, int customerTag, engine::Vec2 payPoint);

  engine::Vec2 touchPoint;
  std::vector<std::string> customerNames;
  int nameIndex = 0;
  bool voiceArmed = false;
  // The machine the servant was sent to hand over at by DoneActivityPopup, and the customer's tag.
  int handOverMachine = 0;
  int handOverCustomerTag = -1;

  engine::Sprite* backgroundSprite = nullptr;
  engine::Sprite* popcornMachine = nullptr;
  engine::Sprite* drinkMachine = nullptr;
  std::array<engine::Sprite*, 4> backTableFood{};  // 58, 60, 57, 59
  engine::Sprite* washBasin = nullptr;
  engine::Sprite* refillStation = nullptr;
  engine::Sprite* outsideChair1 = nullptr;
  engine::Sprite* outsideChair2 = nullptr;
  engine::Sprite* waitingTable = nullptr;
  engine::Sprite* diningTable = nullptr;
  engine::Sprite* diningTableTop = nullptr;
  engine::Sprite* diningChairOverlay = nullptr;
  std::array<engine::Sprite*, 4> plates{};
  engine::Sprite* shampooTool = nullptr;
  engine::Sprite* newspaperTool = nullptr;
  engine::Sprite* tissueTool = nullptr;
  engine::Sprite* greenSauce = nullptr;
  engine::Sprite* chipsSource = nullptr;
  engine::Sprite* redSauce = nullptr;
  engine::Sprite* cashCounter = nullptr;
  engine::Sprite* cashPC = nullptr;
  engine::Sprite* orderBubble = nullptr;
  engine::Sprite* bubbleChipsIcon = nullptr;
  engine::Sprite* bubbleSauceIcon = nullptr;
  engine::Sprite* refillArrow = nullptr;
  // Shampoo, newspaper, tissue with the refill station: the refill fills them in this order.
  RestockShelf tools;
  ItemDetails* waitingSlots = nullptr;
};
