/*
 * Builds the food court, brings in the first customer and routes the events that follow. When a
 * tutorial is due, init holds the timer and leaves the entry schedule unstarted while the hint
 * overlay leads; otherwise the schedule starts at once. A machine order runs from OpenPopup
 * through a mini-game to DoneActivityPopup, which sends the servant walking, and the walk's end
 * comes back through CharacterReachedAtDesination. The machine code and customer tag stored on the
 * way link the finished game to that arrival.
 */
#include "foodcourt/Phase2.h"

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "display/WalkThroughHint.h"
#include "engine/core/Create.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/tiles/TMXTiledMap.h"
#include "foodcourt/Phase2Codes.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/Phase2PepsiFlavorPopup.h"
#include "minigames/Phase2PepsiSelectPopup.h"
#include "minigames/Phase2PopCornFlavorPopup.h"
#include "minigames/Phase2PopCornMakingPopup.h"
#include "minigames/Phase2PopCornSelectPopup.h"
#include "playarea/FallbackLevel.h"
#include "rules/Achievements.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "rules/SavedValues.h"
#include "services/GoogleAnalytics.h"
#include "services/ScreenListeners.h"
#include "services/demoClass.h"

namespace {
constexpr const char* kCourtMap = "Phase2New.tmx";
constexpr const char* kWalkLayer = "Background";
constexpr const char* kServantName = "john";

// Handed to the PlayArea constructor, so the settings are in place when init reads the customer
// tag base from them.
constexpr PlayAreaRules kCourtRules{.customerTagBase = P2_CUSTOMER_TAG_BASE,
                                    .cashCounterCode = P2_CASH_COUNTER,
                                    .cashQueuePlaces = kP2CashQueuePlaces,
                                    .resumeHeartsBeforeQueueing = true,
                                    .hallStyleEnd = false,
                                    .entryKey = "Phase2::CharacterEntry"};
}  // namespace

Phase2::Phase2() : PlayArea(kCourtRules) {}

engine::Scene* Phase2::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (Phase2* layer = create()) scene->addChild(layer);
  return scene;
}

Phase2* Phase2::create() { return engine::create<Phase2>(); }

bool Phase2::init() {
  if (!Layer::init()) return false;
  TotalCombo = 0;
  // Must be set before the hint is created: CreateHintFor reads it to choose which cash counter to
  // append.
  CurrentPhase = PHASE_FOOD_AREA;
  prepareFallbackLevel();

  firstCustomerTag = nextCustomerTag = rules.customerTagBase;
  nameIndex = 0;
  customerNames = {"Dedude", "Zavovu", "Vezov", "Steve", "Harry", "Alex"};
  // A freshly drawn seed keeps the order of the names from being the same on every visit.
  engine::Mt19937 shuffler(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(customerNames, shuffler);

  GoogleAnalytics::sendScreen("Reelhaven : Phase2");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();

  buildBackWall();
  buildMachinesAndSources();
  buildOutsideArea();
  buildDiningArea();
  buildWaitingArea();
  buildFrontCounter();
  buildCashArea();

  topPanel = TopPanel::create();
  if (topPanel) {
    addChild(topPanel, Z_TOP_PANEL);
    topPanel->setPositionY(static_cast<float>(IPAD_CHANGE));
    topPanel->setCustomerTarget(LevelTotalCustomer);
  }

  tileMap = engine::TMXTiledMap::create(kCourtMap);
  if (tileMap) {
    // The extra reference keeps the map alive even if it is taken out of the layer. walkLayer
    // belongs to the map and is valid only as long as the map is.
    tileMap->retain();
    addChild(tileMap, Z_P2_TILE_MAP);
    walkLayer = tileMap->getLayer(kWalkLayer);
    if (!walkLayer) engine::log("Phase2: %s has no layer %s", kCourtMap, kWalkLayer);
  } else {
    // Not fatal: init goes on, and the servant is created with a null map and layer.
    engine::log("Phase2: the food court's walk map %s did not load; characters stand still", kCourtMap);
  }

  servant = Character::create();
  if (servant) {
    addChild(servant, Z_CHARACTER);
    servant->setPosition(getPositionUsingTag(P2_CASH_COUNTER, true, 0));
    servant->CreateCharacter(tileMap, walkLayer, CHARACTER_SERVANT, kServantName);
    // The servant already stands at the cash counter, so its destination is made to match its
    // place.
    servant->setDestination(P2_CASH_COUNTER);
  }

  const ScreenListeners listeners = installScreenListeners(
      this, {.enableDispatcher = true, .keyBackDelay = kKeyBackDelay, .keyBackTimer = "Phase2::EnabledKeyBack"});
  keyListener = listeners.keyboard;
  touchListener = listeners.touch;
  scheduleUpdate();

  if (isHintAvailable) {
    // The timer is held while the player is being taught, and only this one customer enters from
    // here.
    if (topPanel) topPanel->PauseTimer();
    CharacterEntry();
    hint = WalkThroughHint::create();
    if (hint) {
      addChild(hint, Z_HINT, TAG_WALKTHROUGH_HINT);
      hint->CreateHintFor(CarActivity[0]);
      // Hides the overlay until a step is shown. This cannot end the tutorial, because
      // CreateHintFor has just put at least the cash counter on the list.
      hint->HideHint();
    }
  } else {
    CharacterEntry();
    startEntrySchedule();
  }

  addUnlockAllItemPhase2(countUnlockedItems());
  return true;
}

void Phase2::update(float dt) {
  (void)dt;
  tools.updateSourceColour();
}

void Phase2::onKeyReleased(engine::KeyCode key, engine::Event* event) {
  (void)key;
  (void)event;
}

void Phase2::onTouchesMoved(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
}

void Phase2::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
}

// Sorts arrivals by role; any other role is ignored. The servant's handler needs only the tag,
// since there is a single servant.
void Phase2::CharacterReachedAtDesination(int who, Character* character, int tag) {
  if (!character) return;
  if (who == CHARACTER_CUSTOMER)
    customerArrived(character, tag);
  else if (who == CHARACTER_SERVANT)
    servantArrived(tag);
}

void Phase2::TimeOverExit(Character* customer) {
  // The selection is dropped before the customer walks off, so that a later tap does not act on
  // someone who is leaving.
  if (!customer) return;
  // The glow of a selected customer stays on; only the selection goes.
  if (customer == selectedCustomer) clearSelection();
  customer->HideThinkingPopup();
  customer->moveToward(getPositionUsingTag(P2_EXIT, false, 0), P2_EXIT, customer);
}

void Phase2::PopupOpen(int activity, Character* customer) {
  (void)activity;
  (void)customer;
}

void Phase2::OpenPopup(Character* customer, int code) {
  // The rotation is on disk before the scene pauses.
  if (code == P2_POPCORN_FLAVOUR) {
    // The stored value names the game to open now, and the next one is saved at once. Stored 1
    // opens the flavour game and saves 2; anything else opens the select game and saves 1, so the
    // two alternate.
    const bool flavour = savedInt(kDrinkGameKey) == 1;
    saveInt(kDrinkGameKey, flavour ? 2 : 1);
    if (flavour)
      MiniGameFrame::open<Phase2PepsiFlavorPopup>(this, customer);
    else
      MiniGameFrame::open<Phase2PepsiSelectPopup>(this, customer);
  } else if (code == P2_POPCORN) {
    // Three games in turn: 1 opens flavour and saves 2, 2 opens making and saves 3, and 3 or an
    // unset value opens select and saves 1.
    const int turn = savedInt(kPopcornGameKey);
    saveInt(kPopcornGameKey, turn == 1 ? 2 : (turn == 2 ? 3 : 1));
    if (turn == 1)
      MiniGameFrame::open<Phase2PopCornFlavorPopup>(this, customer);
    else if (turn == 2)
      MiniGameFrame::open<Phase2PopCornMakingPopup>(this, customer);
    else
      MiniGameFrame::open<Phase2PopCornSelectPopup>(this, customer);
  }
}

void Phase2::DoneActivityPopup(Character* customer, int code) {
  // The game resumes first, since the walk and the bubble below belong to the running scene.
  TopPanel::ResumeGame(this);
  if (code == P2_POPCORN || code == P2_POPCORN_FLAVOUR) {
    if (servant) {
      servant->setBusyCharacter(false);
      // The hand-over is this walk's arrival, wherever exactly it ends.
      handOverMachine = code;
      // The tag is kept instead of the pointer, as the customer may be gone by the time the
      // servant arrives; -1 means there was none.
      handOverCustomerTag = customer ? customer->getTag() : -1;
      // Popcorn is handed over at (217, 340) and drinks at (376, 340). The code travels with the
      // walk as its destination tag.
      const engine::Vec2 at(code == P2_POPCORN ? 217.0f : 376.0f, kHandOverY);
      servant->moveToward(at, code, servant);
    }
    // Called as soon as the game closes, without waiting for the servant to arrive.
    if (customer) customer->DoneActivity();
    return;
  }
  // For other codes nothing is carried; the customer just shows its next order, if one is left.
  if (customer && !customer->isAllActivityDone()) customer->ShowThinkingPopup(customer->getActivity(), true, 1.0f);
}

void Phase2::setDishTexture(int code, int seat) {
  // Checked before the plate array is indexed, so a seat outside the table changes nothing.
  if (seat < 0 || seat >= kP2DiningSeats) return;
  const char* file = nullptr;
  switch (code) {
    case P2_PIZZA: file = "Pizza.png"; break;
    case P2_BURGER: file = "Burger.png"; break;
    case P2_GREEN_SAUCE: file = "GreenSauce.png"; break;
    case P2_RED_SAUCE: file = "RedSauce.png"; break;
    // Codes without a dish picture leave the plate as it is, so file is set whenever the line
    // below the switch is reached.
    default: return;
  }
  plates[static_cast<std::size_t>(seat)]->setTexture(file);
}

// Adds no condition of its own; the outcome is whatever judgeByGoal decides.
void Phase2::VerifyLevelCompleteOrNot() { judgeByGoal(); }
