/*
 * Checks the Audio front end against a recording device that writes down each call as text, so a
 * test compares what reached the device with what was asked for. Audio is a single shared
 * instance, and the fixture resets it around each test so that volumes, ids and backend do not
 * leak into the next. One test swaps in a second device and has to hand the first one back.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/RecordingAudio.h"

using engine::Audio;
using engine::RecordingAudio;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { audio.reset(); }
  void TearDown() override { audio.reset(); }
  // Valid only while the recording backend is in place: recording() returns null once another
  // backend is set.
  RecordingAudio& recorded() { return *audio.recording(); }

  Audio& audio = Audio::instance();
};

}  // namespace

TEST_F(AudioTest, ForwardsEachCallAsTheDeviceSeesIt) {
  struct Step {
    const char* name;
    void (*run)(Audio&);
    std::vector<std::string> expected;  // the calls the device receives
  };
  // The steps share one device and depend on their order. Effect ids count up across them, so the
  // looping coin.wav gets id 2; the later steps stop 2 while it is live and then again when it is
  // not.
  const Step steps[] = {
      {"effect with the defaults", [](Audio& a) { a.playEffect("tap.mp3"); },
       {"playEffect tap.mp3 loop=0 pitch=1 pan=0 gain=1 -> 1"}},
      {"effect with every argument", [](Audio& a) { a.playEffect("coin.wav", true, 1.5f, -0.5f, 0.25f); },
       {"playEffect coin.wav loop=1 pitch=1.5 pan=-0.5 gain=0.25 -> 2"}},
      {"pan and gain are clamped", [](Audio& a) { a.playEffect("x.ogg", false, 1.0f, -3.0f, 7.0f); },
       {"playEffect x.ogg loop=0 pitch=1 pan=-1 gain=1 -> 3"}},
      {"stop of a live effect", [](Audio& a) { a.stopEffect(2); }, {"stopEffect 2"}},
      {"stop of 0 never reaches the device", [](Audio& a) { a.stopEffect(0); }, {}},
      {"stop of a stopped effect is a no-op", [](Audio& a) { a.stopEffect(2); }, {"stopEffect 2 (not live)"}},
      {"stop of an id never given", [](Audio& a) { a.stopEffect(999); }, {"stopEffect 999 (not live)"}},
      {"pause, resume and stop all", [](Audio& a) { a.pauseAllEffects(); a.resumeAllEffects(); a.stopAllEffects(); },
       {"pauseAll", "resumeAll", "stopAll"}},
      {"effects volume is clamped", [](Audio& a) { a.setEffectsVolume(1.7f); a.setEffectsVolume(-1.0f); },
       {"effectsVolume 1", "effectsVolume 0"}},
      {"music", [](Audio& a) { a.playBackgroundMusic("playarea.mp3"); a.setBackgroundMusicVolume(0.0f); },
       {"playMusic playarea.mp3 loop=1", "musicVolume 0"}},
      {"music once", [](Audio& a) { a.playBackgroundMusic("jingle.mp3", false); a.stopBackgroundMusic(); },
       {"playMusic jingle.mp3 loop=0", "stopMusic"}},
      {"empty names play nothing", [](Audio& a) { a.playEffect(""); a.playBackgroundMusic(""); }, {}},
  };
  for (const Step& step : steps) {
    // Clears only the recorded calls; the ids and the live effects carry over to the next step.
    recorded().clearCalls();
    step.run(audio);
    EXPECT_EQ(recorded().describeCalls(), step.expected) << step.name;
  }
}

// Volume 0 must mute without stopping, so that raising the volume again finds the same music still
// playing.
TEST_F(AudioTest, MusicKeepsPlayingAtVolumeZero) {
  audio.playBackgroundMusic("theme.mp3");
  audio.setBackgroundMusicVolume(0.0f);
  audio.setEffectsVolume(0.0f);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
  EXPECT_EQ(recorded().musicFile(), "theme.mp3");
  audio.setBackgroundMusicVolume(1.0f);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, AFinishedEffectIdIsAStaleHandle) {
  const unsigned greeting = audio.playEffect("hello.mp3");
  // Ends the effect as if it had played out, leaving the caller with an id that no longer names
  // anything.
  recorded().finishEffect(greeting);
  const unsigned next = audio.playEffect("hi.mp3");
  EXPECT_NE(next, greeting) << "ids are never reused";
  recorded().clearCalls();
  audio.stopEffect(greeting);
  // The id is 1 because the fixture's reset restarts the numbering. The stale stop still reaches
  // the device, which must leave the newer effect alone.
  EXPECT_EQ(recorded().describeCalls(), (std::vector<std::string>{"stopEffect 1 (not live)"}));
  EXPECT_TRUE(recorded().isEffectLive(next));
}

TEST_F(AudioTest, ANewBackendGetsTheCurrentVolumes) {
  audio.setEffectsVolume(0.0f);
  audio.setBackgroundMusicVolume(0.5f);
  RecordingAudio device;
  // Switching devices replays the stored volumes to the new one, effects first and then music, so
  // a player's muted setting survives the change.
  audio.setBackend(&device);
  EXPECT_EQ(audio.recording(), nullptr);
  EXPECT_EQ(device.describeCalls(), (std::vector<std::string>{"effectsVolume 0", "musicVolume 0.5"}));
  EXPECT_EQ(audio.playEffect("a.wav"), 1u);
  EXPECT_EQ(device.effectsPlayed(), (std::vector<std::string>{"a.wav"}));
  // The device is a local object, so it must be detached before the test returns; passing null
  // brings the recording backend back.
  audio.setBackend(nullptr);
  ASSERT_NE(audio.recording(), nullptr);
  EXPECT_EQ(recorded().effectsPlayed(), (std::vector<std::string>{})) << "the other device got the effect";
}
