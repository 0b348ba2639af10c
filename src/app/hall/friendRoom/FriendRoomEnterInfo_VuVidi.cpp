/*
 * Shows the options of the player's room, read once from the shared friend-room record when the
 * window initialises. Each widget is filled only if the layout has it, so a layout may omit some.
 */
#include "app/hall/friendRoom/FriendRoomEnterInfo_VuVidi.h"

#include <nlohmann/json.hpp>

#include "app/hall/common/ToolKit.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app {

using engine::ui::Button;
using engine::ui::ListView;
using engine::ui::Text;
using engine::ui::Widget;

FriendRoomEnterInfo_VuVidi::FriendRoomEnterInfo_VuVidi(const engine::Json* data)
    : FriendRoomEnterInfo_VuVidi(kLayout, data) {}

// Lets a derived window reuse this `onInit` with its own layout.
FriendRoomEnterInfo_VuVidi::FriendRoomEnterInfo_VuVidi(std::string layout, const engine::Json* data)
    : UIWndBase(std::move(layout), data) {}

void FriendRoomEnterInfo_VuVidi::onInit() {
  if (auto* sure = bindWidget<Button>("btn_sure"))
    sure->addClickEventListener([this](Widget*) { UIManager::getInstance().popWnd(*this); });

  // The options may be absent; the window then still draws, with an empty owner name before "的牌局",
  // "0局" and no rule lines.
  const auto& select = kFriendRoomInfo().getSelectRoomInfo();
  const std::string owner = select ? select->niN() : std::string();
  if (auto* name = bindWidget<Text>("nameLabel"))
    name->setString(ToolKit::subUtfStrByCn(owner, 0, 5, "") + "的牌局");
  if (auto* rounds = bindWidget<Text>("sushouLabel"))
    rounds->setString(std::to_string(select ? select->roS() : 0) + "局");

  if (auto* list = bindWidget<ListView>("playingListView")) {
    // Clears what the list already holds, so that it shows the rules of this room alone.
    list->removeAllItems();
    for (const std::string& line : kFriendRoomInfo().getPlayingInfo()) {
      auto item = Text::create(line, "", 50);
      item->setTextColor(engine::Color3B{0, 0, 0});
      item->setTextHorizontalAlignment(engine::ui::HAlign::Center);
      list->pushBackCustomItem(item);
    }
  }
}

}  // namespace app
