// The desktop runner's command line and its input-script format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/DesktopOptions.h"
#include "engine/backends/sdl/InputScript.h"

namespace engine {
namespace {

// Game options as a game declares them: a level from 1 to 48, and a switch that takes no value.
const std::vector<GameOption> kGameOptions = {
    {"--switch", "", "turn something on", {}},
    {"--level", "N", "open level N", [](const std::string& v) {
       // The order matters: std::stoi throws on empty or non-numeric text and on huge numbers, so
       // it is reached only for one or two digits. An empty result means the value is accepted;
       // other text is the reason for refusing it. So "48" passes, while "0", "49" and "007" do
       // not.
       return !v.empty() && v.size() <= 2 && v.find_first_not_of("0123456789") == std::string::npos && std::stoi(v) >= 1 &&
                      std::stoi(v) <= 48
                  ? std::string()
                  : std::string("a level from 1 to 48");
     }}};

// Puts a program name in front, as argv[0] would be. The list is taken by value, so a test case's
// own arguments stay as they were.
std::optional<DesktopOptions> parseArgs(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "reelhaven");
  return DesktopOptions::parse(static_cast<int>(args.size()), args.data(), error, kGameOptions);
}

TEST(DesktopOptions, ReadsEveryOptionAndSortsScreenshots) {
  std::string error;
  // The later screenshot is given first on purpose, so the order checked below can only come from
  // sorting by time.
  const auto o = parseArgs({"--headless", "--seconds", "2.5", "--screenshot", "2:late.png", "--screenshot",
                            "0.5:dir/early.png", "--data-dir", "/tmp/d", "--script", "s.txt", "--seed", "42",
                            "--level", "3", "--verbose"},
                           error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->verbose);
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[0].file, "dir/early.png");
  EXPECT_DOUBLE_EQ(o->screenshots[0].time, 0.5);
  EXPECT_EQ(o->screenshots[1].file, "late.png");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->scriptFile, "s.txt");
  EXPECT_EQ(*o->seed, 42u);
  // Game options are passed on as plain words, name and then value, for the game to read itself.
  EXPECT_EQ(o->gameArguments, (std::vector<std::string>{"--level", "3"}));
}

struct BadArgsCase {
  // Becomes part of the generated test's name, so it must be unique in the list and made of
  // letters and digits.
  std::string name;
  std::vector<const char*> args;
  std::string named;  // the option (or argument) the error line names
};

class DesktopOptionsRefuses : public ::testing::TestWithParam<BadArgsCase> {};

// A refusal is an empty optional plus an error text. The text must name the offending word and fit
// on one line.
TEST_P(DesktopOptionsRefuses, WithOneLineNamingTheOption) {
  std::string error;
  EXPECT_FALSE(parseArgs(GetParam().args, error));
  EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The cases cover a missing value, a malformed one, one out of range, and words that are not
// options. A word that looks like an option is not taken as a value, so "--script --headless" is
// refused. The level 49 is turned down by the check declared in kGameOptions.
INSTANTIATE_TEST_SUITE_P(
    Options, DesktopOptionsRefuses,
    ::testing::Values(BadArgsCase{"MissingSeconds", {"--seconds"}, "--seconds"},
                      BadArgsCase{"NegativeSeconds", {"--seconds", "-1"}, "--seconds"},
                      BadArgsCase{"WordForSeconds", {"--seconds", "ten"}, "--seconds"},
                      BadArgsCase{"SecondsBeyondADay", {"--seconds", "1e30"}, "--seconds"},
                      BadArgsCase{"ScreenshotWithoutColon", {"--screenshot", "shot.png"}, "--screenshot"},
                      BadArgsCase{"ScreenshotWithoutFile", {"--screenshot", "1:"}, "--screenshot"},
                      BadArgsCase{"ScreenshotBeyondADay", {"--screenshot", "1e30:shot.png"}, "--screenshot"},
                      BadArgsCase{"SeedNotANumber", {"--seed", "12x"}, "--seed"},
                      BadArgsCase{"UnknownOption", {"--levle", "3"}, "--levle"},
                      BadArgsCase{"StrayArgument", {"--headless", "3"}, "'3'"},
                      BadArgsCase{"LevelAtTheEnd", {"--headless", "--level"}, "--level"},
                      BadArgsCase{"EmptyLevel", {"--level", "", "--headless"}, "--level"},
                      BadArgsCase{"LevelBeyondTheHall", {"--level", "49"}, "--level"},
                      BadArgsCase{"EmptyDataDir", {"--data-dir", ""}, "--data-dir"},
                      BadArgsCase{"OptionInPlaceOfTheScript", {"--script", "--headless"}, "--script"}),
    [](const auto& row) { return row.param.name; });

// If the switch took a value it would swallow "--level" and leave "3" as a stray argument; here
// both options come through in the order given.
TEST(DesktopOptions, AGameSwitchTakesNoValueAndReachesTheGame) {
  std::string error;
  const auto o = parseArgs({"--switch", "--level", "3"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->gameArguments, (std::vector<std::string>{"--switch", "--level", "3"}));
}

TEST(DesktopOptions, HelpListsTheGameOptions) {
  const std::string help = DesktopOptions::usage("reelhaven", kGameOptions);
  // The search text includes the padding, so changing the help's column width breaks this check.
  EXPECT_NE(help.find("  --level N             open level N\n"), std::string::npos) << help;
  EXPECT_NE(help.find("--verbose"), std::string::npos);
}

using Kind = InputScriptEvent::Kind;

// The drag is written before the tap but starts later, so the events must come out sorted by time.
// The tap gives 2 events, the drag 5 and the back key 1, 8 in all.
TEST(InputScript, ExpandsTapsAndDragsIntoTimedTouches) {
  std::string error;
  const auto s = InputScript::parse(
      "# a comment line\n"
      "2.0 drag 0 0 30 60 0.05   # three frames\n"
      "1.0 tap 568 320\n"
      "\n"
      "3 back\n",
      error);
  ASSERT_TRUE(s) << error;
  const auto& e = s->events();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, Kind::Began);
  EXPECT_DOUBLE_EQ(e[0].time, 1.0);
  EXPECT_EQ(e[0].point, Vec2(568, 320));
  EXPECT_EQ(e[1].kind, Kind::Ended);
  // A tap is released one frame of 1/60 s after it began.
  EXPECT_NEAR(e[1].time, 1.0 + 1.0 / 60, 1e-9);
  EXPECT_EQ(e[2].kind, Kind::Began);
  EXPECT_EQ(e[3].kind, Kind::Moved);
  // The drag's 0.05 s make three frames, each moving a third of the way: (10, 20), (20, 40), then
  // the end point (30, 60).
  EXPECT_TRUE(e[3].point.equals({10, 20}));
  EXPECT_TRUE(e[5].point.equals({30, 60}));
  EXPECT_EQ(e[6].kind, Kind::Ended);
  EXPECT_EQ(e[7].kind, Kind::Back);
}

TEST(InputScript, ABadLineIsRefusedWithItsNumberAndItsFirst80Characters) {
  struct Case {
    const char* name;
    std::string line;
    // A piece of the message that tells this refusal from the others.
    const char* why;
  };
  const Case cases[] = {
      {"point without y", "1 tap 5", "X Y"},
      {"no time", "x tap 1 2", "TIME EVENT"},
      {"unknown event", "2 jump 1 2", "jump"},
      {"one number too many", "3 tap 1 2 3", "more than"},
      {"tap far out", "3 tap 1e30 2", "point out of range"},
      {"tap far out below", "3 tap 5 -1e30", "point out of range"},
      {"drag of 1e30 s", "3 drag 0 0 10 10 1e30", "drag time"},
      {"drag without seconds", "3 drag 0 0 10 10", "seconds"},
      {"event beyond a day", "1e9 back", "time out of range"},
      {"long line", "4 tap 1 2 " + std::string(200, 'z'), "more than"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The bad line is the fourth: the comment and the blank line before it count too, so the
    // number matches what an editor shows. The good line after it must not rescue the script.
    EXPECT_FALSE(InputScript::parse("# first line\n0.5 tap 1 1\n\n" + c.line + "\n5 back\n", error)) << c.name;
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << c.name << ": " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    // Short lines are quoted whole, since substr stops at the end of the string. The 210-character
    // case must show just its start, which keeps the message below 160 characters.
    EXPECT_NE(error.find(c.line.substr(0, InputScript::kMaxQuotedChars)), std::string::npos) << c.name;
    EXPECT_LT(error.size(), 160u) << c.name << ": the line is cut, " << error;
  }
}

// Each call hands out the events whose time has come and does not give them again. An event at
// exactly the asked time is due, so 0.5 yields the first one and 0.9 nothing; a late call at 5
// still gets the event from second 1.
TEST(InputScript, TakesEventsAsTheyFallDue) {
  std::string error;
  InputScript s = *InputScript::parse("0.5 down 1 1\n1 up 1 1\n", error);
  EXPECT_TRUE(s.takeDue(0.4).empty());
  EXPECT_EQ(s.takeDue(0.5).size(), 1u);
  EXPECT_TRUE(s.takeDue(0.9).empty());
  EXPECT_EQ(s.takeDue(5).size(), 1u);
  EXPECT_TRUE(s.takeDue(10).empty());
}

}  // namespace
}  // namespace engine
