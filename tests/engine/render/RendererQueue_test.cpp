// The command queue: sorting by global z over visit order, batching, clip groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Keeps the list a frame ends with.
class CapturingRenderer : public Renderer {
 public:
  // Counts the execute calls that endFrame makes, so a test can tell whether the finished list was
  // handed on: 1 after a normal frame, 0 when drawing is switched off.
  int executed = 0;

 protected:
  void execute(const DrawList&) override { ++executed; }
};

// One submitted solid quad per entry; its colour's red channel names it in the output.
struct Submit {
  std::uint8_t id;
  float globalZ;
  BlendMode blend = BlendMode::Normal;
};

void submit(Renderer& r, const Submit& s) {
  r.addSolidRect({0, 0, 10, 10}, Color4B(s.id, 0, 0, 255), s.blend, s.globalZ, AffineTransform::IDENTITY);
}

// The ids in drawing order, one per quad (each quad is six indices of one colour).
std::vector<int> drawnIds(const DrawList& list) {
  std::vector<int> ids;
  for (const DrawOp& op : list.ops) {
    if (op.kind != DrawOp::Kind::Triangles) continue;
    // Quads that share a batch sit in one op, so the walk goes six indices at a time and reads the
    // colour of the first vertex of each quad. An op of 18 indices yields three ids.
    for (std::uint32_t i = op.firstIndex; i < op.firstIndex + op.indexCount; i += 6)
      ids.push_back(list.vertices[list.indices[i]].color.r);
  }
  return ids;
}

struct OrderCase {
  std::string name;
  std::vector<Submit> submits;
  std::vector<int> expectedOrder;
  // Only neighbours in drawing order can join a batch: Normal, Additive, Additive, Normal gives 3,
  // not 2.
  std::size_t expectedBatches;
};

class RendererOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RendererOrder, SortsByGlobalZThenSubmissionAndBatches) {
  const OrderCase& c = GetParam();
  CapturingRenderer r;
  r.beginFrame();
  for (const Submit& s : c.submits) submit(r, s);
  r.endFrame();
  EXPECT_EQ(drawnIds(r.getDrawList()), c.expectedOrder);
  EXPECT_EQ(r.getDrawList().batchCount(), c.expectedBatches);
  EXPECT_EQ(r.executed, 1);
}

// The stable case in numbers: ids 1 to 4 have z 5, 0, 5, 0. The two zeros come first as submitted,
// 2 then 4, followed by 1 then 3.
INSTANTIATE_TEST_SUITE_P(
    Queue, RendererOrder,
    ::testing::Values(
        OrderCase{"SameZKeepsVisitOrderInOneBatch", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}, 1},
        OrderCase{"HigherGlobalZDrawsLater", {{1, 20}, {2, 0}, {3, 5}}, {2, 3, 1}, 1},
        OrderCase{"EqualGlobalZStaysStable", {{1, 5}, {2, 0}, {3, 5}, {4, 0}}, {2, 4, 1, 3}, 1},
        OrderCase{"NegativeGlobalZBeforeZero", {{1, 0}, {2, -1}}, {2, 1}, 1},
        OrderCase{"BlendChangeSplitsBatches",
                  {{1, 0}, {2, 0, BlendMode::Additive}, {3, 0, BlendMode::Additive}, {4, 0}},
                  {1, 2, 3, 4},
                  3}),
    [](const auto& row) { return row.param.name; });

TEST(RendererQueue, ClipGroupSortsAsOneCommandAndKeepsItsDrawsInside) {
  CapturingRenderer r;
  r.beginFrame();
  submit(r, {1, 10});
  // The group takes part in the outer sort with this z of 5, so it lands between quad 5 at z 0 and
  // quad 1 at z 10, whatever z its inner draws carry.
  r.beginClip({0.2f, true}, 5);
  submit(r, {2, 100});  // stencil: a high global z does not leave the group
  r.beginClipContent();
  // Content is sorted within its own section: 4 at z 3 is submitted first but drawn after 3 at z
  // 0.
  submit(r, {4, 3});
  submit(r, {3, 0});
  r.endClip();
  submit(r, {5, 0});
  r.endFrame();

  const DrawList& list = r.getDrawList();
  std::vector<DrawOp::Kind> kinds;
  for (const DrawOp& op : list.ops) kinds.push_back(op.kind);
  using K = DrawOp::Kind;
  // Quads 3 and 4 share the one Triangles op of the content. The stencil quad keeps an op of its
  // own, because the ClipContent marker stands between them.
  EXPECT_EQ(kinds, (std::vector<K>{K::Triangles, K::ClipBegin, K::Triangles, K::ClipContent, K::Triangles,
                                   K::ClipEnd, K::Triangles}));
  EXPECT_EQ(drawnIds(list), (std::vector<int>{5, 2, 3, 4, 1}));
  // Op 0 is quad 5, which makes op 1 the ClipBegin that carries the parameters.
  EXPECT_FLOAT_EQ(list.ops[1].clip.alphaThreshold, 0.2f);
  EXPECT_TRUE(list.ops[1].clip.inverted);
}

TEST(RendererQueue, UnbalancedClipCallsAreMendedAndNothingIsLost) {
  CapturingRenderer r;
  r.beginFrame();
  r.endClip();           // ignored
  r.beginClipContent();  // ignored
  r.beginClip({}, 0);
  submit(r, {1, 0});
  r.beginClipContent();
  submit(r, {2, 0});
  r.endFrame();  // closes the group
  EXPECT_EQ(drawnIds(r.getDrawList()), (std::vector<int>{1, 2}));
  EXPECT_EQ(r.getDrawList().ops.back().kind, DrawOp::Kind::ClipEnd);
}

TEST(RendererQueue, TransformPlacesVerticesAndBadIndicesDropTheCall) {
  CapturingRenderer r;
  r.beginFrame();
  AffineTransform move;
  move.tx = 100;
  move.ty = 50;
  submit(r, {1, 0});
  r.addSolidRect({0, 0, 10, 10}, Color4B::RED, BlendMode::Normal, 0, move);
  const Vertex one[1] = {};
  // Indices 1 and 2 point past the single vertex. The whole call is dropped, so it adds neither
  // vertices nor a command: two quads of four vertices leave 8 vertices and 2 commands.
  const std::uint16_t bad[3] = {0, 1, 2};
  r.addTriangles(nullptr, BlendMode::Normal, 0, one, bad, AffineTransform::IDENTITY);
  r.endFrame();
  const DrawList& list = r.getDrawList();
  ASSERT_EQ(list.vertices.size(), 8u);
  // The second quad owns vertices 4 to 7, from its lowest corner to its highest: (0, 0) and (10,
  // 10), each moved by (100, 50).
  EXPECT_EQ(list.vertices[4].position, Vec2(100, 50));
  EXPECT_EQ(list.vertices[7].position, Vec2(110, 60));
  EXPECT_EQ(r.getCommandCount(), 2u);
}

TEST(RendererQueue, DrawingSwitchedOffStillBuildsTheList) {
  CapturingRenderer r;
  r.setDrawingEnabled(false);
  r.beginFrame();
  submit(r, {1, 0});
  r.endFrame();
  // The list is complete after endFrame, and just the hand-over to execute is skipped.
  EXPECT_EQ(r.executed, 0);
  EXPECT_EQ(r.getDrawList().batchCount(), 1u);
}

}  // namespace
}  // namespace engine
