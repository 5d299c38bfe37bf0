#pragma once
#include <string>

#include "engine/scene/Widget.h"

namespace engine {

class Sprite;

// A push button of up to three pictures: normal, pressed (while a taken touch is on it) and disabled
// (while not enabled or not bright). A missing pressed picture shows the normal one; a missing disabled
// picture shows the normal one. The pictures are drawn by the button, not children of it: the
// button's own children (labels, icons) are its only children.
//
// Defaults: anchor (0.5, 0.5), touch enabled, enabled, bright; the content size is the normal
// picture's (0 without one). The displayed colour tints the picture and the displayed opacity fades it.
class Button : public Widget {
 public:
  // Empty names leave that picture out. Unknown names log one line each (the sprite's) and leave it
  // out too; the button is still made.
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                        TextureResType type = TextureResType::LOCAL);

  bool init() override;
  ~Button() override;

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

  // The picture drawn now; null when the button has none.
  Sprite* getShownPicture() const;
  Sprite* getNormalPicture() const { return _normal; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

 private:
  void loadPicture(Sprite*& slot, const std::string& name, TextureResType type);

  Sprite* _normal = nullptr;
  Sprite* _pressed = nullptr;
  Sprite* _disabled = nullptr;
};

}  // namespace engine
