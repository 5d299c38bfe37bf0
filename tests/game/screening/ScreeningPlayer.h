#pragma once
// A test player of the screening hall: it reads the hall as a person reads the screen (each waiting
// customer's seat, each seated customer's order and patience, the stock, the counters) and plays by
// synthetic taps at design points. It needs only the hall and two callbacks, so a test that reaches the
// hall through the map can play it as the hall's own tests do.
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/hall/PlayAreaPlayer.h"
#include "popups/PopupTags.h"
#include "rules/ActivityCodes.h"
#include "screening/Phase3.h"

namespace screening_test {

class ScreeningPlayer {
 public:
  using Tap = std::function<void(engine::Vec2)>;
  using Advance = std::function<void(double)>;
  static constexpr double kTurn = 0.25;  // seconds between two looks at the screen

  ScreeningPlayer(Phase3* hall, Tap tap, Advance advance)
      : _hall(hall), _tap(std::move(tap)), _advance(std::move(advance)) {}

  // Plays as an attentive person does: leads every waiting customer to its seat as soon as the seat is
  // free, and orders the servant's work in rounds of two customers, the seated ones (those seated when
  // the level opened too) whose hearts, at the pace they were seen falling, run out soonest: both items
  // taken from their stations into the stock (none when the stock already holds a spare one), then both
  // seats served; the next round is ordered as the servant leaves for the last seat of the one before.
  // The counters are refilled behind the queue as soon as one runs empty, and when the servant has
  // nothing else to do and one runs low. The hall has no tutorial and no mini-game. Plays until the
  // result popup opens; false when `maxSeconds` ran out first.
  bool playLevel(double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += kTurn) {
      if (_hall->getChildByTag(TAG_MODAL_POPUP)) return true;
      seatWaitingCustomers();
      watchHearts();
      forgetServedOrders();
      // The next round is ordered once the servant has no serve left in its queue, so that the most
      // pressed customers of the moment are the ones served next.
      if (queuedServes() == 0) orderRound();
      refillWhenDue();
      _advance(kTurn);
      _playSeconds += kTurn;
    }
    return _hall->getChildByTag(TAG_MODAL_POPUP) != nullptr;
  }

  // --- reading the hall ---
  // The customer stands at its entry place, ready to be led (its bubble has played its frames).
  static bool waitingAtEntry(const Character* c) {
    return c && !c->hasWalkLeft() && isEntryPlace(c->getDestination()) && !c->isTapRefused();
  }
  // The customer sits at the seat it was led to, with an order showing.
  static bool seatedAndOrdering(const Character* c) {
    return c && !c->hasWalkLeft() && isSeat(c->getDestination()) && !c->isBusyCharacter() && !isSeat(c->getActivity()) &&
           c->getActivity() != -1;
  }
  static bool servantIdle(const Phase3* hall) {
    const Character* s = hall->getServant();
    return !s->hasWalkLeft() && !s->isBusyCharacter() && hall->getServantQueue().empty();
  }
  bool servantIdle() const { return servantIdle(_hall); }

  // --- where a player taps ---
  // A customer high on its visible pose: a tap that also falls inside a chair counts for the chair, and
  // a customer waiting at an entry place stands with its legs before row A. False when no pose shows.
  static bool customerPoint(const Character* c, engine::Vec2& point) {
    for (Character::Pose pose : {Character::FRONT_SIT, Character::FRONT_STAND, Character::BACK_STAND,
                                 Character::SIDE_STAND, Character::SIDE_SIT}) {
      const engine::SkeletonAnimation* skeleton = c->getPose(pose);
      if (!skeleton || !skeleton->isVisible()) continue;
      const engine::Rect box = skeleton->getBoundingBox();
      point = c->convertToWorldSpace(engine::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height * 0.8f));
      return true;
    }
    return false;
  }

  void tapNode(const engine::Node* node) { _tap(play_test::centreOfNode(node)); }
  void tapStation(int code) { tapNode(_hall->getStation(code)); }
  void tapSeat(int seat) { tapNode(_hall->getChair(seat)); }
  void tapCustomer(const Character* c) {
    engine::Vec2 point;
    if (customerPoint(c, point)) _tap(point);
  }

 private:
  // Customers ordered for in one round: their items fetched in one walk to the stations, then their
  // seats served in turn. A longer round would leave customers who become pressed meanwhile waiting.
  static constexpr int kRound = 2;
  // A counter this low is refilled when the servant has nothing else to do.
  static constexpr int kLowCount = 2;
  static constexpr int kCountedCodes[] = {P3_BURGER, P3_COLD_DRINK, P3_POPCORN, P3_FRENCH_FRIES};

  // The seat a customer sits on: where it was led, or, for one seated when the level opened, the chair
  // that holds it; -1 when none.
  int seatOf(const Character* c) const {
    if (isSeat(c->getDestination())) return c->getDestination();
    for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat)
      if (ItemDetails* table = _hall->seatTable(seat); table && table->getCharacter(0) == c) return seat;
    return -1;
  }
  // Sitting still on its seat with an order showing.
  bool waitingForService(const Character* c) const {
    return !c->hasWalkLeft() && !c->isBusyCharacter() && c->getActivity() != -1 && !isSeat(c->getActivity()) &&
           !isEntryPlace(c->getDestination()) && c->getDestination() != P3_EXIT && seatOf(c) != -1;
  }
  static bool hasCounter(int code) {
    for (int counted : kCountedCodes)
      if (counted == code) return true;
    return false;
  }
  bool queued(int code) const {
    for (int q : _hall->getServantQueue())
      if (q == code) return true;
    const Character* s = _hall->getServant();
    return s->getDestination() == code && (s->hasWalkLeft() || s->isBusyCharacter());
  }
  int queuedServes() const {
    int n = 0;
    for (int q : _hall->getServantQueue()) n += isSeat(q);
    return n;
  }
  // Stock slots holding `code`, pending or filled; with `code` -1, the free unlocked slots.
  int inStock(int code) const {
    TopPanel* panel = _hall->getTopPanel();
    int n = 0;
    for (int i = 0; i < kStockSlots; ++i) {
      if (!panel->getStockBox(i)->isVisible()) continue;
      const engine::Sprite* icon = panel->getStockIcon(i);
      n += code == -1 ? !icon->isVisible() : (icon->isVisible() && icon->getTag() == code);
    }
    return n;
  }
  bool usesStock() const {
    for (int i = 0; i < kStockSlots; ++i)
      if (_hall->getTopPanel()->getStockBox(i)->isVisible()) return true;
    return false;
  }
  bool refillOrdered() const { return queued(P3_REFILL) || _hall->copiesInFlight() > 0; }

  // Each customer's hearts fall at a steady pace of their own (set by its orders' patience) and stand
  // still while it eats or while a new order's quick bar runs: the pace is the fastest fall seen, as a
  // look that spans the start or the end of a standstill sees a slower one.
  void watchHearts() {
    for (const Character* c : _hall->customersInHall()) {
      const float hearts = c->getHeartProgress();
      Hearts& seen = _hearts[c->getTag()];
      if (seen.at >= 0 && hearts < seen.level)
        seen.pace = std::max(seen.pace, (seen.level - hearts) / static_cast<float>(_playSeconds - seen.at));
      if (seen.at < 0 || hearts != seen.level) {
        seen.level = hearts;
        seen.at = _playSeconds;
      }
    }
  }
  // Until a customer's hearts have been seen falling, they are taken to fall this fast (per cent a second).
  static constexpr float kUnseenPace = 1.0f;
  float secondsLeft(const Character* c) const {
    auto it = _hearts.find(c->getTag());
    const float pace = it != _hearts.end() && it->second.pace > 0 ? it->second.pace : kUnseenPace;
    return c->getHeartProgress() / pace;
  }

  void seatWaitingCustomers() {
    for (Character* c : _hall->customersInHall()) {
      if (!waitingAtEntry(c) || !isSeat(c->getActivity())) continue;
      if (!_hall->seatTable(c->getActivity())->isEmptyAtIndex(0)) continue;
      tapCustomer(c);
      tapSeat(c->getActivity());
    }
    // A tap that selected a customer but could not seat it would turn the next chair tap into a
    // deselection: the selection is dropped.
    if (Character* selected = _hall->getSelectedCustomer()) tapCustomer(selected);
  }

  // An order whose serve is no longer coming (served, refused, or its customer gone) is forgotten.
  void forgetServedOrders() {
    for (auto it = _ordered.begin(); it != _ordered.end();) {
      const Character* c = _hall->customerWithTag(it->first);
      const bool pending = c && c->getActivity() == it->second.wish && queued(it->second.seat);
      it = pending ? std::next(it) : _ordered.erase(it);
    }
  }

  void orderRound() {
    std::vector<Character*> waiting;
    for (Character* c : _hall->customersInHall())
      if (waitingForService(c) && !_ordered.count(c->getTag())) waiting.push_back(c);
    std::stable_sort(waiting.begin(), waiting.end(),
                     [this](const Character* a, const Character* b) { return secondsLeft(a) < secondsLeft(b); });
    // Each code's items in the stock less those that ordered serves count on.
    std::map<int, int> spare;
    for (const auto& [tag, order] : _ordered) spare[order.wish] -= 1;
    std::vector<int> seats;
    for (Character* c : waiting) {
      if (static_cast<int>(seats.size()) >= kRound) break;
      const int wish = c->getActivity();
      const int seat = seatOf(c);
      // With the serve-direct booster the stock is gone ("No Tool Required"): the seat alone is served.
      if (usesStock() && inStock(wish) + spare[wish] <= 0) {
        // An empty counter waits for the refill below; a full stock for a serve to empty a slot.
        if (hasCounter(wish) && _hall->stockCount(wish) == 0) continue;
        if (inStock(-1) == 0) continue;
        const int before = inStock(wish);
        tapStation(wish);
        if (inStock(wish) == before) continue;  // refused
      }
      spare[wish] -= 1;
      seats.push_back(seat);
      _ordered[c->getTag()] = {wish, seat};
    }
    // The stations of a round first, then its seats: one walk to the stations serves the round.
    for (int seat : seats) tapSeat(seat);
  }

  void refillWhenDue() {
    if (!refillOrdered()) {
      for (int code : kCountedCodes)
        if (_hall->stockCount(code) == 0 || (servantIdle() && _hall->stockCount(code) <= kLowCount)) {
          tapNode(_hall->getRefillPoint());
          break;
        }
    }
  }

  struct Order {
    int wish;
    int seat;
  };

  struct Hearts {
    float level = 0;
    double at = -1;  // play seconds when `level` was first seen
    float pace = 0;
  };

  Phase3* _hall;
  Tap _tap;
  Advance _advance;
  double _playSeconds = 0;
  std::map<int, Hearts> _hearts;  // by node tag
  // The order each customer's serve was queued for, by node tag.
  std::map<int, Order> _ordered;
};

}  // namespace screening_test
