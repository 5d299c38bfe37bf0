#pragma once
// A test player of the ticket hall: it reads the hall as a person reads the screen (each customer's
// wish, the stations, the stock, the servant's queue) and plays by synthetic taps at design points.
//
// The careful player, the subject of the whole-level tests, plays as an attentive person does: it
// moves every waiting customer to a free station as soon as it can (the customers whose hearts are
// going down first, and in the full hall it keeps one station free for those already at a station to
// move on), orders each service and item the moment it is wanted (the servant works down the queue),
// sends the servant to the till as soon as a payer waits, answers every mini-game once its entrance is
// over, follows the tutorial's spotlight, and never takes an item out of the stock again. The plain
// player serves one task at a time and lets the mini-games run out; it is what a slow beginner does.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "characters/Character.h"
#include "game/hall/PlayAreaPlayer.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "display/WalkThroughHint.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/Phase1SeatSelectPopup.h"
#include "minigames/Phase1TicketBookPopup.h"
#include "minigames/Phase1TicketPopup.h"
#include "minigames/Phase1VipStamp.h"
#include "popups/PopupTags.h"
#include "rules/ActivityCodes.h"

namespace hall_test {

// How the test player plays.
struct HallPlayStyle {
  bool solveMiniGames = false;  // taps each mini-game's answer once its entrance is over
  bool queueAhead = false;      // orders every waiting task at once, the servant working down the queue
  bool followTutorial = false;  // taps the tutorial's spotlight while it shows
};

class HallPlayer {
 public:
  using Tap = std::function<void(engine::Vec2)>;
  using Advance = std::function<void(double)>;
  using Style = HallPlayStyle;
  static constexpr Style kPlain{};
  static constexpr Style kCareful{.solveMiniGames = true, .queueAhead = true, .followTutorial = true};
  static constexpr double kTurn = 0.25;  // seconds between two looks at the screen

  HallPlayer(Phase1* hall, Tap tap, Advance advance) : _hall(hall), _tap(std::move(tap)), _advance(std::move(advance)) {}

  // Plays the running level until its result opens; false when `maxSeconds` ran out first.
  bool playLevel(double maxSeconds, Style style) {
    for (double t = 0; t < maxSeconds; t += kTurn) {
      if (_hall->getChildByTag(TAG_MODAL_POPUP)) return true;
      if (MiniGameFrame* game = openMiniGame()) {
        if (style.solveMiniGames) solveMiniGame(game);
      } else {
        _miniGameSeconds = 0;
        if (!(style.followTutorial && followSpotlight())) {
          if (style.queueAhead)
            playAhead();
          else
            playOneStep();
        }
      }
      _advance(kTurn);
      _playSeconds += kTurn;
    }
    return false;
  }

  // --- taps ---
  void tapTag(int tag, engine::Vec2 offset = {}) { _tap(centreOf(_hall->getChildByTag(tag)) + offset); }
  void tapCustomer(Character* c) {
    for (Character::Pose pose : {Character::FRONT_SIT, Character::FRONT_STAND, Character::BACK_STAND,
                                 Character::SIDE_STAND, Character::SIDE_SIT}) {
      engine::SkeletonAnimation* skeleton = c->getPose(pose);
      if (!skeleton || !skeleton->isVisible()) continue;
      _tap(centreOf(skeleton));
      return;
    }
  }
  // Taps on a station inside its zone.
  void tapStation(int station) {
    switch (station) {
      case P1_TICKET_MACHINE: _tap({520, 440}); return;
      case P1_TICKET_MACHINE_2: _tap({690, 440}); return;
      case P1_TICKET_COUNTER: _tap({477, 120}); return;
      case P1_TICKET_COUNTER_2: _tap({684, 120}); return;
      default: tapTag(station); return;
    }
  }
  // Taps what makes `wish` and puts it in the stock (nothing for a service without an item).
  void fetch(int wish) {
    switch (wish) {
      case P1_GLASS:
      case P1_CARD:
      case P1_NEWSPAPER:
      case P1_VIP_STAMP:
      case P1_RING: tapTag(wish); return;
      case P1_TICKET_RED:
      case P1_TICKET_BLUE:
      case P1_TICKET_GREEN:
        tapTag(wish);
        tapTag(P1_STAMP);
        return;
      default: return;  // help, ticket print and seat selection need nothing from the stock
    }
  }

  MiniGameFrame* openMiniGame() const { return play_test::openMiniGame(_hall); }

  static engine::Vec2 centreOf(engine::Node* node) { return play_test::centreOfNode(node); }

 private:
  static bool isMoveWish(int w) { return w == P1_TICKET_MACHINE || w == P1_TICKET_COUNTER || w == P1_READING_CHAIR; }
  static bool isStampedTicket(int w) { return w == P1_TICKET_RED || w == P1_TICKET_BLUE || w == P1_TICKET_GREEN; }
  static bool onSeat(int at) { return at >= P1_WAITING_SEAT_1 && at <= P1_WAITING_SEAT_3; }
  static bool atStation(int at) { return at >= P1_TICKET_MACHINE && at <= P1_TICKET_COUNTER_2; }
  static bool inCashQueue(int at) { return at >= P1_CASH_QUEUE_1 && at <= P1_CASH_QUEUE_39; }

  bool freeStation(int station) const {
    ItemDetails* t = _hall->stationTable(station);
    return t && t->isEmptyAtIndex(0) && _hall->getChildByTag(station)->isVisible();
  }
  // The free station where a customer wishing `w` can go; 0 when none.
  int stationFor(int w) const {
    if (w == P1_TICKET_MACHINE)
      return freeStation(P1_TICKET_MACHINE) ? P1_TICKET_MACHINE : (freeStation(P1_TICKET_MACHINE_2) ? P1_TICKET_MACHINE_2 : 0);
    if (w == P1_TICKET_COUNTER)
      return freeStation(P1_TICKET_COUNTER) ? P1_TICKET_COUNTER : (freeStation(P1_TICKET_COUNTER_2) ? P1_TICKET_COUNTER_2 : 0);
    if (w == P1_READING_CHAIR && freeStation(P1_READING_CHAIR)) return P1_READING_CHAIR;
    return 0;
  }
  // Hearts the player saw go down between its last two looks a second apart.
  bool heartsGoingDown(const Character* c) const {
    auto it = _hearts.find(c->getTag());
    return it != _hearts.end() && it->second.goingDown;
  }
  void noteHearts() {
    for (Character* c : _hall->customersInHall()) {
      auto it = _hearts.find(c->getTag());
      if (it != _hearts.end() && _playSeconds - it->second.at < kHeartLookSeconds) continue;
      const float now = c->getHeartProgress();
      _hearts[c->getTag()] = {_playSeconds, now, it != _hearts.end() && it->second.percent > now};
    }
  }
  bool servantIdle() const {
    Character* s = _hall->getServant();
    return !s->hasWalkLeft() && !s->isBusyCharacter() && _hall->getServantQueue().empty();
  }
  bool cashOrdered() const {
    for (int code : _hall->getServantQueue())
      if (code == P1_CASH_COUNTER) return true;
    Character* s = _hall->getServant();
    return s->hasWalkLeft() && s->getDestination() == P1_CASH_COUNTER;
  }
  bool restockOrdered() const {
    for (int code : _hall->getServantQueue())
      if (code == P1_BOX) return true;
    Character* s = _hall->getServant();
    return _hall->restockCopiesInFlight() > 0 || (s->getDestination() == P1_BOX && (s->hasWalkLeft() || s->isBusyCharacter()));
  }
  // How soon a customer's service is needed: its own patience left, or that of a customer waiting for
  // the station it holds (a customer who cannot move on until this one is served), whichever is less.
  std::map<const Character*, float> urgencies() const {
    const std::vector<Character*> customers = _hall->customersInHall();
    std::map<const Character*, float> urgency;
    for (Character* c : customers) urgency[c] = c->getHeartProgress() + (heartsGoingDown(c) ? 0.0f : kStillHeartsLater);
    for (Character* waiting : customers) {
      const int w = waiting->getActivity();
      if (!isMoveWish(w) || stationFor(w) != 0) continue;
      for (int station : stationsOfKind(w)) {
        ItemDetails* table = _hall->stationTable(station);
        Character* holder = table ? table->getCharacter(0) : nullptr;
        if (holder && holder != waiting && urgency.count(holder))
          urgency[holder] = std::min(urgency[holder], waiting->getHeartProgress());
      }
    }
    return urgency;
  }
  static std::vector<int> stationsOfKind(int w) {
    if (w == P1_TICKET_MACHINE) return {P1_TICKET_MACHINE, P1_TICKET_MACHINE_2};
    if (w == P1_TICKET_COUNTER) return {P1_TICKET_COUNTER, P1_TICKET_COUNTER_2};
    return {P1_READING_CHAIR};
  }
  // Services at a station waiting in the servant's queue (an item fetched for one is part of it).
  std::size_t queuedServices() const {
    std::size_t n = 0;
    for (int code : _hall->getServantQueue()) n += atStation(code) ? 1 : 0;
    return n;
  }
  // Whether a customer still waiting for a service has less than this much patience left.
  static constexpr float kUrgentPercent = 30.0f;
  bool anyoneUrgent() const {
    for (const auto& [c, urgency] : urgencies())
      if (c->getActivity() != -1 && urgency < kUrgentPercent) return true;
    return false;
  }
  // The customers in the hall, the most urgent first: the careful player serves them in this order.
  std::vector<Character*> byUrgency() const {
    std::map<const Character*, float> urgency = urgencies();
    std::vector<Character*> customers = _hall->customersInHall();
    std::stable_sort(customers.begin(), customers.end(),
                     [&](Character* a, Character* b) { return urgency[a] < urgency[b]; });
    return customers;
  }
  bool payersWaiting() const {
    for (Character* c : _hall->customersInHall())
      if (inCashQueue(c->getDestination()) && !c->hasWalkLeft()) return true;
    return false;
  }
  bool stampingInProgress() const {
    if (_hall->getTicketIcon()->isVisible() || _hall->getStampIcon()->isVisible()) return true;
    for (int code : _hall->getServantQueue())
      if (isStampedTicket(code) || code == P1_STAMP) return true;
    const int going = _hall->getServant()->getDestination();
    return _hall->getServant()->hasWalkLeft() && (isStampedTicket(going) || going == P1_STAMP);
  }

  // The node a player reading the mini-game taps: the stamp, the seat on the board, the button of the
  // wanted genre, the booked button.
  static engine::Node* answerOf(MiniGameFrame* game) {
    if (auto* stamp = dynamic_cast<Phase1VipStamp*>(game)) return stamp->getStamp();
    if (auto* seats = dynamic_cast<Phase1SeatSelectPopup*>(game)) return seats->getTargetSeat();
    if (auto* book = dynamic_cast<Phase1TicketBookPopup*>(game)) return book->getButton(book->getTargetBooking());
    if (auto* print = dynamic_cast<Phase1TicketPopup*>(game)) {
      for (int k = 0; k < Phase1TicketPopup::kButtons; ++k)
        if (print->getButtonGenre(k)->getString() == print->getWantedGenre()->getString()) return print->getButton(k);
    }
    return nullptr;
  }
  static engine::Vec2 worldOf(const engine::Node* node) { return play_test::worldOf(node); }
  void solveMiniGame(MiniGameFrame* game) {
    const double before = _miniGameSeconds;
    _miniGameSeconds += kTurn;
    // One tap, just after the entrance.
    if (before > MiniGameFrame::kEntranceSeconds || _miniGameSeconds <= MiniGameFrame::kEntranceSeconds) return;
    if (engine::Node* answer = answerOf(game)) _tap(worldOf(answer));
  }

  // Taps the hole of a showing tutorial step, once per step; false when no step is showing.
  bool followSpotlight() {
    WalkThroughHint* hint = _hall->getHint();
    if (!isHintAvailable || !hint || !hint->isVisible()) {
      _spotlightTapped = false;
      return false;
    }
    const engine::Vec2 hole = hint->convertToWorldSpace(hint->getStencilCircle()->getPosition());
    if (_spotlightTapped && hole == _lastHole && hint->getCurrentCode() == _lastHintCode) return true;
    _spotlightTapped = true;
    _lastHole = hole;
    _lastHintCode = hint->getCurrentCode();
    _tap(hole);
    return true;
  }

  // Every task ordered as soon as it shows: moves, the cash run, and for each customer waiting at a
  // station its item fetched and its service queued behind it.
  void playAhead() {
    noteHearts();
    // One move at a time, the most urgent first, looking again after each: a move from a station frees
    // it for whoever is most urgent then.
    int moves = 0;
    while (moves < kMovesPerLook && moveMostUrgent()) ++moves;
    // Payers wait with frozen hearts: the till waits while a customer still waiting runs short.
    if (payersWaiting() && !cashOrdered() && (servantIdle() || !anyoneUrgent())) tapTag(P1_CASH_COUNTER);
    // A task the servant finished without serving (refused, or taken over) is ordered again.
    if (servantIdle()) _ordered.clear();
    for (auto it = _ordered.begin(); it != _ordered.end();)
      it = _playSeconds - it->second.at > kReorderSeconds ? _ordered.erase(it) : std::next(it);
    for (Character* c : byUrgency()) {
      const int w = c->getActivity();
      const int at = c->getDestination();
      if (!atStation(at) || w == -1 || isMoveWish(w)) continue;
      if (c->hasWalkLeft() || c->isBusyCharacter()) continue;
      auto it = _ordered.find(c->getTag());
      if (it != _ordered.end() && it->second.wish == w) continue;
      // A short queue keeps the servant's next task open for whoever becomes most urgent.
      if (queuedServices() >= kQueueDepth) continue;
      if (!_hall->getTopPanel()->isItemExist(w)) {
        if (_hall->rightTableCount(w) == 0) {
          // The restock is ordered at once, behind what the servant already does.
          if (!restockOrdered()) tapTag(P1_BOX);
          continue;
        }
        // The stamp table makes one ticket at a time.
        if (isStampedTicket(w) && stampingInProgress()) continue;
        fetch(w);
      }
      tapStation(at);
      _ordered[c->getTag()] = {w, _playSeconds};
    }
  }

  // Moves the most urgent customer who can move now; false when nobody can.
  bool moveMostUrgent() {
    for (Character* c : byUrgency()) {
      const int w = c->getActivity();
      const int at = c->getDestination();
      if (!isMoveWish(w) || c->hasWalkLeft() || c->getNumberOfRunningActions() > 0 || c->isBusyCharacter()) continue;
      // From a seat or from the station of its last wish.
      if (!onSeat(at) && !atStation(at)) continue;
      const int station = stationFor(w);
      if (!station || (onSeat(at) && keepsLastStationFree())) continue;
      tapCustomer(c);
      tapStation(station);
      return true;
    }
    return false;
  }
  // In the full hall a customer from a waiting seat does not take the last free station: customers at a
  // station who wait for another (a machine's for a counter, a counter's for a machine) would otherwise
  // hold every station and wait on each other until one runs out of patience.
  bool keepsLastStationFree() const {
    int open = 0;
    int free = 0;
    for (int station : kStations) {
      open += _hall->getChildByTag(station)->isVisible() ? 1 : 0;
      free += freeStation(station) ? 1 : 0;
    }
    return open == static_cast<int>(std::size(kStations)) && free <= 1;
  }

  void playOneStep() {
    // Moves need no servant: send every seated customer whose station is free.
    for (Character* c : _hall->customersInHall()) {
      const int w = c->getActivity();
      if (!isMoveWish(w) || c->hasWalkLeft() || c->getNumberOfRunningActions() > 0) continue;
      if (!onSeat(c->getDestination())) continue;
      if (const int station = stationFor(w)) {
        tapCustomer(c);
        tapStation(station);
        return;
      }
    }
    if (!servantIdle()) return;
    if (payersWaiting()) {
      tapTag(P1_CASH_COUNTER);
      return;
    }
    for (Character* c : _hall->customersInHall()) {
      const int w = c->getActivity();
      const int at = c->getDestination();
      if (!atStation(at) || w == -1 || isMoveWish(w)) continue;
      if (c->hasWalkLeft() || c->isBusyCharacter()) continue;
      if (!_hall->getTopPanel()->isItemExist(w)) {
        if (_hall->rightTableCount(w) == 0) {
          tapTag(P1_BOX);
          return;
        }
        fetch(w);
        return;
      }
      tapStation(at);
      return;
    }
  }

  // A service ordered this long ago whose wish still shows was refused: it is ordered again.
  static constexpr double kReorderSeconds = 30.0;
  // Tasks the careful player lets wait in the servant's queue at most: one, so that the servant's next
  // task goes to whoever is most urgent when the servant gets to it.
  static constexpr std::size_t kQueueDepth = 1;
  // Customers whose hearts stand still (paused while served, or at a station's grace) are served after
  // those whose hearts are going down: this much is added to their hearts' percentage.
  static constexpr float kStillHeartsLater = 100.0f;
  static constexpr double kHeartLookSeconds = 1.0;
  // Moves the player makes at most on one look at the screen.
  static constexpr int kMovesPerLook = 12;
  static constexpr int kStations[] = {P1_TICKET_MACHINE, P1_TICKET_MACHINE_2, P1_TICKET_COUNTER, P1_TICKET_COUNTER_2,
                                      P1_READING_CHAIR};
  struct Order {
    int wish;
    double at;  // play seconds
  };
  struct HeartsSeen {
    double at;  // play seconds
    float percent;
    bool goingDown;  // lower than on the look before
  };

  Phase1* _hall;
  Tap _tap;
  Advance _advance;
  // The wish each customer's service was last ordered for, by node tag.
  std::map<int, Order> _ordered;
  // Each customer's hearts as the player last looked at them, by node tag.
  std::map<int, HeartsSeen> _hearts;
  double _playSeconds = 0;
  double _miniGameSeconds = 0;
  bool _spotlightTapped = false;
  engine::Vec2 _lastHole;
  int _lastHintCode = 0;
};

}  // namespace hall_test
