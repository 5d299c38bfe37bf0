// What a player sees in the desktop window is what the tests see: at the same moment (the scene drawn
// twice in one frame, the clock not moving between), the SDL renderer's frame read back from a real
// window on an X display (a private Xvfb when DISPLAY is unset) matches the software renderer's
// picture, for the title, the map, a level of each play area and three popups (the start popup, the
// store and the result). Each SDL render driver the window may use under Xvfb is checked: OpenGL
// (Mesa's software rasteriser: target textures and custom blending, so clip groups on the GPU path)
// and SDL's own software renderer (geometry through SDL, clip frames on the CPU).
//
// Thresholds: the rasterisers differ in edge coverage, texture filtering and rounding, which shows as
// small differences along edges, at most a pixel out. A wrong picture (a missing sprite or label, a
// wrong blend, a flipped or offset frame, a clip not applied) leaves a patch of pixels far from
// anything near them in the other picture.
//   mean absolute difference over every channel of every pixel: below kMeanLimit (of 255);
//   pixels with no pixel of the other picture within one pixel and kFarDifference in each channel:
//   below kFarShare of the frame (0.1 per cent is 727 pixels, a 27 x 27 patch).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/menus/MenusFixture.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"
#include "rewards/StorePopup.h"
#include "rules/EnergyTimer.h"
#include "rules/Progress.h"
#include "support/VirtualDisplay.h"
#include "PlayScene.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlView.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Scene.h"

// The leak checker of the sanitizer build: what the window's video driver (X11, D-Bus, the GL driver
// SDL loads at run time) keeps for the life of the process is not ours to free. The driver's code
// loaded at run time is reported without symbols, under this program's name, so this program's
// leaks are not checked; the scenes it draws are checked for leaks by the other tests.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\n"
         "leak:libLLVM\nleak:libgallium\nleak:game_window_tests\n";
}

namespace {

constexpr double kMeanLimit = 3.0;
constexpr int kFarDifference = 96;
constexpr double kFarShare = 0.001;

test_support::VirtualDisplay& display() {
  static test_support::VirtualDisplay instance;
  return instance;
}

struct Difference {
  double mean = 0;      // per channel, 0 to 255
  double farShare = 0;  // share of pixels no neighbour of which comes within kFarDifference
};

// `a` against `b`, both RGBA `width` x `height`. A pixel of `a` is far when no pixel of `b` within one
// pixel of it (3 x 3) comes within kFarDifference in every channel: the rasterisers may place an edge
// a pixel apart (SDL's software geometry snaps vertices to whole pixels), which is no fault, while a
// missing, misplaced or wrongly blended sprite stays far.
Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width, int height) {
  Difference d;
  std::uint64_t sum = 0, far = 0;
  auto channelGap = [&](std::size_t p, std::size_t q) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[p * 4 + c]) - int(b[q * 4 + c])));
    return worst;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t p = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      for (std::size_t c = 0; c < 3; ++c) sum += static_cast<std::uint64_t>(std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c])));
      int nearest = 255;
      for (int dy = -1; dy <= 1 && nearest > kFarDifference; ++dy) {
        for (int dx = -1; dx <= 1 && nearest > kFarDifference; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          nearest = std::min(nearest, channelGap(p, static_cast<std::size_t>(ny) * static_cast<std::size_t>(width) +
                                                        static_cast<std::size_t>(nx)));
        }
      }
      if (nearest > kFarDifference) ++far;
    }
  }
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  d.mean = static_cast<double>(sum) / (pixels * 3.0);
  d.farShare = static_cast<double>(far) / pixels;
  return d;
}

class WindowPicture : public menus_test::MenusFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver's own threads crash the leak checker's stop at exit; the release build compares
    // the window's picture.
    GTEST_SKIP() << "the window picture is compared in the release build";
#endif
    if (!display().available()) GTEST_SKIP() << "no X display for the window: " << display().reason();
    MenusFixture::SetUp();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
    _window = engine::SdlView::create("window picture test");
    ASSERT_NE(_window, nullptr) << "no window with the " << GetParam() << " render driver on " << display().name();
    _window->retain();
    _window->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
    ASSERT_EQ(_window->rendererName(), GetParam());
    saveEnergyStamp();
  }
  void TearDown() override {
    if (!display().available()) return;
    director().setRenderer(nullptr);
    director().setDrawingEnabled(false);
    if (_window) _window->release();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    MenusFixture::TearDown();
  }

  // Draws this moment through the window and through the software renderer and compares them; both
  // pictures and the difference go to <build>/screenshots/window/ for a person to look at.
  void expectSamePicture(const std::string& name) {
    engine::Director& d = director();
    // The window is the director's view only while it draws, so the headless view keeps the input.
    engine::View* headless = &view();
    headless->retain();
    d.setOpenGLView(_window);
    d.setDrawingEnabled(true);
    d.setRenderer(&_window->getRenderer());
    _window->getRenderer().setDesignSize(headless->getDesignResolutionSize());
    _window->skipNextPresent();
    d.step(0.0f);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> window = _window->readPixels(width, height);
    engine::SoftwareRenderer software(width, height);
    software.setDesignSize(headless->getDesignResolutionSize());
    d.setRenderer(&software);
    d.step(0.0f);
    d.setRenderer(nullptr);
    d.setDrawingEnabled(false);
    d.setOpenGLView(headless);
    headless->release();
    ASSERT_EQ(width, 1136);
    ASSERT_EQ(height, 640);
    ASSERT_EQ(window.size(), software.getPixels().size());

    const std::filesystem::path folder =
        std::filesystem::path(RH_RESOURCES_DIR).parent_path() / "screenshots" / "window";
    std::filesystem::create_directories(folder);
    const std::string stem = (folder / (name + "-" + GetParam())).string();
    std::vector<std::uint8_t> diff(window.size());
    for (std::size_t i = 0; i < diff.size(); ++i) {
      diff[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(std::min(255, 4 * std::abs(int(window[i]) - int(software.getPixels()[i]))));
    }
    EXPECT_TRUE(engine::writePngFile(stem + "-sdl.png", window.data(), width, height));
    EXPECT_TRUE(engine::writePngFile(stem + "-software.png", software.getPixels().data(), width, height));
    EXPECT_TRUE(engine::writePngFile(stem + "-difference.png", diff.data(), width, height));

    const Difference found = compare(window, software.getPixels(), width, height);
    std::printf("[window] %-14s %-8s mean difference %.3f, far pixels %.4f %%\n", name.c_str(), GetParam(),
                found.mean, 100.0 * found.farShare);
    EXPECT_LT(found.mean, kMeanLimit) << name << ": see " << stem << "-difference.png";
    EXPECT_LT(found.farShare, kFarShare) << name << ": see " << stem << "-difference.png";
  }

  template <class T>
  T* front() const {
    engine::Scene* now = currentScene();
    return now && now->getChildrenCount() > 0 ? dynamic_cast<T*>(now->getChildren().front()) : nullptr;
  }

  // Opens `level` from the map's start popup and plays into it for `seconds`.
  PlayScene* enterLevel(int level, double seconds) {
    setReachLevel(level);
    director().replaceScene(LevelScreen::createSceneOpeningLevel(level));
    step();
    LevelScreen* map = front<LevelScreen>();
    auto* start = map ? dynamic_cast<LevelStartPopup*>(map->getChildByTag(TAG_START_POPUP)) : nullptr;
    if (!start) return nullptr;
    advance(2.5);
    tapOn(start->playButton());
    advance(3.5 + seconds);
    return front<PlayScene>();
  }

  engine::SdlView* _window = nullptr;
};

TEST_P(WindowPicture, TitleMapStartPopupAndStore) {
  director().replaceScene(MainScreen::createScene());
  step();
  ASSERT_NE(front<MainScreen>(), nullptr);
  advance(2.0);
  expectSamePicture("title");

  director().replaceScene(LevelScreen::createScene());
  step();
  LevelScreen* map = front<LevelScreen>();
  ASSERT_NE(map, nullptr);
  advance(LevelScreen::kPlateBlock + 0.5);
  expectSamePicture("map");

  StorePopup* store = StorePopup::create();
  map->addChild(store, Z_MENU_POPUP, TAG_STORE_POPUP);
  store->ShowPopup();
  store->ShowPanel(1);
  advance(2.5);
  expectSamePicture("store-popup");
  store->removeFromParent();

  director().replaceScene(LevelScreen::createSceneOpeningLevel(3));
  step();
  advance(2.5);
  ASSERT_NE(front<LevelScreen>()->getChildByTag(TAG_START_POPUP), nullptr);
  expectSamePicture("start-popup");
}

// A level of each play area in play, and the screening hall's result.
TEST_P(WindowPicture, PlayAreasAndResult) {
  for (const auto& [level, name] : {std::pair{5, "ticket-hall"}, std::pair{53, "food-court"}}) {
    ASSERT_NE(enterLevel(level, 8.0), nullptr) << name;
    expectSamePicture(name);
  }
  PlayScene* screening = enterLevel(101, 8.0);
  ASSERT_NE(screening, nullptr);
  expectSamePicture("screening-hall");
  screening->CallLevelCompleted();
  advance(3.0);
  expectSamePicture("result-popup");
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowPicture, ::testing::Values("opengl", "software"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
