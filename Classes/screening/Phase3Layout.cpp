// The screening hall's nodes: decorations and lights, the six stations with their counters, the refill
// point, the 27 chairs, the row letters and the entry places; the design points the characters walk
// to; and the per-frame rule that lights the refill point.
#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "engine/core/Color.h"
#include "engine/director/Director.h"
#include "engine/resources/Animation.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "engine/time/Animate.h"
#include "rules/Progress.h"
#include "rules/Unlocks.h"
#include "screening/Phase3.h"
#include "services/CreateLabel.h"
#include "services/NodeBuilders.h"
#include "services/TextFormat.h"

namespace {
using engine::Vec2;

// Z-orders here are local to the parent node. The badge is a child of its station and the seat
// label a child of its chair, so 80 and 100 are compared only with siblings there, while the arrow
// and the front lights are children of the scene.
constexpr int kBadgeZ = 80;
constexpr int kArrowZ = 67;
constexpr int kFrontLightZ = 120;
constexpr int kLightZ = 2;
constexpr int kSeatLabelZ = 100;
constexpr float kFade = 1.0f;
constexpr float kBackLightFrame = 0.5f;
// Degrees of one swing. The screen turns by -5 and then by +5, so each round of 1 s ends at the
// angle it began with and the rocking never drifts.
constexpr float kScreenRock = 5.0f;
constexpr float kScreenRockSeconds = 0.5f;
constexpr float kFrontLightFrame = 1.0f;
// The distance of each front light from the middle of the window, so the two stand 120 apart.
constexpr float kFrontLightApart = 60.0f;
const engine::Color3B kGrey(100, 100, 100);

// One station's picture and places. The badge point is in the station's own coordinates, the other
// two points are in the scene's.
struct StationLook {
  int code;
  Vec2 at;
  const char* frame;
  Vec2 badge;  // (0, 0): no counter
  Vec2 stand;  // where the servant stands to take from it
};
// Counted stations first, in code order; then tissue and water.
constexpr StationLook kStationLooks[kStations] = {
    {P3_BURGER, {124, 514}, "P3_Burger.png", {31, 71}, {151, 416}},
    {P3_COLD_DRINK, {201, 522}, "P3_colddrink.png", {20, 79}, {214, 416}},
    {P3_FRENCH_FRIES, {52, 476}, "P3_frenchfries.png", {29, 79}, {136, 374}},
    {P3_POPCORN, {278, 527}, "P3_popcorn.png", {35, 82}, {280, 416}},
    {P3_TISSUE, {1018, 521}, "P3_tissue.png", {0, 0}, {1033, 416}},
    {P3_WATER, {1092, 524}, "P3_water.png", {0, 0}, {1095, 416}},
};

// One row of chairs. chairX and customerX run in parallel, with one entry for each seat from the
// left. Only the first `seats` entries count: row A fills 7 of 10 and the rest are zero.
struct Row {
  const char* letter;
  int firstSeat;
  int seats;
  float chairY;
  int z;
  float chairX[10];
  float customerY;
  float customerX[10];
  float letterY;
  float letterX[4];
};
// The rows must stay in ascending seat order, because rowOf takes the first one that ends after
// the seat, and Aisle::row is an index into this table.
constexpr Row kRows[3] = {
    {"A", P3_SEAT_A1, 7, 337, 42, {451, 526, 601, 676, 751, 1008, 1083}, 256,
     {454, 533, 602, 677, 757, 1012, 1085}, 296, {264, 385, 815, 938}},
    {"B", P3_SEAT_B1, 10, 215, 58, {52, 127, 202, 451, 526, 601, 676, 751, 1008, 1083}, 136,
     {53, 125, 205, 454, 525, 604, 677, 755, 1005, 1085}, 175, {264, 388, 815, 940}},
    {"C", P3_SEAT_C1, 10, 94, 72, {52, 127, 202, 451, 526, 601, 676, 751, 1008, 1083}, 34,
     {53, 125, 205, 450, 533, 606, 677, 757, 1005, 1085}, 53, {264, 385, 815, 938}},
};

// The aisle points the servant serves from: each covers a run of seats of one row (first and last seat,
// counted from 1). The servant faces left where the aisle lies right of its seats.
struct Aisle {
  // Index into kRows: 0 for A, 1 for B, 2 for C.
  int row;
  int first;
  int last;
  Vec2 at;
  bool facingLeft;
};
// Together the runs cover every seat of every row without a gap. A seat left out would send the
// servant to the customer's own point instead of an aisle.
constexpr Aisle kAisles[] = {
    {0, 1, 3, {393, 262}, false}, {0, 4, 5, {819, 262}, true},  {0, 6, 7, {940, 262}, false},
    {1, 1, 3, {278, 149}, true},  {1, 4, 6, {383, 154}, false}, {1, 7, 8, {819, 154}, true},
    {1, 9, 10, {940, 154}, false}, {2, 1, 3, {278, 34}, true},  {2, 4, 6, {383, 34}, false},
    {2, 7, 8, {819, 34}, true},   {2, 9, 10, {940, 34}, false},
};

// Finds the row by its end alone: 3350 is not below 3346, the end of row A, but is below 3356, so
// it is in row B. The range is not checked, and a code below A1 would give row A, so callers test
// isSeat first.
const Row& rowOf(int seat) {
  for (const Row& row : kRows)
    if (seat < row.firstSeat + row.seats) return row;
  // Reached only for a code past the last seat; it keeps the returned reference valid.
  return kRows[2];
}

// Turns a seat code into a row and a number counted from 1, then looks for the run that holds it.
// Seat 3350 is number 5 of row B, which falls in the run 4 to 6 at (383, 154). The result points
// into the static table, so nobody owns it; it is null for a code that is no seat.
const Aisle* aisleOf(int seat) {
  if (!isSeat(seat)) return nullptr;
  const Row& row = rowOf(seat);
  // Works only because rowOf returns a reference to the table entry itself; the distance from a
  // copy would be meaningless.
  const int rowIndex = static_cast<int>(&row - kRows);
  const int number = seat - row.firstSeat + 1;
  for (const Aisle& aisle : kAisles)
    if (aisle.row == rowIndex && number >= aisle.first && number <= aisle.last) return &aisle;
  return nullptr;
}

// Fades that run forever: the blue lights fade out first, the yellow ones in.
engine::Action* crossFade(bool outFirst) {
  // The two arms have different types, so one is cast to their common base to let the conditional
  // compile.
  engine::FiniteTimeAction* first = outFirst ? static_cast<engine::FiniteTimeAction*>(engine::FadeOut::create(kFade))
                                             : engine::FadeIn::create(kFade);
  engine::FiniteTimeAction* last = outFirst ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(kFade))
                                            : engine::FadeOut::create(kFade);
  // One round takes 3 s: fade, hold for 1 s, fade back. It ends at the opacity it began with, so
  // the loop has no jump, and a light that fades out first is always opposite to one that fades in
  // first.
  return engine::RepeatForever::create(engine::Sequence::create(first, engine::DelayTime::create(kFade), last));
}

// Adds a light and starts its endless fade. The light is returned so that another one can be hung
// on it, as the best chairs do.
engine::Sprite* fadingLight(engine::Node* parent, const std::string& file, Vec2 at, int z, bool blue) {
  engine::Sprite* light = addFileSprite(parent, file, at, z);
  // A light that fades in first has to start dark, or it would show at full strength before its
  // first fade.
  if (!blue) light->setOpacity(0);
  light->runAction(crossFade(blue));
  return light;
}

// The middle in the node's own coordinates, which is where a child has to be placed to sit centred
// on it.
Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return Vec2(size.width / 2, size.height / 2);
}
}  // namespace

void Phase3::buildDecor() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const Vec2 centre(win.width / 2, win.height / 2);
  addFrameSprite(this, "P3_Bg_1.png", centre);
  addFrameSprite(this, "P3_Bg_4.png", Vec2(463, 464));
  fadingLight(this, "P3_FloorLihgt_Blue.png", centre, 0, true);
  fadingLight(this, "P3_FloorLihgt_Yellow.png", centre, 0, false);
  addFrameSprite(this, "P3_Bg_3.png", Vec2(590, 551));

  engine::Sprite* backLight = addFileSprite(this, "P3_BackLight_1.png", Vec2(618, 633));
  // With the anchor at the top centre, (618, 633) names the top edge. The screen below uses the
  // same point and anchor, so the light stays lined up with it and the screen rocks about its top
  // edge.
  backLight->setAnchorPoint(Vec2(0.5f, 1.0f));
  engine::Animation* glow = engine::Animation::create();
  for (const char* file : {"P3_BackLight_1.png", "P3_BackLight_2.png"}) (void)glow->addSpriteFrameWithFile(file);
  glow->setDelayPerUnit(kBackLightFrame);
  // Without its pictures a light stays as it is rather than looping an empty animation every frame.
  if (!glow->getFrames().empty()) backLight->runAction(engine::RepeatForever::create(engine::Animate::create(glow)));

  engine::Sprite* screen = addFrameSprite(this, "P3_Bg_2.png", Vec2(618, 633));
  screen->setAnchorPoint(Vec2(0.5f, 1.0f));
  screen->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateBy::create(kScreenRockSeconds, -kScreenRock), engine::RotateBy::create(kScreenRockSeconds, kScreenRock))));

  addFrameSprite(this, "P3_Door_1.png", Vec2(881, 493));
  addFrameSprite(this, "P3_Door_3.png", Vec2(893, 380));
  addFrameSprite(this, "P3_Door_2.png", Vec2(877, 521));
  addFrameSprite(this, "P3_Tabel_0.png", Vec2(192, 335));
  addFrameSprite(this, "P3_Tabel_3.png", Vec2(160, 379), 48);
  addFrameSprite(this, "P3_Tabel_1.png", Vec2(160, 378));
  addFrameSprite(this, "P3_Tabel_2.png", Vec2(160, 558));
  addFrameSprite(this, "P3_Tabel_4.png", Vec2(1057, 433));
  addFrameSprite(this, "P3_Bg_8.png", Vec2(355, 460));
}

void Phase3::buildStations() {
  refillStation = addFrameSprite(this, "P3_Bg_7.png", Vec2(360, 495));
  // servantArrived finds the node that carries the glow by this tag, so it has to equal the code
  // the servant is sent to.
  refillStation->setTag(P3_REFILL);
  // Every counter starts full, so there is nothing to refill yet; update() decides the colour from
  // then on.
  refillStation->setColor(engine::Color3B::GRAY);
  refillArrow = addFrameSprite(this, "ArrowIndication.png", Vec2(366, 564), kArrowZ);
  refillArrow->setVisible(false);
  shelf.setSource(refillStation, refillArrow);

  for (int i = 0; i < kStations; ++i) {
    const StationLook& look = kStationLooks[i];
    engine::Sprite* station = addFrameSprite(this, look.frame, look.at);
    station->setTag(look.code);
    // Has to run before the badge is built, because the station's colour after this call decides
    // below whether the badge shows.
    MaintainUnlockTool(station, look.code);
    stations[static_cast<std::size_t>(i)] = station;
    // Tissue and water, at index 4 and 5, have no counter. This relies on the counted stations
    // coming first in kStationLooks.
    if (i >= kCountedStations) continue;
    engine::Sprite* badge = addFrameSprite(station, "Phase1_Counter.png", look.badge, kBadgeZ);
    // The badge picture is turned upside down, and the number on it is turned by another 180
    // degrees, which makes 360 and leaves it upright.
    badge->setRotation(180);
    engine::Label* count = CreateLabel(badge, "5", "Arial Black.ttf", 20, Vec2(19, 15), engine::Size::ZERO,
                                       engine::Color4B::BLACK);
    if (count) {
      count->setRotation(180);
      // The tag starts at the same 5 that the label's text shows; the two have to agree.
      count->setTag(STOCK_MAX);
    }
    stockLabels[static_cast<std::size_t>(i)] = count;
    shelf.addItem(look.code, station, count);
    // A red part other than 255 means the station is tinted, not plain white, and such a station
    // shows no counter.
    if (station->getColor().r != 255) badge->setVisible(false);
  }

  for (Vec2 at : {Vec2(35, 417), Vec2(35, 366)}) {
    for (const char* frame : {"P3_Frayer_1.png", "P3_Frayer_2.png", "P3_Frayer_3.png"}) addFrameSprite(this, frame, at);
    addFrameSprite(this, "P3_Frayer_4.png", Vec2(94, at.y));
  }
}

// Builds each seat with its slot table, lights and label. The upgrade level is read once here, and
// its pictures add up: level 3 carries the extras of level 2 as well.
void Phase3::buildChairs() {
  const int upgrade = getUpgradeStats(P3_CHAIRS);
  for (const Row& row : kRows) {
    for (int k = 0; k < row.seats; ++k) {
      const int seat = row.firstSeat + k;
      engine::Sprite* chair = addFrameSprite(this, formatText("P3_Chair_%d.png", 1), Vec2(row.chairX[k], row.chairY), row.z);
      // The seat code doubles as the tag, which is how servantArrived finds the chair to take the
      // glow off.
      chair->setTag(seat);
      // One slot, so one customer for each seat. seatTable casts the chair's user data to this
      // table, so nothing else may be stored there.
      attachSlots(chair, 1);
      // Seat codes are consecutive: 3339 goes to index 0 and 3365 to index 26.
      chairSprites[static_cast<std::size_t>(seat - P3_SEAT_A1)] = chair;
      const engine::Size size = chair->getContentSize();
      const Vec2 lightAt(size.width / 2, size.height / 2 - 15);
      engine::Sprite* blue = fadingLight(chair, "P3_ChairLight_Blue_1.png", lightAt, kLightZ, true);
      engine::Sprite* yellow = fadingLight(chair, "P3_ChairLight_Yellow_1.png", lightAt, kLightZ, false);
      CreateLabel(chair, formatText("%s - %d", row.letter, k + 1), "ARLRDBD.ttf", 20, Vec2(47, 89), engine::Size::ZERO,
                  engine::Color4B::BLACK, kSeatLabelZ);
      if (upgrade >= 2) addFrameSprite(chair, "P3_Chair_2.png", centreOf(chair));
      if (upgrade >= 3) {
        addFrameSprite(chair, "P3_Chair_3.png", centreOf(chair));
        // The extra lights hang on the basic ones of the same colour and start in the same phase,
        // so each pair rises and falls together.
        fadingLight(blue, "P3_ChairLight_Blue_2.png", centreOf(blue), 0, true);
        fadingLight(yellow, "P3_ChairLight_Yellow_2.png", centreOf(yellow), 0, false);
      }
    }
  }
}

void Phase3::buildRowLetters() {
  for (const Row& row : kRows) {
    for (float x : row.letterX) {
      engine::Label* letter = CreateLabel(this, row.letter, "ARLRDBD.ttf", 30, Vec2(x, row.letterY), engine::Size::ZERO,
                                          engine::Color4B::WHITE);
      // A label that could not be made is skipped, so rowLetters holds no null.
      if (!letter) continue;
      letter->enableOutline(engine::Color4B::YELLOW, 1);
      rowLetters.push_back(letter);
    }
  }
}

// The places are sprites without a picture that only carry a tag and a one-customer slot table.
// Their own position is never set; customers walk to the points getPositionUsingTag gives for the
// tags.
void Phase3::buildEntryPlaces() {
  for (int i = 0; i < kEntryPlaces; ++i) {
    engine::Sprite* place = engine::Sprite::create();
    addChild(place, 0, P3_ENTRY_SLOT_1 + i);
    attachSlots(place, 1);
    entrySlots[static_cast<std::size_t>(i)] = place;
  }
}

void Phase3::buildFrontLights() {
  const float half = engine::Director::getInstance()->getWinSize().width / 2;
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* light = addFrameSprite(this, "P3_FrontLight_1.png", Vec2(half + (i == 0 ? -kFrontLightApart : kFrontLightApart), 0),
                                           kFrontLightZ);
    light->setAnchorPoint(Vec2(0.5f, 0.0f));
    // The second light stays invisible until FrontLight starts it.
    if (i == 1) light->setOpacity(0);
    frontLights[static_cast<std::size_t>(i)] = light;
  }
}

// Starts both front lights, so buildFrontLights must have run before. Frames missing from the
// cache are left out of the sweep.
void Phase3::FrontLight() {
  std::vector<engine::SpriteFrame*> frames;
  for (int k = 1; k <= 4; ++k)
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance().getSpriteFrameByName(formatText("P3_FrontLight_%d.png", k)))
      frames.push_back(frame);
  // Builds a new action on each call, since one action instance cannot run on two nodes.
  auto sweep = [&frames] { return engine::Animate::create(engine::Animation::create(frames, kFrontLightFrame)); };
  if (!frames.empty()) frontLights[0]->runAction(engine::RepeatForever::create(sweep()));
  frontLights[1]->setOpacity(255);
  // The delay is inside the loop, so with all four frames this light needs 5 s a round against 4 s
  // for the first, and the offset between them keeps changing.
  frontLights[1]->runAction(
      engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(kFrontLightFrame), sweep())));
}

// Stations have one point for everybody, seats have two. For seat 3350 the servant gets the aisle
// point (383, 154) and a customer gets (525, 136). An unknown tag gives (0, 0), which a caller
// cannot tell from a real point.
Vec2 Phase3::getPositionUsingTag(int tag, bool servantSide, int index) {
  (void)index;
  for (const StationLook& look : kStationLooks)
    if (look.code == tag) return look.stand;
  if (isSeat(tag)) {
    if (const Aisle* aisle = aisleOf(tag); aisle && servantSide) return aisle->at;
    const Row& row = rowOf(tag);
    return Vec2(row.customerX[tag - row.firstSeat], row.customerY);
  }
  switch (tag) {
    case P3_ENTRY_SLOT_1: return Vec2(504, 325);
    case P3_ENTRY_SLOT_1 + 1: return Vec2(604, 325);
    case P3_ENTRY_SLOT_3: return Vec2(712, 326);
    case P3_DOOR: return Vec2(886, 410);
    case P3_EXIT: return Vec2(1130, 394);
    case P3_REFILL: return Vec2(360, 402);
    default: return Vec2(0, 0);
  }
}

// The code is the index: 3333 gives 0 and 3338 gives 5, which holds only while kStationLooks lists
// the stations in code order. Other codes give null.
engine::Sprite* Phase3::getStation(int code) const {
  const int i = code - P3_BURGER;
  return i >= 0 && i < kStations ? stations[static_cast<std::size_t>(i)] : nullptr;
}

// Null for tissue and water too, and for a counted station whose label could not be made.
engine::Label* Phase3::getStockLabel(int code) const {
  const int i = code - P3_BURGER;
  return i >= 0 && i < kCountedStations ? stockLabels[static_cast<std::size_t>(i)] : nullptr;
}

int Phase3::stockCount(int code) const { return shelf.count(code); }

// Also false for a code that is no seat, so false alone does not prove that the seat exists.
bool Phase3::servedFacingLeft(int seat) {
  const Aisle* aisle = aisleOf(seat);
  return aisle && aisle->facingLeft;
}

engine::Sprite* Phase3::getChair(int seat) const {
  return isSeat(seat) ? chairSprites[static_cast<std::size_t>(seat - P3_SEAT_A1)] : nullptr;
}

engine::Sprite* Phase3::getEntryPlace(int tag) const {
  return isEntryPlace(tag) ? entrySlots[static_cast<std::size_t>(tag - P3_ENTRY_SLOT_1)] : nullptr;
}

// A tag that is neither seat nor entry place ends in entryTable, which answers null.
ItemDetails* Phase3::stationTable(int tag) const { return isSeat(tag) ? seatTable(tag) : entryTable(tag); }

ItemDetails* Phase3::seatTable(int seat) const {
  engine::Sprite* chair = getChair(seat);
  return chair ? static_cast<ItemDetails*>(chair->getUserData()) : nullptr;
}

ItemDetails* Phase3::entryTable(int tag) const {
  engine::Sprite* place = getEntryPlace(tag);
  return place ? static_cast<ItemDetails*>(place->getUserData()) : nullptr;
}

// Runs every frame, so a changed counter shows on the refill point without the code that changed
// it having to say so. The rule has no timing, hence the unused dt.
void Phase3::update(float dt) {
  (void)dt;
  // White, and tappable, exactly while some counter is below full.
  shelf.updateSourceColour();
}
