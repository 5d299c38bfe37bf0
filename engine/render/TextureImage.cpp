#include "engine/render/TextureImage.h"

namespace engine {

// Textures are not in the engine yet; until they are, every draw is untextured.
TextureImage textureImageOf(const Texture2D*) { return {}; }

}  // namespace engine
