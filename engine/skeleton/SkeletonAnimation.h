#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class Texture2D;

// A node that plays a skeleton read from a JSON file and its text atlas ("name.json", "name.atlas").
// Anchor (0, 0) and content size 0: the skeleton's origin (the feet of a figure) sits at the node's
// position, and skeleton space is the node's space (y up). The node's x scale -1 mirrors it.
//
// Each frame (the per-frame update, scheduled on enter) advances the tracks by dt. A visible node then
// poses its skeleton; a hidden one only advances, and poses when drawn again or asked for its bounds.
// Pausing the node stops the update, so the skeleton freezes where it is.
//
// Bad files: a missing, empty, truncated or broken JSON or atlas file, or an atlas that lacks a region
// the skeleton names, gives one log line and an empty skeleton: never null, nothing shown, no bounds,
// every call harmless (and quiet: the creation line said why). A missing page image is logged by the
// texture cache; that page's attachments are not drawn but still count in the bounds.
class SkeletonAnimation : public Node {
 public:
  // Never null (except when memory runs out).
  static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                               float scale = 1.0f);
  // Shares data already read (several nodes of one file, tools, benchmarks); null data is empty.
  static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);

  bool init() override;
  bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);
  bool initWithData(std::shared_ptr<const SkeletonData> data);
  ~SkeletonAnimation() override;

  // True when nothing was loaded (see the class comment).
  bool isEmpty() const { return _skeleton->getBones().empty(); }

  // --- playback (see AnimationState) ---
  TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
  void clearTracks();
  void clearTrack(int track = 0);
  TrackEntry* getCurrent(int track = 0) const;
  void setTimeScale(float scale) { _state->setTimeScale(scale); }
  float getTimeScale() const { return _state->getTimeScale(); }

  // --- data ---
  // Every animation, in the file's order (the first is "the first animation"); empty when empty.
  const std::vector<SkeletonAnimationData>& getAnimations() const { return _skeleton->getData().animations; }
  // Null when absent.
  const SkeletonAnimationData* findAnimation(const std::string& name) const { return _skeleton->getData().findAnimation(name); }

  Skeleton& getSkeleton() { return *_skeleton; }
  AnimationState& getState() { return *_state; }

  // --- pose ---
  // Null when absent. A slot's colour (Slot::setColor, 0..1 channels) stays until an animation that
  // keys that slot's colour plays or the setup pose is put back; an alpha of 0 hides the slot.
  Slot* findSlot(const std::string& name) { return _skeleton->findSlot(name); }
  Bone* findBone(const std::string& name) { return _skeleton->findBone(name); }
  // Shows attachment `attachment` in slot `slot` ("" shows nothing); false when either is unknown.
  bool setAttachment(const std::string& slot, const std::string& attachment);
  // Bones, slot colours and attachments, draw order: all back to the file's setup pose. Nothing calls
  // these on its own; a game that hid a slot by colour must hide it again after setSlotsToSetupPose.
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();

  // The box around the visible attachments (slots showing something at alpha > 0) in the parent's
  // space, at the current pose. A zero-size box at the node's position when nothing is visible.
  Rect getBoundingBox() const override;
  // The same box in the node's (skeleton) space; Rect::ZERO when nothing is visible.
  Rect getSkeletonBounds() const;

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

 protected:
  SkeletonAnimation() = default;

 private:
  void poseIfNeeded() const;
  void loadPageTextures(const std::string& atlasFile);
  void flush(Renderer& renderer, const AffineTransform& nodeToWorld, const Texture2D* texture, BlendMode blend);

  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  std::vector<Texture2D*> _pageTextures;  // retained; null for a page whose image is missing
  mutable bool _poseDirty = true;
  std::vector<Vertex> _vertices;        // reused every draw
  std::vector<std::uint16_t> _indices;
};

}  // namespace engine
