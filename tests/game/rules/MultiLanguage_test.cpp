/*
 * Checks how a key and LanguageID become a text: the dictionary holds one list per key, and the
 * language id is the position in that list. Lookups run against lists built by hand, against the
 * dictionary file the game ships, and against a small property list written by the test. When
 * there is no text for the language, the lookup falls back to the first entry and finally to the
 * key itself.
 */
#include <cstdio>
#include <fstream>

#include "services/MultiLanguage.h"
#include "RulesFixture.h"

namespace {

class Translation : public RulesFixture {
 protected:
  // The base SetUp runs first, and the lists are built again for each test because TearDown clears
  // towerPositions. The three keys have eight, two and no entries, one for each path through the
  // lookup. Position 7 is Korean in this list but Chinese in the shipped dictionary; the lookup
  // knows positions only.
  void SetUp() override {
    RulesFixture::SetUp();
    engine::ValueVector full;
    for (const char* text : {"Serve", "Servir", "Bedienen", "Bedienen", "Layani", "Servire", "服务", "서빙"}) {
      full.emplace_back(text);
    }
    towerPositions["Serve"] = engine::Value(full);
    towerPositions["Coins"] = engine::Value(engine::ValueVector{engine::Value("Coins"), engine::Value("Pièces")});
    towerPositions["Empty"] = engine::Value(engine::ValueVector{});
  }
};

struct TranslationCase {
  const char* name;
  int language;
  const char* key;
  const char* text;
  // True only where the key has no entry at all; a list that is too short or empty falls back
  // without the log line.
  bool missingLogged;
};

class Lookup : public Translation, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(Lookup, GivesTheLanguagesStringOrFallsBack) {
  const TranslationCase& c = GetParam();
  LanguageID = c.language;
  EXPECT_EQ(MultiLanguage(c.key), c.text);
  EXPECT_EQ(log.contains(std::string("LANG::") + c.key), c.missingLogged);
}

// Language 5 is past the end of the two Coins entries, so entry 0 is used. Ids 11 and -3 lie
// outside the languages and also read entry 0. A key without an entry, such as 12/40, is returned
// unchanged, so plain numbers can pass through the lookup.
INSTANTIATE_TEST_SUITE_P(
    Keys, Lookup,
    ::testing::Values(TranslationCase{"EnglishFromTheEntry", 0, "Serve", "Serve", false},
                      TranslationCase{"German", 2, "Serve", "Bedienen", false},
                      TranslationCase{"Korean", 7, "Serve", "서빙", false},
                      TranslationCase{"ShortEntryFallsBackToEnglish", 5, "Coins", "Coins", false},
                      TranslationCase{"ShortEntryHasFrench", 1, "Coins", "Pièces", false},
                      TranslationCase{"EmptyEntryGivesTheKey", 3, "Empty", "Empty", false},
                      TranslationCase{"MissingKeyComesBackAsItIs", 2, "12/40", "12/40", true},
                      TranslationCase{"LanguageOutOfRangeIsEnglish", 11, "Serve", "Serve", false},
                      TranslationCase{"NegativeLanguageIsEnglish", -3, "Serve", "Serve", false}),
    CaseName());

// A failed load reports false and leaves lookups usable: they return the key.
TEST_F(RulesFixture, AMissingDictionaryFileLeavesEveryKeyUntranslated) {
  EXPECT_FALSE(loadLanguageDictionary("/nonexistent/MultiLanguage.plist"));
  LanguageID = 2;
  EXPECT_EQ(MultiLanguage("Serve"), "Serve");
}

// Ids 4 to 7 are Italian, Indonesian, Korean and Chinese in the dictionary the game ships, the order of
// the language popup's cells.
TEST_F(RulesFixture, TheBuiltDictionaryHoldsIdsFourToSevenInThePopupsOrder) {
  ASSERT_TRUE(loadLanguageDictionary(std::string(RH_RESOURCES_DIR) + "/MultiLanguage.plist"));
  struct Row {
    int id;
    const char* play;
    const char* level;
  };
  // Two words are compared because Level is spelled the same in English and Indonesian; for id 5
  // it is Main that proves the right entry was read.
  for (const Row& row : {Row{0, "Play", "Level"}, Row{4, "Gioca", "Livello"}, Row{5, "Main", "Level"},
                         Row{6, "플레이", "레벨"}, Row{7, "开始", "关卡"}}) {
    SCOPED_TRACE(row.id);
    LanguageID = row.id;
    EXPECT_EQ(MultiLanguage("Play"), row.play);
    EXPECT_EQ(MultiLanguage("Level"), row.level);
  }
}

TEST_F(RulesFixture, TheDictionaryLoadsFromAPropertyList) {
  const std::string path = ::testing::TempDir() + "rules_dictionary.plist";
  {
    // The inner block closes the stream at its end, so the whole text is on disk before the loader
    // opens the file.
    std::ofstream file(path);
    file << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>On</key><array><string>On</string><string>Activé</string><string>An</string><string>Aan</string>
<string>Hidup</string><string>Acceso</string><string>开</string><string>켜기</string></array>
</dict></plist>)";
  }
  ASSERT_TRUE(loadLanguageDictionary(path));
  LanguageID = 3;
  EXPECT_EQ(MultiLanguage("On"), "Aan");
  std::remove(path.c_str());
}

}  // namespace
