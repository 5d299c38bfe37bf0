/*
 * Draws the sprites and labels of a node tree one at a time into a transparent software frame and
 * compares the pixels they cover. A depth-first walk builds a list of items in draw order, each
 * holding the cut-out alpha of one node; the checks then compare items pairwise or against the
 * tree and collect findings. The walk has to finish first, because the checks use positions in
 * that list and pointers into it. The contrast check is the exception: it renders the running
 * scene once more with labels and some sprites hidden for a moment, then restores their
 * visibility.
 */
#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "support/Screenshot.h"

namespace engine_test {
namespace {

// World coordinates are compared directly with pixel positions throughout, so one design unit has
// to equal one pixel of this frame.
constexpr int kWidth = engine::SoftwareRenderer::kDefaultWidth;
constexpr int kHeight = engine::SoftwareRenderer::kDefaultHeight;
// Coverage from which a pixel counts as ink (anti-aliased fringes below it do not).
constexpr std::uint8_t kInk = 96;
// Pixels two inks may share before they count as touching (rounding of the rasteriser).
constexpr int kTouchPixels = 4;
// A ratio of exactly 3 passes, since the comparison that lets a label through is inclusive.
constexpr double kMinContrast = 3.0;

// What one node covers when drawn alone: its pixels' alpha within their bounding box (pixels, y down).
struct Ink {
  // The defaults describe a box of no columns, so a fresh Ink counts as empty and at() returns 0
  // for any position without touching the vector.
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
  // Row-major over the inclusive box, with values below kInk kept as they are; callers compare
  // against kInk themselves when they want solid pixels.
  std::vector<std::uint8_t> alpha;
  bool empty() const { return x1 < x0; }
  std::uint8_t at(int x, int y) const {
    if (x < x0 || x > x1 || y < y0 || y > y1) return 0;
    return alpha[static_cast<std::size_t>((y - y0) * (x1 - x0 + 1) + (x - x0))];
  }
};

struct Item {
  engine::Node* node = nullptr;
  engine::Label* label = nullptr;    // set for labels
  engine::Sprite* sprite = nullptr;  // set for sprites
  std::size_t order = 0;             // draw order
  std::string key;
  Ink ink;
  bool clipped = false;  // inside a scroll view, whose view cuts it
  engine::Rect clip;     // that view, world space
};

// The result is what the rule sets, plates and allowed entries are matched against. An unnamed
// label reading "New", line break, "Game" gets the key "New Game" with the quotes included, so a
// rule must contain the quotes too. Keys need not be unique: two unnamed labels with the same text
// share one, and a rule for it applies to both.
std::string keyOf(const engine::Node* node) {
  if (!node->getName().empty()) return node->getName();
  if (auto* label = dynamic_cast<const engine::Label*>(node)) {
    std::string text = label->getString();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "\"" + text + "\"";
  }
  if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
    const std::string frame = engine::SpriteFrameCache::getInstance().nameOf(sprite->getSpriteFrame());
    if (!frame.empty()) return frame;
    const engine::Texture2D* texture = sprite->getTexture();
    if (texture && !texture->getPath().empty()) return std::filesystem::path(texture->getPath()).filename().string();
    return "sprite";
  }
  return "node";
}

std::string box(const Ink& ink) {
  std::ostringstream out;
  // Turns inclusive rows counted from the top into a y-up box with an exclusive upper edge. With a
  // height of 640, rows 100 to 119 print as y 520 to 540.
  out << "(" << ink.x0 << ", " << (kHeight - 1 - ink.y1) << ")-(" << (ink.x1 + 1) << ", " << (kHeight - ink.y0) << ")";
  return out.str();
}

// The solid pixels of `alpha(x, y)` within columns x0..x1 and rows y0..y1, with their bounds.
template <class Alpha>
Ink inkWithin(const Alpha& alpha, int x0, int y0, int x1, int y1) {
  Ink ink;
  // The bounds start inverted so the first solid pixel sets all four. If none is found they stay
  // inverted, which is the empty state.
  ink.x0 = kWidth, ink.y0 = kHeight, ink.x1 = -1, ink.y1 = -1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (alpha(x, y) < kInk) continue;
      ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
      ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
    }
  }
  if (ink.empty()) return ink;
  const int w = ink.x1 - ink.x0 + 1;
  ink.alpha.resize(static_cast<std::size_t>(w * (ink.y1 - ink.y0 + 1)));
  for (int y = ink.y0; y <= ink.y1; ++y) {
    // The second pass copies faint pixels inside the bounds as well, which lets outside() treat
    // the soft parts of a plate as cover.
    for (int x = ink.x0; x <= ink.x1; ++x) ink.alpha[static_cast<std::size_t>((y - ink.y0) * w + (x - ink.x0))] = alpha(x, y);
  }
  return ink;
}

Ink inkOf(engine::SoftwareRenderer& renderer, engine::Node* node) {
  renderer.beginFrame();
  // Draws with the node's own world transform, so the pixels land where they do on the screen and
  // the inks of different nodes can be compared position by position.
  node->draw(renderer, node->getNodeToWorldTransform(), 0);
  renderer.endFrame();
  const std::vector<std::uint8_t>& pixels = renderer.getPixels();
  // Four bytes per pixel with alpha last: at a width of 1136, pixel (2, 1) has its alpha at (1136
  // + 2) * 4 + 3 = 4555.
  return inkWithin([&](int x, int y) { return pixels[static_cast<std::size_t>((y * kWidth + x) * 4 + 3)]; }, 0, 0,
                   kWidth - 1, kHeight - 1);
}

// Rectangles that do not meet give a width or height of 0, not a negative one.
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return engine::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The ink left inside a world rectangle (a scroll view's view); empty when none is.
Ink cropped(const Ink& ink, const engine::Rect& world) {
  // World edges are rounded outwards to whole pixels and then limited to the ink's own box. For a
  // view from x 10.5 to 20.2 the columns 10 to 20 stay; for y 100 to 200 at a height of 640 the
  // rows 440 to 539 stay.
  return inkWithin([&](int x, int y) { return ink.at(x, y); },
                   std::max(ink.x0, static_cast<int>(std::floor(world.getMinX()))),
                   std::max(ink.y0, kHeight - static_cast<int>(std::ceil(world.getMaxY()))),
                   std::min(ink.x1, static_cast<int>(std::ceil(world.getMaxX())) - 1),
                   std::min(ink.y1, kHeight - 1 - static_cast<int>(std::floor(world.getMinY()))));
}

// Pixels where both inks are solid.
int shared(const Ink& a, const Ink& b) {
  // Boxes that do not meet leave an inverted range, so the loops do not run and the count is 0.
  const int x0 = std::max(a.x0, b.x0), x1 = std::min(a.x1, b.x1);
  const int y0 = std::max(a.y0, b.y0), y1 = std::min(a.y1, b.y1);
  int count = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) count += a.at(x, y) >= kInk && b.at(x, y) >= kInk;
  }
  return count;
}

// Compares bounding boxes, not pixels; equal boxes count as contained.
bool contains(const Ink& outer, const Ink& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// The area of the bounding box, holes and faint pixels included, not the number of solid pixels.
long area(const Ink& ink) { return static_cast<long>(ink.x1 - ink.x0 + 1) * (ink.y1 - ink.y0 + 1); }

// Starts at the parent, so a node is not its own ancestor.
bool isAncestor(const engine::Node* ancestor, const engine::Node* node) {
  for (const engine::Node* at = node->getParent(); at; at = at->getParent()) {
    if (at == ancestor) return true;
  }
  return false;
}

// Solid pixels of `text` that `plate` does not cover.
int outside(const Ink& text, const Ink& plate) {
  int count = 0;
  for (int y = text.y0; y <= text.y1; ++y) {
    // Any plate alpha above 0 counts as cover, even below kInk, so a translucent or soft part of a
    // plate does not raise the count. Beyond the box of the plate's solid pixels at() gives 0.
    for (int x = text.x0; x <= text.x1; ++x) count += text.at(x, y) >= kInk && plate.at(x, y) == 0;
  }
  return count;
}

// The picture's bounds in world space (design units): a label's rendered picture, a sprite's trimmed
// frame, another node's content box.
engine::Rect worldPicture(engine::Node* node) {
  engine::Rect local(engine::Vec2(0, 0), node->getContentSize());
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    local = label->getTextureRect();
  } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    const engine::SpriteFrame* frame = sprite->getSpriteFrame();
    const engine::Size size = node->getContentSize();
    // The trimmed box is used only while the sprite keeps its frame's original size; otherwise the
    // content box stands. The offset runs from centre to centre: for an original size of 100 x 80,
    // an offset of (5, -10) and a trimmed size of 60 x 40, the local box starts at (25, 10).
    if (frame && frame->getOriginalSize().width == size.width && frame->getOriginalSize().height == size.height) {
      const engine::Size trimmed = frame->getRect().size;
      local = engine::Rect(size.width / 2 + frame->getOffset().x - trimmed.width / 2,
                           size.height / 2 + frame->getOffset().y - trimmed.height / 2, trimmed.width, trimmed.height);
    }
  }
  return node->getNodeToWorldTransform().apply(local);
}

// Whether the label's point lies so near its parent's edge that its ink crosses it whatever the
// parent's picture: the point is outside the parent, or closer to an edge than half the ink while the
// ink would fit across the parent.
bool placedAcrossEdge(const Item& item) {
  // Dereferenced without a check, so the caller must first make sure that the label has a parent;
  // plates() does so by finding the parent among the items.
  const engine::Node* parent = item.node->getParent();
  const engine::Size size = parent->getContentSize();
  const engine::Vec2 at = item.node->getPosition();
  if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) return true;
  const engine::Rect worldInk(static_cast<float>(item.ink.x0), static_cast<float>(kHeight - 1 - item.ink.y1),
                              static_cast<float>(item.ink.x1 - item.ink.x0 + 1),
                              static_cast<float>(item.ink.y1 - item.ink.y0 + 1));
  // Brought into the parent's units, because the label's position and the parent's size are in
  // those units and the parent may be scaled.
  const engine::Rect inParent = parent->getWorldToNodeTransform().apply(worldInk);
  const float halfW = inParent.size.width / 2, halfH = inParent.size.height / 2;
  // With a parent 200 wide and ink 80 wide, a label at x 30 is across the edge, as 30 < 40. Ink
  // 240 wide cannot fit anywhere, so this test does not excuse it and the label is still measured
  // against its plate.
  const bool acrossX = std::min(at.x, size.width - at.x) < halfW && 2 * halfW <= size.width;
  const bool acrossY = std::min(at.y, size.height - at.y) < halfH && 2 * halfH <= size.height;
  return acrossX || acrossY;
}

// Undoes the gamma curve of each channel before weighting, so the result is linear light from 0
// for black to 1 for white.
double luminance(unsigned r, unsigned g, unsigned b) {
  auto channel = [](unsigned v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// Collects the drawn labels and sprites in the order they are painted. It keeps a reference to the
// rules, which must outlive it, and reuses one renderer whose clear colour is transparent, so the
// alpha read back comes from the node being drawn.
class Walker {
 public:
  explicit Walker(const LayoutRules& rules) : _rules(rules) { _renderer.setClearColor(engine::Color4B(0, 0, 0, 0)); }

  void walk(engine::Node* node) {
    if (!node->isVisible() || node->getScaleX() == 0.0f || node->getScaleY() == 0.0f) return;
    // Comes after the visibility test, so the list of skipped nodes holds roots that would have
    // been drawn; contrast() hides them later.
    if (_rules.skip && _rules.skip(node)) {
      skipped.push_back(node);
      return;
    }
    // Saved here and put back after the children, so a clip applies to this subtree and not to the
    // siblings that follow. The early returns above happen before the clip can change.
    const bool wasClipped = _clipped;
    const engine::Rect outerClip = _clip;
    auto* scroll = dynamic_cast<engine::ScrollView*>(node);
    if (scroll && scroll->isClippingEnabled()) {
      const engine::Rect view =
          node->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(0, 0), node->getContentSize()));
      // A scroll view inside another can show no more than the outer one lets through, hence the
      // intersection.
      _clip = _clipped ? intersection(_clip, view) : view;
      _clipped = true;
    }
    const std::vector<engine::Node*> children = node->getChildrenInDrawOrder();
    std::size_t i = 0;
    // Children with a negative z-order are painted before their parent and the rest after it.
    // Recording the node between the two groups makes the list order match the painting order, on
    // which the overlap and crowding checks depend.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
    record(node);
    for (; i < children.size(); ++i) walk(children[i]);
    _clipped = wasClipped;
    _clip = outerClip;
  }

  std::vector<Item> items;
  std::vector<engine::Node*> skipped;  // the drawn roots of the subtrees left out

 private:
  void record(engine::Node* node) {
    // Leaves out this node alone; walk() still visits its children.
    if (node->getDisplayedOpacity() == 0) return;
    Item item;
    item.node = node;
    item.label = dynamic_cast<engine::Label*>(node);
    item.sprite = dynamic_cast<engine::Sprite*>(node);
    if (!item.label && !item.sprite) return;
    if (item.label && item.label->getString().empty()) return;
    if (item.sprite && !item.sprite->getSpriteFrame()) return;
    item.ink = inkOf(_renderer, node);
    if (_clipped) {
      item.ink = cropped(item.ink, _clip);
      item.clipped = true;
      item.clip = _clip;
    }
    // Nodes without a solid pixel, such as a label scrolled out of its view, are dropped here, so
    // the checks can rely on non-empty ink.
    if (item.ink.empty()) return;
    // Equals the item's index in the list, which crowding() uses to step down through what lies
    // beneath a label.
    item.order = items.size();
    item.key = keyOf(node);
    items.push_back(std::move(item));
  }

  const LayoutRules& _rules;
  engine::SoftwareRenderer _renderer;
  bool _clipped = false;
  engine::Rect _clip;
};

// Runs each check over the finished list and gathers the findings. It holds references to the
// rules and the list and hands out pointers into the list, so the list must not grow or be
// reordered while a check runs.
class Checker {
 public:
  Checker(const LayoutRules& rules, std::vector<Item>& items) : _rules(rules), _items(items) {}

  void plates() {
    for (const Item& text : _items) {
      if (!text.label) continue;
      // A declared plate takes precedence and is measured even if the label sits across its
      // parent's edge. If the declared key matches no drawn item, the parent is tried instead.
      const Item* plate = declaredPlate(text);
      if (!plate) {
        plate = find(text.node->getParent());
        if (!plate || !plate->sprite || placedAcrossEdge(text)) continue;
      }
      const int out = outside(text.ink, plate->ink);
      if (out > kTouchPixels) {
        add("off plate", text.key, plate->key,
            box(text.ink) + " on " + box(plate->ink) + ", " + std::to_string(out) + " pixels outside");
      }
    }
  }

  void overlaps() {
    for (const Item& text : _items) {
      if (!text.label) continue;
      for (const Item& other : _items) {
        if (other.node == text.node) continue;
        if (other.sprite && _rules.neverCovering.count(other.key)) continue;
        // Looks only at what is painted after the label. That reports a pair of labels once, from
        // the earlier one, and leaves sprites beneath the text to crowding().
        if (other.order < text.order) continue;
        const int both = shared(text.ink, other.ink);
        if (both <= kTouchPixels) continue;
        if (other.label) {
          add("text overlap", text.key, other.key, box(text.ink) + " and " + box(other.ink));
        } else {
          add("covered text", text.key, other.key,
              box(text.ink) + " under " + box(other.ink) + ", " + std::to_string(both) + " pixels");
        }
      }
    }
  }

  // Icons under a word: for each solid pixel of a label, the topmost sprite drawn before it there. A
  // sprite showing through under the text that is neither its ancestor, nor a picture around the whole
  // text, nor larger than a few times the text (a board whose edge the text straddles) crowds it.
  void crowding() {
    for (const Item& text : _items) {
      if (!text.label) continue;
      std::map<const Item*, int> under;
      for (int y = text.ink.y0; y <= text.ink.y1; ++y) {
        for (int x = text.ink.x0; x <= text.ink.x1; ++x) {
          if (text.ink.at(x, y) < kInk) continue;
          // Steps down from the item just below the label to the first one solid at this pixel.
          // The decrement inside the condition keeps the unsigned index from wrapping, and a label
          // at position 0 skips the loop.
          for (std::size_t i = text.order; i-- > 0;) {
            const Item& below = _items[i];
            if (below.ink.at(x, y) < kInk) continue;
            // Another label also ends the search without being counted, since it hides whatever
            // sprite lies beneath it.
            if (below.sprite) ++under[&below];
            break;
          }
        }
      }
      const long textArea = area(text.ink);
      // The map is ordered by address within one vector, which is draw order, so the findings come
      // out in the same order on each run.
      for (const auto& [sprite, pixels] : under) {
        if (pixels <= kTouchPixels || isAncestor(sprite->node, text.node) || contains(sprite->ink, text.ink)) continue;
        // For a text box of 100 x 20 the limit is 8000, so a sprite whose box is larger than that
        // is taken as a board.
        if (area(sprite->ink) > 4 * textArea || _rules.neverCovering.count(sprite->key)) continue;
        add("crowded text", text.key, sprite->key,
            box(text.ink) + " over " + box(sprite->ink) + ", " + std::to_string(pixels) + " pixels");
      }
    }
  }

  void offScreen() {
    for (const Item& item : _items) {
      // Uses the geometric picture because ink stops at the edge of the frame and could not show
      // how far a node reaches beyond it. The part cut away by a scroll view is removed first, and
      // one unit of slack is allowed on each side.
      engine::Rect picture = worldPicture(item.node);
      if (item.clipped) picture = intersection(picture, item.clip);
      const bool inside = picture.getMinX() >= -1 && picture.getMinY() >= -1 && picture.getMaxX() <= kWidth + 1 &&
                          picture.getMaxY() <= kHeight + 1;
      if (inside || _rules.offScreenAllowed.count(item.key)) continue;
      std::ostringstream detail;
      detail << "(" << picture.getMinX() << ", " << picture.getMinY() << ")-(" << picture.getMaxX() << ", "
             << picture.getMaxY() << ")";
      add("off screen", item.key, "", detail.str());
    }
  }

  void contrast(engine::Node* root, const std::vector<engine::Node*>& skipped) {
    // The pointing hands come and go over the text, and what the screen leaves out (the walking
    // characters) passes behind it: neither is part of its plate.
    std::vector<std::pair<engine::Node*, bool>> hidden;
    for (const Item& item : _items) {
      if (item.sprite && _rules.neverCovering.count(item.key)) hidden.emplace_back(item.node, item.node->isVisible());
    }
    for (engine::Node* node : skipped) hidden.emplace_back(node, node->isVisible());
    // Starts from the scene when there is one, because the whole running scene is rendered and a
    // label outside the root could otherwise show up behind the text.
    hideLabels(root->getScene() ? root->getScene() : root, hidden);
    // Hiding begins only after the list is complete. A node can be listed twice, and both entries
    // then hold its original visibility, so restoring gives the right value.
    for (auto& entry : hidden) entry.first->setVisible(false);
    const auto plain = renderRunningScene();
    // Restored before the null test below, so the tree is left as it was even when no picture
    // could be made.
    for (auto& [node, visible] : hidden) node->setVisible(visible);
    if (!plain) return;
    for (const Item& text : _items) {
      if (!text.label) continue;
      const engine::Color3B tint = text.node->getDisplayedColor();
      const engine::Color4B colour = text.label->getTextColor();
      // Integer product of label colour and displayed tint: 200 under a tint of 128 gives 200 *
      // 128 / 255 = 100.
      const unsigned r = colour.r * tint.r / 255, g = colour.g * tint.g / 255, b = colour.b * tint.b / 255;
      unsigned br = 0, bg = 0, bb = 0;
      std::string against;
      // An outline of at least 2 is preferred over a shadow; a thinner outline without a shadow
      // falls through to the pixels behind the text.
      if (text.label->getOutlineSize() >= 2 || text.label->isShadowEnabled()) {
        const engine::Color4B ring =
            text.label->getOutlineSize() >= 2 ? text.label->getOutlineColor() : text.label->getShadowColor();
        br = ring.r, bg = ring.g, bb = ring.b;
        against = "its outline or shadow";
      } else if (!median(*plain, text.ink, br, bg, bb)) {
        continue;
      } else {
        against = "the plate";
      }
      const double ratio = contrastRatio(r, g, b, br, bg, bb);
      if (ratio >= kMinContrast) continue;
      std::ostringstream detail;
      // Three significant digits, so a failing ratio of 2.996 is printed as 3.
      detail.precision(3);
      detail << "text (" << r << ", " << g << ", " << b << ") on " << against << " (" << br << ", " << bg << ", " << bb
             << "): " << ratio << ":1 at " << box(text.ink);
      // A parent that was not recorded gives an empty second key, which an allowed entry matches
      // with an empty string or "*".
      const Item* parent = find(text.node->getParent());
      add("low contrast", text.key, parent ? parent->key : "", detail.str());
    }
  }

  std::vector<LayoutFinding> findings;

 private:
  const Item* find(const engine::Node* node) const {
    for (const Item& item : _items) {
      if (item.node == node) return &item;
    }
    return nullptr;
  }
  const Item* declaredPlate(const Item& text) const {
    const auto declared = _rules.plates.find(text.key);
    if (declared == _rules.plates.end()) return nullptr;
    for (const Item& item : _items) {
      // With several items of the same key, the one drawn first is the plate.
      if (item.key == declared->second) return &item;
    }
    return nullptr;
  }
  // Descends into invisible nodes too; their recorded state is false, so restoring does not reveal
  // them.
  static void hideLabels(engine::Node* node, std::vector<std::pair<engine::Node*, bool>>& hidden) {
    if (dynamic_cast<engine::Label*>(node)) hidden.emplace_back(node, node->isVisible());
    for (engine::Node* child : node->getChildren()) hideLabels(child, hidden);
  }
  // The pixel of median luminance under the text's solid ink.
  static bool median(const engine::SoftwareRenderer& picture, const Ink& ink, unsigned& r, unsigned& g, unsigned& b) {
    std::vector<std::pair<double, engine::Color4B>> under;
    for (int y = ink.y0; y <= ink.y1; ++y) {
      for (int x = ink.x0; x <= ink.x1; ++x) {
        if (ink.at(x, y) < kInk) continue;
        const engine::Color4B p = picture.pixelAt(x, y);
        under.emplace_back(luminance(p.r, p.g, p.b), p);
      }
    }
    if (under.empty()) return false;
    // Picks one real pixel instead of averaging, so a few highlights or dark lines do not shift
    // the result. With an even count it is the upper of the two middle ones: index 2 of 4.
    const auto middle = under.begin() + static_cast<std::ptrdiff_t>(under.size() / 2);
    std::nth_element(under.begin(), middle, under.end(),
                     [](const auto& a, const auto& c) { return a.first < c.first; });
    r = middle->second.r, g = middle->second.g, b = middle->second.b;
    return true;
  }
  // Each finding passes through here, so the allowed list is applied in one place. The order of
  // the keys matters: for two overlapping labels, first is the one painted earlier, and an entry
  // with the keys swapped does not match.
  void add(const std::string& kind, const std::string& first, const std::string& second, const std::string& detail) {
    for (const LayoutRules::Allowed& allowed : _rules.allowed) {
      if (allowed.kind == kind && (allowed.first == "*" || allowed.first == first) &&
          (allowed.second == "*" || allowed.second == second)) {
        return;
      }
    }
    findings.push_back({kind, first, second, detail});
  }

  const LayoutRules& _rules;
  std::vector<Item>& _items;
};

}  // namespace

double contrastRatio(unsigned r1, unsigned g1, unsigned b1, unsigned r2, unsigned g2, unsigned b2) {
  const double l1 = luminance(r1, g1, b1), l2 = luminance(r2, g2, b2);
  // Taking the larger luminance on top makes the order of the colours irrelevant, and the added
  // 0.05 avoids dividing by zero for black. White on black gives 1.05 / 0.05 = 21.
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

std::vector<LayoutFinding> checkLayout(engine::Node* root, const LayoutRules& rules) {
  Walker walker(rules);
  walker.walk(root);
  // RH_LAYOUT_DUMP=1 lists what the check saw, for a person adding a screen's rules.
  if (std::getenv("RH_LAYOUT_DUMP")) {
    for (const Item& item : walker.items) {
      std::printf("  %s %s %s\n", item.label ? "label" : "sprite", item.key.c_str(), box(item.ink).c_str());
    }
  }
  Checker checker(rules, walker.items);
  checker.plates();
  checker.overlaps();
  checker.crowding();
  if (rules.checkOffScreen) checker.offScreen();
  // Needs the skipped roots from the walk as well, because they are not among the items but would
  // still appear in the rendered scene.
  checker.contrast(root, walker.skipped);
  return checker.findings;
}

void expectLegible(const std::string& screen, engine::Node* root, const LayoutRules& rules) {
  // A null root ends this function before the tree is walked, but the calling test carries on
  // after it.
  ASSERT_NE(root, nullptr) << screen;
  const std::vector<LayoutFinding> findings = checkLayout(root, rules);
  std::ostringstream out;
  for (const LayoutFinding& f : findings) {
    out << "\n  " << f.kind << ": " << f.first << (f.second.empty() ? "" : " / " + f.second) << "  " << f.detail;
  }
  EXPECT_TRUE(findings.empty()) << screen << " is not legible:" << out.str();
}

}  // namespace engine_test
