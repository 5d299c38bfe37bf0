/*
 * Sets up the ticket hall's play layer and handles the turning points of play in it. The start
 * builds the scenery, loads the walk map, places the servant at the cash counter and lets the
 * first customer in. From then on, finished walks are routed by who walked and which place code
 * was reached, and a finished mini-game frees the servant for its next task and moves the customer
 * on to its next activity. Customers and stations are tied together by slot tables, so a customer
 * who leaves has to give its slot back.
 */
#include "hall/Phase1.h"

#include <algorithm>

#include "rules/Achievements.h"
#include "rules/ActivityCodes.h"
#include "rules/ActivityDesign.h"
#include "characters/Character.h"
#include "rules/EntryInterval.h"
#include "rules/GameGlobals.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1Codes.h"
#include "display/TopPanel.h"
#include "rules/Unlocks.h"
#include "PlaySceneOrder.h"
#include "display/WalkThroughHint.h"
#include "playarea/FallbackLevel.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/TMXLayer.h"
#include "engine/tiles/TMXTiledMap.h"
#include "services/GoogleAnalytics.h"
#include "services/ScreenListeners.h"
#include "services/demoClass.h"

namespace {
constexpr const char* kHallMap = "Phase1New.tmx";
constexpr const char* kWalkLayer = "Background";
constexpr const char* kServantName = "Dedude";

// Of the 40 queue places only 1 to 39 are used, matching the codes P1_CASH_QUEUE_1 (1019) to
// P1_CASH_QUEUE_39 (1057).
constexpr PlayAreaRules kHallRules{.customerTagBase = CUSTOMER_TAG_BASE,
                                   .cashCounterCode = P1_CASH_COUNTER,
                                   .cashQueuePlaces = kCashQueuePlaces,
                                   .resumeHeartsBeforeQueueing = false,
                                   .hallStyleEnd = true,
                                   .entryKey = "Phase1::CharacterEntry"};
}  // namespace

Phase1::Phase1() : PlayArea(kHallRules) {}

engine::Scene* Phase1::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (Phase1* layer = create()) scene->addChild(layer);
  return scene;
}

Phase1* Phase1::create() { return engine::create<Phase1>(); }

bool Phase1::init() {
  if (!Layer::init()) return false;
  // paymentRun adds one for a run with more than one payer, so the count has to start from zero
  // here.
  TotalCombo = 0;
  CurrentPhase = PHASE_TICKET_AREA;

  // Runs before level values are read further down, such as LevelTotalCustomer for the panel's
  // target.
  prepareFallbackLevel();

  nameIndex = 0;
  // Equal tags mean that no customer has entered yet.
  firstCustomerTag = nextCustomerTag = rules.customerTagBase;
  customerNames = {"Dedude", "Zavovu", "Vezov", "Steve", "Harry", "Alex"};
  engine::Mt19937 shuffler(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(customerNames, shuffler);

  GoogleAnalytics::sendScreen("Reelhaven : Phase1");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();

  topPanel = TopPanel::create();
  if (topPanel) {
    addChild(topPanel, 100);
    topPanel->setPositionY(static_cast<float>(IPAD_CHANGE));
    topPanel->setCustomerTarget(LevelTotalCustomer);
  }

  buildHall();

  // A missing map does not stop the start: the servant is still created, with a null map and
  // layer.
  tileMap = engine::TMXTiledMap::create(kHallMap);
  if (tileMap) {
    tileMap->retain();
    addChild(tileMap, Z_TILE_MAP);
    walkLayer = tileMap->getLayer(kWalkLayer);
    if (!walkLayer) engine::log("Phase1: %s has no layer %s", kHallMap, kWalkLayer);
  } else {
    engine::log("Phase1: the hall's walk map %s did not load; characters stand still", kHallMap);
  }

  servant = Character::create();
  if (servant) {
    addChild(servant, Z_CHARACTER);
    servant->setPosition(getPositionUsingTag(P1_CASH_COUNTER, true, 0));
    servant->CreateCharacter(tileMap, walkLayer, CHARACTER_SERVANT, kServantName);
    servant->ShowCrossCharacter(engine::Vec2(0, 0));
  }

  const ScreenListeners listeners = installScreenListeners(
      this, {.enableDispatcher = true, .keyBackDelay = kKeyBackDelay, .keyBackTimer = "Phase1::EnabledKeyBack"});
  keyListener = listeners.keyboard;
  touchListener = listeners.touch;

  scheduleUpdate();

  // With the hint on, the timer is paused and a single customer enters; the entry schedule is not
  // started here. Otherwise the first customer enters at once and the schedule is started after
  // it.
  if (isHintAvailable) {
    if (topPanel) topPanel->PauseTimer();
    CharacterEntry();
    hint = WalkThroughHint::create();
    if (hint) {
      addChild(hint, Z_HINT);
      hint->CreateHintFor(CarActivity[0]);
      hint->HideHint();
      hint->setTag(TAG_WALKTHROUGH_HINT);
    }
  } else {
    CharacterEntry();
    startEntrySchedule();
  }

  addUnlockAllItemPhase1(countUnlockedTools());
  return true;
}


void Phase1::onKeyReleased(engine::KeyCode key, engine::Event* event) {
  (void)key;
  (void)event;
}

void Phase1::onTouchesMoved(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
}

void Phase1::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
}

void Phase1::CharacterReachedAtDesination(int who, Character* character, int tag) {
  if (!character) return;
  if (who == CHARACTER_CUSTOMER) {
    customerArrived(character, tag);
  } else if (who == CHARACTER_SERVANT) {
    // The range test relies on the ticket machine and ticket counter codes being consecutive; a
    // new station code placed between them would also be served here.
    if (tag >= P1_TICKET_MACHINE && tag <= P1_TICKET_COUNTER_2)
      servantAtStation(tag);
    else if (tag == P1_CASH_COUNTER)
      paymentRun();
    else
      servantArrived(tag);
  }
}

void Phase1::TimeOverExit(Character* customer) {
  if (!customer) return;
  // The slot is found through the customer's current destination, so it is freed before the walk
  // to P1_EXIT begins.
  if (engine::Node* station = getChildByTag(customer->getDestination())) {
    if (auto* table = static_cast<ItemDetails*>(station->getUserData())) table->setEmptyAtIndex(customer->getIndex(), true);
  }
  selectedCustomer = nullptr;
  selectedCustomerTag = -1;
  customer->HideThinkingPopup();
  customer->moveToward(getPositionUsingTag(P1_EXIT, false, 0), P1_EXIT, nullptr);
}

bool Phase1::keepsGoingUnderAutoServe(const Character* c) const {
  return c->getDestination() == P1_SCREEN_DOOR || holdsQueuePlace(c);
}

void Phase1::VerifyLevelCompleteOrNot() {
  if (anyCustomerInHall()) return;
  if (!topPanel) return;
  // An empty hall alone does not end the level. With a target of 12 and 9 entered, play goes on
  // while the timer runs; once it is over, progress decides: 50 completes the level, 49.9 fails
  // it.
  if (enteredCustomers() < topPanel->getCustomerTarget() && !topPanel->isTimerOver()) return;
  if (topPanel->getProgressPercentage() >= 50.0f)
    CallLevelCompleted();
  else
    CallLevelFailed();
}

void Phase1::DoneActivityPopup(Character* customer, int code) {
  (void)code;
  if (servant) {
    // The busy mark is cleared before ServantAction asks for the next task, because paymentRun
    // returns at once for a busy servant. This happens even when the customer has already gone.
    servant->setBusyCharacter(false);
    if (servant->getDestination() == P1_TICKET_MACHINE) servant->setPosition(engine::Vec2(478, 356));
    if (servant->getDestination() == P1_TICKET_MACHINE_2) servant->setPosition(engine::Vec2(763, 364));
  }
  ServantAction(0);
  // The customer may have left the hall (auto serve) while the mini-game ran.
  if (!customer || customer->getParent() != this) return;
  // A customer already sent to pay by auto serve keeps its place in the queue.
  if (holdsQueuePlace(customer)) return;
  customer->ResumeHeart();
  customer->DoneActivity();
  customer->setBusyCharacter(false);
  // Read after DoneActivity, which may have changed the activity. At -1, slot 0 of the station
  // stops pointing to this customer.
  if (customer->getActivity() == -1) {
    if (engine::Node* station = customer->getStationNode())
      if (auto* table = static_cast<ItemDetails*>(station->getUserData())) table->setCharacter(0, nullptr);
  }
  if (customer->isAllActivityDone()) return;
  const int dest = customer->getDestination();
  if (dest == P1_TICKET_MACHINE || dest == P1_TICKET_MACHINE_2) {
    customer->ShowThinkingPopup(customer->getActivity(), false, 1.0f);
    customer->ShowFrontCharacter(engine::Vec2(0, 0));
  } else {
    customer->ShowThinkingPopup(customer->getActivity(), true, 1.0f);
  }
}
