/*
 * Describes the three popcorn boxes as a SizeBoard and leaves the building, the touches and the
 * report to the base class.
 */
#include "minigames/Phase2PopCornSelectPopup.h"

#include "rules/ActivityCodes.h"

namespace {
using engine::Vec2;

// The light numbers run backwards, so box 1 gets PopcornPopup_Light_2.png. With shadowAtCentre
// set, the empty shadowAt is only a first position that initBoard replaces.
const SizeBoard kBoxes{
    .className = "Phase2PopCornSelectPopup",
    .code = P2_POPCORN,
    .back = "PopcornPopup_Light_Bg.png",
    .container = "PopcornPopup_CornBox_%d.png",
    .shadow = "PopcornPopup_CornBoxShadow_%d.png",
    .light = "PopcornPopup_Light_%d.png",
    .lightNumbers = {2, 1, 0},
    .containerAt = {Vec2(234, 288), Vec2(400, 274), Vec2(554, 265)},
    .shadowAt = {},
    .shadowAtCentre = true,
    .lightAt = {Vec2(86, 205), Vec2(90, 158), Vec2(77, 127)},
    .labelAt = {Vec2(104, 50), Vec2(89, 39), Vec2(74, 31)},
    .corn = "PopcornPopup_Corn_%d.png",
    .cornShadow = "PopcornPopup_Corn_Shadow_%d.png",
    .cornAt = {Vec2(100, 237), Vec2(82, 195), Vec2(71, 162)},
    .hintBoard = "PopcornPopup_hint.png",
};
}  // namespace

bool Phase2PopCornSelectPopup::init() { return initBoard(kBoxes, kStyle); }
