#pragma once
// TEMPORARY SEAMS of the in-play display: the popups it opens (the pause menu and the failed level
// result) are being written by the popup engineer right now. The display reaches them only through
// these two functions, which say what the real popups will do; when they land, each function becomes the
// popup's own create, add and ShowPopup, and this file goes.

namespace engine {
class Node;
}  // namespace engine

namespace display_seam {

// Opens the pause menu over the display: added to `display` at z 10000 (`Z_LEVEL_POPUP`) and shown.
void openPausePopup(engine::Node* display);
// Opens the failed level result on the play scene: added at z 10000 with tag 2373 (`TAG_MODAL_POPUP`)
// and shown as failed.
void openFailedResult(engine::Node* scene);

}  // namespace display_seam
