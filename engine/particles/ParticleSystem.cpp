/*
 * Puts a ParticleSimulation into the scene graph: loads its settings and texture, steps it on
 * update and draws it as textured quads. initWithFile() parses the list, passes the definition to
 * initWithDefinition() and only then looks for the texture. update() hands the emitter's current
 * origin to the simulation, which stores it in the particles it emits. draw() later combines those
 * origins with placement(), so currentOrigin() and placement() must agree on the space each
 * position type uses.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <new>

#include "engine/core/Create.h"
#include <numbers>
#include <system_error>

#include "engine/core/Base64.h"
#include "engine/core/Inflate.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "ParticleSystem";
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// What the cache calls an image embedded in a particle list.
constexpr const char* kEmbeddedImageSuffix = "#textureImageData";

// Keeps the trailing slash so that a name can be appended: "fx/fire.plist" gives "fx/", and a bare
// file name gives an empty string.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool looksCompressed(const std::vector<std::uint8_t>& bytes) {
  // A gzip member, or a zlib stream (deflate method, header checksum).
  if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) return true;
  // For example, a stream starting 0x78 0x9C passes: the low four bits of 0x78 are 8, and 0x789C
  // is 30876, which is 31 * 996.
  return bytes.size() >= 2 && (bytes[0] & 0x0F) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

// The image a list embeds; null (after one log line from the image decoder, or one here) when it
// cannot be decoded.
Texture2D* embeddedTexture(const ParticleDefinition& definition, const std::string& listPath) {
  TextureCache& cache = TextureCache::getInstance();
  const std::string key = listPath + kEmbeddedImageSuffix;
  // A hit skips the decoding, so systems made from the same list share one texture.
  if (Texture2D* cached = cache.getTextureForKey(key)) return cached;
  std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(definition.textureImageData);
  if (bytes && looksCompressed(*bytes)) bytes = inflateZlibOrGzip(*bytes, Image::kMaxFileBytes);
  // Bad base64, data that does not inflate and an empty result all end here with the same log
  // line.
  if (!bytes || bytes->empty()) {
    logTagged(LogPriority::Error, kLogTag, "'%s': the embedded image data is not valid", listPath.c_str());
    return nullptr;
  }
  Image image;
  if (!image.initWithImageData(*bytes, key)) return nullptr;
  return cache.addImage(std::move(image), key);
}

// The list's texture: the named file beside the list, then the named file anywhere on the search
// paths, then the embedded image. Null (logged once) when none is there.
Texture2D* loadTexture(const ParticleDefinition& definition, const std::string& listPath) {
  FileUtils& files = FileUtils::getInstance();
  TextureCache& cache = TextureCache::getInstance();
  const std::string& name = definition.textureFileName;
  if (!name.empty()) {
    const std::string beside = folderOf(listPath) + name;
    // An absolute name is not joined to the folder but tried as it stands below. Looking beside
    // the list first makes its own image win over one of the same name elsewhere on the search
    // paths.
    if (name.front() != '/' && files.isFileExist(beside)) return cache.addImage(beside);
    if (files.isFileExist(name)) return cache.addImage(name);
  }
  if (!definition.textureImageData.empty()) return embeddedTexture(definition, listPath);
  logTagged(LogPriority::Warn, kLogTag, "'%s': texture '%s' not found; the particles are not drawn",
            listPath.c_str(), name.c_str());
  return nullptr;
}

bool isEmptyFile(const std::string& path) {
  std::error_code error;
  // This overload reports failure through `error` and does not throw for it; a file whose size
  // cannot be read counts as not empty.
  return std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createInitialised<ParticleSystem>(&ParticleSystem::initWithFile, plistFile);
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition, Texture2D* texture) {
  return createInitialised<ParticleSystem>(&ParticleSystem::initWithDefinition, definition, texture);
}

ParticleSystem::~ParticleSystem() {
  // Gives back the reference that setTexture() holds.
  if (_texture) _texture->release();
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  FileUtils& files = FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(plistFile);
  // Resolved separately from the read, so that a missing file gets its own message; the full path
  // also serves later to find the texture.
  if (fullPath.empty()) {
    logTagged(LogPriority::Error, kLogTag, "cannot load '%s': file not found", plistFile.c_str());
    return false;
  }
  const std::vector<std::uint8_t> bytes = files.getDataFromFile(plistFile, PropertyList::kMaxBytes);
  // An unreadable (or oversized) file has had its line from FileUtils; only a truly empty one is
  // reported here.
  if (bytes.empty() && !isEmptyFile(fullPath)) return false;
  std::string error;
  std::optional<Value> root = bytes.empty() ? std::nullopt : PropertyList::parse(bytes, &error);
  if (bytes.empty()) error = "the file is empty";
  std::optional<ParticleDefinition> definition;
  // Each failing step leaves its reason in `error` and `definition` unset, so one log line below
  // covers an empty file, a parse error, a wrong root and a refused definition.
  if (root && root->getType() != Value::Type::MAP) error = "the root is not a dictionary";
  if (root && root->getType() == Value::Type::MAP) definition = ParticleDefinition::fromValueMap(root->asValueMap(), error);
  if (!definition) {
    logTagged(LogPriority::Error, kLogTag, "cannot load '%s': %s", plistFile.c_str(), error.c_str());
    return false;
  }
  if (!initWithDefinition(*definition, nullptr)) return false;
  // A missing texture does not fail the load: the system still simulates, and draw() returns
  // early. The resolved path is passed so that the image is looked for beside the file actually
  // found.
  setTexture(loadTexture(*definition, fullPath));
  return true;
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition, Texture2D* texture) {
  if (!Node::init()) return false;
  // The seed comes from the shared generator, so systems built from the same definition do not all
  // repeat one sequence.
  _simulation = ParticleSimulation(definition, Random::instance().next32());
  setPosition(definition.sourcePosition);
  setBlendFunc(BlendFunc{definition.blendSource, definition.blendDestination});
  setTexture(texture);
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  _simulation.step(dt, currentOrigin());
  // Both conditions are needed, since live particles outlast the end of emission. Keep this as the
  // last statement: leaving the parent may release the final reference and destroy this object.
  if (_autoRemoveOnFinish && !_simulation.isActive() && _simulation.particleCount() == 0) removeFromParent();
}

void ParticleSystem::stopSystem() { _simulation.stop(); }
void ParticleSystem::resetSystem() { _simulation.reset(); }

void ParticleSystem::setBlendAdditive(bool additive) {
  // Switching additive off selects plain alpha blending; it does not bring back the factors the
  // definition asked for.
  setBlendFunc(additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// Tests the derived mode, so any factor pair that toBlendMode() maps to additive counts, not just
// the one set above.
bool ParticleSystem::isBlendAdditive() const { return _blendMode == BlendMode::Additive; }

void ParticleSystem::setBlendFunc(const BlendFunc& blend) {
  _blendFunc = blend;
  // Derived here so that the factors and the mode stay in step; draw() uses only the mode.
  _blendMode = toBlendMode(blend);
}

void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

Vec2 ParticleSystem::currentOrigin() const {
  switch (_positionType) {
    // Recorded in world space, so particles already emitted stay behind when the node moves.
    case PositionType::FREE: return convertToWorldSpace(Vec2::ZERO);
    // Recorded in the parent's space, so particles follow the parent's moves but not the node's
    // own.
    case PositionType::RELATIVE: return getNodeToParentTransform().apply(Vec2::ZERO);
    case PositionType::GROUPED: break;
  }
  // Grouped particles store no origin; placement() supplies the node's present position for all of
  // them.
  return Vec2::ZERO;
}

// A particle's world position is outer(origin + linear(position)). The linear part drops the
// translation because the origin already holds it, and keeping it would count the node's position
// twice. For a free particle emitted at (100, 0) by a node scaled by 2, an offset of (5, 0) ends
// up at (110, 0).
ParticleSystem::Placement ParticleSystem::placement() const {
  auto linearPart = [](AffineTransform t) {
    t.tx = 0;
    t.ty = 0;
    return t;
  };
  const AffineTransform toWorld = getNodeToWorldTransform();
  switch (_positionType) {
    case PositionType::FREE:
      // Emitted where the node was in the world; shaped by the node's present scale and turn.
      return {linearPart(toWorld), AffineTransform::IDENTITY, true};
    case PositionType::RELATIVE: {
      // Taken at the time of the call, so relative particles move, turn and scale with the parent
      // even after emission.
      const AffineTransform parentToWorld = getParent() ? getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY;
      return {linearPart(getNodeToParentTransform()), parentToWorld, true};
    }
    case PositionType::GROUPED: break;
  }
  // Only the position goes into the outer transform, as the linear part already carries the node's
  // turn and scale.
  AffineTransform translation;
  translation.tx = toWorld.tx;
  translation.ty = toWorld.ty;
  return {linearPart(toWorld), translation, false};
}

std::vector<Vec2> ParticleSystem::getParticleWorldPositions() const {
  const Placement place = placement();
  std::vector<Vec2> positions;
  positions.reserve(_simulation.particleCount());
  for (const Particle& p : _simulation.particles()) {
    // The same formula as in draw(), here for the particle's centre without the corner offset.
    const Vec2 local = place.linear.apply(p.position) + (place.perParticleOrigin ? p.origin : Vec2::ZERO);
    positions.push_back(place.outer.apply(local));
  }
  return positions;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& /*nodeToWorld*/, std::uint32_t /*flags*/) {
  if (!_texture || _simulation.particleCount() == 0) return;
  const Size textureSize = _texture->getContentSize();
  // Also protects the division below from a zero width.
  if (textureSize.width <= 0 || textureSize.height <= 0) return;
  // A particle's size is its width and the height follows the image: a 64 by 32 texture gives 0.5,
  // so size 20 draws as 20 by 10.
  const float aspect = textureSize.height / textureSize.width;
  const Placement place = placement();
  const Color3B tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.0f;
  const bool premultiply = _blendMode == BlendMode::Premultiplied;
  const bool flipped = settings().textureFlipped;

  // The buffers are members, so clearing them keeps their storage for the next draw.
  _vertices.clear();
  _indices.clear();
  _vertices.reserve(_simulation.particleCount() * 4);
  _indices.reserve(_simulation.particleCount() * 6);
  for (const Particle& p : _simulation.particles()) {
    const float a = std::clamp(p.color.a * opacity, 0.0f, 1.0f);
    // Premultiplied blending expects colour already multiplied by alpha: red 1 at alpha 0.5 under
    // a white tint is stored as 128, where the other modes store 255.
    const float scale = premultiply ? a : 1.0f;
    auto channel = [&](float value, std::uint8_t node) {
      return static_cast<std::uint8_t>(std::lround(std::clamp(value * scale * node / 255.0f, 0.0f, 1.0f) * 255.0f));
    };
    const Color4B color(channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                        static_cast<std::uint8_t>(std::lround(a * 255.0f)));
    const float halfWidth = p.size * 0.5f;
    const float halfHeight = halfWidth * aspect;
    const float turn = p.rotation * kDegreesToRadians;
    const float cosine = std::cos(turn), sine = std::sin(turn);
    const Vec2 origin = place.perParticleOrigin ? p.origin : Vec2::ZERO;
    // Clockwise turn, as node rotation turns.
    auto corner = [&](float x, float y) {
      // A turn of 90 degrees takes (1, 0) to (0, -1), which is clockwise with y up.
      const Vec2 offset(x * cosine + y * sine, -x * sine + y * cosine);
      // The corner offset is added before the linear part, so the node's scale and turn shape the
      // quad itself and not only the particle's position.
      return place.outer.apply(origin + place.linear.apply(p.position + offset));
    };
    const Vec2 corners[4] = {corner(-halfWidth, -halfHeight), corner(halfWidth, -halfHeight),
                             corner(-halfWidth, halfHeight), corner(halfWidth, halfHeight)};
    // A particle flung out of range by extreme settings is not drawn.
    if (!std::all_of(std::begin(corners), std::end(corners),
                     [](const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }))
      continue;
    // Taken from the vertex count and not a particle index, because skipped particles add no
    // vertices. Indices are 16 bits wide: 10000 particles of four vertices reach 39999, but a pool
    // above 16384 would wrap.
    const auto base = static_cast<std::uint16_t>(_vertices.size());
    const float top = flipped ? 1.0f : 0.0f;
    // Corners 0 and 1 are the quad's lower edge and take v = 1 for a texture stored top row first;
    // the flipped flag swaps the two edges.
    _vertices.push_back(Vertex{corners[0], Vec2(0, 1 - top), color});
    _vertices.push_back(Vertex{corners[1], Vec2(1, 1 - top), color});
    _vertices.push_back(Vertex{corners[2], Vec2(0, top), color});
    _vertices.push_back(Vertex{corners[3], Vec2(1, top), color});
    // The triangles 0, 1, 2 and 2, 1, 3 share the diagonal and wind the same way.
    for (std::uint16_t k : {0, 1, 2, 2, 1, 3}) _indices.push_back(static_cast<std::uint16_t>(base + k));
  }
  // Still possible with live particles, when every one of them was skipped above.
  if (_indices.empty()) return;
  // The corners are already in world space, so the identity is passed; the node's transform would
  // otherwise be applied twice.
  renderer.addTriangles(_texture, _blendMode, getGlobalZOrder(), _vertices, _indices, AffineTransform::IDENTITY);
}

}  // namespace engine
