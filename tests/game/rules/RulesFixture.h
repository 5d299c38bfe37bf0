#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "LevelGlobals.h"
#include "rules/ActivityDesign.h"
#include "rules/ConfigDefaults.h"
#include "rules/GameGlobals.h"
#include "services/MultiLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Create.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"

// Names parameterised cases after their row's `name`.
struct CaseName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

// A clean game state for each test: an empty in-memory store, a seeded random source, the clock fixed
// at a chosen local time in UTC, fresh recording audio, the globals as at program start, and the log
// captured (the generator writes many debug lines).
class RulesFixture : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 20261227;

  void SetUp() override {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(kSeed);
    engine::Clock::instance().setTimeZone("UTC");
    engine::Clock::instance().setNow(localTime(2026, 3, 14, 12, 0, 0));
    engine::Audio::instance().reset();
    resetGlobals();
  }

  void TearDown() override {
    if (Activity) Activity->release();
    Activity = nullptr;
    engine::AutoreleasePool::current().drain();
    towerPositions.clear();
  }

  static void resetGlobals() {
    rules_test::resetLevelGlobals();
    LanguageID = 0;
    music = effects = 1;
    IsInAppOpen = 0;
    TagExpression = 0;
  }

  // Seconds since the epoch of a local time in the clock's zone; month 1 to 12.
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

  static engine::RecordingAudio& audio() { return *engine::Audio::instance().recording(); }

  engine::LogCapture log;
};
