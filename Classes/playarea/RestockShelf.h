#pragma once
// Items with a limited number of uses (the ticket hall's right table, the food court's tools): each
// item's count lives in the node tag of its count label (full at kFull) and the label shows it. A tap
// takes one use into the stock; an empty item bobs the arrow at the restock source instead. The restock
// source sends one flying copy per missing use, 0.2 s apart, and counts as busy while they leave it;
// it is white while some item is below full and grey when all are full.
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class TopPanel;

class RestockShelf {
 public:
  static constexpr int kFull = 5;

  // The restock source and the arrow that bobs over it.
  void setSource(engine::Sprite* source, engine::Sprite* arrow);
  // Items are refilled in the order they are added. `wooshFirst`: the copy plays its sound before it
  // shows, not after.
  void addItem(int code, engine::Sprite* item, engine::Node* countLabel, bool wooshFirst = false);

  // The uses left of the item `code`, 0 to kFull; -1 for another code.
  int count(int code) const;
  engine::Sprite* source() const { return sourceSprite; }
  // Copies still flying to the items.
  int copiesInFlight() const { return flying; }

  enum class Take { Empty, Refused, Taken };
  // A tap on the item `code`: Empty (no use left: the arrow bobs), Refused (the stock has no free slot),
  // or Taken (one use went into the stock; the item fades when it is the last).
  Take take(int code, TopPanel* panel);
  // Twenty bobs of the arrow, then it hides again.
  void bobArrow();
  // Sends the copies of one restock and shows every item at full opacity. False, sending nothing, while
  // an earlier restock's copies still leave the source. Copies already flying count as present, so a
  // count never passes kFull.
  bool restock();
  // The source's white/grey rule, run every frame.
  void updateSourceColour();

 private:
  struct Item {
    int code = 0;
    engine::Sprite* sprite = nullptr;
    engine::Node* count = nullptr;
    bool wooshFirst = false;
    int inFlight = 0;
  };
  const Item* find(int code) const;
  static void setCount(engine::Node* label, int n);

  std::vector<Item> items;
  engine::Sprite* sourceSprite = nullptr;
  engine::Sprite* arrow = nullptr;
  int flying = 0;
};
