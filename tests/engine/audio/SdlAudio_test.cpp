/*
 * Runs the SDL audio backend for real on SDL's dummy driver, using two small WAV files written for
 * each test. Playback takes real time: the 0.03 s sound is there to finish by itself, and the 3 s
 * sound to be still playing when a test looks at it. The last test goes through the whole desktop
 * platform and checks that it restores the shared services when destroyed.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/UserDefault.h"

using engine::SdlAudio;

namespace {

constexpr int kSampleRate = 22050;

// A mono 16-bit PCM WAV of a soft tone lasting `seconds`.
void writeWav(const std::string& path, double seconds) {
  // The fraction is cut off: 0.03 s gives 661 samples and 1322 data bytes, 3 s gives 66150
  // samples.
  const auto samples = static_cast<std::uint32_t>(seconds * kSampleRate);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // Numbers are written in the machine's own byte order, which matches the little-endian WAV
  // format only on a little-endian host.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 leading bytes: 36 bytes of remaining header plus the data,
  // so 1358 for the short sound.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // A ramp from 0 to 1960 that repeats each 50 samples, which is 441 Hz at this rate, far below
  // the 16-bit peak.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 40));
}

// Polls until the predicate holds or the budget runs out. The predicate is tested before the
// clock, so a condition that already holds succeeds even with a zero budget. The steady clock
// keeps the limit unaffected by changes to the system time.
template <class Predicate>
bool waitFor(Predicate done, std::chrono::milliseconds budget) {
  const auto end = std::chrono::steady_clock::now() + budget;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The dummy driver mixes in real time without a sound card, so channels finish as they would.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "audio-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    shortSound = (folder / "short.wav").string();
    longSound = (folder / "long.wav").string();
    writeWav(shortSound, 0.03);
    writeWav(longSound, 3.0);
    // Must be set before a test constructs its SdlAudio, because SDL picks the driver when audio
    // is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing out of the teardown.
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::string shortSound, longSound;
};

}  // namespace

TEST_F(SdlAudioTest, StaleIdsNeverStopAnotherEffect) {
  SdlAudio audio;
  ASSERT_TRUE(audio.isOpen());
  const unsigned blip = audio.playEffect(shortSound, false, 1.0f, 0.0f, 1.0f);
  ASSERT_NE(blip, 0u);
  // The id must go stale by itself, not through a stop, before the next effect is started.
  ASSERT_TRUE(waitFor([&] { return !audio.isEffectPlaying(blip); }, std::chrono::seconds(3)));

  // The finished effect's channel is free again and goes to the next effect.
  const unsigned music = audio.playEffect(longSound, true, 1.0f, 0.5f, 0.5f);
  ASSERT_NE(music, 0u);
  EXPECT_NE(music, blip);
  audio.stopEffect(blip);
  audio.stopEffect(0);
  audio.stopEffect(12345);
  EXPECT_TRUE(audio.isEffectPlaying(music)) << "a stale or unknown id stopped a live effect";

  audio.pauseAll();
  EXPECT_TRUE(audio.isEffectPlaying(music)) << "a paused effect still counts as playing";
  audio.resumeAll();
  audio.stopEffect(music);
  EXPECT_FALSE(audio.isEffectPlaying(music));

  // Both sounds last 3 s, so finding them silent right after stopAll cannot be put down to their
  // having ended.
  const unsigned a = audio.playEffect(longSound, false, 1.0f, -1.0f, 1.0f);
  const unsigned b = audio.playEffect(longSound, false, 1.0f, 1.0f, 1.0f);
  audio.stopAll();
  EXPECT_FALSE(audio.isEffectPlaying(a));
  EXPECT_FALSE(audio.isEffectPlaying(b));
}

TEST_F(SdlAudioTest, MusicKeepsPlayingAtVolumeZero) {
  SdlAudio audio;
  ASSERT_TRUE(audio.isOpen());
  audio.playMusic(longSound, true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.setMusicVolume(0.0f);
  audio.setEffectsVolume(0.0f);
  // Gives the mixer time to run at volume 0; 50 ms is far less than the 3 s sound, which also
  // loops.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.playMusic(shortSound, false);
  EXPECT_TRUE(waitFor([&] { return !audio.isMusicPlaying(); }, std::chrono::seconds(3)))
      << "music played once ends";
  audio.playMusic(longSound, true);
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudioTest, MissingFilesLogOnceAndPlayNothing) {
  SdlAudio audio;
  ASSERT_TRUE(audio.isOpen());
  // Capturing starts after the device has opened, so lines from opening it are not collected.
  engine::LogCapture capture;
  const std::string missing = (folder / "missing.mp3").string();
  EXPECT_EQ(audio.playEffect(missing, false, 1.0f, 0.0f, 1.0f), 0u);
  EXPECT_EQ(audio.playEffect(missing, false, 1.0f, 0.0f, 1.0f), 0u);
  audio.playMusic(missing, true);
  audio.playMusic(missing, true);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(capture.count("missing.mp3"), 2u) << "one line for the effect, one for the music";
}

TEST_F(SdlAudioTest, NoDeviceMeansSilenceWithOneLogLine) {
  // Overrides the dummy driver chosen in SetUp; TearDown clears the variable for the next test.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Has to exist before the SdlAudio so that it catches the line logged while opening. The same
  // count of 1 at the end shows that the calls in between logged nothing more.
  engine::LogCapture capture;
  SdlAudio audio;
  EXPECT_FALSE(audio.isOpen());
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(audio.playEffect(shortSound, false, 1.0f, 0.0f, 1.0f), 0u);
  audio.stopEffect(1);
  audio.pauseAll();
  audio.resumeAll();
  audio.stopAll();
  audio.setEffectsVolume(0.5f);
  audio.playMusic(longSound, true);
  audio.setMusicVolume(0.5f);
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SdlAudioTest, ThePlatformWiresTheDesktopServicesAndHandsThemBack) {
  const std::string store = (folder / "UserDefault.store").string();
  {
    // The inner scope ends the platform's life before the checks below: its destruction must put
    // the recording backend back and write the store to disk.
    engine::SdlPlatform platform({store, "", {}});
    EXPECT_FALSE(platform.hasJava());
    EXPECT_EQ(engine::Audio::instance().recording(), nullptr);
    EXPECT_NE(engine::Audio::instance().playEffect(shortSound), 0u);
    engine::UserDefault::getInstance().setIntegerForKey("kept", 3);
  }
  EXPECT_NE(engine::Audio::instance().recording(), nullptr);
  // Opens the store again from its path, so the 3 read below has to come from the synced file.
  engine::UserDefault::getInstance().open(store);
  EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("kept"), 3) << "the store was synced at the end";
  engine::UserDefault::getInstance().open("");
}
