/*
 * Plays named effect files through playOnce, which fixes the playback settings and returns the id
 * of the started effect. Only the greetings keep that id, in the global TagExpression, so that the
 * next greeting can stop the one before it.
 */
#include "services/Sounds.h"

#include "rules/GameGlobals.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Random.h"

namespace {

const char* const kMaleGreetings[] = {"male_hello.mp3", "male_hey.mp3", "male_hi.mp3"};
constexpr unsigned kMaleGreetingCount = sizeof kMaleGreetings / sizeof kMaleGreetings[0];

unsigned playOnce(const std::string& file) {
  return engine::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void greet(const char* file) {
  // The stop must come before the assignment, which overwrites the only record of the old id. Male
  // and female greetings share it and cut each other off.
  engine::Audio::instance().stopEffect(TagExpression);
  TagExpression = playOnce(file);
}

}  // namespace

void playSFX(const std::string& file) { playOnce(file); }
void PlayareaTapSound() { playOnce("TapSound.mp3"); }
void TapSound() { playOnce("TapSound.mp3"); }
void TapButtonSound() { playOnce("uicommontap.mp3"); }
void TapSubButtonSound() { playOnce("ui sup tap.mp3"); }
void PopupEntrySound() { playOnce("ui popup.mp3"); }
void PopupExitSound() { playOnce("popup close (level complete).mp3"); }
void Sound_CoinGo() { playOnce("coin go effect.mp3"); }
void MaleAngry() { playOnce("male_angry.mp3"); }
void FemaleAngry() { playOnce("female_angry.mp3"); }

void MaleHiii() {
  engine::Audio::instance().stopEffect(TagExpression);
  // The remainder is 0 to 2: a draw of 7 gives 1, "male_hey.mp3".
  TagExpression = playOnce(kMaleGreetings[engine::Random::instance().next32() % kMaleGreetingCount]);
}

void FemaleHiii() { greet("female_hi.mp3"); }
