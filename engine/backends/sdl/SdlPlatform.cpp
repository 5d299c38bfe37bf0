/*
 * Connects the process-wide store, audio and device services to their desktop versions for the
 * lifetime of one object, and starts a Java VM when a class path is given.
 */
#include "engine/backends/sdl/SdlPlatform.h"

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlDevice.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaHost.h"
#include "engine/storage/UserDefault.h"

namespace engine {

SdlPlatform::SdlPlatform(const Options& options)
    : _audio(std::make_unique<SdlAudio>()), _device(std::make_unique<SdlDevice>()) {
  UserDefault::getInstance().open(options.storePath.empty() ? UserDefault::defaultPath() : options.storePath);
  Audio::instance().setBackend(_audio.get());
  Device::instance().setBackend(_device.get());
  if (!options.javaClassPath.empty()) _hasJava = JavaHost::start(options.javaClassPath, options.javaOptions);
}

SdlPlatform::~SdlPlatform() {
  UserDefault::getInstance().sync();
  // Detached before the members are destroyed, so that neither service keeps a pointer to a dead
  // backend.
  Audio::instance().setBackend(nullptr);
  Device::instance().setBackend(nullptr);
}

}  // namespace engine
