#pragma once
// The popup fixture (atlases, first-launch defaults, English, the Java-call recorder) with the clock
// fixed at a chosen local time in UTC, for the screens around the levels: the currency bar, the store,
// the map and the title.
#include <ctime>
#include <filesystem>
#include <string>

#include "game/popups/PopupFixture.h"
#include "menus/LS_TopPanel.h"
#include "rules/CurrencyInFlight.h"
#include "engine/platform/Clock.h"
#include "engine/render/SoftwareRenderer.h"
#include "support/LayoutCheck.h"

namespace menus_test {

class MenusFixture : public popup_test::PopupFixture {
 protected:
  void SetUp() override {
    engine::Clock::instance().setTimeZone("UTC");
    engine::Clock::instance().setNow(localTime(2026, 3, 14, 12, 0, 0));
    PopupFixture::SetUp();
    IsInAppOpen = 0;
  }
  void TearDown() override {
    PopupFixture::TearDown();
    IsInAppOpen = 0;
    engine::Clock::instance().useRealTime();
    engine::Clock::instance().setTimeZone("");
  }

  // Seconds since the epoch of a local time in UTC; month 1 to 12.
  static std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return engine::Clock::instance().makeTime(fields);
  }

  // A bar added to the host layer as the map adds it (z 1000), after one frame.
  LS_TopPanel* addBar() {
    LS_TopPanel* bar = LS_TopPanel::create();
    host->addChild(bar, 1000);
    step();
    return bar;
  }
  static std::string labelText(engine::Label* label) { return label ? label->getString() : std::string("<none>"); }

  // Draws the running scene into <build>/screenshots/FOLDER/NAME.png.
  void menuScreenshot(const std::string& name, const std::string& folderName = "menus") {
    const std::filesystem::path folder =
        std::filesystem::path(RH_RESOURCES_DIR).parent_path() / "screenshots" / folderName;
    std::filesystem::create_directories(folder);
    engine::SoftwareRenderer renderer;
    director().setRenderer(&renderer);
    director().setDrawingEnabled(true);
    step();
    director().setRenderer(nullptr);
    EXPECT_TRUE(renderer.writePng((folder / (name + ".png")).string())) << name;
  }

  // The picture, then the layout check of the settled screen under `root` (the running scene when none).
  void menuScreenshot(const std::string& name, engine::Node* root, const engine_test::LayoutRules& rules = {}) {
    menuScreenshot(name);
    engine_test::expectLegible(name, root ? root : currentScene(), rules);
  }
};

}  // namespace menus_test
