#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The desktop's audio device on SDL2_mixer: effects (WAV, OGG, MP3) on mixer channels, music through
// the mixer's music stream. An effect id maps to the channel it was given; a channel that has since
// finished or been handed to another effect no longer answers to the old id, so a stale stop is a
// no-op. Pitch is ignored (the mixer cannot shift it). Music keeps playing at volume 0. When the audio
// device cannot open, one log line says so and every call is silent (effects get id 0).
// Construct it after SDL is initialised (it initialises the audio subsystem itself) and hand it to
// `Audio::setBackend`; it must outlive that use.
class SdlAudio : public Audio::Backend {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool isOpen() const { return _open; }

  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  void setEffectsVolume(float volume) override;
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;

  // True while effect `id` plays (paused counts as playing).
  bool isEffectPlaying(unsigned id) const;

  static constexpr int kChannels = 32;
  static constexpr int kFrequency = 44100;
  static constexpr int kChunkBytes = 1024;

 private:
  struct ChannelUse {
    unsigned id = 0;
    float gain = 1.0f;
  };
  Mix_Chunk* chunkFor(const std::string& file);
  int liveChannel(unsigned id) const;
  void applyChannelVolume(int channel);

  bool _open = false;
  std::unordered_map<std::string, Mix_Chunk*> _chunks;  // null for files that failed to load
  std::unordered_map<unsigned, int> _channelOfId;
  std::vector<ChannelUse> _channels;
  unsigned _nextId = 1;
  float _effectsVolume = 1.0f;
  float _musicVolume = 1.0f;
  Mix_Music* _music = nullptr;
  std::unordered_set<std::string> _badMusic;
};

}  // namespace engine
