/*
 * Plans one level: how many customers come, what each asks for, the steps that follow from it, and
 * the level's coin target, time limit and goal. setupLevel runs the stages in a fixed order, since
 * each reads what earlier ones left: sizes, open activities, random orders in _orders, then the
 * step lists in CarActivity together with LevelCoinTarget and LevelTotalSeconds. setOrders
 * replaces the random orders with given ones, but steps and totals follow only when
 * generateFinalActivitySteps runs again. PrepareGoal reads those totals and the customer count, so
 * it belongs after them.
 */
#include "rules/ActivityDesign.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "rules/ActivityCodes.h"
#include "rules/EntryInterval.h"
#include "rules/Goals.h"
#include "rules/IntMath.h"
#include "rules/ItemConfig.h"
#include "services/MultiLanguage.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

// Open activities from which a pick can exclude repeats; with fewer the pick comes from a shuffle.
constexpr std::size_t kExclusivePickMinimum = 4;
// A pass succeeds with a fair chance for every level size; this only bounds odd stores and draws.
constexpr int kMaxOrderPasses = 100000;

// Level arithmetic.
constexpr int kFirstSizedLevel = 5;        // from here on customers can ask for more than one activity
constexpr int kThreeItemLevel = 20;        // from here on three-item customers
constexpr int kFourItemLevel = 30;         // from here on four-item customers
// Level 47 plans 2 * 47 + 5 = 99 items; level 48 would plan 101 and is the first to draw its
// count.
constexpr int kMaxPlannedItems = 100;      // above this the item count is drawn from 90 to 100
constexpr int kDrawnItemsBase = 90;
constexpr std::uint32_t kDrawnItemsSpread = 11;

// Used for the log only. Codes of the other play areas get an empty name, so their orders are
// logged with a blank after the colon.
const char* foodCourtLogName(int code) {
  switch (code) {
    case P2_POPCORN: return "P2_POPCORN";
    case P2_POPCORN_FLAVOUR: return "P2_POPCORN_FLAVOUR";
    case P2_PIZZA: return "P2_PIZZA";
    case P2_BURGER: return "P2_BURGER";
    case P2_BOTTLE: return "P2_BOTTLE";
    case P2_CUP: return "P2_CUP";
    case P2_TISSUE: return "P2_TISSUE";
    case P2_SHAMPOO: return "P2_SHAMPOO";
    case P2_NEWSPAPER: return "P2_NEWSPAPER";
    case P2_GREEN_SAUCE: return "P2_GREEN_SAUCE";
    case P2_RED_SAUCE: return "P2_RED_SAUCE";
    case P2_SERVING_TABEL: return "P2_SERVING_TABEL";
    case P2_WAITING_CHAIR_1: return "P2_WAITING_CHAIR_1";
    case P2_WAITING_CHAIR_2: return "P2_WAITING_CHAIR_2";
    case P2_WASHBESIN: return "P2_WASHBESIN";
    case P2_CHARACTER: return "P2_CHARACTER";
    default: return "";
  }
}

bool holds(const std::vector<int>& list, int code) { return std::find(list.begin(), list.end(), code) != list.end(); }

bool isOneOf(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The last entry of `list` outside `activities` equals `code`.
bool lastStepIs(const std::vector<int>& list, CodeRange activities, int code) {
  // Walks backwards past the activities to the station entered last: in {67, 57} the 57 is a food
  // court activity, so 67 is compared. A list that is empty or holds activities only gives false.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!inRange(*it, activities)) return *it == code;
  }
  return false;
}

}  // namespace

void ActivityDesign::setupLevel() {
  computeSizes();
  collectUnlockedActivities();
  // Without an open activity no order can be filled, so the planned sizes are zeroed and the
  // stages below loop over no customers.
  if (_unlockedActivities.empty() && _totalItems > 0) {
    engine::log("ActivityDesign: no activity of play area %d is open at level %d; the level has no customers",
                CurrentPhase, CurrentLevel);
    _totalItems = _customers = _oneItemCustomers = 0;
    _twoItemCustomers = _threeItemCustomers = _fourItemCustomers = 0;
  }
  PrepareAllCarData();
  logOrders();
  storeMostFrequentActivity();
  generateFinalActivitySteps();
}

// Splits the level's items among customers of one to four items. The four counts must add up to
// _customers, and their items to _totalItems, because PrepareAllCarData repeats its draw until the
// items match.
void ActivityDesign::computeSizes() {
  const int level = CurrentLevel;
  _twoItemCustomers = _threeItemCustomers = _fourItemCustomers = 0;
  if (level < kFirstSizedLevel) {
    // Below level 5 each customer wants one item: level 1 has 2 customers, level 2 has 6, level 4
    // has 10. The lower bound of 0 catches negative levels.
    _totalItems = level == 1 ? 2 : std::max(0, 2 * level + 2);
    _customers = _oneItemCustomers = _totalItems;
    return;
  }
  _totalItems = saturatingAdd(saturatingAdd(level, level), 5);
  if (_totalItems > kMaxPlannedItems) {
    _totalItems = static_cast<int>(engine::Random::instance().next32() % kDrawnItemsSpread) + kDrawnItemsBase;
  }
  const int items = _totalItems;
  if (level < kThreeItemLevel) {
    // A two-item customer saves one customer. Level 5 has 15 items: 3 customers take two and 9
    // take one, which makes 12 customers.
    _twoItemCustomers = items / 4;
    _customers = items - _twoItemCustomers;
    _oneItemCustomers = items - 2 * _twoItemCustomers;
  } else if (level < kFourItemLevel) {
    // A three-item customer saves two customers. Level 20 has 45 items: 11 customers take two, 4
    // take three and 11 take one, 26 in all.
    _twoItemCustomers = items / 4;
    _threeItemCustomers = items / 10;
    _customers = items - 2 * _threeItemCustomers - _twoItemCustomers;
    _oneItemCustomers = items - 3 * _threeItemCustomers - 2 * _twoItemCustomers;
  } else {
    // One customer each of two, three and four items takes 9 items and saves 1 + 2 + 3 = 6
    // customers, hence the factors below. Level 30 has 65 items: 6 customers of each larger size
    // and 11 with one item, 29 in all.
    _twoItemCustomers = _threeItemCustomers = _fourItemCustomers = items / 10;
    _customers = items - 6 * _twoItemCustomers;
    _oneItemCustomers = items - 9 * _twoItemCustomers;
  }
}

void ActivityDesign::collectUnlockedActivities() {
  _unlockedActivities.clear();
  const CodeRange activities = playAreaActivities(CurrentPhase);
  for (int code = activities.first; code <= activities.last; ++code) {
    const int itemLevel = getLevelOf(code);
    engine::log("getLevelOf(i,0) %d", itemLevel);
    if (itemLevel >= 1) {
      _unlockedActivities.push_back(code);
      engine::log("UnlockActivityList.at(%d) : %d", code, _unlockedActivities.back());
    }
  }
}

// Finds the activity to introduce on this level: the first code whose shop unlock level is the
// current one, that is already owned and whose hint is not marked done. It returns one code at
// most and leaves the same code, or -1, in UnlockActivity.
std::vector<int> ActivityDesign::getHintActivity() {
  UnlockActivity = -1;
  const CodeRange activities = playAreaActivities(CurrentPhase);
  for (int code = activities.first; code <= activities.last; ++code) {
    if (getShopUnlockLevel(code, 0) == CurrentLevel && getLevelOf(code) >= 1 &&
        !savedBool(formatText("IsHintDoneForActivity_%d", code))) {
      UnlockActivity = code;
      return {code};
    }
  }
  return {};
}

void ActivityDesign::PrepareAllCarData() {
  for (std::vector<int>& order : _orders) order.clear();
  _orderPasses = 0;
  // The flag says whether this level starts with a tutorial: one an earlier preparation set (a start
  // popup closed unplayed, a tutorial level left from the pause menu) must not carry over.
  isHintAvailable = false;
  // Leaves every order empty; going on would fill them with the -1 that getRandomUnlockActivity
  // returns when nothing is open.
  if (_unlockedActivities.empty()) return;

  // The largest size that may be drawn. Each comparison adds 0 or 1, so levels 5 to 19 give 2,
  // levels 20 to 29 give 3 and higher ones 4.
  const std::uint32_t kinds = 1u + (_twoItemCustomers > 0) + (_threeItemCustomers > 0) + (_fourItemCustomers > 0);
  const int customers = std::min(_customers, kMaxCustomers);
  // 0 is no activity code in any play area, so the very first pick excludes nothing.
  _previousFirstPick = 0;
  int items = 0;
  // Draws all orders afresh until their items add up to the plan. filterActivity never hands out
  // more large orders than planned, so a pass can only fall short: at level 5 it fails when fewer
  // than three of the 12 customers get two items. The size counters must restart with each pass,
  // or the used-up quotas of a failed pass would leave only one-item orders.
  do {
    ++_orderPasses;
    _twoItemCount = _threeItemCount = _fourItemCount = 0;
    items = 0;
    const std::vector<int> hint = getHintActivity();
    for (int i = 0; i < customers; ++i) {
      std::vector<int>& order = _orders[static_cast<std::size_t>(i)];
      order.clear();
      // The activity being introduced is the first customer's whole order, so that customer takes
      // a one-item place and draws no size.
      if (i == 0 && !hint.empty()) {
        order = hint;
        _previousFirstPick = hint.back();
        isHintAvailable = true;
        items += static_cast<int>(hint.size());
        continue;
      }
      const int drawn = static_cast<int>(engine::Random::instance().next32() % kinds) + 1;
      const int size = filterActivity(drawn);
      for (int k = 0; k < size; ++k) {
        const int pick = getRandomUnlockActivity(order);
        order.push_back(pick);
        if (k == 0) _previousFirstPick = pick;
      }
      items += size;
    }
  } while (items != _totalItems && _orderPasses < kMaxOrderPasses);
  if (items != _totalItems) {
    engine::log("ActivityDesign: level %d kept %d of %d activities after %d passes", CurrentLevel, items,
                _totalItems, _orderPasses);
  }
}

// Turns a drawn size into one whose quota still has room and books it. A drawn 1 is returned as it
// is.
int ActivityDesign::filterActivity(int size) {
  const auto takeIfRoom = [this](int candidate) {
    switch (candidate) {
      case 1: return true;
      // The increment runs only when the quota has room, and the comparison after it is then true,
      // so booking and answering are one expression.
      case 2: return _twoItemCount < _twoItemCustomers && ++_twoItemCount > 0;
      case 3: return _threeItemCount < _threeItemCustomers && ++_threeItemCount > 0;
      case 4: return _fourItemCount < _fourItemCustomers && ++_fourItemCount > 0;
      default: return false;
    }
  };
  // Each list tries the drawn size first, then the other large sizes, and 1 last because it always
  // fits. At level 20, a drawn 3 after all four three-item customers are placed becomes 2 while
  // fewer than 11 are booked; then 4 fails on its quota of 0 and 1 remains.
  static constexpr std::array<int, 4> kFallbackAfterTwo = {2, 3, 4, 1};
  static constexpr std::array<int, 4> kFallbackAfterThree = {3, 2, 4, 1};
  static constexpr std::array<int, 4> kFallbackAfterFour = {4, 2, 3, 1};
  const std::array<int, 4>* fallback;
  switch (size) {
    case 2: fallback = &kFallbackAfterTwo; break;
    case 3: fallback = &kFallbackAfterThree; break;
    case 4: fallback = &kFallbackAfterFour; break;
    default: return size;
  }
  for (int candidate : *fallback) {
    if (takeIfRoom(candidate)) return candidate;
  }
  return 1;
}

// Picks one open activity. With four or more open, it avoids repeats within an order and does not
// start two customers in a row with the same activity. PrepareAllCarData overwrites
// _previousFirstPick after the first pick, so a fourth pick excludes only the three codes of its
// own order, and four open activities always leave one free.
int ActivityDesign::getRandomUnlockActivity(const std::vector<int>& orderSoFar) {
  if (_unlockedActivities.empty()) {
    engine::log("ActivityDesign: no open activity to pick");
    return -1;
  }
  // Too few activities to exclude any, so repeats are allowed here, even within one order. The
  // shuffle also reorders _unlockedActivities itself.
  if (_unlockedActivities.size() < kExclusivePickMinimum) {
    engine::Mt19937 twister(engine::Random::instance().randomDeviceSeed());
    engine::shuffle(_unlockedActivities, twister);
    return _unlockedActivities.front();
  }
  const auto excluded = [&](int code) { return code == _previousFirstPick || holds(orderSoFar, code); };
  // The loop below redraws until it hits a code that is not excluded, so it would never end if all
  // of them were.
  if (std::all_of(_unlockedActivities.begin(), _unlockedActivities.end(), excluded)) {
    engine::log("ActivityDesign: every open activity is already taken; repeating one");
    return _unlockedActivities.front();
  }
  int candidate;
  do {
    const std::uint32_t r = engine::Random::instance().next32();
    candidate = _unlockedActivities[r % _unlockedActivities.size()];
  } while (excluded(candidate));
  return candidate;
}

// The ticket hall looks through the whole list, the other two areas only at the last entry that is
// not an activity.
bool ActivityDesign::checkForSameActivity(const std::vector<int>& list, int code) const {
  switch (CurrentPhase) {
    case PHASE_TICKET_AREA: return holds(list, code);
    case PHASE_FOOD_AREA:
    case PHASE_SCREEN_AREA: return lastStepIs(list, playAreaActivities(CurrentPhase), code);
    default: return false;
  }
}

void ActivityDesign::logOrders() const {
  const int customers = std::min(_customers, kMaxCustomers);
  for (int i = 0; i < customers; ++i) {
    const std::vector<int>& order = _orders[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < order.size(); ++j) {
      engine::log("CarActivityTemp[%d] - %d : %s", i, static_cast<int>(j), foodCourtLogName(order[j]));
    }
    engine::log("\n");
  }
}

// Saves which activity is ordered most often and how often. On a tie the one met first wins, since
// a later count must be strictly larger; a level without orders saves 0 for both.
void ActivityDesign::storeMostFrequentActivity() {
  std::vector<ActivityCount> counts;
  const int customers = std::min(_customers, kMaxCustomers);
  for (int i = 0; i < customers; ++i) {
    for (int activity : _orders[static_cast<std::size_t>(i)]) {
      auto it = std::find_if(counts.begin(), counts.end(),
                             [activity](const ActivityCount& c) { return c.activity == activity; });
      if (it == counts.end()) counts.push_back({activity, 1});
      else ++it->count;
    }
  }
  ActivityCount most;
  for (const ActivityCount& c : counts) {
    if (c.count > most.count) most = c;
  }
  saveInt("ActivityTargetName", most.activity);
  saveInt("ActivityTargetCount", most.count);
}

// Adds the station an activity needs and the activity itself. The opening check drops a repeated
// activity in the ticket hall; in the other areas it compares stations only, so a repeated pizza
// gives 67, 57, 67, 57. A code that belongs to no group adds nothing.
void ActivityDesign::appendSteps(std::vector<int>& steps, int activity) const {
  if (checkForSameActivity(steps, activity)) return;
  const auto append = [&steps](std::initializer_list<int> codes) { steps.insert(steps.end(), codes); };
  switch (CurrentPhase) {
    case PHASE_TICKET_AREA:
      if (isOneOf(activity, {P1_GLASS, P1_CARD, P1_VIP_STAMP, P1_TICKET_PRINT})) {
        steps.push_back(P1_TICKET_MACHINE);
        // The character step is added once per customer: the order {1000, 999} becomes 10000,
        // 1017, 1000, 10000, 999.
        if (!checkForSameActivity(steps, P1_CHARACTER)) steps.push_back(P1_CHARACTER);
        steps.push_back(activity);
      } else if (activity == P1_NEWSPAPER) {
        append({P1_READING_CHAIR, activity});
      } else if (isOneOf(activity, {P1_TICKET_RED, P1_TICKET_GREEN, P1_RING, P1_SEAT_SELECT, P1_TICKET_BLUE})) {
        append({P1_TICKET_COUNTER, activity});
      }
      break;
    case PHASE_FOOD_AREA:
      if (isOneOf(activity, {P2_POPCORN, P2_POPCORN_FLAVOUR})) {
        // Here the activity comes first and the character after it, unlike the groups below, where
        // the station leads.
        append({activity, P2_CHARACTER});
      } else if (isOneOf(activity, {P2_PIZZA, P2_BURGER, P2_GREEN_SAUCE, P2_RED_SAUCE})) {
        append({P2_SERVING_TABEL, activity});
      } else if (isOneOf(activity, {P2_BOTTLE, P2_CUP, P2_NEWSPAPER})) {
        append({P2_WAITING_CHAIR_1, activity});
      } else if (isOneOf(activity, {P2_TISSUE, P2_SHAMPOO})) {
        append({P2_WASHBESIN, activity});
      }
      break;
    case PHASE_SCREEN_AREA:
      if (inRange(activity, playAreaActivities(PHASE_SCREEN_AREA))) steps.push_back(activity);
      break;
    default: break;
  }
}

// Rebuilds the step lists and sums the coin target and the time limit from the current orders.
// Both totals start at 0, so it can run again after the orders change.
void ActivityDesign::generateFinalActivitySteps() {
  engine::log("\n");
  LevelTotalSeconds = 0;
  LevelCoinTarget = 0;
  const int customers = std::min(_customers, kMaxCustomers);
  // The time limit is shared among this level's own customers while it is summed: the global count still
  // holds the level started before.
  const auto interval = [customers] { return customerEntryIntervalFor(customers); };
  for (int i = 0; i < customers; ++i) {
    std::vector<int>& steps = CarActivity[static_cast<std::size_t>(i)];
    steps.clear();
    engine::log("0LevelTotalSeconds %d", LevelTotalSeconds);
    const std::vector<int>& order = _orders[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < order.size(); ++j) {
      const int activity = order[j];

      const int coins = getActivityCoin(activity);
      // Each activity adds its coins, then 30 per cent, then 1 per cent of them, cut to whole
      // coins after each step. One activity of 100 coins gives 100, 130, 131; the 5 per cent taken
      // off at the end is 6.55, cut to 6, which leaves 125.
      LevelCoinTarget = saturatingAdd(LevelCoinTarget, coins);
      LevelCoinTarget = truncateToInt(coins * 30.0 / 100.0 + LevelCoinTarget);
      LevelCoinTarget = truncateToInt(coins / 100.0 + LevelCoinTarget);

      // Single precision on purpose: a later activity of a customer adds about one arrival interval.
      float seconds = getActivityPatience(activity);
      // The first activity counts with its full patience. For later ones the patience cancels out
      // and roughly the interval remains, asked anew each time because the running total has
      // changed.
      if (j > 0) seconds = seconds - (getActivityPatience(activity) - interval());
      LevelTotalSeconds = truncateToInt(seconds + static_cast<float>(LevelTotalSeconds));
      engine::log("1LevelTotalSeconds %d", LevelTotalSeconds);

      appendSteps(steps, activity);
    }
  }
  const int extraItemCustomers[] = {_twoItemCustomers, _threeItemCustomers, _fourItemCustomers};
  // Takes off one interval for each customer with two, three or four items. The rounds depend on
  // their order: each asks for the interval after the previous round has lowered the total.
  for (int n = 0; n < 3; ++n) {
    LevelTotalSeconds = truncateToInt(static_cast<float>(LevelTotalSeconds) -
                                      interval() * static_cast<float>(extraItemCustomers[n]));
    engine::log("%dLevelTotalSeconds %d", n + 2, LevelTotalSeconds);
  }
  // 64 bits wide because the target may have saturated near the integer limit, where five times
  // its value would overflow.
  const std::int64_t fivePercentBase = std::int64_t(5) * LevelCoinTarget;
  LevelCoinTarget = saturatingAdd(LevelCoinTarget, -truncateToInt(fivePercentBase / 100.0));
}

// Takes ready-made orders instead of drawn ones. Orders beyond kMaxCustomers are dropped and
// unused slots emptied. The size counts are rebuilt as well, because generateFinalActivitySteps
// subtracts time by them.
void ActivityDesign::setOrders(const std::vector<std::vector<int>>& orders) {
  _customers = std::min(static_cast<int>(orders.size()), kMaxCustomers);
  _totalItems = _oneItemCustomers = _twoItemCustomers = _threeItemCustomers = _fourItemCustomers = 0;
  for (int i = 0; i < kMaxCustomers; ++i) {
    std::vector<int>& order = _orders[static_cast<std::size_t>(i)];
    order = i < _customers ? orders[static_cast<std::size_t>(i)] : std::vector<int>{};
    if (i >= _customers) continue;
    _totalItems += static_cast<int>(order.size());
    switch (order.size()) {
      case 2: ++_twoItemCustomers; break;
      case 3: ++_threeItemCustomers; break;
      case 4: ++_fourItemCustomers; break;
      // Empty orders and those with more than four items are counted here too.
      default: ++_oneItemCustomers; break;
    }
  }
}

// Turns the level's goal kind into its stored goal, its text and the three goals of the start
// popup. Only the coin and customer goals set a target number. An unknown kind returns before
// anything is stored.
void ActivityDesign::PrepareGoal() {
  const int level = CurrentLevel;
  const int kind = GetGoal(level);
  // The share of the level's coins or customers that must be reached. The division cuts downwards:
  // 26 customers at level 20 give 26 * 75 / 100 = 19. The 64-bit type keeps the product with a
  // large coin target from overflowing.
  const std::int64_t percent = level <= 19 ? 50 : level <= 39 ? 75 : 90;
  std::string text;
  std::array<int, 3> boxes{};
  switch (kind) {
    case GOAL_EARN_COINS: {
      const int target = static_cast<int>(LevelCoinTarget * percent / 100);
      setSingleGoal(kind, level);
      setTargetGoal(target);
      text = formatText("%s %d %s", MultiLanguage("Earn").c_str(), target, MultiLanguage("Coins").c_str());
      boxes = {GOAL_EARN_COINS, GOAL_SERVE_CUSTOMERS, GOAL_FINISH_IN_TIME};
      break;
    }
    case GOAL_SERVE_CUSTOMERS: {
      const int target = static_cast<int>(_customers * percent / 100);
      setSingleGoal(kind, level);
      setTargetGoal(target);
      text = formatText("%s %d %s %s", MultiLanguage("Serve").c_str(), target, MultiLanguage("Customers").c_str(),
                        MultiLanguage("Finish Within Time Limit").c_str());
      boxes = {GOAL_EARN_COINS, GOAL_SERVE_CUSTOMERS, GOAL_FINISH_IN_TIME};
      break;
    }
    case GOAL_DONT_LOSE_CUSTOMER:
      setSingleGoal(kind, level);
      text = formatText("%s", MultiLanguage("Don't Loose Any Customer").c_str());
      boxes = {GOAL_DONT_LOSE_CUSTOMER, GOAL_SERVE_CUSTOMERS, GOAL_FINISH_IN_TIME};
      break;
    case GOAL_DONT_REMOVE_TOOL:
      setSingleGoal(kind, level);
      text = formatText("%s", MultiLanguage("Don't Remove Tools From Storage").c_str());
      boxes = {GOAL_EARN_COINS, GOAL_SERVE_CUSTOMERS, GOAL_DONT_REMOVE_TOOL};
      break;
    case GOAL_FINISH_IN_TIME:
      setSingleGoal(kind, level);
      // A time limit beyond this (or a negative one, compared unsigned) is replaced by 13 s a level.
      if (static_cast<unsigned>(LevelTotalSeconds) > 2500u) LevelTotalSeconds = truncateToInt(level * 13.0);
      // Shown as minutes and seconds with two digits each: a replaced limit at level 10 is 130 s
      // and reads 02:10.
      text = formatText("%s %.2d:%.2d", MultiLanguage("Finish Within Time Limit").c_str(), LevelTotalSeconds / 60,
                        LevelTotalSeconds % 60);
      boxes = {GOAL_EARN_COINS, GOAL_SERVE_CUSTOMERS, GOAL_FINISH_IN_TIME};
      break;
    default: return;
  }
  setGoalText(text, level);
  for (int box = 0; box < 3; ++box) setGoalFromStartPopup(box, boxes[static_cast<std::size_t>(box)]);
}
