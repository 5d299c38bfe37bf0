// The layout check the screenshot tests run: each kind of finding on a small scene that shows it, and
// the same scene mended (or the finding allowed) showing none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/resources/FontRegistry.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessFixture.h"
#include "support/LayoutCheck.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr const char* kFont = "LayoutSans.ttf";
const Color4B kDark(30, 40, 90, 255);
const Color4B kWhite(255, 255, 255, 255);

class LayoutCheckTest : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since runScene below comes from it.
    HeadlessFixture::SetUp();
    engine::FontRegistry::getInstance().addAlias(kFont, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    scene = engine::Scene::create();
    runScene(scene);
  }

 public:
  // A plain sprite of one colour, placed by its centre.
  engine::Sprite* plate(engine::Node* parent, const Vec2& at, int w, int h, const Color4B& colour) {
    // Fills every pixel with the same colour, so the check meets an even background and a contrast
    // finding depends on that one colour.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = colour.r, rgba[i + 1] = colour.g, rgba[i + 2] = colour.b, rgba[i + 3] = colour.a;
    }
    auto* texture = new engine::Texture2D();
    EXPECT_TRUE(texture->init(rgba.data(), w, h));
    // Hands the creating reference to the pool, so the helper leaves nothing for its caller to
    // release.
    texture->autorelease();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
  }
  // The position is in the parent's own coordinates, so text on a plate 400 x 120 is centred at
  // (200, 60) wherever that plate stands.
  engine::Label* text(engine::Node* parent, const std::string& s, const Vec2& at, const Color4B& colour) {
    engine::Label* label = engine::Label::createWithTTF(s, kFont, 24);
    label->setTextColor(colour);
    label->setPosition(at);
    parent->addChild(label);
    return label;
  }
  // Keeps only the kind of each finding, in the order reported. Comparing the full list means that
  // an extra or repeated finding fails a test as surely as an absent one.
  std::vector<std::string> kinds(const engine_test::LayoutRules& rules = {}) {
    std::vector<std::string> out;
    for (const auto& finding : engine_test::checkLayout(scene, rules)) out.push_back(finding.kind);
    return out;
  }

  // Public, because the case lambdas reach it through a LayoutCheckTest reference, and protected
  // access from the derived test class would not allow that.
  engine::Scene* scene = nullptr;
};

TEST_F(LayoutCheckTest, EachFaultIsFoundAndTheMendedSceneIsClean) {
  struct Case {
    const char* name;
    // Builds both forms of a scene from one flag, so the two differ only in what causes the
    // finding.
    std::function<void(LayoutCheckTest&, bool mended)> build;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"text wider than its plate",
       [](LayoutCheckTest& t, bool mended) {
         // Only the plate's width changes. The text is placed at half of it, so it stays centred
         // and the finding can come only from lack of room.
         engine::Sprite* p = t.plate(t.scene, {300, 300}, mended ? 260 : 60, 50, kDark);
         t.text(p, "Serve Direct", {p->getContentSize().width / 2, 25}, kWhite);
       },
       {"off plate"}},
      {"two words on each other",
       [](LayoutCheckTest& t, bool mended) {
         engine::Sprite* p = t.plate(t.scene, {500, 300}, 400, 120, kDark);
         t.text(p, "Goal", {200, 60}, kWhite);
         // At 15 units apart on the same row the words run into each other; the mended form puts
         // the second one 40 lower, more than the font size of 24.
         t.text(p, "Finish", {mended ? 200.0f : 215.0f, mended ? 20.0f : 60.0f}, kWhite);
       },
       {"text overlap"}},
      {"an icon drawn over a word",
       [](LayoutCheckTest& t, bool mended) {
         engine::Sprite* p = t.plate(t.scene, {500, 300}, 400, 120, kDark);
         t.text(p, "Tips", {200, 60}, kWhite);
         // Added after the word, so it is drawn on top of it. The next case adds the icon first,
         // which puts it beneath and gives a different kind of finding.
         t.plate(p, {mended ? 330.0f : 200.0f, 60}, 16, 16, Color4B(240, 200, 40, 255));
       },
       {"covered text"}},
      {"an icon drawn under a word",
       [](LayoutCheckTest& t, bool mended) {
         engine::Sprite* p = t.plate(t.scene, {500, 300}, 400, 120, kDark);
         t.plate(p, {mended ? 330.0f : 215.0f, 60}, 16, 16, Color4B(240, 200, 40, 255));
         t.text(p, "Combo", {200, 60}, kWhite);
       },
       {"crowded text"}},
      {"light text on a light plate",
       [](LayoutCheckTest& t, bool mended) {
         engine::Sprite* p = t.plate(t.scene, {300, 300}, 260, 60, Color4B(250, 240, 215, 255));
         engine::Label* label = t.text(p, "Extra Tips", {130, 30}, kWhite);
         // Text and plate keep their colours; a dark outline alone must be enough to lift the
         // contrast.
         if (mended) label->enableOutline(kDark, 2);
       },
       {"low contrast"}},
      {"a popup's panel past the screen's edge",
       [](LayoutCheckTest& t, bool mended) { t.plate(t.scene, {mended ? 1000.0f : 1120.0f, 300}, 100, 100, kDark); },
       {"off screen"}},
  };
  engine_test::LayoutRules atRest;
  // The last case depends on this rule: a panel 100 wide centred at x = 1120 reaches 1170, while
  // the mended one stops at 1050. The others run under it too and must not trigger it.
  atRest.checkOffScreen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool mended : {false, true}) {
      // All cases share the one running scene, so the previous build has to go before the next is
      // checked.
      scene->removeAllChildren();
      c.build(*this, mended);
      EXPECT_EQ(kinds(atRest), mended ? std::vector<std::string>{} : c.found) << (mended ? "mended" : "faulty");
    }
  }
}

TEST_F(LayoutCheckTest, AllowedFindingsAndPartsPlacedAcrossTheEdgeAreLeftOut) {
  engine::Sprite* p = plate(scene, {300, 300}, 200, 60, kDark);
  text(p, "Total", {100, 75}, kWhite);  // its point lies outside its parent: placed across the edge
  engine::Label* wide = text(p, "Watch ad to free", {100, 30}, kWhite);
  EXPECT_EQ(kinds(), std::vector<std::string>{"off plate"});
  engine_test::LayoutRules rules;
  // The entry names the kind and the label's text in quotes, so it lifts this finding and not the
  // whole kind.
  rules.allowed = {{"off plate", "\"Watch ad to free\"", "*"}};
  EXPECT_TRUE(kinds(rules).empty());
  // Checked under the default rules again, so the empty result comes from hiding the label and not
  // from the allowance.
  wide->setVisible(false);
  EXPECT_TRUE(kinds().empty()) << "a hidden label is not drawn";
}

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
  // Contrast is (lighter luminance + 0.05) / (darker + 0.05). White has luminance 1 and black 0,
  // so the largest value is 1.05 / 0.05 = 21; equal colours give 1.
  EXPECT_NEAR(engine_test::contrastRatio(0, 0, 0, 255, 255, 255), 21.0, 1e-9);
  EXPECT_NEAR(engine_test::contrastRatio(120, 30, 200, 120, 30, 200), 1.0, 1e-9);
  EXPECT_NEAR(engine_test::contrastRatio(255, 255, 255, 70, 179, 90), engine_test::contrastRatio(70, 179, 90, 255, 255, 255),
              1e-12);
  // By the same formula white comes to about 2.67 on this green and about 3.40 on the next, so the
  // pair lies on either side of 3.
  EXPECT_LT(engine_test::contrastRatio(255, 255, 255, 70, 179, 90), 3.0) << "white on the old button green";
  EXPECT_GT(engine_test::contrastRatio(255, 255, 255, 58, 158, 78), 3.0) << "white on the new button green";
}

}  // namespace
