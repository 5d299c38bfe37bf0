#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// The headless audio device: plays nothing and records every call, so tests can assert which sounds
// a scene played, in order. Effect ids increase from 1; an effect stays live until stopped (or until a
// test calls `finishEffect`, as if it had run to its end).
class RecordingAudio : public Audio::Backend {
 public:
  enum class CallKind { PlayEffect, StopEffect, PauseAll, ResumeAll, StopAll, EffectsVolume, PlayMusic,
                        StopMusic, MusicVolume };
  struct Call {
    CallKind kind = CallKind::PlayEffect;
    std::string file;      // PlayEffect, PlayMusic
    bool loop = false;     // PlayEffect, PlayMusic
    float pitch = 1.0f;    // PlayEffect
    float pan = 0.0f;      // PlayEffect
    float gain = 1.0f;     // PlayEffect
    unsigned id = 0;       // the id PlayEffect returned, or the id StopEffect was given
    bool wasLive = false;  // StopEffect: the id named a live effect
    float volume = 0.0f;   // EffectsVolume, MusicVolume
    // One readable line, e.g. "playEffect tap.mp3 loop=0 pitch=1 pan=0 gain=1 -> 3".
    std::string describe() const;
  };

  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  void setEffectsVolume(float volume) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override { return _musicPlaying; }
  void setMusicVolume(float volume) override;

  const std::vector<Call>& calls() const { return _calls; }
  // Every call's `describe()` line, oldest first.
  std::vector<std::string> describeCalls() const;
  // The files of every PlayEffect, oldest first.
  std::vector<std::string> effectsPlayed() const;
  bool isEffectLive(unsigned id) const { return _live.count(id) > 0; }
  bool effectsPaused() const { return _paused; }
  const std::string& musicFile() const { return _musicFile; }
  float effectsVolume() const { return _effectsVolume; }
  float musicVolume() const { return _musicVolume; }
  // As if effect `id` had played to its end.
  void finishEffect(unsigned id) { _live.erase(id); }
  // Forgets the calls; ids keep increasing and live effects stay live.
  void clearCalls() { _calls.clear(); }

 private:
  std::vector<Call> _calls;
  std::set<unsigned> _live;
  unsigned _nextId = 1;
  bool _paused = false;
  bool _musicPlaying = false;
  std::string _musicFile;
  float _effectsVolume = 1.0f;
  float _musicVolume = 1.0f;
};

}  // namespace engine
