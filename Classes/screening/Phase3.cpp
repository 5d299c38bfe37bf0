/*
 * Builds the screening hall's play scene on the `PlayArea` base, which gets the hall's rules
 * through the constructor. `createScene` wraps the layer in a scene, and `init` does the setup: it
 * resets the level's state, makes sure a level is prepared, builds the hall, loads the walk map,
 * adds the servant and customers, and last starts arrivals, clock and input. The order matters,
 * because later steps use the panel, map and layer made by earlier ones. The remaining methods are
 * short handlers for input, the servant and the verdict on the level.
 */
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
#include "rules/GameGlobals.h"
#include "playarea/FallbackLevel.h"
#include "services/GoogleAnalytics.h"
#include "services/ScreenListeners.h"
#include "services/demoClass.h"

namespace {
// A level started without preparation (a direct launch of the scene) plays this level.
constexpr int kScreeningFallbackLevel = 20;
constexpr const char* kHallMap = "Phase3New.tmx";
constexpr const char* kWalkLayer = "Background";
constexpr const char* kServantName = "john";

// No cash counter; the result leaves the display running; only the leaving customer's own selection
// goes with it.
constexpr PlayAreaRules kScreeningRules{.customerTagBase = CUSTOMER_TAG_BASE,
                                        .hallStyleEnd = false,
                                        .exitClearsAnySelection = false,
                                        .entryKey = "Phase3::CharacterEntry"};
}  // namespace

Phase3::Phase3() : PlayArea(kScreeningRules) {}

engine::Scene* Phase3::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  // When the layer cannot be made, the caller still gets a scene, only an empty one; null means
  // that the scene itself failed.
  if (Phase3* layer = create()) scene->addChild(layer);
  return scene;
}

Phase3* Phase3::create() { return engine::create<Phase3>(); }

bool Phase3::init() {
  if (!Layer::init()) return false;
  // The counter is global and would otherwise carry combos over from the level played before.
  TotalCombo = 0;
  GoogleAnalytics::sendScreen("Reelhaven : Phase3");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();

  nameIndex = 0;
  // Both tags start at the base value from the rules, so no customer has been numbered yet.
  firstCustomerTag = nextCustomerTag = rules.customerTagBase;
  // Steve, Harry and Alex are listed twice, so nine entries hold six different names and a name
  // can come up again.
  customerNames = {"Dedude", "Zavovu", "Vezov", "Steve", "Harry", "Alex", "Steve", "Harry", "Alex"};
  // A fresh seed for each hall gives the names a new order each time.
  engine::Mt19937 shuffler(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(customerNames, shuffler);

  // The hall never writes `CurrentPhase`: whoever starts it has set 3.
  prepareFallbackLevel(kScreeningFallbackLevel);

  // The building steps come after the fallback preparation, so a level exists by the time the hall
  // is put together.
  buildDecor();
  buildStations();
  buildChairs();
  buildRowLetters();
  buildEntryPlaces();
  buildFrontLights();

  topPanel = TopPanel::create();
  // The panel may be null if it could not be made, so each use in `init` is checked.
  if (topPanel) addChild(topPanel, Z_P3_TOP_PANEL);

  tileMap = engine::TMXTiledMap::create(kHallMap);
  if (tileMap) {
    // This reference is held in addition to the one the parent takes, so the map outlives a
    // removal from the layer. `walkLayer` is a plain pointer into the map and depends on it
    // staying alive.
    tileMap->retain();
    addChild(tileMap, Z_P3_TILE_MAP);
    walkLayer = tileMap->getLayer(kWalkLayer);
    // A missing layer is only logged: setup goes on with `walkLayer` null.
    if (!walkLayer) engine::log("Phase3: %s has no layer %s", kHallMap, kWalkLayer);
  } else {
    engine::log("Phase3: the hall's walk map %s did not load; characters stand still", kHallMap);
  }

  servant = Character::create();
  if (servant) {
    addChild(servant, Z_CHARACTER);
    servant->setPosition(engine::Vec2(kServantX, kServantY));
    // Needs the map and layer loaded above; both are passed on as they are, null included, when
    // loading failed.
    servant->CreateCharacter(tileMap, walkLayer, CHARACTER_SERVANT, kServantName);
  }

  preSeatCustomers();

  // The screening hall has no tutorial.
  isHintAvailable = false;
  // Calls the first arrival directly, so the hall does not wait a whole interval for it; the
  // schedule brings the later ones.
  CharacterEntry();
  startEntrySchedule();
  // The clock is started only once the hall, the servant and the first customers are in place, so
  // building time is not taken from the level.
  if (topPanel) topPanel->ResumeTimer();

  // Input is connected near the end of setup, when the nodes that a touch could concern already
  // exist.
  const ScreenListeners listeners = installScreenListeners(
      this, {.enableDispatcher = true, .keyBackDelay = kKeyBackDelay, .keyBackTimer = "Phase3::EnabledKeyBack"});
  keyListener = listeners.keyboard;
  touchListener = listeners.touch;
  scheduleUpdate();
  FrontLight();
  return true;
}

void Phase3::onKeyReleased(engine::KeyCode key, engine::Event* event) {
  (void)key;
  (void)event;
}

void Phase3::onTouchesMoved(engine::Touch* touch, engine::Event* event) {
  (void)event;
  // Touches arrive in screen-wide coordinates; the conversion makes the point comparable with the
  // positions of this layer's children.
  touchPoint = convertToNodeSpace(touch->getLocation());
}

void Phase3::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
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
  // The index is dropped, so any value leads to the same action of the overload without arguments.
  ServantAction();
}

// The hall adds no test of its own and leaves the verdict to `judgeByGoal`.
void Phase3::VerifyLevelCompleteOrNot() { judgeByGoal(); }
