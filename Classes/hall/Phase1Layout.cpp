// The ticket hall's nodes: decor, screens, posters, stations with their slot tables, the cash area,
// the stamp table and the right table, and the design points the characters walk to.
#include <array>

#include "rules/Achievements.h"
#include "services/CreateLabel.h"
#include "rules/ActivityCodes.h"
#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "rules/Progress.h"
#include "services/TextFormat.h"
#include "rules/Unlocks.h"
#include "engine/core/Color.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/Actions.h"
#include "services/NodeBuilders.h"

namespace {
using engine::Vec2;

constexpr const char* kLabelFont = "Arial Black.ttf";
// Centres of the two screens; index 0 is the one labelled SCREEN 1.
constexpr float kScreenX[2] = {83.0f, 255.0f};
constexpr float kScreenY = 501.0f;
constexpr int kScreenZ = 18;
constexpr int kSignZ = 50;
constexpr int kStationZ = 67;
constexpr int kFrontZ = 80;
constexpr int kPosterZ = 18;
// Used for both the text and the tag of a count label, so the two start out equal.
constexpr int kFullCount = kRightTableFull;
constexpr float kBadgeStartScale = 0.5f;
// Any colour whose red is not 255 reads as locked, both here in isWhite and when a source is
// tapped.
const engine::Color3B kLockedGrey(100, 100, 100);

// Upgrade items of the hall's stations.
constexpr int UPGRADE_PH1_CHAIR = 0;
// These numbers are passed to getUpgradeStats to read a station's upgrade level.
constexpr int UPGRADE_PH1_TICKET_COUNTER = 1;
constexpr int UPGRADE_PH1_TICKET_MACHINE = 2;
constexpr int UPGRADE_PH1_WAITING_CHAIR = 3;

// The tools and items whose whiteness counts as unlocked, in the order they are counted.
constexpr std::array<int, 8> kToolCodes = {P1_RING,          P1_VIP_STAMP, P1_TICKET_RED, P1_TICKET_BLUE,
                                           P1_TICKET_GREEN, P1_NEWSPAPER, P1_CARD,       P1_GLASS};

// The repeating row of queue x positions, places 1 to 12.
constexpr std::array<float, 6> kQueueX = {120.0f, 75.0f, 168.0f, 25.0f, 216.0f, 265.0f};
constexpr float kQueueY = 165.0f;
// Twice the six x values above, so places 7 to 12 repeat the positions of places 1 to 6.
constexpr int kQueueRowPlaces = 12;

engine::Label* hallLabel(engine::Node* parent, const std::string& text, float size, Vec2 at,
                         const engine::Color4B& colour, int z = 0, int tag = -1) {
  return CreateLabel(parent, text, kLabelFont, size, at, engine::Size::ZERO, colour, z, tag);
}

// Compares the red channel alone. A missing or hidden node counts as not white, so callers may
// pass the result of a tag lookup directly.
bool isWhite(const engine::Node* node) { return node && node->isVisible() && node->getColor().r == 255; }
}  // namespace

// Without a parent the sprite goes into the hall itself; with one, the position is in the parent's
// own coordinates.
engine::Sprite* Phase1::addSprite(const char* frame, Vec2 at, int z, engine::Node* parent) {
  return addFrameSprite(parent ? parent : this, frame, at, z);
}

// Finds a station's slot table through the user data of the node with that tag. The cast is
// unchecked, so a node with one of these five tags must hold an ItemDetails there or nothing. The
// waiting chair and the cash queue are not found this way; their tables are kept in
// waitingChairSlots and cashQueueSlots.
ItemDetails* Phase1::stationTable(int tag) const {
  switch (tag) {
    case P1_TICKET_MACHINE:
    case P1_TICKET_MACHINE_2:
    case P1_TICKET_COUNTER:
    case P1_TICKET_COUNTER_2:
    case P1_READING_CHAIR:
      if (engine::Node* node = getChildByTag(tag)) return static_cast<ItemDetails*>(node->getUserData());
      return nullptr;
    default: return nullptr;
  }
}

// The stations must exist before applyUpgradeLooks, which reads element 0 of the look lists and
// the visibility that the unlock step gave them. The cash area hands rightTable its box and arrow
// before the right table adds its items.
void Phase1::buildHall() {
  buildDecor();
  buildScreens();
  buildPosters();
  buildStations();
  applyUpgradeLooks();
  buildCashArea();
  buildStampTable();
  buildRightTable();
}

void Phase1::buildDecor() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  addSprite("Phase1_Bg.png", Vec2(win.width / 2, win.height / 2), 0);
  addSprite("Phase1_FlowerPot.png", Vec2(446, 474), 0);
  addSprite("Phase1_Interior_4.png", Vec2(16, 345), 37);
  addSprite("Phase1_Interior_4.png", Vec2(334, 345), 37);
  addSprite("Phase1_Interior_2.png", Vec2(625, 413), 0);
  addSprite("Phase1_Interior_1.png", Vec2(799, 405), 1);
  addSprite("WaitingChair_Back.png", Vec2(980, 341), 0);
  addSprite("Phase1_Interior_3.png", Vec2(985, 121), 65);
  addSprite("Phase1_Interior_9.png", Vec2(986, 570 + IPAD_CHANGE), 0);
  // Anchored at the top centre, so the sprite hangs down from y 621 whatever its height.
  addSprite("Phase1_Interior_8.png", Vec2(845, 621), 0)->setAnchorPoint(Vec2(0.5f, 1.0f));
  addSprite("Phase1_Interior_8.png", Vec2(1118, 621), 0)->setAnchorPoint(Vec2(0.5f, 1.0f));
  addSprite("Phase1_Interior_6.png", Vec2(192, 453), 80);
  addSprite("Phase1_GateBlock_5.png", Vec2(64, 357), 36);
  addSprite("Phase1_GateBlock_3.png", Vec2(293, 356), 36);
  addSprite("Phase1_GateBlock_4.png", Vec2(352, 435), 0);
  addSprite("Phase1_GateBlock_1.png", Vec2(54, 351), 0);
  addSprite("Phase1_GateBlock_2.png", Vec2(296, 302), 0);
}

// Builds both screens fully and then applies the lock to the second one only. The visibility of
// its frame is afterwards what tells whether the screen is open.
void Phase1::buildScreens() {
  float leafWidth = 0;
  for (int s = 0; s < 2; ++s) {
    const float x = kScreenX[s];
    Screen& screen = screens[s];
    screen.frame = addSprite("Phase1_Gate_1.png", Vec2(x, kScreenY), kScreenZ);
    screen.leftLeaf = engine::Sprite::createWithSpriteFrameName("Phase1_Gate_2.png");
    // An empty sprite stands in for a missing frame, so the calls below have a node to work on.
    if (!screen.leftLeaf) screen.leftLeaf = engine::Sprite::create();
    // Measured on the first screen and reused for the second, so both sets of leaves are placed
    // with the same width.
    if (s == 0) leafWidth = screen.leftLeaf->getContentSize().width;
    // The left leaf is fixed at its left edge and the right leaf at its right edge. Scaling the
    // width to 0, as leaveThroughScreenDoor does, therefore draws each leaf back to its outer side
    // and opens the middle.
    screen.leftLeaf->setAnchorPoint(Vec2(0.0f, 0.5f));
    screen.leftLeaf->setPosition(Vec2(x - leafWidth / 2, kScreenY));
    addChild(screen.leftLeaf, kScreenZ);
    screen.rightLeaf = addSprite("Phase1_Gate_3.png", Vec2(x + leafWidth / 2, kScreenY), kScreenZ);
    screen.rightLeaf->setAnchorPoint(Vec2(1.0f, 0.5f));
    addSprite("Phase1_Gate_7.png", Vec2(x, kScreenY), kScreenZ);
    addSprite("Phase1_Gate_5.png", Vec2(x, 585), kSignZ);
    engine::Label* name = hallLabel(this, s == 0 ? "SCREEN 1" : "SCREEN 2", 25, Vec2(x, 618),
                                    engine::Color4B(255, 235, 173, 255), kSignZ);
    if (name) name->enableOutline(engine::Color4B(41, 100, 132, 255), 3);
  }
  // The door's level is set to 1 once the current level has reached the shop's unlock level. This
  // comes before the calls that apply the lock to the sprites.
  if (getShopUnlockLevel(P1_SCREEN_DOOR, 0) <= CurrentLevel) setLevelOf(P1_SCREEN_DOOR, 1);
  MaintainUnlockItem(screens[1].frame, P1_SCREEN_DOOR);
  MaintainUnlockItem(screens[1].leftLeaf, P1_SCREEN_DOOR);
  MaintainUnlockItem(screens[1].rightLeaf, P1_SCREEN_DOOR);
  // Visibility is read back after the unlock calls: a second screen that stays locked gets a
  // symbol in its place.
  if (!screens[1].rightLeaf->isVisible()) addSprite("P1_Screen_Door.png", Vec2(257, 514), 0);
}

bool Phase1::isScreenTwoOpen() const { return screens[1].frame && screens[1].frame->isVisible(); }

void Phase1::buildPosters() {
  static constexpr const char* kBefore[] = {"Phase1_UpComing_1.png", "Phase1_UpComing_2.png", "Phase1_UpComing_3.png",
                                            "Phase1_UpComing_3.png"};
  for (const char* frame : kBefore) addSprite(frame, Vec2(400, 512), kPosterZ);
  // Four posters lie on the same spot, fully transparent at first; changing posters is only a
  // change of opacity.
  for (int i = 1; i <= 4; ++i) {
    engine::Sprite* poster = engine::Sprite::create(formatText("NewUpComing_Poster_%d.png", i));
    // A poster that cannot be loaded is replaced by an empty sprite, so the list has four entries,
    // which the 0 to 3 index in swapPoster relies on.
    if (!poster) poster = engine::Sprite::create();
    poster->setPosition(Vec2(398, 512));
    poster->setOpacity(0);
    addChild(poster, kPosterZ);
    posters.push_back(poster);
  }
  addSprite("Phase1_UpComing_4.png", Vec2(400, 512), kPosterZ);
  addSprite("Phase1_UpComing_5.png", Vec2(400, 512), kPosterZ);
  posters[0]->setOpacity(255);
  currentPoster = 0;
  // The timer runs on the first poster for the whole hall, even while that poster is transparent.
  // Removing it or stopping its actions would end the swapping.
  posters[0]->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kPosterSeconds), engine::CallFunc::create([this]() { swapPoster(); }))));
}

void Phase1::swapPoster() {
  // The old poster is hidden before the new one is shown. The draw can give the same poster again,
  // and in the reverse order that would leave none visible.
  posters[currentPoster]->setOpacity(0);
  // The lowest two bits give 0 to 3, one value for each poster; a draw of 14 (binary 1110) gives
  // poster 2.
  const int k = static_cast<int>(engine::Random::instance().next32() & 3u);
  posters[k]->setOpacity(255);
  currentPoster = k;
}

// Shows the "new" badge once per station code. The flag is kept in the user defaults, so it
// outlasts the hall and later builds return early.
void Phase1::showNewStationBadge(engine::Node* station, int code, Vec2 at, int z, float life) {
  const std::string key = formatText("ParticleUnlock_%d", code);
  auto& store = engine::UserDefault::getInstance();
  if (store.getBoolForKey(key, false)) return;
  store.setBoolForKey(key, true);
  // Written out at once, so the badge does not come back if the app ends soon afterwards.
  store.flush();
  engine::Sprite* badge = engine::Sprite::create("New.png");
  if (!badge) return;
  badge->setPosition(at);
  badge->setScale(kBadgeStartScale);
  station->addChild(badge, z);
  // The first round grows the badge from 0.5 to 0.95 and then to 1.0; later rounds pulse between
  // 0.95 and 1.0.
  badge->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.95f), engine::ScaleTo::create(0.2f, 1.0f))));
  // A second action beside the endless pulse: after life seconds it removes the badge, and the
  // pulse ends with it.
  badge->runAction(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create()));
}

// Each station is a tagged sprite with its extra looks as hidden children and a slot table.
// Unlocking is applied after the sprite is complete, and the visibility that results decides
// between a badge and a symbol.
void Phase1::buildStations() {
  // Ticket machines: a base and the machine, the machine carrying two hidden upgrade looks.
  static constexpr int kMachineTags[2] = {P1_TICKET_MACHINE, P1_TICKET_MACHINE_2};
  static constexpr float kMachineX[2] = {504.0f, 678.0f};
  for (int m = 0; m < 2; ++m) {
    engine::Sprite* base = addSprite("Phase1_TicketMachine4.png", Vec2(kMachineX[m], 426), 10);
    engine::Sprite* machine = addSprite("Phase1_TicketMachine1.png", Vec2(kMachineX[m], 426), 10);
    machine->setTag(kMachineTags[m]);
    const engine::Size size = machine->getContentSize();
    // Element 0 is the machine itself and the upgrade looks follow as 1 and 2; applyUpgradeLooks
    // picks them by these indices.
    machineLooks[m] = {machine};
    for (const char* look : {"Phase1_TicketMachine2.png", "Phase1_TicketMachine3.png"}) {
      // Centred in the machine's own coordinates. As children, the looks move with the machine and
      // stay unseen while it is hidden.
      engine::Sprite* extra = addSprite(look, Vec2(size.width / 2, size.height / 2), 10, machine);
      extra->setVisible(false);
      machineLooks[m].push_back(extra);
    }
    // The returned table is not kept here: stationTable finds it again through the machine's tag.
    attachSlots(machine, 1);
    // The machine and its base are unlocked under the same code, so they appear or stay hidden
    // together.
    MaintainUnlockItem(machine, kMachineTags[m]);
    MaintainUnlockItem(base, kMachineTags[m]);
  }
  engine::Node* machine2 = getChildByTag(P1_TICKET_MACHINE_2);
  // Tested only after the unlock calls above: an open second machine may get its badge for 5 s,
  // and a locked one is replaced by a symbol.
  if (machine2->isVisible())
    showNewStationBadge(machine2, P1_TICKET_MACHINE_2, Vec2(123, 247), 3000, 5.0f);
  else
    addSprite("P1_TicketMachine.png", Vec2(735, 386), 0);

  // Reading chair.
  {
    engine::Sprite* base = addSprite("Phase1_Chair_4.png", Vec2(400, 321), 40);
    engine::Sprite* chair = addSprite("Phase1_Chair_1.png", Vec2(400, 321), 40);
    chair->setTag(P1_READING_CHAIR);
    const engine::Size size = chair->getContentSize();
    chairLooks = {chair};
    // This order sets the indices 1 to 3 that applyUpgradeLooks uses, so the frames cannot be
    // reordered here alone.
    for (const char* look : {"Phase1_Chair_2.png", "Phase1_Chair_3.png", "Phase1_Chair_5.png"}) {
      engine::Sprite* extra = addSprite(look, Vec2(size.width / 2, size.height / 2), 40, chair);
      extra->setVisible(false);
      chairLooks.push_back(extra);
    }
    attachSlots(chair, 1);
    MaintainUnlockItem(chair, P1_READING_CHAIR);
    MaintainUnlockItem(base, P1_READING_CHAIR);
    if (!chair->isVisible()) addSprite("P1_ReadingChair_Symbol.png", Vec2(404, 240), 0);
  }

  // Waiting chair: always there, three seats.
  {
    // This chair gets no unlock check and no tag, so the rest of the hall reaches it through
    // waitingChair and waitingChairSlots.
    engine::Sprite* chair = addSprite("Phase1_WaitingChair_1_1.png", Vec2(978, 342), 0);
    const engine::Size size = chair->getContentSize();
    waitingChairLooks = {chair};
    for (const char* look : {"Phase1_WaitingChair_1_2.png", "Phase1_WaitingChair_1_3.png"}) {
      engine::Sprite* extra = addSprite(look, Vec2(size.width / 2, size.height / 2), 0, chair);
      extra->setVisible(false);
      waitingChairLooks.push_back(extra);
    }
    waitingChair = chair;
    waitingChairSlots = attachSlots(chair, kWaitingSeats);
  }

  // Ticket counters: a base, the counter with its computer and two hidden upgrade looks.
  static constexpr int kCounterTags[2] = {P1_TICKET_COUNTER, P1_TICKET_COUNTER_2};
  static constexpr float kCounterX[2] = {477.0f, 684.0f};
  for (int k = 0; k < 2; ++k) {
    engine::Sprite* base = addSprite("Phase1_TicketCounter_4.png", Vec2(kCounterX[k], 93), 0);
    // The base lies at depth 0 and the counter at 66, so a node with a depth in between is drawn
    // over the base but behind the counter.
    engine::Sprite* counter = addSprite("Phase1_TicketCounter_1.png", Vec2(kCounterX[k], 93), 66);
    counter->setTag(kCounterTags[k]);
    // A child of the counter, so a locked counter hides its computer too.
    addSprite("TicketPC.png", Vec2(178, 220), 67, counter);
    const engine::Size size = counter->getContentSize();
    counterLooks[k] = {counter};
    for (const char* look : {"Phase1_TicketCounter_2.png", "Phase1_TicketCounter_3.png"}) {
      engine::Sprite* extra = addSprite(look, Vec2(size.width / 2, size.height / 2), 66, counter);
      extra->setVisible(false);
      counterLooks[k].push_back(extra);
    }
    attachSlots(counter, 1);
    MaintainUnlockItem(counter, kCounterTags[k]);
    MaintainUnlockItem(base, kCounterTags[k]);
  }
  static constexpr Vec2 kCounterSymbol[2] = {Vec2(538, 114), Vec2(701, 110)};
  static constexpr int kCounterBadgeZ[2] = {10000, 3000};
  for (int k = 0; k < 2; ++k) {
    // Element 0 is the counter itself. Both counters are tested, since either may still be locked.
    engine::Node* counter = counterLooks[k][0];
    if (counter->isVisible())
      showNewStationBadge(counter, kCounterTags[k], Vec2(180, 217), kCounterBadgeZ[k], 9.0f);
    else
      addSprite("P1_TicketCounterSymbol.png", kCounterSymbol[k], 0);
  }

  // The cash queue stands on the carpet.
  carpet = addSprite("Phase1_carpet.png", Vec2(154, 70), kStationZ);
  // The queue's table is kept in a field, because stationTable does not know the carpet.
  cashQueueSlots = attachSlots(carpet, kCashQueuePlaces);
  cashQueueNode = carpet;
}

// Looks are only ever switched on here, so it relies on buildStations having created them hidden.
// A level other than 2 or 3 changes nothing for that station.
void Phase1::applyUpgradeLooks() {
  // Looks 1 and 2 of a station: shown from upgrade level 3; look 1 alone at level 2.
  auto show = [](const std::vector<engine::Sprite*>& looks, std::initializer_list<int> which) {
    for (int i : which)
      if (i < static_cast<int>(looks.size())) looks[i]->setVisible(true);
  };
  const int machine = getUpgradeStats(UPGRADE_PH1_TICKET_MACHINE);
  if (machine == 3 || machine == 2) {
    // Both machines get the looks without a visibility test; on a locked machine they stay unseen
    // because their parent is hidden.
    for (auto& looks : machineLooks) machine == 3 ? show(looks, {1, 2}) : show(looks, {1});
    addFullyUpgradeTicketMachine(1);
    addFullyUpgradeTicketMachine(machine);
  }
  const int chair = getUpgradeStats(UPGRADE_PH1_CHAIR);
  // The chair may be locked, and then its upgrade level has no effect here. Level 3 shows three
  // looks, level 2 only the last one in the list.
  if (chairLooks[0]->isVisible() && (chair == 3 || chair == 2)) {
    // Looks: [1] "Chair_2", [2] "Chair_3", [3] "Chair_5".
    chair == 3 ? show(chairLooks, {2, 3, 1}) : show(chairLooks, {3});
    addFullyUpgradeReadingChair(1);
    addFullyUpgradeReadingChair(chair);
  }
  const int waiting = getUpgradeStats(UPGRADE_PH1_WAITING_CHAIR);
  if (waiting == 3 || waiting == 2) {
    waiting == 3 ? show(waitingChairLooks, {1, 2}) : show(waitingChairLooks, {1});
    addFullyUpgradeWaitingChair(waiting);
  }
  const int counter = getUpgradeStats(UPGRADE_PH1_TICKET_COUNTER);
  // The first counter's visibility decides for both; looks switched on at a second counter that is
  // still locked stay hidden with it.
  if (counterLooks[0][0]->isVisible() && (counter == 3 || counter == 2)) {
    for (auto& looks : counterLooks) counter == 3 ? show(looks, {1, 2}) : show(looks, {1});
    addFullyUpgradeTicketCounter(1);
    addFullyUpgradeTicketCounter(counter);
  }
}

void Phase1::buildCashArea() {
  addSprite("Phase1_cashcounter.png", Vec2(154, 103), kStationZ);
  addSprite("Phase1_table.png", Vec2(37, 55), kStationZ);
  engine::Sprite* watch = addSprite("Phase1_watch.png", Vec2(47, 171), kStationZ);
  hallLabel(watch, "2:00", 15, Vec2(38, 16), engine::Color4B(0, 255, 0, 255));
  engine::Sprite* restockBox = addSprite("Phase1_box.png", Vec2(45, 94), kStationZ);
  restockBox->setTag(P1_BOX);
  // Grey makes the box refuse taps until its colour becomes white. update has rightTable refresh
  // that colour on each frame.
  restockBox->setColor(engine::Color3B::GRAY);
  engine::Sprite* arrow = addSprite("ArrowIndication.png", Vec2(38, 138), kStationZ);
  arrow->setVisible(false);
  // rightTable works with these two nodes from now on; the arrow is handed over hidden.
  rightTable.setSource(restockBox, arrow);
  engine::Sprite* computer = addSprite("Phase1_pc.png", Vec2(159, 183), kStationZ);
  // The computer is what gets tapped as the cash counter, and tapSources accepts it whatever its
  // colour.
  computer->setTag(P1_CASH_COUNTER);
  addSprite("CashCounter.png", Vec2(41, 67), kStationZ, computer);
  engine::Sprite* ring = addSprite("Phase1_Tool_2.png", Vec2(272, 166), kStationZ);
  ring->setTag(P1_RING);
  // A locked tool is told by its colour, not by a flag: isWhite and the tap check both read it
  // from the sprite.
  MaintainUnlockTool(ring, P1_RING);
  engine::Sprite* vip = addSprite("Phase1_Tool_1.png", Vec2(282, 109), kStationZ);
  vip->setTag(P1_VIP_STAMP);
  MaintainUnlockTool(vip, P1_VIP_STAMP);
}

void Phase1::buildStampTable() {
  addSprite("Phase1_StampTabel.png", Vec2(618, 1), kFrontZ);
  stamp = addSprite("Phase1_Stamp.png", Vec2(741, 58), kFrontZ);
  stamp->setTag(P1_STAMP);
  // The stamp has no unlock of its own. It starts grey and follows the tickets: with only the red
  // ticket unlocked it turns white, with none it stays grey and cannot be tapped.
  stamp->setColor(kLockedGrey);
  struct Ticket {
    const char* frame;
    Vec2 at;
    int code;
  };
  static constexpr Ticket kTickets[] = {{"Phase1_StampTicket_1.png", Vec2(668, 50), P1_TICKET_RED},
                                        {"Phase1_StampTicket_2.png", Vec2(581, 50), P1_TICKET_BLUE},
                                        {"Phase1_StampTicket_3.png", Vec2(498, 50), P1_TICKET_GREEN}};
  bool anyWhite = false;
  for (const Ticket& t : kTickets) {
    engine::Sprite* ticket = addSprite(t.frame, t.at, kFrontZ);
    ticket->setTag(t.code);
    MaintainUnlockTool(ticket, t.code);
    anyWhite = anyWhite || isWhite(ticket);
  }
  if (anyWhite) stamp->setColor(engine::Color3B::WHITE);
  // Scaled to 0, the bubble is invisible until a stamp or ticket is tapped. The anchor at the
  // bottom centre makes it grow upwards from its position.
  stampBubble = addSprite("StampPopup.png", Vec2(741, 69), kFrontZ);
  stampBubble->setAnchorPoint(Vec2(0.5f, 0.0f));
  stampBubble->setScale(0);
  // The two icons also hold the state of the order: hidden means not ordered, and the opacity
  // tells ordered from fetched. applyStampingRule decides by these values.
  ticketIcon = addSprite("P1_Stock_ticketblue.png", Vec2(22, 43), kFrontZ, stampBubble);
  ticketIcon->setVisible(false);
  stampIcon = addSprite("P1_Stock_stemp.png", Vec2(71, 42), kFrontZ, stampBubble);
  stampIcon->setVisible(false);
}

// Sets up the three items, each with a badge for its count. Sprite and label both go to
// rightTable, which handles taking and restocking from then on.
void Phase1::buildRightTable() {
  addSprite("Phase1_RightTabel.png", Vec2(1007, 31), kFrontZ);
  struct Item {
    const char* frame;
    Vec2 at;
    int code;
    Vec2 badgeAt;
  };
  static constexpr Item kItems[] = {{"Phase1_RightTabel_Item1.png", Vec2(1103, 58), P1_NEWSPAPER, Vec2(39, 82)},
                                    {"Phase1_RightTabel_Item2.png", Vec2(1021, 48), P1_CARD, Vec2(43, 67)},
                                    {"Phase1_RightTabel_Item3.png", Vec2(928, 51), P1_GLASS, Vec2(38, 66)}};
  for (int slot = 0; slot < 3; ++slot) {
    const Item& it = kItems[slot];
    engine::Sprite* item = addSprite(it.frame, it.at, kFrontZ);
    item->setTag(it.code);
    MaintainUnlockTool(item, it.code);
    engine::Sprite* badge = addSprite("Phase1_Counter.png", it.badgeAt, kFrontZ, item);
    // The badge is turned upside down, and its label is turned by another 180 degrees below, so
    // the number reads upright.
    badge->setRotation(180);
    // A locked item hides its badge, and with it the count; the unlock call must therefore come
    // first.
    badge->setVisible(isWhite(item));
    // The count is the label's tag; its text always shows the tag.
    engine::Label* count = hallLabel(badge, std::to_string(kFullCount), 20, Vec2(19, 15),
                                     engine::Color4B(0, 0, 0, 255), 0, kFullCount);
    if (count) count->setRotation(180);
    // The glass copy whooshes before it shows.
    rightTable.addItem(it.code, item, count, it.code == P1_GLASS);
  }
}

// Gives 0 to 8, read from the sprites' colours, so it is meaningful only after buildHall. The
// stamp is left out, as it merely follows the tickets.
int Phase1::countUnlockedTools() const {
  int count = 0;
  for (int code : kToolCodes)
    if (isWhite(getChildByTag(code))) ++count;
  return count;
}

// Gives the point to walk to for a code. Where servant and customer stand apart, servantSide
// chooses: at the first counter the servant goes to (522, 87) and the customer to (520, 160).
// index matters only for the screen door and the cash counter, and an unknown code gives (0, 0).
Vec2 Phase1::getPositionUsingTag(int tag, bool servantSide, int index) {
  switch (tag) {
    case P1_GLASS: return {905, 7};
    case P1_CARD: return {985, 5};
    case P1_VIP_STAMP:
    case P1_RING: return {219, 68};
    case P1_NEWSPAPER: return {1032, 9};
    case P1_TICKET_RED: return {649, 8};
    case P1_TICKET_GREEN: return {503, 5};
    case P1_TICKET_BLUE: return {567, 5};
    case P1_BOX: return {85, 21};
    case P1_STAMP: return {730, 7};
    // Index 0 is the first screen; any other index gives the second.
    case P1_SCREEN_DOOR: return index == 0 ? Vec2(87, 441) : Vec2(262, 441);
    case P1_WAITING_SEAT_1: return {900, 270};
    case P1_WAITING_SEAT_2: return {996, 270};
    case P1_WAITING_SEAT_3: return {1092, 270};
    case P1_EXIT: return {0, 231};
    case P1_CASH_COUNTER:
      if (servantSide) return {136, 90};
      // Places count from 1. Place 3 gives 2 % 6 = 2, so x 168; place 7 gives 6 % 6 = 0 and is
      // back at x 120. The range check keeps the subtraction from going negative, and places
      // outside 1 to 12 use the first point.
      if (index >= 1 && index <= kQueueRowPlaces) return {kQueueX[(index - 1) % kQueueX.size()], kQueueY};
      return {kQueueX[0], kQueueY};
    case P1_TICKET_MACHINE: return servantSide ? Vec2(490, 395) : Vec2(536, 384);
    case P1_TICKET_COUNTER: return servantSide ? Vec2(522, 87) : Vec2(520, 160);
    case P1_READING_CHAIR: return servantSide ? Vec2(327, 263) : Vec2(392, 251);
    case P1_TICKET_MACHINE_2: return servantSide ? Vec2(757, 393) : Vec2(711, 383);
    case P1_TICKET_COUNTER_2: return servantSide ? Vec2(729, 87) : Vec2(728, 160);
    default: return {0, 0};
  }
}
