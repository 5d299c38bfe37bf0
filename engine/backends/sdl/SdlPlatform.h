#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlAudio;
class SdlDevice;

// The desktop's platform services in one place, for the runner: while it lives the store is open at
// its file, sound goes to SDL_mixer, message boxes and links to the desktop, and (when a class path is
// given and a JDK is installed) a Java VM hosts the bridge's classes. Its end syncs the store and hands
// audio and device back to the recording backends. One at a time.
class SdlPlatform {
 public:
  struct Options {
    std::string storePath;      // "" = UserDefault::defaultPath()
    std::string javaClassPath;  // "" = no Java VM (every Java call is skipped)
    std::vector<std::string> javaOptions;  // extra VM options
  };
  explicit SdlPlatform(const Options& options);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool hasJava() const { return _hasJava; }

 private:
  std::unique_ptr<SdlAudio> _audio;
  std::unique_ptr<SdlDevice> _device;
  bool _hasJava = false;
};

}  // namespace engine
