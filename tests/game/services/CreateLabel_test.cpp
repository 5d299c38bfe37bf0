/*
 * Checks how CreateLabel picks a label's text and font by the global LanguageID and passes on the
 * rest of its arguments. Set-up loads the dictionary into towerPositions and runs a scene; a case
 * sets LanguageID before it builds a label, because the choice is made during the call. English
 * keeps the caller's text and font, while the other languages tried use the system font and fall
 * back to the caller's text when the dictionary lacks it.
 */
#include <gtest/gtest.h>

#include "services/CreateLabel.h"
#include "ServicesFixture.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kGoalText = "Finish Within Time Limit";
constexpr const char* kCallerFont = "alpha_echo.ttf";

class CreateLabelTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ASSERT_TRUE(loadLanguageDictionary("MultiLanguage.plist"));
    scene = engine::Scene::create();
    runScene(scene);
  }

  // The dictionary's string of `key` for `language`.
  static std::string translation(const std::string& key, int language) {
    // A key holds a list of strings indexed by language number, so French, number 1, reads the
    // second entry.
    return towerPositions.at(key).asValueVector().at(static_cast<std::size_t>(language)).asString();
  }

  // Order 7, tag 42, the uneven colour and the right and bottom alignments are distinctive values,
  // so an argument dropped or swapped on the way shows up in the checks.
  engine::Label* make(const std::string& text, const engine::Size& box = engine::Size::ZERO,
                      engine::Label::Overflow overflow = engine::Label::Overflow::NONE) {
    return CreateLabel(scene, text, kCallerFont, 30.0f, engine::Vec2(400.0f, 300.0f), box,
                       engine::Color4B(10, 20, 30, 255), 7, 42, engine::TextHAlignment::RIGHT,
                       engine::TextVAlignment::BOTTOM, overflow);
  }

  engine::Scene* scene = nullptr;
};

// One language with its number for LanguageID, and whether text and font should come from the
// translation side or stay the caller's.
struct LanguageRow {
  const char* name;
  int language;
  bool translated;
};

class CreateLabelLanguages : public CreateLabelTest, public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(CreateLabelLanguages, EnglishKeepsTheCallersFontAndTextOthersTheSystemFontAndTheTranslation) {
  const LanguageRow& row = GetParam();
  // TearDown puts English back, so the language of one row does not leak into the next case.
  LanguageID = row.language;
  engine::Label* label = make(kGoalText);
  ASSERT_NE(label, nullptr);
  if (row.translated) {
    EXPECT_EQ(label->getString(), translation(kGoalText, row.language));
    EXPECT_NE(label->getString(), kGoalText) << "the dictionary has a real translation";
    EXPECT_EQ(label->getFontName(), kSystemFontName);
  } else {
    EXPECT_EQ(label->getString(), kGoalText);
    EXPECT_EQ(label->getFontName(), kCallerFont);
  }
  // A LANG:: line marks a text the dictionary lacks. English does not look the text up and the
  // other rows find it, so none is due.
  EXPECT_EQ(logs->count("LANG::"), 0u);
  EXPECT_EQ(label->getParent(), scene);
  EXPECT_EQ(label->getLocalZOrder(), 7);
  EXPECT_EQ(label->getTag(), 42);
  EXPECT_EQ(label->getPosition(), engine::Vec2(400.0f, 300.0f));
  EXPECT_EQ(label->getTextColor(), engine::Color4B(10, 20, 30, 255));
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
  EXPECT_EQ(label->getFontSize(), 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Languages, CreateLabelLanguages,
                         ::testing::Values(LanguageRow{"English", 0, false}, LanguageRow{"French", 1, true},
                                           LanguageRow{"German", 2, true}, LanguageRow{"Korean", 7, true}),
                         RowName());

TEST_F(CreateLabelTest, EnglishNeverConsultsTheDictionaryEvenForTextsItLacks) {
  LanguageID = 0;
  // The dictionary has no 12/20, as the next case shows, so a lookup made here would give itself
  // away in the log.
  engine::Label* label = make("12/20");
  EXPECT_EQ(label->getString(), "12/20");
  EXPECT_EQ(logs->count("LANG::"), 0u);
}

TEST_F(CreateLabelTest, AFormattedTextInAnotherLanguageLogsOnceAndShowsAsFormatted) {
  LanguageID = 3;
  engine::Label* label = make("12/20");
  EXPECT_EQ(label->getString(), "12/20");
  EXPECT_EQ(logs->count("LANG::12/20"), 1u);
  // The font goes by the language and not by whether a translation was found, so a text that falls
  // back still gets the system font.
  EXPECT_EQ(label->getFontName(), kSystemFontName);
}

TEST_F(CreateLabelTest, ZeroDimensionsFitTheTextAndABoxLetsTheOverflowDecide) {
  engine::Label* fitted = make(kGoalText);
  EXPECT_GT(fitted->getContentSize().width, 100.0f);
  EXPECT_GT(fitted->getContentSize().height, 10.0f);
  // At size 30 the text is too long for 80 x 30; SHRINK keeps the box as given and lowers the
  // rendered size instead.
  engine::Label* shrunk = make(kGoalText, engine::Size(80.0f, 30.0f), engine::Label::Overflow::SHRINK);
  EXPECT_EQ(shrunk->getOverflow(), engine::Label::Overflow::SHRINK);
  EXPECT_EQ(shrunk->getContentSize(), engine::Size(80.0f, 30.0f));
  EXPECT_LT(shrunk->getRenderedFontSize(), 30.0f) << "the long text shrinks into the small box";
  // RESIZE_HEIGHT does the reverse: the height of 10 is only a start and gives way to the wrapped
  // lines.
  engine::Label* resized = make(kGoalText, engine::Size(80.0f, 10.0f), engine::Label::Overflow::RESIZE_HEIGHT);
  EXPECT_GT(resized->getContentSize().height, 10.0f) << "the box grows to the wrapped text";
}

TEST_F(CreateLabelTest, WithoutAParentTheLabelComesBackUnattached) {
  // Order, tag, alignments and overflow are left out, so this call covers the default arguments
  // too.
  engine::Label* label = CreateLabel(nullptr, "Play", kCallerFont, 20.0f, engine::Vec2::ZERO, engine::Size::ZERO,
                                     engine::Color4B(255, 255, 255, 255));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), nullptr);
}

}  // namespace
