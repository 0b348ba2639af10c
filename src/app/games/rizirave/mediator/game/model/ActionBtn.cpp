/*
 * Maps an action id to its picture and makes the menu button for it. createWithType asks imageName
 * first, and an id without a picture gives no button, so callers must test the result. tintPressed
 * works on any image item, not just those made here.
 */
#include "app/games/rizirave/mediator/game/model/ActionBtn.h"

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/common/Log.h"

namespace app::rizirave {

const char* ActionBtn::imageName(int actionId) {
  switch (actionId) {
    case Define::action_chi: return "game_btn_chi.png";
    case Define::action_peng: return "game_btn_peng.png";
    case Define::action_mingGang:
    // Exposed and concealed gangs share one picture; the added gang has its own.
    case Define::action_anGang: return "game_btn_gang.png";
    case Define::action_jiaGang: return "game_btn_bugang.png";
    case Define::action_ting: return "game_btn_ting.png";
    case Define::action_buTing: return "game_btn_buting.png";
    case Define::action_dianPaoHu: return "game_btn_hu.png";
    case Define::action_ziMoHu: return "game_btn_zimo.png";
    case Define::action_guo: return "game_btn_qi.png";
    case Define::action_jiaBei: return "btn_jiabei.png";
    default: return nullptr;
  }
}

void ActionBtn::tintPressed(engine::MenuItemImage& item) {
  if (engine::Node* pressed = item.getSelectedImage()) {
    // Cascading lets the tint reach child nodes too, such as tiles placed on the picture.
    pressed->setCascadeColorEnabled(true);
    pressed->setColor(kPressed);
  }
}

std::shared_ptr<engine::MenuItemImage> ActionBtn::createWithType(int actionId, int /*card*/) {
  const char* image = imageName(actionId);
  if (image == nullptr) {
    Log::i("ActionBtn", "no picture for action", actionId, "- no button");
    return nullptr;
  }
  const std::string path = std::string(kFolder) + image;
  // Both states load the same file, so the tint alone tells pressed from normal.
  auto item = engine::MenuItemImage::create(path, path);
  tintPressed(*item);
  item->setName(kNamePrefix + std::to_string(actionId));
  return item;
}

}  // namespace app::rizirave
