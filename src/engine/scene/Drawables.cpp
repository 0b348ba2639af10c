#include "engine/scene/Drawables.h"

#include "engine/input/Menu.h"
#include "engine/scene/Sprite.h"

namespace engine {

void installDrawables() {
  // "#name" is a sprite frame, anything else an image path; Sprite::create tells them apart.
  MenuItemImage::setImageFactory([](const std::string& imageName) -> NodePtr {
    return imageName.empty() ? nullptr : Sprite::create(imageName);
  });
}

}  // namespace engine
