#pragma once
#include <string>

namespace engine {

// Sound effects and background music. Effects and music have separate volumes (0..1); muting is by
// volume: music keeps playing at volume 0. Effect ids are checked handles: stopping 0, an unknown id
// or a finished one does nothing.
class Audio {
 public:
  static Audio& instance();

  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return _effectsVolume; }

  void playBackgroundMusic(const std::string& file, bool loop = true);
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return _musicVolume; }

  // The device behind it: SDL_mixer on the desktop, a recording one headless.
  struct Backend {
    virtual ~Backend() = default;
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
  };
  // Null restores the recording backend (engine/backends/headless/RecordingAudio.h).
  void setBackend(Backend* backend);
  Backend& backend();

 private:
  Audio();
  Backend* _backend = nullptr;
  float _effectsVolume = 1.0f;
  float _musicVolume = 1.0f;
};

}  // namespace engine
