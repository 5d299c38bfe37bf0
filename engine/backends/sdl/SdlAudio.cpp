/*
 * Plays sound effects on a fixed pool of mixer channels and music on the mixer's single music
 * stream. Starting an effect fetches its sound from a cache, lets the mixer pick a free channel
 * and records the new id both in the channel's slot and in the id map; later calls check the two
 * against each other before acting on an id. Volumes are kept as floats and turned into mixer
 * units when applied. The open flag, set as the constructor's last step, keeps the other methods
 * off the mixer when no device opened.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "Audio";
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr int kFullPan = 255;

// Converts a 0 to 1 volume to mixer units, where the maximum is 128: 0.5 gives 64, and anything
// above 1 is held at 128.
int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A name the search paths do not know is passed on unchanged, so it can still load as a plain
// path.
std::string resolve(const std::string& file) {
  const std::string path = FileUtils::getInstance().fullPathForFilename(file);
  return path.empty() ? file : path;
}

}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logTagged(LogPriority::Error, kLogTag, "no audio device (%s); the game runs silent", SDL_GetError());
    return;
  }
  const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  // A missing decoder is only a warning, since the other formats still play.
  if ((Mix_Init(wanted) & wanted) != wanted) {
    logTagged(LogPriority::Warn, kLogTag, "some sound formats are unavailable: %s", Mix_GetError());
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    logTagged(LogPriority::Error, kLogTag, "cannot open the audio device (%s); the game runs silent",
              Mix_GetError());
    // The destructor does nothing while `_open` is false, so what was started has to be undone
    // here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Sized by the number of channels the mixer actually granted, so that channel numbers can serve
  // as indices.
  _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)));
  _open = true;
}

SdlAudio::~SdlAudio() {
  if (!_open) return;
  // Playback stops before the sounds are freed, and they are freed before the device closes,
  // because a playing channel still reads its chunk.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (_music) Mix_FreeMusic(_music);
  for (auto& [file, chunk] : _chunks) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& file) {
  const auto it = _chunks.find(file);
  if (it != _chunks.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(resolve(file).c_str());
  // Remembered even when it failed, so a missing sound logs once, not every time it is played.
  if (!chunk) logTagged(LogPriority::Error, kLogTag, "cannot load sound %s: %s", file.c_str(), Mix_GetError());
  _chunks.emplace(file, chunk);
  return chunk;
}

// Returns -1 unless the id still owns its channel and the channel is active. The map alone is not
// enough: an effect that ends by itself leaves its entry behind until the channel is reused.
int SdlAudio::liveChannel(unsigned id) const {
  const auto it = _channelOfId.find(id);
  if (it == _channelOfId.end()) return -1;
  const int channel = it->second;
  if (_channels[static_cast<std::size_t>(channel)].id != id || Mix_Playing(channel) == 0) return -1;
  return channel;
}

// The shared volume and the effect's own gain multiply: 0.5 and 0.5 make 0.25, or 32 of 128.
void SdlAudio::applyChannelVolume(int channel) {
  Mix_Volume(channel, mixerVolume(_effectsVolume * _channels[static_cast<std::size_t>(channel)].gain));
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  if (!_open) return 0;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? kLoopForever : kPlayOnce);
  if (channel < 0 || static_cast<std::size_t>(channel) >= _channels.size()) {
    // Every channel busy: the effect is dropped, as a phone's mixer would.
    return 0;
  }
  ChannelUse& use = _channels[static_cast<std::size_t>(channel)];
  // The previous effect may have ended unnoticed; removing its id keeps the map from growing past
  // the number of channels.
  if (use.id != 0) _channelOfId.erase(use.id);
  use.id = _nextId++;
  use.gain = gain;
  _channelOfId[use.id] = channel;
  applyChannelVolume(channel);
  // Panning stays on a channel until reset, so every effect sets it; full left and right is "none".
  const int left = static_cast<int>(std::lround(kFullPan * std::min(1.0f, 1.0f - pan)));
  // A pan of 0.5 keeps the right side at 255 and lowers the left to 128; a pan of 0 leaves both at
  // 255.
  const int right = static_cast<int>(std::lround(kFullPan * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
  return use.id;
}

void SdlAudio::stopEffect(unsigned id) {
  // The lookup must come before the erase, as it reads the same map entry.
  const int channel = liveChannel(id);
  _channelOfId.erase(id);
  if (channel < 0) return;
  _channels[static_cast<std::size_t>(channel)].id = 0;
  Mix_HaltChannel(channel);
}

bool SdlAudio::isEffectPlaying(unsigned id) const { return _open && liveChannel(id) >= 0; }

void SdlAudio::pauseAll() {
  if (_open) Mix_Pause(-1);
}

void SdlAudio::resumeAll() {
  if (_open) Mix_Resume(-1);
}

void SdlAudio::stopAll() {
  if (!_open) return;
  Mix_HaltChannel(-1);
  for (ChannelUse& use : _channels) use.id = 0;
  _channelOfId.clear();
}

void SdlAudio::setEffectsVolume(float volume) {
  // Stored even without a device. Because each slot keeps its own gain, the loop can recompute
  // every channel from the new value.
  _effectsVolume = volume;
  if (!_open) return;
  for (std::size_t channel = 0; channel < _channels.size(); ++channel) applyChannelVolume(static_cast<int>(channel));
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
  if (!_open) return;
  // The old music is stopped and freed first, so asking for the same file restarts it, and a
  // failed load leaves silence.
  Mix_HaltMusic();
  if (_music) {
    Mix_FreeMusic(_music);
    _music = nullptr;
  }
  _music = Mix_LoadMUS(resolve(file).c_str());
  if (!_music) {
    // The insert succeeds only the first time a name fails, which limits the log to one line per
    // file, though the load is tried again on each call.
    if (_badMusic.insert(file).second) {
      logTagged(LogPriority::Error, kLogTag, "cannot load music %s: %s", file.c_str(), Mix_GetError());
    }
    return;
  }
  Mix_VolumeMusic(mixerVolume(_musicVolume));
  if (Mix_PlayMusic(_music, loop ? kLoopForever : kPlayOnce) != 0) {
    logTagged(LogPriority::Error, kLogTag, "cannot play music %s: %s", file.c_str(), Mix_GetError());
  }
}

void SdlAudio::stopMusic() {
  if (!_open) return;
  Mix_HaltMusic();
  if (_music) {
    Mix_FreeMusic(_music);
    _music = nullptr;
  }
}

bool SdlAudio::isMusicPlaying() const { return _open && Mix_PlayingMusic() != 0; }

void SdlAudio::setMusicVolume(float volume) {
  // Kept so that the next playMusic can apply it to the new track.
  _musicVolume = volume;
  if (_open) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
