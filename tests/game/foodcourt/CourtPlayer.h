#pragma once
// A test player of the food court: it reads each customer's wish and serves it as a player would,
// solving the mini-games (or letting them run out) and, when asked, following the tutorial's spotlight.
// It taps and waits through the callbacks it is given, so any test program holding a running `Phase2`
// can play a level with it.
//
// The careful player, the subject of the whole-level tests, plays as an attentive person does: it
// sends every waiting customer to a free station, the least patient first; it orders each service and
// item as soon as it is wanted (the servant works down the queue), the customer with the fewest seconds
// of patience left first, counting a station's occupant as urgent as whoever waits for that station;
// it orders the nachos when the servant can fetch both parts inside their 10 s window; it lets payers
// gather at the cash computer while there is other work; it answers every mini-game half a second after
// it opens and follows the tutorial's spotlight. Without `queueAhead` it serves one task at a time.
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "display/WalkThroughHint.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "foodcourt/Phase2.h"
#include "foodcourt/Phase2Codes.h"
#include "game/hall/PlayAreaPlayer.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/Phase2PepsiFlavorPopup.h"
#include "minigames/Phase2PopCornFlavorPopup.h"
#include "minigames/Phase2PopCornMakingPopup.h"
#include "minigames/Phase2SizePopup.h"
#include "popups/PopupTags.h"
#include "rules/GameGlobals.h"
#include "services/VisualEffects.h"

namespace court_test {

// The node a player reading the mini-game taps.
inline engine::Node* answerOf(MiniGameFrame* game) {
  if (auto* size = dynamic_cast<Phase2SizePopup*>(game)) return size->getContainer(size->getAnswer());
  if (auto* drink = dynamic_cast<Phase2PepsiFlavorPopup*>(game)) return drink->getButton(drink->getWantedFlavour() - 1);
  if (auto* corn = dynamic_cast<Phase2PopCornFlavorPopup*>(game)) return corn->getButton(corn->getWantedFlavour() - 1);
  if (auto* making = dynamic_cast<Phase2PopCornMakingPopup*>(game)) return making->getCup();
  return nullptr;
}

inline bool isStationStep(int w) {
  return w == P2_POPCORN || w == P2_POPCORN_FLAVOUR || w == P2_SERVING_TABEL || w == P2_WAITING_CHAIR_1 ||
         w == P2_WASHBESIN;
}
// The customer's bubble asks for the station step it has: a player reads the bubble, not the list.
inline bool asksForStation(const Character* c) {
  const int w = c->getActivity();
  return isStationStep(w) && c->getThinkingCode() == w;
}
inline bool inCashQueue(const Character* c) {
  return c->getDestination() > P2_CASH_COUNTER && c->getDestination() < P2_CASH_COUNTER + kP2CashQueuePlaces;
}

class CourtPlayer {
 public:
  using Tap = std::function<void(engine::Vec2)>;
  using Advance = std::function<void(double)>;
  struct Style {
    bool solveMiniGames = true;
    bool followTutorial = false;
    bool queueAhead = false;  // orders every waiting task at once, the servant working down the queue
  };
  static constexpr Style kCareful{.solveMiniGames = true, .followTutorial = true, .queueAhead = true};
  static constexpr double kTurn = 0.25;  // seconds between two looks at the screen

  CourtPlayer(Phase2* court, Tap tap, Advance advance)
      : court(court), _tap(std::move(tap)), _advance(std::move(advance)) {}

  // Plays the running level until its result (TAG_MODAL_POPUP) opens; false when `maxSeconds` ran out
  // first.
  bool playLevel(double maxSeconds, Style style = kCareful) {
    for (double t = 0; t < maxSeconds; t += kTurn) {
      if (court->getChildByTag(TAG_MODAL_POPUP) && !play_test::openMiniGame(court)) return true;
      if (MiniGameFrame* game = play_test::openMiniGame(court)) {
        if (style.solveMiniGames) solve(game);
      } else {
        miniGameSeconds = 0;
        engine::Vec2 hole;
        bool showing = false;
        if (style.followTutorial && spotlight.next(court->getHint(), hole, showing)) {
          _tap(spotlightTarget(hole));
        } else if (!showing || !style.followTutorial) {
          if (style.queueAhead)
            playAhead();
          else
            playOneStep();
        }
      }
      _advance(kTurn);
      playSeconds += kTurn;
    }
    return false;
  }

  // Game seconds played so far by playLevel.
  double secondsPlayed() const { return playSeconds; }

 private:
  void tapNode(const engine::Node* node) { _tap(play_test::centreOfNode(node)); }
  // Taps a customer where no other customer stands over it: the scene gives a tap to the first customer
  // (or diner, by seat) whose pose it hits, and diners next to each other overlap.
  void tapCustomer(const Character* c) { _tap(pointOnlyOn(c)); }
  engine::Vec2 pointOnlyOn(const Character* c) const {
    const engine::SkeletonAnimation* pose = visiblePose(c);
    if (!pose) return play_test::customerPoint(c);
    const engine::Rect box = pose->getBoundingBox();
    std::vector<const engine::SkeletonAnimation*> others;
    for (const Character* other : court->customersInHall())
      if (other != c)
        if (const engine::SkeletonAnimation* p = visiblePose(other)) others.push_back(p);
    for (float fy : {0.5f, 0.65f, 0.35f, 0.8f, 0.2f})
      for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
        const engine::Vec2 p = pose->getParent()->convertToWorldSpace(
            engine::Vec2(box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy));
        if (std::none_of(others.begin(), others.end(), [&](const engine::SkeletonAnimation* o) { return isTapped(o, p, false); }))
          return p;
      }
    return play_test::customerPoint(c);
  }
  static const engine::SkeletonAnimation* visiblePose(const Character* c) {
    for (Character::Pose pose : {Character::FRONT_SIT, Character::FRONT_STAND, Character::BACK_STAND,
                                 Character::SIDE_STAND, Character::SIDE_SIT}) {
      const engine::SkeletonAnimation* skeleton = c->getPose(pose);
      if (skeleton && skeleton->isVisible()) return skeleton;
    }
    return nullptr;
  }

  // Where a player taps the spotlit step: on the item source the hole shows, inside the hole (the
  // tissue's hole is centred left of the tissue, over its left edge), else the hole's centre.
  engine::Vec2 spotlightTarget(engine::Vec2 hole) const {
    const WalkThroughHint* hint = court->getHint();
    const int code = hint->getCurrentCode();
    if (code < P2_PIZZA || code > P2_CHIPS) return hole;
    const engine::Node* source = court->getChildByTag(code);
    if (!source) return hole;
    const engine::Vec2 centre = play_test::centreOfNode(source);
    const float radius = kHoleRadius * hint->getStencilCircle()->getScaleX();
    if (centre.distance(hole) < radius - 2.0f) return centre;
    const engine::Vec2 between = (centre + hole) * 0.5f;
    return source->getBoundingBox().containsPoint(source->getParent()->convertToNodeSpace(between)) ? between : hole;
  }
  static constexpr float kHoleRadius = 108.0f;  // the hole's radius at scale 1

  bool servantFree() const {
    const Character* s = court->getServant();
    return !s->hasWalkLeft() && !s->isBusyCharacter() && court->getServantQueue().empty();
  }

  // Fetches the item of `wish` into the stock (both parts for nachos); false for a wish that needs none.
  bool fetch(int wish) {
    switch (wish) {
      case P2_PIZZA:
      case P2_BURGER:
      case P2_BOTTLE:
      case P2_CUP:
      case P2_TISSUE:
      case P2_SHAMPOO:
      case P2_NEWSPAPER:
        if (court->toolCount(wish) == 0) {
          const bool refilling = ordering(P2_REFILL) || court->toolCopiesInFlight() > 0 ||
                                 court->getServant()->getDestination() == P2_REFILL;
          if (!refilling) tapNode(court->station(P2_REFILL));
          return true;
        }
        tapNode(court->getChildByTag(wish));
        return true;
      case P2_GREEN_SAUCE:
      case P2_RED_SAUCE:
        tapNode(court->getChildByTag(P2_CHIPS));
        tapNode(court->getChildByTag(wish));
        return true;
      default: return false;
    }
  }

  // The station a customer with station step `w` is sent to, or null when it is taken.
  engine::Node* freeStationFor(int w) const {
    if (w == P2_SERVING_TABEL) {
      ItemDetails* t = court->stationTable(P2_SERVING_TABEL);
      for (int s = 0; s < kP2DiningSeats; ++s)
        if (t->isEmptyAtIndex(s)) return court->station(P2_SERVING_TABEL);
      return nullptr;
    }
    for (int code : {w, w == P2_WAITING_CHAIR_1 ? P2_WAITING_CHAIR_2 : w}) {
      engine::Sprite* s = court->station(code);
      if (s && s->isVisible() && court->stationTable(code)->isEmptyAtIndex(0)) return s;
    }
    return nullptr;
  }

  // Taps a station where no earlier touch test claims the point (the refill station's grown box reaches
  // over the first outside chair's centre).
  void tapStation(int code) {
    engine::Node* node = court->station(code);
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* refill = court->station(P2_REFILL);
    for (float fx : {0.5f, 0.75f, 0.9f, 0.25f})
      for (float fy : {0.5f, 0.75f, 0.25f}) {
        const engine::Vec2 p = node->getParent()->convertToWorldSpace(
            engine::Vec2(box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy));
        if (code != P2_REFILL && isTapped(refill, p, true)) continue;
        _tap(p);
        return;
      }
    tapNode(node);
  }

  // One step of a player serving one task at a time.
  void playOneStep() {
    for (Character* c : court->customersInHall()) {
      const int w = c->getActivity();
      if (!asksForStation(c) || !play_test::settled(c) || c->getNumberOfRunningActions() > 0) continue;
      const int at = c->getDestination();
      // Only a customer that has finished at its place moves on.
      if (at == P2_EXIT || inCashQueue(c)) continue;
      engine::Node* station = freeStationFor(w);
      if (!station) continue;
      tapCustomer(c);
      tapStation(station->getTag() == P2_SERVING_TABEL ? P2_SERVING_TABEL : station->getTag());
      return;
    }
    if (!servantFree()) return;
    for (Character* c : court->customersInHall()) {
      if (inCashQueue(c) && !c->hasWalkLeft()) {
        tapNode(court->station(P2_CASH_COUNTER));
        return;
      }
    }
    for (Character* c : court->customersInHall()) {
      const int w = c->getActivity();
      const int at = c->getDestination();
      if (w == -1 || isStationStep(w) || !play_test::settled(c) || at == P2_EXIT) continue;
      if (at < P2_POPCORN || at > P2_WASHBESIN) continue;
      if (w == P2_CHARACTER) {
        tapStation(at);
        return;
      }
      if (!court->getTopPanel()->isItemExist(w)) {
        fetch(w);
        return;
      }
      if (at == P2_SERVING_TABEL)
        tapCustomer(c);
      else
        tapStation(at);
      return;
    }
  }

  // The servant has the task `code` queued or is walking to it.
  bool ordering(int code) const {
    for (int queued : court->getServantQueue())
      if (queued == code) return true;
    const Character* s = court->getServant();
    return s->hasWalkLeft() && s->getDestination() == code;
  }
  // The servant is on its way to the source of `code` or picking it up.
  bool fetching(int code) const {
    const Character* s = court->getServant();
    return ordering(code) || (s->getDestination() == code && s->isBusyCharacter());
  }
  bool cashOrdered() const { return ordering(P2_CASH_COUNTER); }

  // Every task ordered as soon as it shows: the moves, the cash run, and for each customer waiting at a
  // station its item fetched and its service queued behind it.
  void playAhead() {
    watchHearts();
    const bool dinerWaits = orderAhead();
    // Payers keep their patience in the queue: the servant collects when it has nothing else to do, or
    // before the queue fills (one walk to the cash computer for all of them) unless a diner waits for
    // the servant with its dish ready.
    int payers = 0;
    for (Character* c : court->customersInHall()) payers += inCashQueue(c) && !c->hasWalkLeft() ? 1 : 0;
    if (payers > 0 && !cashOrdered() && (servantFree() || (payers >= kCashBatch && !dinerWaits)))
      tapNode(court->station(P2_CASH_COUNTER));
    // A tool nearly used up is refilled while the servant has nothing else to do.
    if (servantFree() && court->toolCopiesInFlight() == 0 && court->station(P2_REFILL)->getColor().r == 255) {
      for (int tool : {P2_TISSUE, P2_SHAMPOO, P2_NEWSPAPER})
        if (court->toolCount(tool) >= 0 && court->toolCount(tool) <= 1) {
          tapStation(P2_REFILL);
          break;
        }
    }
  }

  // Orders what the customers wait for; true when a diner waits for the servant to be free.
  bool orderAhead() {
    // Customers waiting for a station go to it the least patient first.
    std::vector<Character*> byHearts = court->customersInHall();
    std::stable_sort(byHearts.begin(), byHearts.end(),
                     [this](const Character* a, const Character* b) { return secondsLeft(a) < secondsLeft(b); });
    for (Character* c : byHearts) {
      const int w = c->getActivity();
      if (!asksForStation(c) || !play_test::settled(c) || c->getNumberOfRunningActions() > 0) continue;
      if (c->getDestination() == P2_EXIT || inCashQueue(c)) continue;
      if (engine::Node* station = freeStationFor(w)) {
        tapCustomer(c);
        tapStation(station->getTag());
      }
    }
    // The most urgent first.
    const std::map<int, float> waiting = waitersByStation();
    std::vector<Character*> byPatience = court->customersInHall();
    std::stable_sort(byPatience.begin(), byPatience.end(), [&](const Character* a, const Character* b) {
      return urgency(a, waiting) < urgency(b, waiting);
    });
    // The most urgent diner whose dish is in the stock is served first. A visit queued behind other
    // work goes to seat 0, so a diner at another seat waits for the servant to be free, and until then
    // nothing new is ordered.
    for (Character* c : byPatience) {
      const int w = c->getActivity();
      if (c->getDestination() != P2_SERVING_TABEL || w == -1 || isStationStep(w) || !play_test::settled(c)) continue;
      if (c->getNumberOfRunningActions() > 0 || !court->getTopPanel()->isItemExist(w)) continue;
      const bool seatZero = court->stationTable(P2_SERVING_TABEL)->getCharacter(0) == c;
      if (servantFree() || (seatZero && !ordering(P2_SERVING_TABEL))) {
        tapCustomer(c);
      } else if (!seatZero) {
        return true;
      }
      break;
    }
    // A task the servant finished without serving (refused, or taken over) is ordered again.
    if (servantFree()) ordered.clear();
    for (auto it = ordered.begin(); it != ordered.end();)
      it = playSeconds - it->second.at > kReorderSeconds ? ordered.erase(it) : std::next(it);
    // The nachos come first: their window closes 10 s after the last part was ordered, so they are
    // ordered with at most one task ahead in the servant's queue, the chips first and the sauce once the
    // servant goes for the chips (which opens the window again); until then nothing else is ordered.
    if (nachosUnderWay()) return false;
    Character* nachosDiner = leastPatientNachosDiner(waiting);
    for (Character* c : byPatience) {
      if (c == nachosDiner) {
        if (court->getServantQueue().size() <= 1) orderNachos(c);
        return false;
      }
      const int w = c->getActivity();
      const int at = c->getDestination();
      if (w == -1 || isStationStep(w) || at < P2_POPCORN || at > P2_WASHBESIN) continue;
      if (c->hasWalkLeft() || c->isBusyCharacter() || c->getNumberOfRunningActions() > 0) continue;
      auto it = ordered.find(c->getTag());
      // A dish fetched for this diner that a less patient one got is fetched again.
      const bool taken = at == P2_SERVING_TABEL && !court->getTopPanel()->isItemExist(w) && !fetching(w);
      if (it != ordered.end() && it->second.wish == w && !taken) continue;
      if (w == P2_CHARACTER) {
        tapStation(at);
      } else if (isNachos(w)) {
        continue;  // a second nachos diner waits for the first one's
      } else {
        const bool inStock = court->getTopPanel()->isItemExist(w);
        if (!inStock) fetch(w);
        // A diner is served above once its dish is in the stock.
        if (at == P2_SERVING_TABEL && inStock) continue;
        if (at != P2_SERVING_TABEL) tapStation(at);
      }
      ordered[c->getTag()] = {w, playSeconds};
    }
    return false;
  }

  // The two chair pairs serve the same wishes.
  static int stationKind(int code) { return code == P2_WAITING_CHAIR_2 ? P2_WAITING_CHAIR_1 : code; }

  // Patience runs out at different speeds (fastest at the waiting table): the player watches how fast
  // each customer's hearts fall.
  void watchHearts() {
    for (const Character* c : court->customersInHall()) {
      const float hearts = c->getHeartProgress();
      auto [it, added] = hearts_.emplace(c->getTag(), Hearts{hearts, 0});
      if (added) continue;
      const float fall = (it->second.last - hearts) / static_cast<float>(kTurn);
      if (fall > 0) it->second.fall = it->second.fall == 0 ? fall : 0.7f * it->second.fall + 0.3f * fall;
      it->second.last = hearts;
    }
  }
  // Seconds until the customer's patience runs out at the speed last seen (hearts per second).
  float secondsLeft(const Character* c) const {
    auto it = hearts_.find(c->getTag());
    const float fall = it == hearts_.end() || it->second.fall <= 0 ? kUnseenFall : it->second.fall;
    return c->getHeartProgress() / fall;
  }
  static constexpr float kUnseenFall = 2.0f;  // hearts per second of a customer not yet seen losing any
  struct Hearts {
    float last;
    float fall;
  };
  std::map<int, Hearts> hearts_;

  // For each kind of station that is full, the least patience of the customers waiting for it.
  std::map<int, float> waitersByStation() const {
    std::map<int, float> waiting;
    for (const Character* c : court->customersInHall()) {
      const int w = c->getActivity();
      if (!asksForStation(c) || c->getDestination() == P2_EXIT || inCashQueue(c) || freeStationFor(w)) continue;
      auto [it, added] = waiting.emplace(stationKind(w), secondsLeft(c));
      if (!added) it->second = std::min(it->second, secondsLeft(c));
    }
    return waiting;
  }

  // How soon a customer needs the servant: its own patience or, when others wait for the station it
  // holds, theirs if lower (serving it frees the station).
  float urgency(const Character* c, const std::map<int, float>& waiting) const {
    auto it = waiting.find(stationKind(c->getDestination()));
    return it == waiting.end() ? secondsLeft(c) : std::min(secondsLeft(c), it->second);
  }

  static bool isNachos(int w) { return w == P2_GREEN_SAUCE || w == P2_RED_SAUCE; }

  // The diner with the least patience left whose nachos are still to be ordered; null when none.
  Character* leastPatientNachosDiner(const std::map<int, float>& waiting) const {
    Character* least = nullptr;
    for (Character* c : court->customersInHall()) {
      const int w = c->getActivity();
      if (c->getDestination() != P2_SERVING_TABEL || !isNachos(w) || !play_test::settled(c)) continue;
      if (court->getTopPanel()->isItemExist(w)) continue;
      auto it = ordered.find(c->getTag());
      if (it != ordered.end() && it->second.wish == w) continue;
      if (!least || urgency(c, waiting) < urgency(least, waiting)) least = c;
    }
    return least;
  }

  void orderNachos(Character* c) {
    tapNode(court->getChildByTag(P2_CHIPS));
    nachosSauce = c->getActivity();
    nachosOrderedAt = playSeconds;
    ordered[c->getTag()] = {c->getActivity(), playSeconds};
  }

  // The chips are ordered and the sauce not yet: it is ordered as the servant sets off for the chips,
  // or before the window the chips opened runs out.
  bool nachosUnderWay() {
    if (nachosSauce == 0) return false;
    const bool chipsPending = court->getChipsIcon()->isVisible();
    if (!chipsPending) {
      nachosSauce = 0;  // the window closed, or the sauce went in
      return false;
    }
    if (court->getSauceIcon()->isVisible()) return true;  // both ordered, the servant on its way
    const Character* s = court->getServant();
    const bool goingForChips = s->getDestination() == P2_CHIPS || court->getChipsIcon()->getOpacity() == 255;
    if (goingForChips || playSeconds - nachosOrderedAt > kSauceLatest) tapNode(court->getChildByTag(nachosSauce));
    return true;
  }

  // One tap on the answer, half a second after the game opened.
  void solve(MiniGameFrame* game) {
    const double before = miniGameSeconds;
    miniGameSeconds += kTurn;
    if (before >= 0.5 || miniGameSeconds < 0.5) return;
    if (engine::Node* answer = answerOf(game)) _tap(play_test::worldOf(answer));
  }

  // A service ordered this long ago whose wish still shows was refused: it is ordered again.
  static constexpr double kReorderSeconds = 20.0;
  struct Order {
    int wish;
    double at;  // play seconds
  };

  // Two thirds of the cash queue's 19 places.
  static constexpr int kCashBatch = 13;
  // The window the chips open lasts 10 s; the sauce is ordered before it runs out.
  static constexpr double kSauceLatest = 7.0;

  Phase2* court;
  Tap _tap;
  Advance _advance;
  std::map<int, Order> ordered;
  double playSeconds = 0;
  double miniGameSeconds = 0;
  int nachosSauce = 0;  // the sauce of the nachos under way, 0 when none
  double nachosOrderedAt = 0;
  play_test::SpotlightFollower spotlight;
};

}  // namespace court_test
