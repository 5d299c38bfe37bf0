// The food court's nodes: back wall, machines and sources, the outside chairs, the dining and waiting
// areas, the front counter with tools and nachos, the cash area, and the design points characters walk to.
#include "characters/ItemDetails.h"
#include "engine/core/Color.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "foodcourt/Phase2.h"
#include "foodcourt/Phase2Codes.h"
#include "rules/Achievements.h"
#include "rules/Progress.h"
#include "rules/Unlocks.h"
#include "services/CreateLabel.h"
#include "services/NodeBuilders.h"

namespace {
using engine::Vec2;

constexpr const char* kLabelFont = "Arial Black.ttf";
// Its red value of 100 makes isWhite report a sprite with this tint as locked.
const engine::Color3B kLockedGrey(100, 100, 100);
constexpr int kCounterZ = 100;
// Counts inside the tool sprite that carries the badge, not in the scene.
constexpr int kBadgeZ = 80;

// The tint doubles as the unlocked flag: only the red channel is tested, and a null node counts as
// locked. Tinting one of these sprites for another reason would change the unlock count and the
// badges.
bool isWhite(const engine::Node* node) { return node && node->getColor().r == 255; }

// The centre in the node's own space, for placing a child in the middle of its parent.
engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width / 2.0f, size.height / 2.0f};
}
}  // namespace

// Without a parent the sprite goes into the scene and the point is a scene position; with one, the
// point is relative to the parent.
engine::Sprite* Phase2::addSprite(const char* frame, Vec2 at, int z, engine::Node* parent) {
  return addFrameSprite(parent ? parent : this, frame, at, z);
}

void Phase2::buildBackWall() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const Vec2 centre(window.width / 2.0f, window.height / 2.0f);
  backgroundSprite = addSprite("P_Bg_2.png", centre, 0);
  addSprite("P_Bg_1.png", centre, 0);
}

// Places the machines, back-table foods, wash basin and refill station. Tagged sprites are the
// ones the servant is sent to; the others are scenery. Must run before buildFrontCounter, which
// hands the refill station and its arrow to the tools.
void Phase2::buildMachinesAndSources() {
  addSprite("P2_Move_Tabel_2.png", Vec2(267, 450), 0);
  popcornMachine = addSprite("P2PopCornMachine.png", Vec2(199, 508), 0);
  popcornMachine->setTag(P2_POPCORN);
  // A single slot, so one customer at a time uses the machine; machineArrived reads slot 0.
  attachSlots(popcornMachine, 1);
  MaintainUnlockTool(popcornMachine, P2_POPCORN);
  drinkMachine = addSprite("P2_CoffeMAchine.png", Vec2(343, 488), 0);
  drinkMachine->setTag(P2_POPCORN_FLAVOUR);
  attachSlots(drinkMachine, 1);
  MaintainUnlockTool(drinkMachine, P2_POPCORN_FLAVOUR);
  addSprite("P2_CoffeeCup.png", Vec2(290, 490), 0);
  addSprite("P2_Move_Tabel_1.png", Vec2(270, 323), 40);
  addSprite("P2_Corn_3.png", Vec2(188, 377), 40);
  addSprite("P2_Corn_2.png", Vec2(220, 373), 40);
  addSprite("P2_Corn_1.png", Vec2(246, 370), 40);
  addSprite("P2_L_Pillar.png", Vec2(207, 506), 40);
  addSprite("P2_Middle.png", Vec2(851, 463), 30);
  addSprite("P2_BackTabel.png", Vec2(634, 464), 0);
  struct Food {
    const char* frame;
    Vec2 at;
    int code;
  };
  // The loop runs over backTableFood, so this table needs at least as many rows as that array has
  // entries.
  static constexpr Food kFoods[] = {{"P2_BackTabel_Food1.png", Vec2(572, 505), P2_BURGER},
                                    {"P2_BackTabel_Food2.png", Vec2(752, 519), P2_CUP},
                                    {"P2_BackTabel_Food3.png", Vec2(492, 495), P2_PIZZA},
                                    {"P2_BackTabel_Food4.png", Vec2(681, 511), P2_BOTTLE}};
  for (std::size_t k = 0; k < backTableFood.size(); ++k) {
    backTableFood[k] = addSprite(kFoods[k].frame, kFoods[k].at, 0);
    backTableFood[k]->setTag(kFoods[k].code);
    MaintainUnlockTool(backTableFood[k], kFoods[k].code);
  }
  addSprite("P2_Curtain.png", Vec2(630, 514), 0);
  addSprite("WashBesin_Board.png", Vec2(66, 588), 40);
  addSprite("WashBesin_Carpet.png", Vec2(65, 277), 40);
  // The basin is three pictures on the same point. Only this one carries the tag and the slot.
  washBasin = addSprite("WashBesin_2.png", Vec2(80, 378), 40);
  washBasin->setTag(P2_WASHBESIN);
  attachSlots(washBasin, 1);
  addSprite("WashBesin_1.png", Vec2(80, 378), 40);
  addSprite("WashBesin_3.png", Vec2(80, 378), 40);
  addSprite("P2_TabelObject.png", Vec2(843, 289), 40);
  refillStation = addSprite("P2_Object_1.png", Vec2(848, 343), 40);
  refillStation->setTag(P2_REFILL);
  // Starts grey with its arrow hidden; both sprites are later passed to tools as the refill
  // source.
  refillStation->setColor(engine::Color3B::GRAY);
  refillArrow = addSprite("ArrowIndication.png", Vec2(52, 90), 40, refillStation);
  refillArrow->setVisible(false);
}

// Builds two chair pairs, each a base, a tagged chair with one slot, and two overlays. The unlock
// state of a pair is settled first, then one upgrade level sets the look of both pairs together.
void Phase2::buildOutsideArea() {
  addSprite("P2_OutSide_Umbrella_1.png", Vec2(1008, 380), 0);
  addSprite("P2_OutSide_Umbrella_2.png", Vec2(1006, 464), 0);
  addSprite("P2_OutSide_Tabe.png", Vec2(1014, 376), 0);
  addSprite("P2_OutSide_Tabe.png", Vec2(931, 318), 45);
  addSprite("P2_OutSide_Tabe.png", Vec2(1099, 318), 45);
  // Kept beyond the loop because the upgrade step below switches the overlays of both pairs.
  std::array<std::array<engine::Sprite*, 2>, 2> overlays{};
  const Vec2 points[2] = {Vec2(892, 385), Vec2(1058, 385)};
  const int codes[2] = {P2_WAITING_CHAIR_1, P2_WAITING_CHAIR_2};
  for (int pair = 0; pair < 2; ++pair) {
    engine::Sprite* base = addSprite("P2_OutSide_Chair_0.png", points[pair], 0);
    engine::Sprite* chair = addSprite("P2_OutSide_Chair_1.png", points[pair], 0);
    chair->setTag(codes[pair]);
    attachSlots(chair, 1);
    // The overlays are children of the chair, so hiding the chair of a locked pair hides them as
    // well.
    overlays[pair][0] = addSprite("P2_OutSide_Chair_2.png", centreOf(chair), 0, chair);
    overlays[pair][1] = addSprite("P2_OutSide_Chair_3.png", centreOf(chair), 0, chair);
    // Has to run before the visibility test below, which takes its answer from the base sprite.
    MaintainUnlockItem(base, codes[pair]);
    MaintainUnlockItem(chair, codes[pair]);
    if (base->isVisible()) {
      // Reports the pair by number from 1, so two unlocked pairs give the calls 1 and 2.
      addUnlockAllRelaxingChair(pair + 1);
    } else {
      // A locked pair shows only the symbol; its station sprite is hidden, so it cannot be tapped.
      chair->setVisible(false);
      // Offset from the base: for the first pair the symbol stands at (912, 385).
      addSprite("P2_Symbol_Chair.png", base->getPosition() + Vec2(20, 0), 0);
    }
    (pair == 0 ? outsideChair1 : outsideChair2) = chair;
  }
  // Level 2 hides only the Chair_3 overlay, level 1 hides both overlays, and any other level
  // leaves both showing. The achievement call gets the level plus one.
  const int upgrade = getUpgradeStats(UPGRADE_PH2_OUTSIDE_CHAIRS);
  if (upgrade == 2) {
    for (auto& pair : overlays) pair[1]->setVisible(false);
    addFullyUpgradeRelaxingChair(3);
  } else if (upgrade == 1) {
    for (auto& pair : overlays)
      for (engine::Sprite* look : pair) look->setVisible(false);
    addFullyUpgradeRelaxingChair(2);
  }
}

// The chair pictures share one point and are split by depth: one lies at 0 behind everything here,
// the rest at 55, under the table's 63. Seated diners are later slotted in between by seatDiner.
void Phase2::buildDiningArea() {
  const Vec2 chairs(501, 151);
  addSprite("P2_Chair1.png", chairs, 0);
  // This chair carries the dining table's tag; the scene reaches its stations through members.
  addSprite("P2_Chair5.png", chairs, 55)->setTag(P2_SERVING_TABEL);
  addSprite("P2_Chair4.png", chairs, 55);
  // Kept as a member because seatDiner raises it from 55 to the table top's depth when someone
  // takes seat 0 or 1.
  diningChairOverlay = addSprite("P2_Chair3.png", chairs, 55);
  addSprite("P2_Chair2.png", chairs, 55);
  diningTable = addSprite("P2_DinningTabel_1.png", Vec2(626, 181), 63);
  diningTable->setTag(P2_SERVING_TABEL);
  // One slot per seat; serveDiner looks the diner up by the same seat number.
  attachSlots(diningTable, kP2DiningSeats);
  diningTableTop = addSprite("P2_DinningTabel_2.png", Vec2(626, 181), 63);
  // Points inside the table top sprite, indexed by seat: 0 and 1 are the near side, 2 and 3 the
  // far side.
  static constexpr Vec2 kPlates[kP2DiningSeats] = {Vec2(21, 93), Vec2(57, 91), Vec2(21, 149), Vec2(57, 149)};
  for (int seat = 0; seat < kP2DiningSeats; ++seat) {
    plates[static_cast<std::size_t>(seat)] = addSprite("EmptyPlate.png", kPlates[seat], 63, diningTableTop);
    // A plate stays hidden until seatDiner shows it, and is hidden again when serveDiner finds its
    // diner gone or without further orders.
    plates[static_cast<std::size_t>(seat)]->setVisible(false);
  }
}

// Swims level for ever: out to turnX, turn, back to x 218, turn. The first lap starts from where
// the fish was placed, later laps from 218. Fish 2 goes from 45 to 10 on its first way out, then
// from 218 to 10, and a lap lasts 10 + 0.2 + 9 + 0.2 = 19.4 seconds.
void Phase2::startFish(engine::Sprite* fish, float turnX, float outSeconds, float backSeconds) {
  // Read once, because both moves need a full target point and the height must not change.
  const float y = fish->getPositionY();
  fish->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveTo::create(outSeconds, Vec2(turnX, y)), engine::ScaleTo::create(0.2f, -1.0f, 1.0f),
       engine::MoveTo::create(backSeconds, Vec2(218, y)), engine::ScaleTo::create(0.2f, 1.0f, 1.0f)})));
}

void Phase2::buildWaitingArea() {
  waitingTable = addSprite("P2_WaitingTabel.png", Vec2(142, 103), 66);
  // Four slots for three seats: CharacterEntry fills only slots 0 to 2. The table has no tag, so
  // stationTable finds these slots through the member.
  waitingSlots = attachSlots(waitingTable, kP2WaitingSeats + 1);
  addSprite("P2_WaitingTabel_Tree.png", Vec2(140, 201), 66);
  addSprite("P2_Waiting_Acq_1.png", Vec2(123, 104), 66);
  addSprite("P2_Waiting_Acq_2.png", Vec2(123, 104), 66);
  // This and the next part lie at 67, above the fish at 66, so the fish appear inside the
  // aquarium.
  addSprite("P2_Waiting_Acq_3.png", Vec2(123, 104), 67);
  addSprite("P2_Waiting_Acq_4.png", Vec2(125, 122), 67);
  struct Fish {
    const char* frame;
    Vec2 at;
    float turnX, outSeconds, backSeconds;
  };
  static constexpr Fish kFish[] = {{"P2_Waiting_Acq_Fish_1.png", Vec2(191, 112), 10, 10, 15},
                                   {"P2_Waiting_Acq_Fish_2.png", Vec2(45, 107), 10, 10, 9},
                                   {"P2_Waiting_Acq_Fish_3.png", Vec2(74, 109), 15, 10, 18},
                                   {"P2_Waiting_Acq_Fish_4.png", Vec2(136, 107), 12, 10, 12}};
  for (const Fish& f : kFish) startFish(addSprite(f.frame, f.at, 66), f.turnX, f.outSeconds, f.backSeconds);
}

// Places the tools, nachos parts and order bubble, then registers the tools for refilling. The
// unlock state of each tool and sauce must be set before its colour is read for the chips and the
// badges.
void Phase2::buildFrontCounter() {
  addSprite("P2_FoodTabel.png", Vec2(565, 22), kCounterZ);
  struct Tool {
    const char* frame;
    Vec2 at;
    int code;
    // A point inside the tool sprite, since the badge becomes its child.
    Vec2 badgeAt;
  };
  static constexpr Tool kTools[] = {{"P2_Tools_1.png", Vec2(442, 72), P2_SHAMPOO, Vec2(24, 0)},
                                    {"P2_Tools_2.png", Vec2(502, 53), P2_NEWSPAPER, Vec2(40, 0)},
                                    {"P2_Tools_3.png", Vec2(410, 68), P2_TISSUE, Vec2(36, 7)}};
  // Same order as kTools, because both loops below pair the two arrays by index.
  engine::Sprite** members[] = {&shampooTool, &newspaperTool, &tissueTool};
  std::array<engine::Sprite*, 3> badges{};
  for (std::size_t k = 0; k < 3; ++k) {
    engine::Sprite* tool = addSprite(kTools[k].frame, kTools[k].at, kCounterZ);
    tool->setTag(kTools[k].code);
    MaintainUnlockTool(tool, kTools[k].code);
    *members[k] = tool;
  }
  greenSauce = addSprite("P2_Food_1.png", Vec2(671, 60), kCounterZ);
  greenSauce->setTag(P2_GREEN_SAUCE);
  MaintainUnlockTool(greenSauce, P2_GREEN_SAUCE);
  // The chips have no unlock entry of their own; their tint follows from the two sauces, which
  // must be set up first.
  chipsSource = addSprite("P2_Food_2.png", Vec2(598, 55), kCounterZ);
  chipsSource->setTag(P2_CHIPS);
  redSauce = addSprite("P2_Food_3.png", Vec2(733, 58), kCounterZ);
  redSauce->setTag(P2_RED_SAUCE);
  MaintainUnlockTool(redSauce, P2_RED_SAUCE);
  // The chips go with either sauce.
  chipsSource->setColor(isWhite(greenSauce) || isWhite(redSauce) ? engine::Color3B::WHITE : kLockedGrey);

  orderBubble = addSprite("StampPopup.png", Vec2(597, 55), kCounterZ);
  // Anchored at the bottom centre, so the bubble grows upwards out of the chips when it is scaled.
  orderBubble->setAnchorPoint(Vec2(0.5f, 0.0f));
  // Scale 0 is the closed state, to which fetchNachosPart returns it once the nachos are complete.
  orderBubble->setScale(0);
  bubbleChipsIcon = addSprite("P2_Food_2.png", Vec2(22, 42), 80, orderBubble);
  bubbleSauceIcon = addSprite("P2_Food_1.png", Vec2(74, 41), 80, orderBubble);
  // Hidden means not ordered. fetchNachosPart counts a part only when its icon is both visible and
  // fully opaque.
  for (engine::Sprite* icon : {bubbleChipsIcon, bubbleSauceIcon}) {
    icon->setScale(0.5f);
    icon->setVisible(false);
  }

  tools.setSource(refillStation, refillArrow);
  for (std::size_t k = 0; k < 3; ++k) {
    engine::Sprite* tool = *members[k];
    badges[k] = addSprite("Phase1_Counter.png", kTools[k].badgeAt, kBadgeZ, tool);
    // Locked tools show no count, though they are registered with tools like the others.
    badges[k]->setVisible(isWhite(tool));
    // The text and the last argument both start at the full stock, so they must be changed
    // together.
    engine::Label* count = CreateLabel(badges[k], std::to_string(RestockShelf::kFull), kLabelFont, 20, Vec2(19, 15),
                                       engine::Size::ZERO, engine::Color4B(0, 0, 0, 255), 0, RestockShelf::kFull);
    tools.addItem(kTools[k].code, tool, count);
  }
}

// The queue's slots hang on the counter while the tag sits on the PC, so the node the servant is
// sent to is not the one that holds the customers.
void Phase2::buildCashArea() {
  cashCounter = addSprite("P2_CashCounter.png", Vec2(992, 126), 70);
  cashQueueSlots = attachSlots(cashCounter, kP2CashQueuePlaces);
  cashQueueNode = cashCounter;
  cashPC = addSprite("P2_CashCounter_PC.png", Vec2(940, 142), 70);
  cashPC->setTag(P2_CASH_COUNTER);
  engine::Sprite* clock = addSprite("P2_CashCounterClock.png", Vec2(1070, 140), 70);
  CreateLabel(clock, "2:00", kLabelFont, 15, Vec2(38, 16), engine::Size::ZERO, engine::Color4B(0, 255, 0, 255));
}

// Judges by colour, so the items must have been built first. The list has 11 sprites and the chips
// can add one, which makes 12 the highest result.
int Phase2::countUnlockedItems() const {
  int count = 0;
  for (const engine::Sprite* s : {popcornMachine, drinkMachine, backTableFood[0], backTableFood[1], backTableFood[2],
                                  backTableFood[3], shampooTool, newspaperTool, tissueTool, greenSauce, redSauce})
    if (isWhite(s)) ++count;
  // The chips count once if at least one sauce is unlocked: green alone gives 2, both sauces give
  // 3.
  if (isWhite(greenSauce) || isWhite(redSauce)) ++count;
  return count;
}

// Covers only the places where customers are served, paid or tools refilled. Foods, tools, sauces
// and chips have no station here and give null.
engine::Sprite* Phase2::station(int code) const {
  switch (code) {
    case P2_POPCORN: return popcornMachine;
    case P2_POPCORN_FLAVOUR: return drinkMachine;
    case P2_SERVING_TABEL: return diningTable;
    case P2_WAITING_CHAIR_1: return outsideChair1;
    case P2_WAITING_CHAIR_2: return outsideChair2;
    case P2_WASHBESIN: return washBasin;
    case P2_REFILL: return refillStation;
    case P2_CASH_COUNTER: return cashPC;
    default: return nullptr;
  }
}

// Finds the customer slots behind a station tag. The waiting area and the cash queue are answered
// first, because station has no entry for the one and returns the PC, not the counter, for the
// other.
ItemDetails* Phase2::stationTable(int tag) const {
  if (tag == P2_WAITING_SEAT_1) return waitingSlots;
  if (tag == P2_CASH_COUNTER) return cashQueueSlots;
  // The refill station gets no slots, so its user data must not be read as a table.
  if (tag == P2_REFILL) return nullptr;
  engine::Sprite* s = station(tag);
  // The cast holds only for sprites that went through attachSlots. A new station without slots
  // needs its own exception above.
  return s ? static_cast<ItemDetails*>(s->getUserData()) : nullptr;
}

// The points are scene positions. servantSide chooses between the servant's and the customer's
// place where the two differ: at the popcorn machine, y 409 against y 256. The index matters only
// at the dining table and the cash counter.
Vec2 Phase2::getPositionUsingTag(int tag, bool servantSide, int index) {
  switch (tag) {
    case P2_POPCORN: return servantSide ? Vec2(216, 409) : Vec2(216, 256);
    case P2_POPCORN_FLAVOUR: return servantSide ? Vec2(376, 409) : Vec2(376, 256);
    case P2_PIZZA: return {488, 395};
    case P2_BURGER: return {569, 395};
    case P2_BOTTLE: return {680, 393};
    case P2_CUP: return {760, 395};
    case P2_TISSUE: return {376, 9};
    case P2_SHAMPOO: return {442, 7};
    case P2_NEWSPAPER: return {504, 6};
    case P2_GREEN_SAUCE: return {680, 8};
    case P2_RED_SAUCE: return {742, 8};
    case P2_CHIPS: return {598, 8};
    case P2_SERVING_TABEL: {
      static constexpr Vec2 kSeats[kP2DiningSeats] = {Vec2(585, 104), Vec2(665, 103), Vec2(583, 233), Vec2(666, 233)};
      // An index outside the four seats gives the origin rather than reading past the table.
      if (index < 0 || index >= kP2DiningSeats) return {0, 0};
      // The servant has one point per table side: seats 0 and 1 share the near one, seats 2 and 3
      // the far one.
      if (servantSide) return index < 2 ? Vec2(632, 99) : Vec2(631, 250);
      return kSeats[index];
    }
    case P2_WAITING_CHAIR_1: return servantSide ? Vec2(924, 335) : Vec2(924, 348);
    case P2_WAITING_CHAIR_2: return servantSide ? Vec2(1100, 336) : Vec2(1100, 349);
    case P2_WASHBESIN: return servantSide ? Vec2(56, 248) : Vec2(57, 272);
    case P2_WAITING_SEAT_1: return {232, 7};
    case P2_WAITING_SEAT_2: return {136, 6};
    case P2_WAITING_SEAT_3: return {56, 6};
    case P2_ENTRY: return {0, 19};
    case P2_EXIT: return {1135, 24};
    case P2_REFILL: return {839, 241};
    // The queue place comes in as the index: place 5 gives (1032, 38), while place 9 falls through
    // to (1065, 40), as does a negative index.
    case P2_CASH_COUNTER: {
      if (servantSide) return {952, 152};
      // Places 4 to 7 nearly repeat 0 to 3; every place from 8 on shares place 2's point.
      static constexpr Vec2 kPlaces[8] = {Vec2(1000, 40), Vec2(1032, 40), Vec2(1065, 40), Vec2(1097, 40),
                                          Vec2(1000, 38), Vec2(1032, 38), Vec2(1065, 38), Vec2(1097, 38)};
      if (index >= 0 && index < 8) return kPlaces[index];
      return {1065, 40};
    }
    default: return {0, 0};
  }
}
