/*
 * Shows one announcement picture, chosen by the game type of the current room when the window is
 * initialised, and pops itself when its button is clicked.
 */
#include "app/hall/friendRoom/FriendRoomRedPacket.h"

#include "app/hall/common/UIManager.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace app {

FriendRoomRedPacket::FriendRoomRedPacket(const engine::Json* data) : UIWndBase(kLayout, data) {}

std::optional<std::string> FriendRoomRedPacket::pictureOf(const std::optional<std::string>& gameType) {
  if (!gameType) return std::nullopt;
  if (*gameType == "rizirave") return std::string("hall/friendRoom/lastUpdateAD2.png");
  if (*gameType == "doziriruzid" || *gameType == "rerovazizid") return std::string("hall/friendRoom/lastUpdateAD.png");
  return std::nullopt;
}

void FriendRoomRedPacket::onInit() {
  // The texture is replaced only if the widget is bound and pictureOf returns a path, so an absent
  // game type changes nothing.
  if (auto* bg = bindWidget<engine::ui::ImageView>("bg"))
    if (auto picture = pictureOf(kFriendRoomInfo().getGameType())) bg->loadTexture(*picture);
  if (auto* close = bindWidget<engine::ui::Button>("closeBtn"))
    close->addClickEventListener([this](engine::ui::Widget*) { UIManager::getInstance().popWnd(*this); });
}

}  // namespace app
