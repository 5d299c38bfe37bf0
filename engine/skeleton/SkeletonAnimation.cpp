/*
 * Loads a skeleton with its atlas, advances its tracks and draws its slots as batched textured
 * quads. The skeleton and the animation state are built from one data object and exist once an
 * init method has succeeded, which the other methods rely on. Playback calls and update mark the
 * pose stale; update, draw and the bounds queries refresh it through poseIfNeeded. Drawing gathers
 * quads in two reused buffers and hands them to the renderer when the texture or blend mode
 * changes, the vertex limit is reached or the slots run out.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <new>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "skeleton";
// A quad's two triangles: bottom-left, bottom-right, top-left and top-left, bottom-right, top-right.
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
// The indices are 16-bit and reach vertices 0 to 65535, which is 16384 quads of four vertices in
// one call.
constexpr std::size_t kMaxVerticesPerCall = 65536;

// Keeps the trailing slash so a page name can be appended directly: "a/b/hero.atlas" gives "a/b/",
// and "hero.atlas" gives "".
std::string folderOf(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::uint8_t toByte(float channel) {
  const float clamped = channel >= 0.0f ? (channel <= 1.0f ? channel : 1.0f) : 0.0f;  // NaN gives 0
  // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 stays at
  // 255.
  return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

// Reads a whole text file without the file layer's own log line, so a failed load logs once.
bool readText(const std::string& file, std::string& out, std::string& whyNot) {
  auto bytes = FileUtils::getInstance().tryGetDataFromFile(file, FileUtils::kDefaultMaxFileBytes, &whyNot);
  if (!bytes) return false;
  out.assign(bytes->begin(), bytes->end());
  return true;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
  auto* node = new (std::nothrow) SkeletonAnimation();
  if (!node) return nullptr;
  if (!node->initWithJsonFile(jsonFile, atlasFile, scale)) {
    delete node;
    return nullptr;
  }
  // Only a node that initialised is autoreleased; one that failed is deleted above and never
  // reaches the pool.
  node->autorelease();
  return node;
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
  auto* node = new (std::nothrow) SkeletonAnimation();
  if (!node) return nullptr;
  if (!node->initWithData(std::move(data))) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool SkeletonAnimation::init() { return initWithData(nullptr); }

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  // Null becomes empty data, so _skeleton and _state are set either way and isEmpty can simply
  // count bones.
  if (!data) data = std::make_shared<SkeletonData>();
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data);
  _poseDirty = true;
  return true;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
  // Starts with an empty skeleton and state, so each early return below leaves a node whose
  // methods still work.
  if (!initWithData(nullptr)) return false;
  auto failed = [&](const std::string& file, const std::string& reason) {
    logTagged(LogPriority::Error, kLogTag, "cannot load skeleton \"%s\": %s: %s; it shows nothing",
              jsonFile.c_str(), file.c_str(), reason.c_str());
    return true;  // the node stays, empty, so the caller can keep it
  };
  std::string text, whyNot;
  // The atlas is read first because the JSON reader takes it as input. The same text buffer then
  // serves the JSON.
  if (!readText(atlasFile, text, whyNot)) return failed(atlasFile, whyNot);
  std::string error;
  std::optional<SkeletonAtlas> atlas = SkeletonAtlas::parse(text, &error);
  if (!atlas) return failed(atlasFile, error);
  if (!readText(jsonFile, text, whyNot)) return failed(jsonFile, whyNot);
  auto sharedAtlas = std::make_shared<const SkeletonAtlas>(std::move(*atlas));
  std::shared_ptr<SkeletonData> data = SkeletonJson::read(text, sharedAtlas, scale, &error);
  if (!data) return failed(jsonFile, error);
  for (const std::string& notice : data->notices) {
    logTagged(LogPriority::Warn, kLogTag, "skeleton \"%s\": %s", jsonFile.c_str(), notice.c_str());
  }
  // The empty pair is replaced only after both files have parsed, and both halves together, so
  // that the bone and slot indices in the animations match this skeleton.
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data);
  // Has to follow the new skeleton, since it finds the atlas through the skeleton's data.
  loadPageTextures(atlasFile);
  return true;
}

SkeletonAnimation::~SkeletonAnimation() {
  for (Texture2D* texture : _pageTextures) {
    if (texture) texture->release();
  }
}

void SkeletonAnimation::loadPageTextures(const std::string& atlasFile) {
  const SkeletonAtlas* atlas = _skeleton->getData().atlas.get();
  if (!atlas) return;
  const std::string folder = folderOf(atlasFile);
  for (const AtlasPage& page : atlas->pages()) {
    Texture2D* texture = TextureCache::getInstance().addImage(folder + page.file);
    // The node holds its own reference to each texture, which the destructor releases.
    if (texture) texture->retain();
    // A null is stored as well, so that position i still belongs to atlas page i; draw looks
    // textures up by that number.
    _pageTextures.push_back(texture);
  }
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  if (isEmpty()) return nullptr;
  _poseDirty = true;
  return _state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
  if (isEmpty()) return nullptr;
  _poseDirty = true;
  return _state->addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTracks() {
  _poseDirty = true;
  _state->clearTracks();
}

void SkeletonAnimation::clearTrack(int track) {
  _poseDirty = true;
  _state->clearTrack(track);
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const { return _state->getCurrent(track); }

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
  // The pose is not marked stale: no bone moves, and draw and getBounds read the slot's attachment
  // directly.
  return _skeleton->setAttachment(slot, attachment);
}

void SkeletonAnimation::setToSetupPose() {
  _skeleton->setToSetupPose();
  _poseDirty = true;
}

void SkeletonAnimation::setBonesToSetupPose() {
  _skeleton->setBonesToSetupPose();
  _poseDirty = true;
}

void SkeletonAnimation::setSlotsToSetupPose() {
  _skeleton->setSlotsToSetupPose();
  _poseDirty = true;
}

// Const so that the bounds queries can pose on demand; the flag is mutable and the skeleton is
// reached through a pointer. The tracks are applied before the world transforms because they write
// the local values these are built from.
void SkeletonAnimation::poseIfNeeded() const {
  if (!_poseDirty) return;
  _poseDirty = false;
  _state->apply(*_skeleton);
  _skeleton->updateWorldTransform();
}

Rect SkeletonAnimation::getSkeletonBounds() const {
  poseIfNeeded();
  return _skeleton->getBounds();
}

Rect SkeletonAnimation::getBoundingBox() const {
  const Rect local = getSkeletonBounds();
  return getNodeToParentTransform().apply(local);
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
  _state->update(dt);
  _poseDirty = true;
  // A hidden node leaves the flag set, so several hidden updates cost a single pose when it is
  // next needed.
  if (isVisible()) poseIfNeeded();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t) {
  if (isEmpty()) return;
  poseIfNeeded();
  const SkeletonData& data = _skeleton->getData();
  const Color3B& tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.0f;
  const Texture2D* batchTexture = nullptr;
  BlendMode batchBlend = BlendMode::Normal;
  _vertices.clear();
  _indices.clear();
  for (int slotIndex : _skeleton->getDrawOrder()) {
    const Slot& slot = _skeleton->getSlots()[static_cast<std::size_t>(slotIndex)];
    if (!slot.isVisible()) continue;
    const RegionAttachment* attachment = slot.getAttachment();
    // isVisible has already ruled out a slot without an attachment. One without a usable region or
    // page is skipped here, though getBounds still counts it.
    if (!attachment->region || attachment->page < 0 ||
        static_cast<std::size_t>(attachment->page) >= _pageTextures.size()) {
      continue;
    }
    const Texture2D* texture = _pageTextures[static_cast<std::size_t>(attachment->page)];
    if (!texture) continue;
    const AtlasPage& page = data.atlas->pages()[static_cast<std::size_t>(attachment->page)];
    const bool premultiplied = page.premultipliedAlpha;
    const BlendMode blend = premultiplied ? BlendMode::Premultiplied : slot.getData().blend;
    // The pending batch goes out before this quad is added. With 65532 vertices the quad still
    // fits exactly; with 65536 it starts a new batch. The empty test covers the first quad, when
    // no batch texture is set yet.
    if ((texture != batchTexture || blend != batchBlend || _vertices.size() + 4 > kMaxVerticesPerCall) &&
        !_vertices.empty()) {
      flush(renderer, nodeToWorld, batchTexture, batchBlend);
    }
    // Assigned after the flush, which still needs the old texture and blend mode.
    batchTexture = texture;
    batchBlend = blend;

    const Color4F& sc = slot.getColor();
    const Color4F& ac = attachment->color;
    const float a = sc.a * ac.a * opacity;
    // Premultiplied pages need the colour scaled by alpha as well. A full red channel at alpha 0.5
    // gives 128 there and 255 on a straight-alpha page; the alpha byte is 128 in both.
    const float k = premultiplied ? a : 1.0f;
    const Color4B color{toByte(tint.r / 255.0f * sc.r * ac.r * k), toByte(tint.g / 255.0f * sc.g * ac.g * k),
                        toByte(tint.b / 255.0f * sc.b * ac.b * k), toByte(a)};
    Vec2 corners[4];
    _skeleton->computeWorldCorners(slot, corners);
    Vec2 uvs[4];
    // The page size declared in the atlas comes first, and the loaded image's own size serves only
    // when the atlas gives none.
    const int pageWidth = page.width > 0 ? page.width : texture->getPixelsWide();
    const int pageHeight = page.height > 0 ? page.height : texture->getPixelsHigh();
    attachment->region->texCoords(pageWidth, pageHeight, uvs);
    // Fits 16 bits because the check above leaves at most 65532 vertices here. The second quad has
    // base 4 and indices 4, 5, 6, 6, 5, 7.
    const auto base = static_cast<std::uint16_t>(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uvs[i], color});
    for (std::uint16_t index : kQuadIndices) _indices.push_back(static_cast<std::uint16_t>(base + index));
  }
  // The loop flushes only when a later quad forces it, so the last batch is still waiting.
  if (!_vertices.empty()) flush(renderer, nodeToWorld, batchTexture, batchBlend);
}

void SkeletonAnimation::flush(Renderer& renderer, const AffineTransform& nodeToWorld, const Texture2D* texture,
                              BlendMode blend) {
  renderer.addTriangles(texture, blend, getGlobalZOrder(), _vertices, _indices, nodeToWorld);
  // Emptying both buffers together makes the next batch's indices count from 0 again.
  _vertices.clear();
  _indices.clear();
}

}  // namespace engine
