#include "app/games/rizirave/mediator/game/TableWidgets.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {

std::shared_ptr<engine::MenuItemImage> imageButton(const std::string& picture, engine::MenuCallback callback) {
  auto item = engine::MenuItemImage::create(picture, picture, std::move(callback));
  if (engine::Node* pressed = item->getSelectedImage()) pressed->setColor(kPressedTint);
  return item;
}

void removeAfter(engine::Node& node, double seconds) {
  node.runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
}

std::shared_ptr<engine::Armature> makeClip(const ClipSpec& spec, double seconds) {
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(spec.file);
  auto clip = engine::Armature::create(spec.armature);
  clip->setName(spec.armature);
  clip->getAnimation()->play(spec.animation);
  if (!spec.word.empty()) {
    auto word = engine::Sprite::create(spec.word);
    word->setName("clip_word");
    // On the armature's middle, which the armature's anchor puts on the spot the clip is placed
    // at; at the armature's corner the word would stand half a clip off its seat's spot.
    word->setPosition(clip->getContentSize().width / 2, clip->getContentSize().height / 2);
    clip->addChild(word);
  }
  if (seconds > 0) removeAfter(*clip, seconds);
  return clip;
}

}  // namespace app::rizirave
