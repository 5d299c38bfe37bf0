/*
 * Draws the director's running scene into an off-screen CPU renderer and saves that picture as a
 * PNG. saveScreenshot takes its pixels from renderRunningScene, whose null result is the one sign
 * that no scene is running, and its target path from screenshotFolder.
 */
#include "support/Screenshot.h"

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace engine_test {

std::unique_ptr<engine::SoftwareRenderer> renderRunningScene() {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director->getRunningScene();
  if (!scene) return nullptr;
  auto renderer = std::make_unique<engine::SoftwareRenderer>();
  // Without a view the renderer keeps the design size it was constructed with.
  if (engine::View* view = director->getOpenGLView()) renderer->setDesignSize(view->getDesignResolutionSize());
  renderer->beginFrame();
  scene->visit(*renderer, engine::AffineTransform::IDENTITY, 0);
  renderer->endFrame();
  return renderer;
}

std::string screenshotFolder() {
  // The resources folder sits in the build folder.
  return (std::filesystem::path(RH_RESOURCES_DIR).parent_path() / "screenshots").string() + "/";
}

bool saveScreenshot(const std::string& name) {
  const auto renderer = renderRunningScene();
  if (!renderer) {
    engine::logTagged(engine::LogPriority::Error, "screenshot", "no running scene to draw for %s", name.c_str());
    return false;
  }
  // Taking an error_code keeps create_directories from throwing, so a failure to save reaches the
  // caller as a false return.
  std::error_code ec;
  std::filesystem::create_directories(screenshotFolder(), ec);
  return renderer->writePng(screenshotFolder() + name + ".png");
}

}  // namespace engine_test
