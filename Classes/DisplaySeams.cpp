// TEMPORARY: stand-ins until the popups land (see the header).
#include "DisplaySeams.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace display_seam {

namespace {
constexpr int kLevelPopupZ = 10000;
constexpr int kModalPopupTag = 2373;
}  // namespace

void openPausePopup(engine::Node* display) {
  // A bare layer named like the pause menu, so the display's pause stays testable.
  engine::Layer* menu = engine::Layer::create();
  menu->setName("PausePopup");
  display->addChild(menu, kLevelPopupZ);
}

void openFailedResult(engine::Node* scene) {
  // The result popup's place holder marks the level as ended, as the popup would.
  engine::Layer* result = engine::Layer::create();
  result->setName("LevelFinishPopup:failed");
  scene->addChild(result, kLevelPopupZ, kModalPopupTag);
}

}  // namespace display_seam
