#pragma once
#include <string>

#include "rules/GameGlobals.h"
#include "rules/LaunchGlobals.h"
#include "services/MultiLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/resources/FileUtils.h"
#include "support/HeadlessFixture.h"

// Names parameterised cases after their row's `name`.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

// The headless engine with the built resources on the search path and the settings globals as at
// program start (English, music and effects on).
class ServicesFixture : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR, true);
    LanguageID = kLanguageEnglish;
    music = 1;
    effects = 1;
  }

  void TearDown() override {
    towerPositions.clear();
    LanguageID = kLanguageEnglish;
    HeadlessFixture::TearDown();
  }

  engine::RecordingAudio& audio() { return *engine::Audio::instance().recording(); }
};
