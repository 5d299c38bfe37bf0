#pragma once
#include <array>

#include "engine/scene/Layer.h"

class Character;

// The slot table of one station (a waiting chair, a counter, a seat, a cash queue): which of its places
// are free and which customer holds each taken place. A play scene attaches it to the station's node as
// user data. It is a layer only so that it is made and reference counted like every other game object;
// it is never shown.
//
// Indices run 0 to kMaxPlaces - 1; callers never pass others and never set a usable maximum above
// kMaxPlaces (not checked). Customers are not owned: they are children of the scene. Every live table
// is known, so a customer leaving the scene is cleared from each place that holds it, whether the place
// was taken through the customer's own station or with `setCharacter` alone.
class ItemDetails : public engine::Layer {
 public:
  static constexpr int kMaxPlaces = 50;

  static ItemDetails* create();
  ~ItemDetails() override;
  bool init() override;

  // Places at or beyond n never count as free; 1 for a new table. Raising it later (an upgrade) makes
  // the higher places usable without touching the lower ones.
  void setMaxSpace(int n) { _maxSpace = n; }
  int getMaxSpace() const { return _maxSpace; }
  // False at or above the usable maximum; otherwise whether place i is empty.
  bool isEmptyAtIndex(int i) const;
  // An emptied place also forgets its character.
  void setEmptyAtIndex(int i, bool empty);
  // The place holds c: taken when c is not null, empty when it is.
  void setCharacter(int i, Character* c);
  // The character of place i; null for an empty place.
  Character* getCharacter(int i);
  // Empties every place that holds c (a customer leaving the scene); the number of places freed.
  int forgetCharacter(const Character* c);
  // Empties every place of every live table that holds c; the number of places freed.
  static int forgetEverywhere(const Character* c);

 private:
  std::array<bool, kMaxPlaces> _empty{};
  int _maxSpace = 1;
  std::array<Character*, kMaxPlaces> _characters{};
};
