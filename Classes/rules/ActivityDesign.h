#pragma once
#include <array>
#include <vector>

#include "rules/ActivityCount.h"
#include "rules/GameGlobals.h"
#include "engine/scene/Layer.h"

// The level generator: turns `CurrentLevel` in `CurrentPhase` into the customers of the level, what each
// asks for in which order (`CarActivity`, with the walking and waiting steps the play scene needs), the
// coin target `LevelCoinTarget`, the time limit `LevelTotalSeconds` and the tutorial of a newly unlocked
// activity (`isHintAvailable`, `UnlockActivity`); `PrepareGoal` then stores the level's goal.
//
// A layer that is never shown: it only carries the level's data. Made with
// engine::create<ActivityDesign>() and kept alive by the global `Activity`. One generator serves one
// level start: `PlayArea_AutoUnlock`, then `setupLevel` once, then `PrepareGoal`.
class ActivityDesign : public engine::Layer {
 public:
  ActivityDesign() = default;
  ~ActivityDesign() override = default;
  bool init() override { return engine::Layer::init(); }

  // Sizes, the unlocked list, the orders, the most frequent activity and the final steps, coin target and
  // time limit, in that order. Uses the level's own customer count wherever the time sums share the time
  // limit among customers. A level without customers (-1, or no activity open) gives empty results.
  void setupLevel();
  // The number of customers of the level.
  int getLevelTotalCustomer() const { return _customers; }
  // Stores the level's goal kind, target, sentence and the start popup's three goal boxes.
  void PrepareGoal();

  // The steps of `setupLevel`, public so tests can drive each on its own.
  // Draws every customer's order until a pass hands out exactly the level's activity count.
  void PrepareAllCarData();
  // The size (1 to 4 activities) given to a customer who drew `size`: the drawn size while its quota has
  // room, else the first with room in the fallback order; size 1 is always available.
  int filterActivity(int size);
  // One activity for a customer who already has `orderSoFar`. With 4 or more open activities the pick is
  // new to this customer and differs from the previous customer's first activity; with fewer it is the
  // first of the open list after a shuffle that stays in the list, without exclusions.
  int getRandomUnlockActivity(const std::vector<int>& orderSoFar);
  // The activity whose tutorial this level shows: the first open one unlocking at this level whose hint
  // was never shown. Sets `UnlockActivity` (-1 for none); the list holds zero or one code.
  std::vector<int> getHintActivity();
  // Whether `list` already holds the step `code` as the play area counts it.
  bool checkForSameActivity(const std::vector<int>& list, int code) const;
  // Builds `CarActivity`, `LevelCoinTarget` and `LevelTotalSeconds` from the orders.
  void generateFinalActivitySteps();

  // What the generator worked out, for the scenes that read it and for tests.
  int getTotalItems() const { return _totalItems; }
  int getOneItemCustomers() const { return _oneItemCustomers; }
  int getTwoItemCustomers() const { return _twoItemCustomers; }
  int getThreeItemCustomers() const { return _threeItemCustomers; }
  int getFourItemCustomers() const { return _fourItemCustomers; }
  const std::vector<int>& getUnlockedActivities() const { return _unlockedActivities; }
  const std::vector<int>& getOrder(int customer) const { return _orders[static_cast<std::size_t>(customer)]; }
  // Order passes the last `PrepareAllCarData` took.
  int getOrderPasses() const { return _orderPasses; }
  // Takes these orders as the level's customers (at most 100), the size counts following from them, so
  // `generateFinalActivitySteps` and `PrepareGoal` can be run on chosen orders (tools and tests).
  void setOrders(const std::vector<std::vector<int>>& orders);

 private:
  void computeSizes();
  void collectUnlockedActivities();
  void storeMostFrequentActivity();
  void logOrders() const;
  void appendSteps(std::vector<int>& steps, int activity) const;

  int _totalItems = 0;
  int _customers = 0;
  int _oneItemCustomers = 0;
  int _twoItemCustomers = 0;
  int _threeItemCustomers = 0;
  int _fourItemCustomers = 0;
  std::vector<int> _unlockedActivities;
  std::array<std::vector<int>, kMaxCustomers> _orders;
  int _previousFirstPick = 0;
  int _twoItemCount = 0;
  int _threeItemCount = 0;
  int _fourItemCount = 0;
  int _orderPasses = 0;
};
