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
#include "popups/LevelFinishPopup.h"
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
// A level started without preparation (a direct launch of the scene) plays this level.
constexpr int kFallbackLevel = 5;
constexpr const char* kHallMap = "Phase1New.tmx";
constexpr const char* kWalkLayer = "Background";
constexpr const char* kServantName = "Dedude";
constexpr const char* kEntryKey = "Phase1::CharacterEntry";

}  // namespace

engine::Scene* Phase1::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (Phase1* layer = create()) scene->addChild(layer);
  return scene;
}

Phase1* Phase1::create() { return engine::create<Phase1>(); }

Phase1::~Phase1() {
  for (ItemDetails* table : slotTables) table->release();
  if (tileMap) tileMap->release();
}

bool Phase1::init() {
  if (!Layer::init()) return false;
  TotalCombo = 0;
  CurrentPhase = PHASE_TICKET_AREA;

  if (!Activity) {
    CurrentLevel = kFallbackLevel;
    PlayArea_AutoUnlock();
    auto* design = engine::create<ActivityDesign>();
    if (design) {
      design->retain();
      Activity = design;
      design->setupLevel();
      design->PrepareGoal();
    }
  }

  nameIndex = 0;
  firstCustomerTag = nextCustomerTag = CUSTOMER_TAG_BASE;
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

void Phase1::startEntrySchedule() {
  schedule([this](float) { CharacterEntry(); }, getCustomerEntryInterval(), kEntryKey);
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

void Phase1::CharacterEntryAfterHint() {
  if (tutorialEnded) return;
  tutorialEnded = true;
  isHintAvailable = false;
  TopPanel::ResumeGame(topPanel);
  if (topPanel) topPanel->ResumeTimer();
  CharacterEntry();
  startEntrySchedule();
}

void Phase1::showHint() {
  if (hint && isHintAvailable) hint->ShowHint(0);
}
void Phase1::hideHint() {
  if (hint && isHintAvailable) hint->HideHint();
}
void Phase1::addHintActivity(int step) {
  if (hint && isHintAvailable) hint->addActivity(step);
}

Character* Phase1::customerWithTag(int tag) const {
  if (tag < firstCustomerTag || tag >= nextCustomerTag) return nullptr;
  return getChildByTag<Character>(tag);
}

std::vector<Character*> Phase1::customersInHall() const {
  std::vector<Character*> out;
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag)
    if (Character* c = getChildByTag<Character>(tag)) out.push_back(c);
  return out;
}

bool Phase1::anyCustomerInHall() const {
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag)
    if (getChildByTag(tag)) return true;
  return false;
}

void Phase1::CharacterReachedAtDesination(int who, Character* character, int tag) {
  if (!character) return;
  if (who == CHARACTER_CUSTOMER) {
    customerArrived(character, tag);
  } else if (who == CHARACTER_SERVANT) {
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
  if (engine::Node* station = getChildByTag(customer->getDestination())) {
    if (auto* table = static_cast<ItemDetails*>(station->getUserData())) table->setEmptyAtIndex(customer->getIndex(), true);
  }
  selectedCustomer = nullptr;
  selectedCustomerTag = -1;
  customer->HideThinkingPopup();
  customer->moveToward(getPositionUsingTag(P1_EXIT, false, 0), P1_EXIT, nullptr);
}

bool Phase1::holdsQueuePlace(const Character* c) const {
  for (int i = 1; i < kCashQueuePlaces; ++i)
    if (cashQueueSlots->getCharacter(i) == c) return true;
  return false;
}

void Phase1::GoToCashCounter(Character* customer) {
  if (!customer || !cashQueueSlots) return;
  // A customer waits for payment in one place only.
  if (holdsQueuePlace(customer)) return;
  if (CurrentLevel != 1 && isHintAvailable) endTutorial();
  for (int i = 1; i < kCashQueuePlaces; ++i) {
    if (!cashQueueSlots->isEmptyAtIndex(i)) continue;
    engine::log("Index:: %d", i);
    customer->ChangeHeart();
    customer->moveToward(getPositionUsingTag(P1_CASH_COUNTER, false, i), P1_CASH_COUNTER + i, nullptr);
    cashQueueSlots->setCharacter(i, customer);
    customer->setInfo(carpet, i);
    return;
  }
  // Every place is taken: the customer waits where it is and is sent when a place frees.
  const int tag = customer->getTag();
  if (std::find(waitingForQueueTags.begin(), waitingForQueueTags.end(), tag) == waitingForQueueTags.end())
    waitingForQueueTags.push_back(tag);
}

void Phase1::sendWaitingToQueue() {
  while (!waitingForQueueTags.empty()) {
    const int tag = waitingForQueueTags.front();
    Character* c = customerWithTag(tag);
    if (c && !holdsQueuePlace(c)) {
      bool free = false;
      for (int i = 1; i < kCashQueuePlaces && !free; ++i) free = cashQueueSlots->isEmptyAtIndex(i);
      if (!free) return;
    }
    waitingForQueueTags.erase(waitingForQueueTags.begin());
    if (c) GoToCashCounter(c);
  }
}

void Phase1::PowerAction(int code) {
  if (code != POWER_AUTO_SERVE) return;
  for (Character* c : customersInHall()) {
    // Paid customers on their way out and customers already waiting to pay stay as they are.
    if (c->getDestination() == P1_SCREEN_DOOR || holdsQueuePlace(c)) continue;
    c->stopAllActions();
    c->walkCancelled = true;
    while (c->getActivity() != -1) c->DoneActivity();
    c->HideThinkingPopup();
    GoToCashCounter(c);
  }
}

void Phase1::VerifyLevelCompleteOrNot() {
  if (anyCustomerInHall()) return;
  if (!topPanel) return;
  if (enteredCustomers() < topPanel->getCustomerTarget() && !topPanel->isTimerOver()) return;
  if (topPanel->getProgressPercentage() >= 50.0f)
    CallLevelCompleted();
  else
    CallLevelFailed();
}

void Phase1::CallLevelCompleted() { openResult(false); }
void Phase1::CallLevelFailed() { openResult(true); }

void Phase1::openResult(bool failed) {
  if (getChildByTag(TAG_MODAL_POPUP)) return;
  TopPanel::PauseGame(topPanel);
  if (topPanel) topPanel->PauseTimer();
  levelLost = failed;
  LevelFinishPopup* popup = LevelFinishPopup::create();
  if (!popup) return;
  addChild(popup, Z_LEVEL_POPUP, TAG_MODAL_POPUP);
  popup->ShowPopup(failed);
}

void Phase1::DoneActivityPopup(Character* customer, int code) {
  (void)code;
  if (servant) {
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

void Phase1::EnabledKeyBack() {
  if (keyListener) keyListener->setEnabled(true);
}
void Phase1::DisableKeyBack() {
  if (keyListener) keyListener->setEnabled(false);
}
void Phase1::EnableTouch() {
  if (touchListener) touchListener->setEnabled(true);
}
void Phase1::DisableTouch() {
  if (touchListener) touchListener->setEnabled(false);
}
