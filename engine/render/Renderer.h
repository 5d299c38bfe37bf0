#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/render/BlendMode.h"
#include "engine/render/ClipSettings.h"
#include "engine/render/DrawList.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

// Draws one frame in three steps:
//   beginFrame();
//   the running scene's visit submits draw commands (addTriangles / addQuad, clip groups);
//   endFrame() sorts them by global z (stable: equal global z keeps the order of submission, which is
//   the visit order: local z, then order of adding), joins consecutive commands that share texture and
//   blend mode into one batch, and hands the DrawList to the backend unless drawing is switched off.
//
// World space is the design area: design units, y up, (0, 0) its lower-left corner. Every backend maps
// the whole design area onto its whole target (exact fit: stretched, no borders).
//
// Commands keep raw texture pointers for the frame only; the submitting node keeps its texture alive.
class Renderer {
 public:
  static constexpr float kDefaultDesignWidth = 1136.0f;
  static constexpr float kDefaultDesignHeight = 640.0f;

  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The design area that world space maps onto; 1136 x 640 by default.
  void setDesignSize(const Size& size) { _designSize = size; }
  const Size& getDesignSize() const { return _designSize; }
  // What the target is cleared to at the start of a drawn frame; opaque black by default.
  void setClearColor(const Color4B& color) { _clearColor = color; }
  const Color4B& getClearColor() const { return _clearColor; }
  // Off: endFrame still builds, sorts and batches the list but draws nothing (measuring the build).
  void setDrawingEnabled(bool enabled) { _drawingEnabled = enabled; }
  bool isDrawingEnabled() const { return _drawingEnabled; }

  // Starts a new frame's command queue (the last frame's list is dropped).
  void beginFrame();

  // Textured triangles. `vertices` are in the submitter's space and are placed in the world by
  // `toWorld` (the node's nodeToWorld); `indices` index `vertices`, three per triangle (at most 65,536
  // vertices a call; indices out of range drop the call with one log line). `texture` null draws the
  // vertex colours alone. `globalZ` is the submitting node's global z order.
  void addTriangles(const Texture2D* texture, BlendMode blend, float globalZ, std::span<const Vertex> vertices,
                    std::span<const std::uint16_t> indices, const AffineTransform& toWorld);
  // Corners in the order bottom-left, bottom-right, top-left, top-right (triangles 0-1-2 and 2-1-3).
  void addQuad(const Texture2D* texture, BlendMode blend, float globalZ, const Vertex (&corners)[4],
               const AffineTransform& toWorld);
  // An untextured rectangle (submitter's space) of one colour.
  void addSolidRect(const Rect& rect, const Color4B& color, BlendMode blend, float globalZ,
                    const AffineTransform& toWorld);

  // Clip groups (clipping nodes, scroll views):
  //   beginClip(settings, globalZ); the stencil's draws; beginClipContent(); the content's draws; endClip();
  // The whole group sorts as one command at `globalZ` among its siblings; inside it the stencil draws
  // and the content draws each sort on their own by global z. Groups nest. Stencil draws are never
  // shown. Calls out of order are ignored with one log line; groups left open are closed by endFrame.
  void beginClip(const ClipSettings& settings, float globalZ);
  void beginClipContent();
  void endClip();
  // How many clip groups are open (0 outside any group).
  std::size_t clipDepth() const { return _openClips.size(); }

  // Sorts, batches and draws the frame (see the class comment).
  void endFrame();

  // The last frame's sorted and batched list (valid until the next beginFrame).
  const DrawList& getDrawList() const { return _list; }
  // Commands submitted since beginFrame (a clip group counts as one, its draws on their own).
  std::size_t getCommandCount() const { return _commands.size(); }

 protected:
  // Draws a finished frame: clear to the clear colour, then every op in order.
  virtual void execute(const DrawList& list) = 0;

 private:
  struct Command {
    const Texture2D* texture;
    BlendMode blend;
    float globalZ;
    std::uint32_t firstIndex;  // into _pendingIndices
    std::uint32_t indexCount;
    std::int32_t clipGroup;  // >= 0: this command is that clip group
  };
  struct ClipGroup {
    ClipSettings settings;
    std::uint32_t maskList;
    std::uint32_t contentList;
  };
  struct OpenClip {
    std::uint32_t group;
    bool inContent;
  };

  std::uint32_t newList();
  void pushCommand(const Command& command);
  void flattenList(std::uint32_t list);
  void emitTriangles(const Command& command);

  Size _designSize{kDefaultDesignWidth, kDefaultDesignHeight};
  Color4B _clearColor{0, 0, 0, 255};
  bool _drawingEnabled = true;

  DrawList _list;
  std::vector<std::uint32_t> _pendingIndices;          // absolute into _list.vertices, in submission order
  std::vector<Command> _commands;                      // in submission order
  std::vector<std::vector<std::uint32_t>> _lists;      // command numbers per list; list 0 is the frame
  std::size_t _listsUsed = 0;
  std::vector<ClipGroup> _clipGroups;
  std::vector<OpenClip> _openClips;
  std::vector<std::uint32_t> _currentList;             // stack; back() receives new commands
};

}  // namespace engine
