#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {
class Node;
}

namespace engine_test {

// Whether a settled screen can be read: walks the node tree under a root and draws each drawn sprite
// and label alone with the software renderer, so every judgement is made on ink (the pixels a node
// really covers, turned and scaled with it), never on content boxes. Findings:
// - "off plate": a label's ink is not inside the ink of its plate (its parent sprite, or the plate
//   the screen declares). A label whose point lies closer to its parent's edge than half its ink box
//   is placed across that edge on purpose: it has no plate and is checked only for the rest.
// - "text overlap": the ink of two labels meets.
// - "covered text": a sprite drawn after a label covers some of its ink (an icon over a word).
// - "crowded text": a sprite shows under some of a label's ink without being its background (not an
//   ancestor, not a picture around the whole text, not a board many times the text's size): an icon
//   under a word.
// - "off screen": a drawn node's picture reaches outside the 1136 x 640 screen (popups at rest only).
// - "low contrast": the text colour against the median of the pixels under its ink, drawn with every
//   label hidden, is below 3:1; for an outline of width 2 or more, or a shadow, the fill against that
//   colour instead.
// A node is named in findings by its name, else a label by its text in quotes and a sprite by its frame
// name; boxes are design units (y up). Drawn: visible with every ancestor, opacity above 0, scale not 0.
struct LayoutFinding {
  std::string kind;    // one of the kinds above
  std::string first;   // the label (or the node off the screen)
  std::string second;  // the plate, the other label, the covering sprite, or for low contrast the
                       // label's parent sprite; "" for the rest
  std::string detail;  // boxes and figures for a person to read
};

struct LayoutRules {
  // Popups at rest: their drawn nodes must stay on the screen.
  bool checkOffScreen = false;
  // Node keys allowed outside the screen (nodes parked there on purpose).
  std::set<std::string> offScreenAllowed;
  // Sprites never counted as covering text (pointing hands), by key.
  std::set<std::string> neverCovering;
  // A plate for labels that do not sit on their parent sprite: label key -> plate key.
  std::map<std::string, std::string> plates;
  // Subtrees left out (walking characters and what they carry).
  std::function<bool(const engine::Node*)> skip;
  // Findings a screen accepts: {kind, first, second}; "*" matches any.
  struct Allowed {
    std::string kind, first, second;
  };
  std::vector<Allowed> allowed;
};

// Every finding under `root` (a node of the running scene) not allowed by `rules`.
std::vector<LayoutFinding> checkLayout(engine::Node* root, const LayoutRules& rules);

// A failed expectation listing every finding of checkLayout, under the screen's name.
void expectLegible(const std::string& screen, engine::Node* root, const LayoutRules& rules = {});

// The contrast ratio of two opaque colours (1 to 21), as legibility guidelines define it.
double contrastRatio(unsigned r1, unsigned g1, unsigned b1, unsigned r2, unsigned g2, unsigned b2);

}  // namespace engine_test
