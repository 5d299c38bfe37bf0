#pragma once
#include <string>

#include "engine/core/Value.h"

// Languages, the values of `LanguageID`: 0 English, 1 French, 2 German, 3 Dutch, 4 Italian, 5 Indonesian,
// 6 Korean, 7 Chinese. That is the dictionary's order, the one the language popup stores: the string at
// index i is in the language of the popup's cell i, which is what the player sees. The list of global
// values names ids 4 to 7 in another order (4 Indonesian, 5 Italian, 6 Chinese, 7 Korean); nothing in the
// game tests an id against a language, so the dictionary's order is the one kept.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageCount = 8;

// The language dictionary: each key (the English text exactly as the code writes it) maps to an array
// of one string per language, in the order of the language ids. Loaded once at launch.
extern engine::ValueMap towerPositions;

// Loads the dictionary file into `towerPositions`; a missing or broken file leaves it empty (every
// translation then falls back to its key). Returns whether any entry was loaded.
[[nodiscard]] bool loadLanguageDictionary(const std::string& file);

// The translation of a key into `LanguageID`. A key missing from the dictionary logs "LANG::<key>" and
// comes back unchanged. An entry without a string for the language gives its English string (index 0),
// and an empty entry the key; a language id outside 0 to 7 reads as English.
std::string MultiLanguage(const std::string& key);

// A stored language id as the game uses it: outside 0 to 7 it is English, with one log line.
int languageFromStored(int stored);
