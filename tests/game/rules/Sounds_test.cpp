/*
 * Checks which audio calls the sound helpers make, using the recording backend in place of real
 * output. The table proves that each named helper plays one fixed file once with plain settings.
 * The greeting test covers the shared state: TagExpression holds the id of the last greeting, and
 * the next one uses it to stop that sound first.
 */
#include "RulesFixture.h"
#include "services/Sounds.h"

namespace {

struct SoundCase {
  const char* name;
  // A plain function pointer; the row for playSFX uses a lambda without captures, which converts
  // to one.
  void (*play)();
  const char* file;
};

class NamedSound : public RulesFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(NamedSound, PlaysItsFileOnceAtFullGainEvenWithEffectsOff) {
  const SoundCase& c = GetParam();
  // Both the game's own switch and the engine's volume are turned off, yet the helper must still
  // ask for a gain of 1.
  effects = 0;
  engine::Audio::instance().setEffectsVolume(0);
  // Drops whatever the setup recorded, so the single call counted below comes from the helper.
  audio().clearCalls();
  c.play();
  ASSERT_EQ(audio().describeCalls().size(), 1u);
  const engine::RecordingAudio::Call& call = audio().calls().front();
  EXPECT_EQ(call.kind, engine::RecordingAudio::CallKind::PlayEffect);
  EXPECT_EQ(call.file, c.file);
  EXPECT_FALSE(call.loop);
  EXPECT_EQ(call.pitch, 1.0f);
  EXPECT_EQ(call.pan, 0.0f);
  EXPECT_EQ(call.gain, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, NamedSound,
    ::testing::Values(SoundCase{"PlayareaTap", PlayareaTapSound, "TapSound.mp3"},
                      SoundCase{"Tap", TapSound, "TapSound.mp3"},
                      SoundCase{"TapButton", TapButtonSound, "uicommontap.mp3"},
                      SoundCase{"TapSubButton", TapSubButtonSound, "ui sup tap.mp3"},
                      SoundCase{"PopupEntry", PopupEntrySound, "ui popup.mp3"},
                      SoundCase{"PopupExit", PopupExitSound, "popup close (level complete).mp3"},
                      SoundCase{"CoinGo", Sound_CoinGo, "coin go effect.mp3"},
                      SoundCase{"MaleAngry", MaleAngry, "male_angry.mp3"},
                      SoundCase{"FemaleAngry", FemaleAngry, "female_angry.mp3"},
                      SoundCase{"Any", [] { playSFX("wrong put.mp3"); }, "wrong put.mp3"}),
    CaseName());

// Three draws serve three male greetings; the female one takes none, or the last male greeting
// would not receive the 7.
TEST_F(RulesFixture, EachGreetingCutsOffThePreviousOne) {
  engine::Random::instance().queueDraws({5, 3, 7});  // 5 % 3 = 2, 3 % 3 = 0, 7 % 3 = 1
  MaleHiii();
  // Kept now because the next greeting overwrites TagExpression.
  const unsigned first = TagExpression;
  MaleHiii();
  FemaleHiii();
  MaleHiii();
  EXPECT_EQ(audio().effectsPlayed(),
            (std::vector<std::string>{"male_hi.mp3", "male_hello.mp3", "female_hi.mp3", "male_hey.mp3"}));
  // play, then (stop previous, play) three times; the first greeting has nothing to stop.
  const auto& calls = audio().calls();
  // Four plays and three stops. Plays sit at even positions and stops at odd ones, so each stop
  // must carry the id of the call just before it.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].kind, engine::RecordingAudio::CallKind::PlayEffect);
  EXPECT_EQ(calls[1].id, first);
  EXPECT_TRUE(calls[1].wasLive);
  for (std::size_t i = 1; i < calls.size(); i += 2) {
    EXPECT_EQ(calls[i].kind, engine::RecordingAudio::CallKind::StopEffect) << i;
    EXPECT_EQ(calls[i].id, calls[i - 1].id) << i;
  }
  EXPECT_EQ(TagExpression, calls.back().id);
  EXPECT_TRUE(audio().isEffectLive(TagExpression));
}

}  // namespace
