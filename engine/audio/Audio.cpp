/*
 * Passes the game's sound calls to one device: the backend that was set or, without one, the
 * recording device this object owns. Arguments are checked and clamped here, so a device gets
 * volumes in 0..1 and no empty file names. Both volumes are also kept here, which lets a newly set
 * device take over the current levels.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/headless/RecordingAudio.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "Audio";

float clampVolume(float volume) {
  // `std::clamp` would hand NaN straight back, since every comparison with it is false; NaN counts
  // as silence instead.
  if (std::isnan(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

Audio::Audio() : _recording(std::make_unique<RecordingAudio>()) {}
Audio::~Audio() = default;

Audio::Backend& Audio::backend() { return _backend ? *_backend : *_recording; }

RecordingAudio* Audio::recording() { return _backend ? nullptr : _recording.get(); }

// The pointer is switched first, so the stored volumes go to the new device, or to the recording
// one when `backend` is null.
void Audio::setBackend(Backend* backend) {
  _backend = backend;
  Backend& device = this->backend();
  device.setEffectsVolume(_effectsVolume);
  device.setMusicVolume(_musicVolume);
}

// Replaces the recording device, so a pointer got earlier from `recording()` dangles after this
// call.
void Audio::reset() {
  _backend = nullptr;
  _recording = std::make_unique<RecordingAudio>();
  _effectsVolume = 1.0f;
  _musicVolume = 1.0f;
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  if (file.empty()) {
    logTagged(LogPriority::Warn, kLogTag, "playEffect with no file name");
    return 0;
  }
  // Pitch goes through as given; only pan and gain are limited.
  return backend().playEffect(file, loop, pitch, std::clamp(pan, -1.0f, 1.0f), clampVolume(gain));
}

void Audio::stopEffect(unsigned id) {
  // 0 is what a caller holds before its first effect; the device never sees it.
  if (id == 0) return;
  backend().stopEffect(id);
}

void Audio::pauseAllEffects() { backend().pauseAll(); }
void Audio::resumeAllEffects() { backend().resumeAll(); }
void Audio::stopAllEffects() { backend().stopAll(); }

void Audio::setEffectsVolume(float volume) {
  _effectsVolume = clampVolume(volume);
  backend().setEffectsVolume(_effectsVolume);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  if (file.empty()) {
    logTagged(LogPriority::Warn, kLogTag, "playBackgroundMusic with no file name");
    return;
  }
  backend().playMusic(file, loop);
}

void Audio::stopBackgroundMusic() { backend().stopMusic(); }

bool Audio::isBackgroundMusicPlaying() const {
  // Repeats the choice made in `backend()`, which is not const and cannot be called from here.
  return _backend ? _backend->isMusicPlaying() : _recording->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float volume) {
  _musicVolume = clampVolume(volume);
  backend().setMusicVolume(_musicVolume);
}

}  // namespace engine
