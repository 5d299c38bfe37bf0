/*
 * Stands in for a sound device by appending a `Call` to one log for each command and updating a
 * little state beside it: the live ids, the pause flag, the music and the volumes. The log tells
 * what was asked and in which order, the state what holds now. Queries add nothing to the log.
 */
#include "engine/backends/headless/RecordingAudio.h"

#include <cstdio>

namespace engine {
namespace {

// "%g" drops trailing zeros and keeps six significant digits, so 1.0f reads "1" and 0.25f reads
// "0.25".
std::string number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

RecordingAudio::Call callOf(RecordingAudio::CallKind kind, const std::string& file = {}) {
  RecordingAudio::Call call;
  call.kind = kind;
  call.file = file;
  return call;
}

}  // namespace

std::string RecordingAudio::Call::describe() const {
  switch (kind) {
    case CallKind::PlayEffect:
      return "playEffect " + file + " loop=" + (loop ? "1" : "0") + " pitch=" + number(pitch) + " pan=" +
             number(pan) + " gain=" + number(gain) + " -> " + std::to_string(id);
    case CallKind::StopEffect: return "stopEffect " + std::to_string(id) + (wasLive ? "" : " (not live)");
    case CallKind::PauseAll: return "pauseAll";
    case CallKind::ResumeAll: return "resumeAll";
    case CallKind::StopAll: return "stopAll";
    case CallKind::EffectsVolume: return "effectsVolume " + number(volume);
    case CallKind::PlayMusic: return "playMusic " + file + " loop=" + (loop ? "1" : "0");
    case CallKind::StopMusic: return "stopMusic";
    case CallKind::MusicVolume: return "musicVolume " + number(volume);
  }
  // Reached only if `kind` holds a value outside the enumerators.
  return "?";
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  // The counter only moves forward, so a stopped effect's id is not handed out again by `stopAll`
  // or `clearCalls`.
  const unsigned id = _nextId++;
  _live.insert(id);
  Call call = callOf(CallKind::PlayEffect, path);
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.id = id;
  _calls.push_back(call);
  return id;
}

void RecordingAudio::stopEffect(unsigned id) {
  Call call = callOf(CallKind::StopEffect);
  call.id = id;
  // `erase` returns how many ids it removed, 1 or 0, so one step ends the effect and tells whether
  // it was live. Stopping id 3 twice logs "stopEffect 3" and then "stopEffect 3 (not live)".
  call.wasLive = _live.erase(id) > 0;
  _calls.push_back(call);
}

void RecordingAudio::pauseAll() {
  // Only the flag changes: paused effects stay in `_live`, and music is not affected.
  _paused = true;
  _calls.push_back(callOf(CallKind::PauseAll));
}

void RecordingAudio::resumeAll() {
  _paused = false;
  _calls.push_back(callOf(CallKind::ResumeAll));
}

void RecordingAudio::stopAll() {
  // Clears the effects but leaves the pause flag and the music as they were.
  _live.clear();
  _calls.push_back(callOf(CallKind::StopAll));
}

void RecordingAudio::setEffectsVolume(float volume) {
  _effectsVolume = volume;
  Call call = callOf(CallKind::EffectsVolume);
  call.volume = volume;
  _calls.push_back(call);
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
  _musicPlaying = true;
  // The latest file replaces the one before it, without a StopMusic entry in the log.
  _musicFile = path;
  Call call = callOf(CallKind::PlayMusic, path);
  call.loop = loop;
  _calls.push_back(call);
}

void RecordingAudio::stopMusic() {
  _musicPlaying = false;
  _musicFile.clear();
  _calls.push_back(callOf(CallKind::StopMusic));
}

void RecordingAudio::setMusicVolume(float volume) {
  _musicVolume = volume;
  Call call = callOf(CallKind::MusicVolume);
  call.volume = volume;
  _calls.push_back(call);
}

std::vector<std::string> RecordingAudio::describeCalls() const {
  std::vector<std::string> out;
  out.reserve(_calls.size());
  for (const Call& call : _calls) out.push_back(call.describe());
  return out;
}

std::vector<std::string> RecordingAudio::effectsPlayed() const {
  std::vector<std::string> out;
  // Reads the log, not the live set: stopped effects are included, a file played twice appears
  // twice, and calls dropped by `clearCalls` are gone.
  for (const Call& call : _calls) {
    if (call.kind == CallKind::PlayEffect) out.push_back(call.file);
  }
  return out;
}

}  // namespace engine
