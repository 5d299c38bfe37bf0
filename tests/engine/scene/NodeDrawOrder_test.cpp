/*
 * Builds small node trees out of probes that note their own draw calls, then checks the order,
 * opacity and world position they were drawn with. Most cases walk the tree directly from a root
 * held by the fixture, with a renderer that discards its draw list. The last case goes through the
 * director's frame loop instead, to show when it draws at all. Probes write through a borrowed log
 * pointer, so the log has to outlive their drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

class NullRenderer : public Renderer {
 protected:
  void execute(const DrawList&) override {}
};

// Records the order nodes are drawn in, and what opacity and colour they draw with.
class DrawProbe : public Node {
 public:
  // The engine:: prefix is needed: inside this class a plain create would find this static method
  // and not the template. The log is borrowed and must be set before the first draw, which uses it
  // unchecked.
  static DrawProbe* create(const std::string& name, std::vector<std::string>* log) {
    DrawProbe* probe = engine::create<DrawProbe>();
    probe->setName(name);
    probe->_log = log;
    return probe;
  }
  void draw(Renderer&, const AffineTransform& toWorld, std::uint32_t) override {
    _log->push_back(getName());
    drawnOpacity = getDisplayedOpacity();
    // The local origin carried into world space leaves just the translation, so a test can read it
    // as a point.
    worldOrigin = toWorld.apply(Vec2::ZERO);
  }
  std::uint8_t drawnOpacity = 0;
  Vec2 worldOrigin;

 private:
  std::vector<std::string>* _log = nullptr;
};

class DrawOrder : public engine_test::HeadlessFixture {
 protected:
  // Starts from an empty log, so the result covers one walk. Tests also call it just to refresh
  // the values stored in the probes.
  std::vector<std::string> drawn() {
    log.clear();
    NullRenderer renderer;
    root->visit(renderer, AffineTransform::IDENTITY, 0);
    return log;
  }
  DrawProbe* add(Node* parent, const std::string& name, int z) {
    DrawProbe* probe = DrawProbe::create(name, &log);
    parent->addChild(probe, z);
    return probe;
  }
  std::vector<std::string> log;
  DrawProbe* root = nullptr;

  void SetUp() override {
    HeadlessFixture::SetUp();
    root = DrawProbe::create("root", &log);
    // The root has no parent to hold it, so the fixture keeps its own reference until TearDown.
    root->retain();
  }
  void TearDown() override {
    root->release();
    HeadlessFixture::TearDown();
  }
};

TEST_F(DrawOrder, LocalZThenOrderOfAddingNegativeZBelowTheParent) {
  add(root, "a1", 1);
  add(root, "b0", 0);
  add(root, "c-1", -1);
  add(root, "d1", 1);
  add(root, "e0", 0);
  // The child below zero comes before its parent, then the parent draws itself, then the zeros and
  // the ones, with equal values in the order they were added.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"c-1", "root", "b0", "e0", "a1", "d1"}));
}

TEST_F(DrawOrder, SettingTheSameZChangesNothingChangingItGoesAfterEqualSiblings) {
  DrawProbe* a = add(root, "a", 0);
  add(root, "b", 0);
  add(root, "c", 1);
  a->setLocalZOrder(0);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"root", "a", "b", "c"}));
  // Now a shares 1 with c and goes behind it, although a was added first.
  a->setLocalZOrder(1);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"root", "b", "c", "a"}));
  // Going back to 0 does not restore the old place: a lands after b.
  a->setLocalZOrder(0);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"root", "b", "a", "c"}));
  EXPECT_EQ(root->getChildren().front(), a) << "getChildren keeps the order of adding";
}

TEST_F(DrawOrder, InvisibleNodesSkipTheirSubtree) {
  DrawProbe* a = add(root, "a", 0);
  add(a, "a.child", 0);
  add(root, "b", 0);
  a->setVisible(false);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"root", "b"}));
}

struct CascadeCase {
  const char* name;
  bool cascade;
  std::uint8_t parentOpacity;
  std::uint8_t childOpacity;
  std::uint8_t displayed;
};

// Takes the parameter interface separately because DrawOrder already brings in the gtest base
// class; TestWithParam would bring in a second one.
class OpacityCascade : public DrawOrder, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(OpacityCascade, OnlyWhenSwitchedOn) {
  const CascadeCase& row = GetParam();
  DrawProbe* parent = add(root, "parent", 0);
  parent->setCascadeOpacityEnabled(row.cascade);
  parent->setOpacity(row.parentOpacity);
  DrawProbe* child = add(parent, "child", 0);
  child->setOpacity(row.childOpacity);
  // Called for its side effect: drawnOpacity stays 0 until the probe has been drawn.
  drawn();
  EXPECT_EQ(child->drawnOpacity, row.displayed);
}

// With cascading on, the opacities multiply as fractions of 255: 128 x 128 / 255 is about 64.
INSTANTIATE_TEST_SUITE_P(Rules, OpacityCascade,
                         ::testing::Values(CascadeCase{"off_parent_zero_child_shows", false, 0, 255, 255},
                                           CascadeCase{"off_child_keeps_its_own", false, 100, 150, 150},
                                           CascadeCase{"on_parent_zero_hides_child", true, 0, 255, 0},
                                           CascadeCase{"on_multiplies", true, 128, 128, 64}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DrawOrder, ColourCascadesOnlyWhenSwitchedOn) {
  DrawProbe* parent = add(root, "parent", 0);
  DrawProbe* child = add(parent, "child", 0);
  parent->setColor(Color3B(100, 100, 100));
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 100));
  // The child's own colour was white throughout, so leaving the tinted parent brings white back.
  child->removeFromParent();
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(DrawOrder, DrawGetsTheWorldTransform) {
  root->setPosition(100, 50);
  DrawProbe* child = add(root, "child", 0);
  child->setPosition(10, 20);
  drawn();
  // The walk starts at the root with the identity, so the root's own position counts: 100 + 10 and
  // 50 + 20.
  EXPECT_EQ(child->worldOrigin, Vec2(110, 70));
}

class DrawingSwitch : public engine_test::HeadlessFixture {};

TEST_F(DrawingSwitch, TheDirectorDrawsOnlyWithARendererAndDrawingOn) {
  std::vector<std::string> log;
  Scene* scene = Scene::create();
  scene->addChild(DrawProbe::create("probe", &log));
  runScene(scene);
  step(3);
  EXPECT_TRUE(log.empty()) << "headless: no renderer, nothing drawn";
  NullRenderer renderer;
  director().setRenderer(&renderer);
  step();
  EXPECT_EQ(log.size(), 1u);
  // The renderer is still set here, so the unchanged count comes from the switch alone.
  director().setDrawingEnabled(false);
  step();
  EXPECT_EQ(log.size(), 1u);
  // The renderer is a local of this test, so the director must drop its pointer before the body
  // ends and TearDown runs.
  director().setRenderer(nullptr);
}

}  // namespace
