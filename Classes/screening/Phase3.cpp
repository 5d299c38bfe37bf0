#include "screening/Phase3.h"

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/core/Create.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/tiles/TMXLayer.h"
#include "engine/tiles/TMXTiledMap.h"
#include "popups/LevelFinishPopup.h"
#include "rules/ActivityDesign.h"
#include "rules/EntryInterval.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "rules/Unlocks.h"
#include "services/GoogleAnalytics.h"
#include "services/ScreenListeners.h"
#include "services/demoClass.h"

namespace {
// A level started without preparation (a direct launch of the scene) plays this level.
constexpr int kFallbackLevel = 20;
constexpr const char* kHallMap = "Phase3New.tmx";
constexpr const char* kWalkLayer = "Background";
constexpr const char* kServantName = "john";
constexpr const char* kEntryKey = "Phase3::CharacterEntry";
}  // namespace

engine::Scene* Phase3::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (Phase3* layer = create()) scene->addChild(layer);
  return scene;
}

Phase3* Phase3::create() { return engine::create<Phase3>(); }

Phase3::~Phase3() {
  for (ItemDetails* table : slotTables) table->release();
  if (tileMap) tileMap->release();
}

bool Phase3::init() {
  if (!Layer::init()) return false;
  TotalCombo = 0;
  GoogleAnalytics::sendScreen("Reelhaven : Phase3");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();

  nameIndex = 0;
  firstCustomerTag = nextCustomerTag = CUSTOMER_TAG_BASE;
  customerNames = {"Dedude", "Zavovu", "Vezov", "Steve", "Harry", "Alex", "Steve", "Harry", "Alex"};
  engine::Mt19937 shuffler(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(customerNames, shuffler);

  // The hall never writes `CurrentPhase`: whoever starts it has set 3.
  if (!Activity) {
    CurrentLevel = kFallbackLevel;
    PlayArea_AutoUnlock();
    if (auto* design = engine::create<ActivityDesign>()) {
      engine::assignRetained(Activity, design);
      design->setupLevel();
      design->PrepareGoal();
    }
  }

  buildDecor();
  buildStations();
  buildChairs();
  buildRowLetters();
  buildEntryPlaces();
  buildFrontLights();

  topPanel = TopPanel::create();
  if (topPanel) addChild(topPanel, Z_P3_TOP_PANEL);

  tileMap = engine::TMXTiledMap::create(kHallMap);
  if (tileMap) {
    tileMap->retain();
    addChild(tileMap, Z_P3_TILE_MAP);
    walkLayer = tileMap->getLayer(kWalkLayer);
    if (!walkLayer) engine::log("Phase3: %s has no layer %s", kHallMap, kWalkLayer);
  } else {
    engine::log("Phase3: the hall's walk map %s did not load; characters stand still", kHallMap);
  }

  servant = Character::create();
  if (servant) {
    addChild(servant, Z_CHARACTER);
    servant->setPosition(engine::Vec2(kServantX, kServantY));
    servant->CreateCharacter(tileMap, walkLayer, CHARACTER_SERVANT, kServantName);
  }

  preSeatCustomers();

  // The screening hall has no tutorial.
  isHintAvailable = false;
  CharacterEntry();
  startEntrySchedule();
  if (topPanel) topPanel->ResumeTimer();

  const ScreenListeners listeners = installScreenListeners(
      this, {.enableDispatcher = true, .keyBackDelay = kKeyBackDelay, .keyBackTimer = "Phase3::EnabledKeyBack"});
  keyListener = listeners.keyboard;
  touchListener = listeners.touch;
  scheduleUpdate();
  FrontLight();
  return true;
}

void Phase3::startEntrySchedule() {
  schedule([this](float) { CharacterEntry(); }, getCustomerEntryInterval(), kEntryKey);
}

ItemDetails* Phase3::attachSlots(engine::Node* node) {
  ItemDetails* table = ItemDetails::create();
  if (!table) return nullptr;
  table->retain();
  table->setMaxSpace(1);
  slotTables.push_back(table);
  node->setUserData(table);
  return table;
}

void Phase3::onKeyReleased(engine::KeyCode key, engine::Event* event) {
  (void)key;
  (void)event;
}

void Phase3::onTouchesMoved(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
}

void Phase3::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
}

Character* Phase3::customerWithTag(int tag) const {
  if (tag < firstCustomerTag || tag >= nextCustomerTag) return nullptr;
  return getChildByTag<Character>(tag);
}

std::vector<Character*> Phase3::customersInHall() const {
  std::vector<Character*> out;
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag)
    if (Character* c = getChildByTag<Character>(tag)) out.push_back(c);
  return out;
}

bool Phase3::anyCustomerInHall() const {
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag)
    if (getChildByTag(tag)) return true;
  return false;
}

Character* Phase3::getSelectedCustomer() const { return customerWithTag(selectedCustomerTag); }

void Phase3::clearSelection() { selectedCustomerTag = -1; }

void Phase3::CharacterEntryAfterHint() {
  isHintAvailable = false;
  TopPanel::ResumeGame(topPanel);
  if (topPanel) topPanel->ResumeTimer();
  CharacterEntry();
  startEntrySchedule();
}

void Phase3::PopupOpen(int activity, Character* customer) {
  (void)activity;
  (void)customer;
}

void Phase3::DoneActivityPopup(Character* customer, int code) {
  (void)customer;
  (void)code;
}

void Phase3::ServantAction(int index) {
  (void)index;
  ServantAction();
}

void Phase3::VerifyLevelCompleteOrNot() {
  if (anyCustomerInHall() || !topPanel) return;
  if (enteredCustomers() < topPanel->getCustomerTarget() && !topPanel->isTimerOver()) return;
  bool won = false;
  switch (getSingleGoal(CurrentLevel)) {
    case GOAL_EARN_COINS: won = getPlayareaCoins() >= getTargetGoal(); break;
    case GOAL_SERVE_CUSTOMERS: won = topPanel->getServedCustomer() >= getTargetGoal(); break;
    case GOAL_FINISH_IN_TIME: won = topPanel->getServedCustomer() >= topPanel->getCustomerTarget(); break;
    default: won = topPanel->getProgressPercentage() >= 50.0f; break;
  }
  if (won)
    CallLevelCompleted();
  else
    CallLevelFailed();
}

void Phase3::CallLevelCompleted() { openResult(false); }
void Phase3::CallLevelFailed() { openResult(true); }

void Phase3::openResult(bool failed) {
  if (getChildByTag(TAG_MODAL_POPUP)) return;
  if (topPanel) topPanel->PauseTimer();
  levelLost = failed;
  LevelFinishPopup* popup = LevelFinishPopup::create();
  if (!popup) return;
  addChild(popup, Z_LEVEL_POPUP, TAG_MODAL_POPUP);
  popup->ShowPopup(failed);
}

void Phase3::failNow() {
  if (topPanel) topPanel->PauseTimer();
  // The entry and the per-frame rule end; walks and the delayed steps of the characters go on.
  unscheduleAllCallbacks();
  CallLevelFailed();
}

void Phase3::EnabledKeyBack() {
  if (keyListener) keyListener->setEnabled(true);
}
void Phase3::DisableKeyBack() {
  if (keyListener) keyListener->setEnabled(false);
}
void Phase3::EnableTouch() {
  if (touchListener) touchListener->setEnabled(true);
}
void Phase3::DisableTouch() {
  if (touchListener) touchListener->setEnabled(false);
}
