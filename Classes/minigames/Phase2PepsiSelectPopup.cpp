/*
 * Describes the three cups as a SizeBoard and leaves the building, the touches and the report to
 * the base class.
 */
#include "minigames/Phase2PepsiSelectPopup.h"

#include "rules/ActivityCodes.h"

namespace {
using engine::Vec2;

// The null corn makes initBoard skip both popcorn pictures, so cornAt is not read; shadowAt is
// used because shadowAtCentre is false.
const SizeBoard kCups{
    .className = "Phase2PepsiSelectPopup",
    .code = P2_POPCORN_FLAVOUR,
    .back = "Pepsi_Back.png",
    .container = "Pepsi_%d.png",
    .shadow = "Pepsi_Shadow_%d.png",
    .light = "Pepsi_Light_%d.png",
    .lightNumbers = {1, 2, 3},
    .containerAt = {Vec2(258, 322), Vec2(414, 300), Vec2(569, 285)},
    .shadowAt = {Vec2(45, 7), Vec2(40, 7), Vec2(43, 7)},
    .shadowAtCentre = false,
    .lightAt = {Vec2(57, 110), Vec2(55, 101), Vec2(54, 91)},
    .labelAt = {Vec2(70, -5), Vec2(70, -5), Vec2(70, -5)},
    .corn = nullptr,
    .cornShadow = nullptr,
    .cornAt = {},
    .hintBoard = "Pepsi_hint.png",
};
}  // namespace

bool Phase2PepsiSelectPopup::init() { return initBoard(kCups, kStyle); }
