#pragma once
#include <string>

#include "engine/core/Value.h"

// Languages, the values of `LanguageID`.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageCount = 8;  // English, French, German, Dutch, Italian, Indonesian, Korean, Chinese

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
