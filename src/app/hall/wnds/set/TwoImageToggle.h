#pragma once
// A settings switch: a toggle item of two images, state 0 showing the first and state 1 the
// second. A tap flips the state, then runs `tapped`. The settings windows of the hall and of
// the table share it; each says which state means "on".
#include <functional>
#include <memory>
#include <string>

namespace engine {
class MenuItemToggle;
}

namespace app {

std::shared_ptr<engine::MenuItemToggle> makeTwoImageToggle(const std::string& state0Image,
                                                           const std::string& state1Image,
                                                           std::function<void()> tapped);

}  // namespace app
