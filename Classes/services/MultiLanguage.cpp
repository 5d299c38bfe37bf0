/*
 * Holds the language dictionary in one global map and answers lookups by key and the current
 * LanguageID. loadLanguageDictionary has to run first; until then each lookup logs and returns its
 * key.
 */
#include "services/MultiLanguage.h"

#include "rules/GameGlobals.h"
#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

engine::ValueMap towerPositions;

bool loadLanguageDictionary(const std::string& file) {
  towerPositions = engine::FileUtils::getInstance().getValueMapFromFile(file);
  return !towerPositions.empty();
}

std::string MultiLanguage(const std::string& key) {
  const auto entry = towerPositions.find(key);
  if (entry == towerPositions.end()) {
    engine::log("LANG::%s", key.c_str());
    return key;
  }
  const engine::ValueVector& texts = entry->second.asValueVector();
  // Keeps a negative id from becoming a huge index in the cast below. Id 9 turns into 0 here; id 5
  // passes, and with an array of three strings ends at the front one.
  const int language = (LanguageID >= 0 && LanguageID < kLanguageCount) ? LanguageID : kLanguageEnglish;
  if (static_cast<std::size_t>(language) < texts.size()) return texts[static_cast<std::size_t>(language)].asString();
  engine::log("MultiLanguage: \"%s\" has no text for language %d", key.c_str(), language);
  if (!texts.empty()) return texts.front().asString();
  return key;
}

int languageFromStored(int stored) {
  if (stored >= 0 && stored < kLanguageCount) return stored;
  engine::log("LanguageID: stored language %d is not one of 0 to %d; using English", stored, kLanguageCount - 1);
  return kLanguageEnglish;
}
