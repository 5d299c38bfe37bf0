#pragma once
// A small figure made for the tests: origin at the feet, a body, a head, an arm pointing down and a
// hidden "Glow" slot, with animations listed out of alphabetical order.
//
// Setup-pose geometry (skeleton space):
//   body  40 x 100 around (0, 50)          x -20..20, y 0..100
//   head  30 x 40 around (0, 120)          x -15..15, y 100..140   (head bone at (0, 100))
//   arm   20 x 10 along a bone at (20, 80) turned -90 degrees: x 15..25, y 60..80
//   glow  80 x 160 around (0, 80), alpha 0 (hidden): x -40..40, y 0..160
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

inline const char* const kFigureJson = R"({
  "skeleton": {"hash": "test", "spine": "3.8.99", "x": -40, "y": 0, "width": 80, "height": 160},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root"},
    {"name": "head", "parent": "body", "y": 100},
    {"name": "arm", "parent": "body", "x": 20, "y": 80, "rotation": -90, "length": 30}
  ],
  "slots": [
    {"name": "Glow", "bone": "root", "color": "ffffff00", "attachment": "glow", "blend": "additive"},
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "head", "bone": "head", "attachment": "head"}
  ],
  "skins": [{"name": "default", "attachments": {
    "Glow": {"glow": {"y": 80, "width": 80, "height": 160}},
    "body": {"body": {"y": 50, "width": 40, "height": 100}},
    "arm": {"arm": {"x": 10, "width": 20, "height": 10}},
    "head": {"head": {"y": 20, "width": 30, "height": 40},
             "head-blink": {"y": 20, "width": 30, "height": 40}}
  }}],
  "events": {"step": {"int": 1, "string": "left"}},
  "animations": {
    "Walk": {
      "bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 10}]}},
      "events": [{"time": 0.25, "name": "step"}, {"time": 0, "name": "step", "string": "right"}]
    },
    "Idle": {
      "bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}
    },
    "Blink": {
      "slots": {"head": {"attachment": [{"time": 0.2, "name": "head-blink"}, {"time": 0.4, "name": "head"}]}},
      "bones": {"head": {"scale": [{"time": 0.4, "x": 1, "y": 1}]}}
    },
    "Tint": {
      "slots": {"body": {"color": [{"time": 0, "color": "ff000080"}, {"time": 0.5, "color": "0000ffff"}]}}
    },
    "Curved": {
      "bones": {"head": {"rotate": [
        {"time": 0, "angle": 0, "curve": 0.25, "c2": 0.1, "c3": 0.25, "c4": 1},
        {"time": 1, "angle": 100, "curve": "stepped"},
        {"time": 2, "angle": 50}
      ]}}
    },
    "Swap": {
      "drawOrder": [{"time": 0, "offsets": [{"slot": "body", "offset": 2}]}, {"time": 1}]
    }
  }
})";

// Regions for every attachment of the figure; "body" is trimmed to its middle half.
inline const char* const kFigureAtlas = R"(
figure.png
size: 256, 256
format: RGBA8888
filter: Linear, Linear
repeat: none
glow
  rotate: false
  xy: 0, 0
  size: 80, 160
  orig: 80, 160
  offset: 0, 0
  index: -1
body
  rotate: false
  xy: 100, 0
  size: 20, 50
  orig: 40, 100
  offset: 10, 25
  index: -1
arm
  rotate: true
  xy: 100, 60
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
  index: -1
head
  bounds: 130, 0, 30, 40
head-blink
  bounds: 170, 0, 30, 40
)";

inline std::shared_ptr<engine::SkeletonData> readFigure(bool withAtlas = false) {
  std::shared_ptr<const engine::SkeletonAtlas> atlas;
  if (withAtlas) {
    auto parsed = engine::SkeletonAtlas::parse(kFigureAtlas);
    if (parsed) atlas = std::make_shared<engine::SkeletonAtlas>(std::move(*parsed));
  }
  std::string error;
  auto data = engine::SkeletonJson::read(kFigureJson, atlas, 1.0f, &error);
  return data;
}

}  // namespace skeleton_test
