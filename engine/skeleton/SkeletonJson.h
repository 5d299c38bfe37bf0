#pragma once
// Reads skeleton files: the 2D skeletal-animation JSON export, version 3.8 ("skeleton": {"spine":
// "3.8.x"}). Files of versions 3.x before it read too where they differ only in the older skins and
// curve spellings noted below; 4.0 and later change the timeline layout and are refused.
//
// Keys read (anything else is read past; missing values take the default shown):
//   skeleton   {hash "", spine "", x 0, y 0, width 0, height 0}
//   bones      [{name, parent (none: a root; must come earlier), length 0, x 0, y 0, rotation 0,
//                scaleX 1, scaleY 1, shearX 0, shearY 0}]      Not supported: "transform" (and the
//                older "inheritRotation" / "inheritScale" false): every bone inherits its parent's
//                whole transform, so bones of another mode may be posed wrong; the data's notices
//                name them (one line a file).
//   slots      [{name, bone, color "ffffffff", attachment null, blend "normal"}]   colours are
//                "rrggbbaa" or "rrggbb" hex; blend "additive" adds, "multiply" and "screen" draw normal.
//   skins      3.8: [{name, attachments: {slot: {key: attachment}}}]
//              older: {name: {slot: {key: attachment}}}
//              attachment: {type "region", name key, path name, x 0, y 0, scaleX 1, scaleY 1,
//                rotation 0, width 32, height 32, color "ffffffff"}. The atlas region is `path`.
//                Not supported: the other types (mesh, linkedmesh, path, clipping; boundingbox and
//                point have no picture) are read past and show nothing; a slot may start on one. The
//                data's notices say how many of each drawn kind were skipped (one line a kind).
//   events     {name: {int 0, float 0, string ""}}
//   animations {name: {
//                bones: {bone: {rotate [{time 0, angle 0, curve}], translate [{time 0, x 0, y 0, curve}],
//                               scale [{time 0, x 1, y 1, curve}], shear [{time 0, x 0, y 0, curve}]}},
//                slots: {slot: {attachment [{time 0, name null}], color [{time 0, color, curve}]}},
//                events: [{time 0, name, int, float, string}]   (payload defaults from "events")
//                drawOrder: [{time 0, offsets [{slot, offset}]}]   (no offsets: the setup order)
//              }}   ik, transform, path and deform timelines are read past.
//   curve      absent or "linear": linear; "stepped"; a number c1 with "c2" 0, "c3" 1, "c4" 1 beside it:
//              the bezier (c1, c2) (c3, c4); older files: an array [c1, c2, c3, c4].
//
// Conventions: y up; x to the right; rotations in degrees counter-clockwise, as the format defines them.
// A skeleton's space is its node's space, so a bone at (0, 10) sits 10 units above the node's position.
// The engine's node rotation turns clockwise, so a node rotated by r looks like a root bone rotated by -r.
// Times are seconds. `scale` multiplies every length (bone positions and lengths, attachment positions
// and sizes, translate keys, the skeleton's stated bounds), never angles or scale factors.
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonJson {
 public:
  // Reads skeleton JSON. Every region attachment must find its region in `atlas`; with a null atlas
  // the attachments are untextured rectangles of their stated size (tools and tests). Gives null, and
  // the reason in `error` (one line naming the place in the file), when the text is not JSON, not an
  // object, of version 4 or later, has no bones, a value of the wrong type or out of float range, a
  // name that refers to nothing, or a region missing from the atlas. What is read past but would have
  // changed the picture is listed in the data's `notices`; this function never logs.
  [[nodiscard]] static std::shared_ptr<SkeletonData> read(std::string_view json,
                                                         std::shared_ptr<const SkeletonAtlas> atlas,
                                                         float scale = 1.0f, std::string* error = nullptr);
};

}  // namespace engine
