/*
 * Runs the game on the desktop, in an SDL window or headless. `runDesktop` handles the command
 * line and the folders, then a `Run` opens the view, launches the application and repeats `frame`
 * until the director ends, the window closes or the time is up. `_gameTime` ties it together: it
 * decides which script events are due, which screenshots to take and when to stop. Each way out of
 * `execute` goes through `shutDown`, which takes things apart in a fixed order.
 */
#include "engine/backends/sdl/DesktopRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/backends/sdl/DesktopOptions.h"
#include "engine/backends/sdl/InputScript.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlView.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/JavaHost.h"
#include "engine/platform/LaunchArguments.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace engine {

namespace {

// Times built from steps such as 1/60 carry rounding errors; this margin keeps a time that lands
// just under its target from costing one more frame.
constexpr double kTimeEpsilon = 1e-9;

std::filesystem::path executableFolder(const char* argv0) {
  std::error_code ec;
  // The link names the running binary even when it was started through the PATH, where `argv0` may
  // be a bare name. `argv0` is used only when the link cannot be read.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

void addResources(const char* argv0, const std::string& resourcesDir) {
  std::error_code ec;
  const std::filesystem::path beside = executableFolder(argv0) / "Resources";
  // A Resources folder next to the program wins over `resourcesDir`. With neither, no search path
  // is added.
  std::string folder = std::filesystem::is_directory(beside, ec) ? beside.string() : resourcesDir;
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  FileUtils::getInstance().addSearchPath(folder, true);
}

bool prepareDataDir(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    logTagged(LogPriority::Error, "runner", "cannot make the data folder %s: %s", dir.c_str(), ec.message().c_str());
    return false;
  }
  FileUtils::getInstance().setWritablePath(dir.back() == '/' ? dir : dir + "/");
  return true;
}

// Scripted points are design units, y up; the view takes frame pixels, y down.
void deliver(View& view, const InputScriptEvent& event) {
  // Scales by the ratio of frame to design size and flips y. With a 1136 x 640 design in a 568 x
  // 320 frame, the point (100, 600) becomes (50, 20).
  const Size& frame = view.getFrameSize();
  const Size& design = view.getDesignResolutionSize();
  const float fx = event.point.x * frame.width / design.width;
  const float fy = (design.height - event.point.y) * frame.height / design.height;
  switch (event.kind) {
    case InputScriptEvent::Kind::Began: view.handleTouchBegin(0, fx, fy); break;
    case InputScriptEvent::Kind::Moved: view.handleTouchMove(0, fx, fy); break;
    case InputScriptEvent::Kind::Ended: view.handleTouchEnd(0, fx, fy); break;
    case InputScriptEvent::Kind::Back:
      // A script has one event for the back key, so press and release are both sent at once.
      view.handleKey(KeyCode::KEY_BACK, true);
      view.handleKey(KeyCode::KEY_BACK, false);
      break;
  }
}

class Run {
 public:
  Run(Application& app, DesktopOptions options, std::string title, const DesktopHooks& hooks)
      : _app(app), _options(std::move(options)), _title(std::move(title)), _hooks(hooks) {}
  int execute();

 private:
  bool openView();
  void frame();
  bool screenshotDue(double frameEnd) const;
  bool writeScreenshots();
  // Ends the run: the store synced, the director reset, the backends and the window released.
  void shutDown();

  Application& _app;
  DesktopOptions _options;
  std::string _title;
  // A reference, not a copy: the caller's hooks must outlive the run.
  const DesktopHooks& _hooks;
  InputScript _script;
  SdlView* _window = nullptr;  // retained; null headless
  View* _view = nullptr;
  std::unique_ptr<SdlPlatform> _platform;
  SoftwareRenderer _shots;
  // Index of the first screenshot not yet handled; it relies on the list being sorted by time.
  std::size_t _nextShot = 0;
  double _gameTime = 0;
  bool _failed = false;
  bool _sdlStarted = false;
};

// On failure it may leave SDL started without a window; `shutDown` copes with that through
// `_sdlStarted` and the null check on `_window`.
bool Run::openView() {
  Director* director = Director::getInstance();
  if (_options.headless) {
    _view = View::create("headless");
    director->setOpenGLView(_view);
    // Headless frames have no renderer; `frame` lends the director the CPU one when a screenshot
    // is due.
    director->setRenderer(nullptr);
    return _view != nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logTagged(LogPriority::Error, "runner", "cannot start SDL: %s", SDL_GetError());
    return false;
  }
  _sdlStarted = true;
  _window = SdlView::create(_title);
  if (!_window) {
    std::fprintf(stderr, "No window could be opened; run with --headless to play without one.\n");
    return false;
  }
  _window->retain();
  _view = _window;
  director->setOpenGLView(_window);
  director->setRenderer(&_window->getRenderer());
  // The view the game would make for itself is this window.
  View::setFactory([window = _window](const std::string&) {
    // The retain balances the autorelease, so the caller gets the view like a newly created one
    // while the run's own reference stays intact.
    window->retain();
    window->autorelease();
    return static_cast<View*>(window);
  });
  return true;
}

bool Run::screenshotDue(double frameEnd) const {
  return _nextShot < _options.screenshots.size() &&
         _options.screenshots[_nextShot].time <= frameEnd + kTimeEpsilon;
}

bool Run::writeScreenshots() {
  bool ok = true;
  while (_nextShot < _options.screenshots.size() && _options.screenshots[_nextShot].time <= _gameTime + kTimeEpsilon) {
    // The index moves on before the write, so a failed shot is not tried again and does not hold
    // up the ones after it.
    const auto& shot = _options.screenshots[_nextShot++];
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(shot.file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (_shots.writePng(shot.file)) {
      logTagged(LogPriority::Info, "runner", "screenshot at %.3f s: %s", _gameTime, shot.file.c_str());
    } else {
      ok = false;
    }
  }
  return ok;
}

void Run::frame() {
  Director* director = Director::getInstance();
  const double step = director->getAnimationInterval();
  // Delivered before the director steps, so this frame's update already sees the input.
  for (const InputScriptEvent& event : _script.takeDue(_gameTime)) deliver(*_view, event);

  // A screenshot frame is drawn by the CPU renderer instead of (or, headless, as the only) drawing.
  const bool shot = screenshotDue(_gameTime + step);
  Renderer* normal = director->getRenderer();
  // Both renderers map the game's design area, whatever the game set it to.
  _shots.setDesignSize(_view->getDesignResolutionSize());
  if (normal) normal->setDesignSize(_view->getDesignResolutionSize());
  if (shot) {
    director->setRenderer(&_shots);
    director->setDrawingEnabled(true);
    if (_window) _window->skipNextPresent();
  }
  if (_window) {
    director->mainLoop();
    // In a window the clock follows the measured frame time. Headless it is computed from the
    // frame count, which avoids the error that adding up thousands of steps would build.
    _gameTime += director->getDeltaTime();
  } else {
    director->step(static_cast<float>(step));
    _gameTime = static_cast<double>(director->getTotalFrames()) * step;
  }
  if (shot) {
    // Puts back the renderer saved before the frame; headless, that also means drawing is off
    // again.
    director->setRenderer(normal);
    director->setDrawingEnabled(_window != nullptr);
    // The frame ran to (at least) the shot's time: every shot due by now shows this picture.
    _gameTime = std::max(_gameTime, _options.screenshots[_nextShot].time);
    // Depends on the time having been raised first. If a shot is due at 2.0 s and a short real
    // frame ends at 1.995 s, the unraised clock would leave the shot unwritten although its
    // picture has been drawn.
    if (!writeScreenshots()) _failed = true;
  }
}

int Run::execute() {
  if (!_options.scriptFile.empty()) _script = InputScript::load(_options.scriptFile);
  if (!openView()) {
    shutDown();
    return 1;
  }
  Director* director = Director::getInstance();
  director->setDrawingEnabled(!_options.headless);
  if (_window) {
    _platform = std::make_unique<SdlPlatform>(SdlPlatform::Options{"", _hooks.javaClassPath, _hooks.javaOptions});
  } else {
    // Headless creates no `SdlPlatform`, so the store and the Java host are started directly.
    UserDefault::getInstance().open(UserDefault::defaultPath());
    // Logs its own failure.
    if (!_hooks.javaClassPath.empty()) (void)JavaHost::start(_hooks.javaClassPath, _hooks.javaOptions);
  }
  if (_hooks.beforeLaunch) _hooks.beforeLaunch();
  if (!_app.launch()) {
    logTagged(LogPriority::Error, "runner", "the application did not start");
    shutDown();
    return 1;
  }
  if (_hooks.afterLaunch) _hooks.afterLaunch();
  using Clock = std::chrono::steady_clock;
  while (!director->hasEnded()) {
    if (_window && _window->windowShouldClose()) break;
    // Tested before the frame, so "--seconds 0" launches the application and quits without running
    // one.
    if (_options.seconds && _gameTime >= *_options.seconds - kTimeEpsilon) break;
    const Clock::time_point start = Clock::now();
    frame();
    if (_window) {
      // Real time: hold each frame to the director's interval (vsync may already have waited).
      const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
      // At an interval of 16.7 ms, a frame that took 5 ms sleeps for 11.7 ms; one that took longer
      // goes straight on. Headless frames skip this.
      const auto spent = Clock::now() - start;
      if (spent < interval) std::this_thread::sleep_for(interval - spent);
    }
  }
  // Shots still waiting lie beyond the end of the run. Each is logged, and the exit status becomes
  // 1.
  for (std::size_t i = _nextShot; i < _options.screenshots.size(); ++i) {
    logTagged(LogPriority::Error, "runner", "no screenshot at %.3f s (%s): the run ended at %.3f s",
              _options.screenshots[i].time, _options.screenshots[i].file.c_str(), _gameTime);
    _failed = true;
  }
  shutDown();
  return _failed ? 1 : 0;
}

// The order matters. The director lets go of the renderer, which belongs to the window, and the
// view factory, which holds a bare pointer to the window, is cleared before the window is
// released. SDL itself stops last.
void Run::shutDown() {
  Director* director = Director::getInstance();
  UserDefault::getInstance().sync();
  director->end();
  director->step(0.0f);
  director->setRenderer(nullptr);
  director->reset();
  View::setFactory(nullptr);
  _platform.reset();
  if (_window) {
    _window->release();
    _window = nullptr;
  }
  if (_sdlStarted) SDL_Quit();
}

}  // namespace

// Returns 2 for a bad command line, 0 after --help, 1 when the data folder, the view, the launch
// or a screenshot fails, and 0 for a complete run.
int runDesktop(Application& app, int argc, char** argv, const std::string& resourcesDir, const DesktopHooks& hooks) {
  std::string error;
  const std::optional<DesktopOptions> options = DesktopOptions::parse(argc, argv, error);
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "runner";
  if (!options) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), error.c_str(), DesktopOptions::usage(program).c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(DesktopOptions::usage(program).c_str(), stdout);
    return 0;
  }
  LaunchArguments::set(options->gameArguments);
  // Seeded before the application launches, so numbers drawn during start-up repeat as well.
  if (options->seed) Random::instance().seed(*options->seed);
  // Comes before the run starts, because the run opens the saved game.
  if (!prepareDataDir(options->dataDir)) return 1;
  addResources(argc > 0 ? argv[0] : "", resourcesDir);
  Run run(app, *options, program, hooks);
  return run.execute();
}

}  // namespace engine
