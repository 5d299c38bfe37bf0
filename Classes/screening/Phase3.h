#pragma once
// The screening hall's play scene: 27 seats in three rows, four food and drink stations with a stock
// counter, tissue and water without one, and a refill point. Customers appear at the door, wait at an
// entry place with their seat in the bubble, are led to it, and are served and pay at the seat; there
// is no cash counter.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "playarea/PlayArea.h"
#include "playarea/RestockShelf.h"
#include "screening/Phase3Codes.h"

namespace engine {
class Event;
class Label;
class Node;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class Character;
class ItemDetails;

class Phase3 : public PlayArea {
 public:
  // The names customers are given, cycled through after one shuffle per level.
  static constexpr int kCustomerNames = 9;
  static constexpr float kKeyBackDelay = 1.0f;
  // Where the servant starts.
  static constexpr float kServantX = 153.0f;
  static constexpr float kServantY = 376.0f;
  // The offset of a pre-seated customer's sitting pose, and of one that sits down.
  static constexpr engine::Vec2 kPreSeatedOffset{-4, 4};
  static constexpr engine::Vec2 kSeatedOffset{0, -8};
  static constexpr engine::Vec2 kCornerSeatedOffset{4, -4};
  // The serve ends this long after the servant's serve animation.
  static constexpr float kServeTail = 0.4f;

  static engine::Scene* createScene();
  static Phase3* create();
  Phase3();
  bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // --- the play-scene protocol ---
  int playPhase() const override { return PHASE_SCREEN_AREA; }
  // Customers walk to the seat itself, the servant to the aisle point of the seat's group.
  engine::Vec2 getPositionUsingTag(int tag, bool servantSide, int index) override;
  void CharacterEntry() override;
  // The hall has one queue: the index is not used.
  void ServantAction(int index) override;
  void CharacterReachedAtDesination(int who, Character* character, int tag) override;
  void TimeOverExit(Character* customer) override;
  void PopupOpen(int activity, Character* customer) override;
  // No cash counter here: a customer with no order left walks out.
  void GoToCashCounter(Character* customer) override;
  void VerifyLevelCompleteOrNot() override;
  void DoneActivityPopup(Character* customer, int code) override;

  void ServantAction();
  // The seat code for a new customer from the pool of free chairs, or -1 when no chair is free.
  int getRandomChairNo();
  // The stroke behind a chair that marks where the servant or a customer is going.
  void ShowChairGlow(int seat);
  void FrontLight();
  // Whether the servant faces left to serve the seat (its aisle point lies right of the seat).
  static bool servedFacingLeft(int seat);

  // --- what tests look at ---
  engine::Sprite* getStation(int code) const;
  engine::Sprite* getRefillPoint() const { return refillStation; }
  engine::Sprite* getRefillArrow() const { return refillArrow; }
  engine::Sprite* getChair(int seat) const;
  engine::Sprite* getEntryPlace(int tag) const;
  // The slot table of a seat or an entry place.
  ItemDetails* stationTable(int tag) const override;
  ItemDetails* seatTable(int seat) const;
  ItemDetails* entryTable(int tag) const;
  // The stock counter of a counted station (3333 to 3336), -1 for another code.
  int stockCount(int code) const;
  engine::Label* getStockLabel(int code) const;
  const std::vector<engine::Label*>& getRowLetters() const { return rowLetters; }
  const std::array<engine::Sprite*, 2>& getFrontLights() const { return frontLights; }
  int getPreSeatedCount() const { return preSeatedCount; }
  const std::vector<int>& getChairPool() const { return chairPool; }
  const std::vector<std::string>& getCustomerNames() const { return customerNames; }
  // Refill copies still flying to the counters.
  int copiesInFlight() const { return shelf.copiesInFlight(); }
  // Whether the seat is neither taken nor promised to a customer still on its way to it.
  bool isSeatFree(int seat) const;

 private:
  // Start.
  void buildDecor();
  void buildStations();
  void buildChairs();
  void buildRowLetters();
  void buildEntryPlaces();
  void buildFrontLights();
  void preSeatCustomers();
  Character* makeCustomer(engine::Vec2 at);

  // Entry and seats.
  int chooseSeat();

  // Touch order.
  bool tappedNode(engine::Node* node) const;
  int tapCountedStations();
  int tapFreeStations();
  bool tapRefill();
  bool tapSeats();
  bool tapCustomers();
  void queueServant(int code);

  // Arrivals and service.
  void customerArrived(Character* c, int tag);
  void servantArrived(int tag);
  void workAtStation(int code);
  void refill();
  void serveSeat(int seat);
  void serveEnd();
  void eat(Character* c, int order, engine::Vec2 coinPoint);
  void eatEnd(int customerTag, engine::Vec2 coinPoint);
  // Auto serve sends every customer out, also one already on its way.
  bool keepsGoingUnderAutoServe(const Character* c) const override;

  engine::Vec2 touchPoint;

  std::array<engine::Sprite*, kStations> stations{};
  std::array<engine::Label*, kCountedStations> stockLabels{};
  // The four counters and the refill point that fills them.
  RestockShelf shelf;
  engine::Sprite* refillStation = nullptr;
  engine::Sprite* refillArrow = nullptr;
  std::array<engine::Sprite*, kSeats> chairSprites{};
  std::vector<engine::Label*> rowLetters;
  std::array<engine::Sprite*, kEntryPlaces> entrySlots{};
  std::array<engine::Sprite*, 2> frontLights{};

  std::vector<std::string> customerNames;
  int nameIndex = 0;
  std::vector<int> chairPool;
  int preSeatedCount = 0;
  bool voiceArmed = false;
};
