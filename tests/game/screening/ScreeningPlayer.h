#pragma once
// A test player of the screening hall: it reads the hall as a person reads the screen (each waiting
// customer's seat, each seated customer's order and patience, the stock, the counters) and plays by
// synthetic taps at design points. It needs only the hall and two callbacks, so a test that reaches the
// hall through the map can play it as the hall's own tests do.
#include <functional>
#include <utility>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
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

  // Seats every waiting customer whose seat is free, and keeps the servant working for the most
  // impatient seated customer: its item served when in the stock, else fetched, or the counters
  // refilled when its station is empty. Plays until the result popup opens; false when `maxSeconds`
  // ran out first.
  bool playLevel(double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += kTurn) {
      if (_hall->getChildByTag(TAG_MODAL_POPUP)) return true;
      for (Character* c : _hall->customersInHall()) {
        if (!waitingAtEntry(c) || !isSeat(c->getActivity())) continue;
        if (!_hall->seatTable(c->getActivity())->isEmptyAtIndex(0)) continue;
        tapCustomer(c);
        tapSeat(c->getActivity());
      }
      Character* next = nullptr;
      for (Character* c : _hall->customersInHall())
        if (seatedAndOrdering(c) && (!next || c->getHeartProgress() < next->getHeartProgress())) next = c;
      if (next && servantIdle()) {
        const int order = next->getActivity();
        if (_hall->getTopPanel()->isItemExist(order)) {
          tapSeat(next->getDestination());
        } else if (_hall->stockCount(order) == 0) {
          tapNode(_hall->getRefillPoint());
        } else if (order != _fetched || t - _fetchedAt > 3.0) {
          tapStation(order);
          _fetched = order;
          _fetchedAt = t;
        }
      }
      _advance(kTurn);
    }
    return _hall->getChildByTag(TAG_MODAL_POPUP) != nullptr;
  }

  // --- reading the hall ---
  // The customer stands at its entry place, ready to be led (its bubble has played its frames).
  static bool waitingAtEntry(const Character* c) {
    return c && !c->hasWalkLeft() && isEntryPlace(c->getDestination()) && !c->isTapRefused();
  }
  // The customer sits at its seat with an order showing.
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
  // a customer waiting at an entry place stands with its legs before row A.
  // False when no pose shows.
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
  Phase3* _hall;
  Tap _tap;
  Advance _advance;
  int _fetched = -1;
  double _fetchedAt = -10;
};

}  // namespace screening_test
