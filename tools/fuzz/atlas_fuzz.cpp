// Feeds arbitrary bytes to the sprite-atlas reader as a property list over a 64 x 64 texture, and
// checks that every frame it keeps lies within that texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Log.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"

namespace {

constexpr int kSide = 64;
// Made once at startup and shared by all inputs; each kept frame must point back to it.
engine::Texture2D* texture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // An empty sink drops log messages, which malformed inputs could otherwise produce in bulk and
  // slow the run.
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  const std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0x7f);
  texture = new engine::Texture2D();
  if (!texture->init(pixels.data(), kSide, kSide)) std::abort();
  return 0;
}

// Loads one input's frames into the shared cache, checks them, then empties the cache again.
// Aborting is how a broken promise is reported to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto root = engine::PropertyList::parse(std::span<const std::uint8_t>(data, size));
  if (!root || root->getType() != engine::Value::Type::MAP) return 0;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  (void)cache.addSpriteFramesWithDictionary(root->asValueMap(), texture, "fuzz.plist");
  const auto& frames = root->asValueMap().find("frames");
  if (frames != root->asValueMap().end()) {
    // The names to look up come from the input itself. A name the cache does not hold gives null
    // and passes, since refusing a frame is allowed.
    for (const auto& [name, entry] : frames->second.asValueMap()) {
      const engine::SpriteFrame* frame = cache.findSpriteFrame(name);
      if (frame && (frame->getTexture() != texture ||
                    !engine::SpriteFrame::fitsTexture(frame->getTextureRegion(), kSide, kSide))) {
        std::abort();
      }
    }
  }
  // The cache outlives this call, so frames left in it could affect the next input and make a
  // failure hard to reproduce from one file.
  cache.removeSpriteFrames();
  // No frame loop runs here, so the pool is drained by hand to keep autoreleased objects from
  // piling up across inputs.
  engine::AutoreleasePool::current().drain();
  return 0;
}
