/*
 * Each table keeps two parallel arrays, an empty flag and a character pointer per place. init
 * enters the table in a shared list and the destructor takes it out, so forgetEverywhere can visit
 * the tables without meeting a destroyed one.
 */
#include "characters/ItemDetails.h"

#include <algorithm>
#include <vector>

#include "engine/core/Create.h"

namespace {
// The tables made and not yet destroyed (the main thread only, like every node).
std::vector<ItemDetails*>& liveTables() {
  static std::vector<ItemDetails*> tables;
  return tables;
}
}  // namespace

ItemDetails* ItemDetails::create() { return engine::create<ItemDetails>(); }

ItemDetails::~ItemDetails() {
  std::vector<ItemDetails*>& tables = liveTables();
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

bool ItemDetails::init() {
  if (!Layer::init()) return false;
  std::vector<ItemDetails*>& tables = liveTables();
  // A second init must not list the table twice, since the destructor and forgetEverywhere work
  // from this list.
  if (std::find(tables.begin(), tables.end(), this) == tables.end()) tables.push_back(this);
  _empty.fill(true);
  _maxSpace = 1;
  _characters.fill(nullptr);
  return true;
}

bool ItemDetails::isEmptyAtIndex(int i) const {
  if (i >= _maxSpace) return false;
  return _empty[static_cast<std::size_t>(i)];
}

void ItemDetails::setEmptyAtIndex(int i, bool empty) {
  const auto at = static_cast<std::size_t>(i);
  _empty[at] = empty;
  // Marking a place as taken leaves its pointer alone, so a place can be taken without a
  // character.
  if (empty) _characters[at] = nullptr;
}

void ItemDetails::setCharacter(int i, Character* c) {
  const auto at = static_cast<std::size_t>(i);
  _characters[at] = c;
  _empty[at] = (c == nullptr);
}

Character* ItemDetails::getCharacter(int i) {
  const auto at = static_cast<std::size_t>(i);
  if (_empty[at]) _characters[at] = nullptr;
  return _characters[at];
}

int ItemDetails::forgetCharacter(const Character* c) {
  if (!c) return 0;
  int freed = 0;
  // Covers places beyond _maxSpace too, because setCharacter does not check that limit.
  for (std::size_t i = 0; i < _characters.size(); ++i) {
    if (_characters[i] == c) {
      _characters[i] = nullptr;
      _empty[i] = true;
      ++freed;
    }
  }
  return freed;
}

int ItemDetails::forgetEverywhere(const Character* c) {
  int freed = 0;
  for (ItemDetails* table : liveTables()) freed += table->forgetCharacter(c);
  return freed;
}
