#pragma once
#include <memory>
#include <string>

namespace engine {

class RecordingAudio;

// Sound effects and background music. Effects and music have separate volumes (0..1, clamped); muting
// is by volume: music keeps playing at volume 0. Effect ids are checked handles: stopping 0, an
// unknown id or a finished one does nothing. File names are resource names: the device resolves them
// through the search paths (the recording device keeps them as given, so tests compare names).
class Audio {
 public:
  static Audio& instance();

  // The id of the new effect (ids increase from 1), or 0 when nothing could play. Pitch is a speed
  // factor (1 = as recorded; devices that cannot shift pitch ignore it), pan -1 (left) .. 1 (right),
  // gain 0..1 on top of the effects volume.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return _effectsVolume; }

  // Replaces any music playing; `loop` repeats it for ever.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  void stopBackgroundMusic();
  // True while music plays, at volume 0 too.
  bool isBackgroundMusicPlaying() const;
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return _musicVolume; }

  // The device behind it: SDL_mixer on the desktop, a recording one headless. It gets file names as
  // the game gave them, volumes and gain already clamped to 0..1, pan to -1..1, and never id 0.
  struct Backend {
    virtual ~Backend() = default;
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
  };
  // Uses `backend` (not owned; it must outlive its use) and hands it the current volumes. Null
  // restores the recording backend (engine/backends/headless/RecordingAudio.h).
  void setBackend(Backend* backend);
  Backend& backend();
  // The recording backend when it is the one in use, else null.
  RecordingAudio* recording();
  // A fresh recording backend (ids from 1 again, no calls) and both volumes at 1: the state of a
  // process that has just started, for tests.
  void reset();

 private:
  Audio();
  ~Audio();
  Backend* _backend = nullptr;
  std::unique_ptr<RecordingAudio> _recording;
  float _effectsVolume = 1.0f;
  float _musicVolume = 1.0f;
};

}  // namespace engine
