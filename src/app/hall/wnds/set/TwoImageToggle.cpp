/*
 * Builds a two-state menu toggle from two image names and adapts the caller's plain action to the
 * callback that receives the menu item.
 */
#include "app/hall/wnds/set/TwoImageToggle.h"

#include "engine/input/Menu.h"

namespace app {

std::shared_ptr<engine::MenuItemToggle> makeTwoImageToggle(const std::string& state0Image,
                                                           const std::string& state1Image,
                                                           std::function<void()> tapped) {
  auto first = engine::MenuItemImage::create(state0Image, state0Image);
  auto second = engine::MenuItemImage::create(state1Image, state1Image);
  return engine::MenuItemToggle::createWithCallback(
      [tapped = std::move(tapped)](engine::MenuItem&) {
        // Calling an empty std::function would throw, so a switch without an action skips it.
        if (tapped) tapped();
      },
      {first, second});
}

}  // namespace app
