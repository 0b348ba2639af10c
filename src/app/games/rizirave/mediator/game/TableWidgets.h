#pragma once
// Small pieces the table's layers share: the image button of the table (a picture and a greyed
// pressed copy) and the short clips drawn over the table (an armature that plays one named
// animation, with the clip's word picture on it, removed after its time).
#include <memory>
#include <string>

#include "engine/input/Menu.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
}

namespace app::rizirave {

// The table's pressed tint.
inline constexpr engine::Color3B kPressedTint{166, 166, 166};

// An image button: the picture, and a copy of it greyed while pressed.
std::shared_ptr<engine::MenuItemImage> imageButton(const std::string& picture, engine::MenuCallback callback);

// What one clip plays.
struct ClipSpec {
  const char* file;       // the armature's file ("games/common/mj/armature/hu.csb")
  const char* armature;   // the armature's name in it
  std::string animation;  // the animation started
  std::string word;       // the word picture shown on the clip; empty for none
};

// Registers the file, makes the armature and starts its animation, puts the word picture on it
// (at the armature's origin) and, when `seconds` is above 0, removes the clip with clean-up after
// that time. The caller adds and places it. The armature draws nothing itself: the word picture
// is what the player sees.
std::shared_ptr<engine::Armature> makeClip(const ClipSpec& spec, double seconds);

// Removes `node` from its parent (with clean-up) after `seconds`, by an action of its own.
void removeAfter(engine::Node& node, double seconds);

}  // namespace app::rizirave
