#pragma once

namespace engine {

// Key codes the engine reports. The back key is code 6 (the desktop maps Escape and Backspace to it).
enum class KeyCode : int {
  KEY_NONE = 0,
  KEY_BACK = 6,
  KEY_MENU = 15,
  KEY_ENTER = 35,
  KEY_SPACE = 59,
  KEY_LEFT_ARROW = 26,
  KEY_RIGHT_ARROW = 27,
  KEY_UP_ARROW = 28,
  KEY_DOWN_ARROW = 29,
};

}  // namespace engine
