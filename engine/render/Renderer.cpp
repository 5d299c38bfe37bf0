/*
 * Records a frame's draws as numbered commands and turns them into a batched DrawList. Submission
 * writes world-space vertices and rebased indices at once, while each command's number goes into
 * the list on top of the _currentList stack. A clip group is a single command in its parent list
 * and owns two further lists, one for the stencil and one for the content. endFrame starts at list
 * 0, sorts each list it reaches and descends into groups, copying indices in draw order so that
 * neighbouring commands can share an op.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// 16-bit indices reach vertices 0 to 65535, so a larger vertex span could not be addressed in
// full.
constexpr std::size_t kMaxVerticesPerCall = 65536;
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
}  // namespace

std::size_t DrawList::batchCount() const {
  return static_cast<std::size_t>(
      std::count_if(ops.begin(), ops.end(), [](const DrawOp& op) { return op.kind == DrawOp::Kind::Triangles; }));
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// Returns a number and not a reference, because emplace_back may move the lists when a later one
// is added.
std::uint32_t Renderer::newList() {
  // Lists keep their capacity from frame to frame, so a steady scene allocates nothing.
  if (_listsUsed == _lists.size()) _lists.emplace_back();
  _lists[_listsUsed].clear();
  return static_cast<std::uint32_t>(_listsUsed++);
}

void Renderer::beginFrame() {
  _list.clear();
  _pendingIndices.clear();
  _commands.clear();
  _clipGroups.clear();
  _openClips.clear();
  _currentList.clear();
  // Resetting the count first makes the next newList return 0, the list that endFrame flattens as
  // the root.
  _listsUsed = 0;
  _currentList.push_back(newList());
}

void Renderer::pushCommand(const Command& command) {
  if (_currentList.empty()) beginFrame();
  _lists[_currentList.back()].push_back(static_cast<std::uint32_t>(_commands.size()));
  _commands.push_back(command);
}

void Renderer::addTriangles(const Texture2D* texture, BlendMode blend, float globalZ,
                            std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                            const AffineTransform& toWorld) {
  if (indices.size() < 3 || vertices.empty()) return;
  if (vertices.size() > kMaxVerticesPerCall) {
    logTagged(LogPriority::Warn, "render", "a draw of %zu vertices is over the limit of %zu; skipped",
              vertices.size(), kMaxVerticesPerCall);
    return;
  }
  // Indices left over after the last whole triangle are dropped: 8 indices give 6 usable ones.
  const std::size_t usable = indices.size() - indices.size() % 3;
  // All usable indices are checked before anything is appended, so a refused draw leaves no stray
  // vertices behind.
  for (std::size_t i = 0; i < usable; ++i) {
    if (indices[i] >= vertices.size()) {
      logTagged(LogPriority::Warn, "render", "a draw indexes vertex %u of %zu; skipped", unsigned(indices[i]),
                vertices.size());
      return;
    }
  }
  // Indices are rebased onto the shared vertex array: with 100 vertices already stored, index 2
  // becomes 102.
  const auto base = static_cast<std::uint32_t>(_list.vertices.size());
  _list.vertices.reserve(_list.vertices.size() + vertices.size());
  for (const Vertex& v : vertices) _list.vertices.push_back({toWorld.apply(v.position), v.texCoord, v.color});
  const auto first = static_cast<std::uint32_t>(_pendingIndices.size());
  for (std::size_t i = 0; i < usable; ++i) _pendingIndices.push_back(base + indices[i]);
  pushCommand({texture, blend, globalZ, first, static_cast<std::uint32_t>(usable), -1});
}

void Renderer::addQuad(const Texture2D* texture, BlendMode blend, float globalZ, const Vertex (&corners)[4],
                       const AffineTransform& toWorld) {
  addTriangles(texture, blend, globalZ, corners, kQuadIndices, toWorld);
}

void Renderer::addSolidRect(const Rect& rect, const Color4B& color, BlendMode blend, float globalZ,
                            const AffineTransform& toWorld) {
  const Vertex corners[4] = {
      {{rect.getMinX(), rect.getMinY()}, {0, 1}, color},
      {{rect.getMaxX(), rect.getMinY()}, {1, 1}, color},
      {{rect.getMinX(), rect.getMaxY()}, {0, 0}, color},
      {{rect.getMaxX(), rect.getMaxY()}, {1, 0}, color},
  };
  addQuad(nullptr, blend, globalZ, corners, toWorld);
}

void Renderer::beginClip(const ClipSettings& settings, float globalZ) {
  const auto group = static_cast<std::uint32_t>(_clipGroups.size());
  // The group goes into the current list before its own lists become current.
  pushCommand({nullptr, BlendMode::Normal, globalZ, 0, 0, static_cast<std::int32_t>(group)});
  const std::uint32_t mask = newList();
  const std::uint32_t content = newList();
  _clipGroups.push_back({settings, mask, content});
  _openClips.push_back({group, false});
  // Draws now land in the stencil list until beginClipContent swaps the top of the stack.
  _currentList.push_back(mask);
}

void Renderer::beginClipContent() {
  if (_openClips.empty() || _openClips.back().inContent) {
    logTagged(LogPriority::Warn, "render", "beginClipContent without an open clip stencil; ignored");
    return;
  }
  _openClips.back().inContent = true;
  // The top entry is replaced and not pushed, so a group takes one stack entry in either phase and
  // endClip pops exactly one.
  _currentList.back() = _clipGroups[_openClips.back().group].contentList;
}

void Renderer::endClip() {
  if (_openClips.empty()) {
    logTagged(LogPriority::Warn, "render", "endClip without an open clip group; ignored");
    return;
  }
  _openClips.pop_back();
  _currentList.pop_back();
}

// Indices are copied in sorted order, so a command that matches the last op directly continues its
// range. Two quads with the same texture and blend mode, at indices 0 to 5 and 6 to 11, become one
// op of 12 indices. A clip marker as the last op prevents joining, which keeps batches from
// crossing a stencil or content boundary.
void Renderer::emitTriangles(const Command& command) {
  const auto first = static_cast<std::uint32_t>(_list.indices.size());
  _list.indices.insert(_list.indices.end(), _pendingIndices.begin() + command.firstIndex,
                       _pendingIndices.begin() + command.firstIndex + command.indexCount);
  if (!_list.ops.empty()) {
    DrawOp& last = _list.ops.back();
    if (last.kind == DrawOp::Kind::Triangles && last.texture == command.texture && last.blend == command.blend) {
      last.indexCount += command.indexCount;
      return;
    }
  }
  DrawOp op;
  op.kind = DrawOp::Kind::Triangles;
  op.blend = command.blend;
  op.texture = command.texture;
  op.firstIndex = first;
  op.indexCount = command.indexCount;
  _list.ops.push_back(op);
}

// Recursion follows the nesting of clip groups. No list is added while flattening, so the
// reference into _lists stays valid through the nested calls.
void Renderer::flattenList(std::uint32_t listNumber) {
  std::vector<std::uint32_t>& list = _lists[listNumber];
  const auto byGlobalZ = [this](std::uint32_t a, std::uint32_t b) {
    return _commands[a].globalZ < _commands[b].globalZ;
  };
  // Command numbers grow in submission order, so a stable sort keeps visit order within a global z.
  if (!std::is_sorted(list.begin(), list.end(), byGlobalZ)) std::stable_sort(list.begin(), list.end(), byGlobalZ);
  for (std::uint32_t number : list) {
    const Command& command = _commands[number];
    if (command.clipGroup < 0) {
      emitTriangles(command);
      continue;
    }
    const ClipGroup& group = _clipGroups[static_cast<std::size_t>(command.clipGroup)];
    DrawOp begin;
    begin.kind = DrawOp::Kind::ClipBegin;
    begin.clip = group.settings;
    _list.ops.push_back(begin);
    flattenList(group.maskList);
    DrawOp content;
    content.kind = DrawOp::Kind::ClipContent;
    content.clip = group.settings;
    _list.ops.push_back(content);
    flattenList(group.contentList);
    DrawOp end;
    end.kind = DrawOp::Kind::ClipEnd;
    end.clip = group.settings;
    _list.ops.push_back(end);
  }
}

void Renderer::endFrame() {
  // List 0 must exist before flattening; a call with no frame begun builds an empty one.
  if (_currentList.empty()) beginFrame();
  if (!_openClips.empty()) {
    logTagged(LogPriority::Warn, "render", "%zu clip group(s) left open at the end of a frame; closed",
              _openClips.size());
    // Clearing the stack is enough, since flattenList writes the content and end markers of every
    // group it meets, closed or not.
    _openClips.clear();
  }
  _list.indices.reserve(_pendingIndices.size());
  flattenList(0);
  // An empty stack marks that no frame is open.
  _currentList.clear();
  if (_drawingEnabled) execute(_list);
}

}  // namespace engine
