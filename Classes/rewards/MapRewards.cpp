/*
 * Reaches the level map through a dynamic cast of the node it is handed, so a null node or another
 * screen ends in a null bar, no badge change or, for a payment, a direct change of the stored
 * amount.
 */
#include "rewards/MapRewards.h"

#include "menus/LS_TopPanel.h"
#include "menus/LevelScreen.h"
#include "rules/CurrencyInFlight.h"
#include "rules/SavedValues.h"
#include "engine/scene/Sprite.h"

namespace {
LevelScreen* asMap(engine::Node* node) { return dynamic_cast<LevelScreen*>(node); }
}  // namespace

LS_TopPanel* mapBarOf(engine::Node* node) {
  LevelScreen* map = asMap(node);
  return map ? map->lsTopPanel : nullptr;
}

bool isLevelMap(engine::Node* node) { return asMap(node) != nullptr; }

void hideMapBadge(engine::Node* node, MapBadge badge) {
  LevelScreen* map = asMap(node);
  if (!map) return;
  engine::Sprite* sprite = badge == MapBadge::Achievement ? map->achievementBadge : map->dailyChallengeBadge;
  if (sprite) sprite->setVisible(false);
}

void payThroughMap(engine::Node* map, int kind, int amount, const engine::Vec2& from) {
  if (LS_TopPanel* bar = mapBarOf(map)) {
    bar->ItemGotoPanelEffect(kind, amount, from);
    // The bar credits the amount itself, so going on to the stored change would count it twice.
    return;
  }
  storeCurrencyChange(kind, amount);
  saveBool("IsAddtoStore", true);
}
