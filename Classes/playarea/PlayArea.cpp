/*
 * Runs the parts of a play scene that the areas share, from the entry of customers to the result
 * popup. Customers are known by consecutive node tags, so the roster is whichever children still
 * carry a tag between firstCustomerTag and nextCustomerTag. Ending the tutorial starts the entry
 * schedule; each exit removes a customer and asks for a verdict, which may open the result. The
 * differences between areas come from `rules` and the virtual methods.
 */
#include "playarea/PlayArea.h"

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "display/WalkThroughHint.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/tiles/TMXTiledMap.h"
#include "popups/LevelFinishPopup.h"
#include "rules/EntryInterval.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"

PlayArea::~PlayArea() {
  // Balances the retain in attachSlots.
  for (ItemDetails* table : slotTables) table->release();
  if (tileMap) tileMap->release();
}

Character* PlayArea::customerWithTag(int tag) const {
  // The range is half open: with first 100 and next 103, tags 100 to 102 pass. Other children's
  // tags are thus not looked up as customers.
  if (tag < firstCustomerTag || tag >= nextCustomerTag) return nullptr;
  return getChildByTag<Character>(tag);
}

std::vector<Character*> PlayArea::customersInHall() const {
  std::vector<Character*> out;
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag)
    if (Character* c = getChildByTag<Character>(tag)) out.push_back(c);
  return out;
}

bool PlayArea::anyCustomerInHall() const {
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag)
    if (getChildByTag(tag)) return true;
  return false;
}

// The base knows no stations, so stillAtStation finds nobody until an area overrides this.
ItemDetails* PlayArea::stationTable(int tag) const {
  (void)tag;
  return nullptr;
}

ItemDetails* PlayArea::attachSlots(engine::Node* station, int places) {
  ItemDetails* table = ItemDetails::create();
  if (!table) return nullptr;
  table->retain();
  table->setMaxSpace(places);
  slotTables.push_back(table);
  station->setUserData(table);
  return table;
}

Character* PlayArea::stillAtStation(int station, int customerTag, int place) const {
  ItemDetails* table = stationTable(station);
  Character* o = table ? table->getCharacter(place) : nullptr;
  // The place may have gone to another customer meanwhile, hence the tag check; the parent check
  // rejects one already removed from the scene.
  return o && o->getTag() == customerTag && o->getParent() == this ? o : nullptr;
}

bool PlayArea::takeServantTask(int& code) {
  if (!servant) return false;
  // A refusal here leaves the queue and `code` unchanged, so the task is still there for the next
  // try.
  if (servant->hasWalkLeft() || servant->isBusyCharacter()) return false;
  if (servantQueue.empty()) {
    servant->ShowCrossCharacter(engine::Vec2(0, 0));
    return false;
  }
  code = servantQueue.front();
  servantQueue.erase(servantQueue.begin());
  return true;
}

void PlayArea::clearSelection() {
  selectedCustomer = nullptr;
  selectedCustomerTag = -1;
}

void PlayArea::startEntrySchedule() {
  schedule([this](float) { CharacterEntry(); }, getCustomerEntryInterval(), rules.entryKey);
}

void PlayArea::showHint(int code) {
  if (hint && isHintAvailable) hint->ShowHint(code);
}
void PlayArea::hideHint() {
  if (hint && isHintAvailable) hint->HideHint();
}
void PlayArea::addHintActivity(int code) {
  if (hint && isHintAvailable) hint->addActivity(code);
}

void PlayArea::CharacterEntryAfterHint() {
  // Shares its flag with endTutorial, so whichever comes first starts the entries and the
  // schedule, and the other does nothing. Here the overlay stays in the scene, but clearing
  // isHintAvailable silences the hint calls.
  if (tutorialEnded) return;
  tutorialEnded = true;
  isHintAvailable = false;
  TopPanel::ResumeGame(topPanel);
  if (topPanel) topPanel->ResumeTimer();
  CharacterEntry();
  startEntrySchedule();
}

void PlayArea::endTutorial() {
  if (tutorialEnded) return;
  tutorialEnded = true;
  if (hint) {
    hint->removeFromParent();
    hint = nullptr;
  }
  isHintAvailable = false;
  TopPanel::ResumeGame(topPanel);
  if (topPanel) topPanel->ResumeTimer();
  CharacterEntry();
  startEntrySchedule();
}

bool PlayArea::readyForVerdict() const {
  // An empty hall alone is not enough, as more customers may be due. With a target of 5 and 3
  // entered, the verdict waits until two more tags are used or the timer is over. Tags spent by
  // skipCustomerTag count as entered.
  if (anyCustomerInHall() || !topPanel) return false;
  return enteredCustomers() >= topPanel->getCustomerTarget() || topPanel->isTimerOver();
}

void PlayArea::CallLevelCompleted() { openResult(false); }
void PlayArea::CallLevelFailed() { openResult(true); }

void PlayArea::openResult(bool failed) {
  // The first result stands: a later call returns before it can change levelLost.
  if (getChildByTag(TAG_MODAL_POPUP)) return;
  if (rules.hallStyleEnd) TopPanel::PauseGame(topPanel);
  if (topPanel) topPanel->PauseTimer();
  levelLost = failed;
  LevelFinishPopup* popup = LevelFinishPopup::create();
  if (!popup) return;
  addChild(popup, Z_LEVEL_POPUP, TAG_MODAL_POPUP);
  popup->ShowPopup(failed);
}

void PlayArea::leaveThroughExit(Character* c) {
  // An activity other than -1 means an order is still open. This is worked out before the customer
  // is removed, as `c` may not outlive that.
  const bool lost = c->getActivity() != -1 && getSingleGoal(CurrentLevel) == GOAL_DONT_LOSE_CUSTOMER;
  if (lost) {
    if (rules.hallStyleEnd) TopPanel::PauseGame(topPanel);
    if (topPanel) topPanel->PauseTimer();
    // No further customer enters.
    unscheduleAllCallbacks();
    CallLevelFailed();
  }
  // Must come before the removal, or selectedCustomer could point to a customer that is gone.
  if (rules.exitClearsAnySelection || c->getTag() == selectedCustomerTag) clearSelection();
  c->removeFromParent();
  // The failure is already reported, so the hall neither asks for a verdict nor lets anyone else
  // in.
  if (lost && rules.hallStyleEnd) return;
  VerifyLevelCompleteOrNot();
  if (rules.hallStyleEnd && !anyCustomerInHall()) CharacterEntry();
}

void PlayArea::EnabledKeyBack() {
  if (keyListener) keyListener->setEnabled(true);
}
void PlayArea::DisableKeyBack() {
  if (keyListener) keyListener->setEnabled(false);
}
void PlayArea::EnableTouch() {
  if (touchListener) touchListener->setEnabled(true);
}
void PlayArea::DisableTouch() {
  if (touchListener) touchListener->setEnabled(false);
}
