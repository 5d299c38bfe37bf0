// The desktop runner's command line and its input-script format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/DesktopOptions.h"
#include "engine/backends/sdl/InputScript.h"
#include "engine/platform/LogCapture.h"

namespace engine {
namespace {

std::optional<DesktopOptions> parseArgs(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "reelhaven");
  return DesktopOptions::parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(DesktopOptions, ReadsEveryOptionAndSortsScreenshots) {
  std::string error;
  const auto o = parseArgs({"--headless", "--seconds", "2.5", "--screenshot", "2:late.png", "--screenshot",
                            "0.5:dir/early.png", "--data-dir", "/tmp/d", "--script", "s.txt", "--seed", "42",
                            "--level", "3"},
                           error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[0].file, "dir/early.png");
  EXPECT_DOUBLE_EQ(o->screenshots[0].time, 0.5);
  EXPECT_EQ(o->screenshots[1].file, "late.png");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->scriptFile, "s.txt");
  EXPECT_EQ(*o->seed, 42u);
  EXPECT_EQ(o->gameArguments, (std::vector<std::string>{"--level", "3"}));
}

struct BadArgsCase {
  std::string name;
  std::vector<const char*> args;
};

class DesktopOptionsRefuses : public ::testing::TestWithParam<BadArgsCase> {};

TEST_P(DesktopOptionsRefuses, WithOneLine) {
  std::string error;
  EXPECT_FALSE(parseArgs(GetParam().args, error));
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Options, DesktopOptionsRefuses,
                         ::testing::Values(BadArgsCase{"MissingSeconds", {"--seconds"}},
                                           BadArgsCase{"NegativeSeconds", {"--seconds", "-1"}},
                                           BadArgsCase{"WordForSeconds", {"--seconds", "ten"}},
                                           BadArgsCase{"ScreenshotWithoutColon", {"--screenshot", "shot.png"}},
                                           BadArgsCase{"ScreenshotWithoutFile", {"--screenshot", "1:"}},
                                           BadArgsCase{"SeedNotANumber", {"--seed", "12x"}}),
                         [](const auto& row) { return row.param.name; });

using Kind = InputScriptEvent::Kind;

TEST(InputScript, ExpandsTapsAndDragsIntoTimedTouches) {
  const InputScript s = InputScript::parse(
      "# a comment line\n"
      "2.0 drag 0 0 30 60 0.05   # three frames\n"
      "1.0 tap 568 320\n"
      "\n"
      "3 back\n");
  const auto& e = s.events();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, Kind::Began);
  EXPECT_DOUBLE_EQ(e[0].time, 1.0);
  EXPECT_EQ(e[0].point, Vec2(568, 320));
  EXPECT_EQ(e[1].kind, Kind::Ended);
  EXPECT_NEAR(e[1].time, 1.0 + 1.0 / 60, 1e-9);
  EXPECT_EQ(e[2].kind, Kind::Began);
  EXPECT_EQ(e[3].kind, Kind::Moved);
  EXPECT_TRUE(e[3].point.equals({10, 20}));
  EXPECT_TRUE(e[5].point.equals({30, 60}));
  EXPECT_EQ(e[6].kind, Kind::Ended);
  EXPECT_EQ(e[7].kind, Kind::Back);
}

TEST(InputScript, SkipsBadLinesWithOneLogLineEach) {
  LogCapture capture;
  const InputScript s = InputScript::parse("1 tap 5\nx tap 1 2\n2 jump 1 2\n3 tap 1 2 3\n4 down 1 2\n");
  ASSERT_EQ(s.events().size(), 1u);
  EXPECT_EQ(s.events()[0].kind, Kind::Began);
  EXPECT_EQ(capture.lines().size(), 4u);
}

TEST(InputScript, TakesEventsAsTheyFallDue) {
  InputScript s = InputScript::parse("0.5 down 1 1\n1 up 1 1\n");
  EXPECT_TRUE(s.takeDue(0.4).empty());
  EXPECT_EQ(s.takeDue(0.5).size(), 1u);
  EXPECT_TRUE(s.takeDue(0.9).empty());
  EXPECT_EQ(s.takeDue(5).size(), 1u);
  EXPECT_TRUE(s.takeDue(10).empty());
}

}  // namespace
}  // namespace engine
