/*
 * Resolves a seat's icon id to a local picture and fills the header widgets of a result panel from
 * the stored hand result. showResultHeader drives the rest: it looks up the seat's score row, lets
 * showResultHead load the picture that resultHeadPicture finds, and formats the total with
 * resultBeanText. A widget the layout lacks is skipped, and a missing row still gives a defined
 * header. loadResultPanel stands apart and mounts a layout under a panel.
 */
#include "app/games/rizirave/mediator/game/dialog/ResultHead.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace app::rizirave {

std::string resultHeadPicture(const std::string& iconId) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  if (iconId.size() > 3) {
    // The name is checked before the file search, so an id with a folder part never reaches it.
    if (engine::checkBareName(iconId) != engine::PathError::None) return {};
    std::string full = files.fullPathForFilename(iconId);
    return !full.empty() && files.isFileExist(full) ? full : std::string();
  }
  const bool digits = !iconId.empty() && std::all_of(iconId.begin(), iconId.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return {};
  const std::string number = iconId == "0" ? "1" : iconId;
  const std::string path = "hall/Common/default_head_" + number + ".png";
  return files.isFileExist(path) ? path : std::string();
}

bool showResultHead(const MjProxy& store, engine::ui::ImageView& image, int seat) {
  const Player* player = store.getPlayer(seat);
  if (!player) return false;
  const std::string picture = resultHeadPicture(player->getIconId());
  if (picture.empty()) return false;
  image.loadTexture(picture);
  return true;
}

std::string resultBeanText(const std::string& beans) {
  double value = 0;
  const char* begin = beans.data();
  const char* end = beans.data() + beans.size();
  // The whole text must parse: "12a" stops early and comes back unchanged, as does "+5", since
  // from_chars takes no leading plus, so the sign is never doubled.
  auto [stop, error] = std::from_chars(begin, end, value);
  const bool positive = error == std::errc() && stop == end && std::isfinite(value) && value > 0;
  return positive ? "+" + beans : beans;
}

void showResultHeader(const MjProxy& table, engine::ui::Widget& root, int seat) {
  using engine::ui::findWidget;
  const MjProxy* store = &table;
  const ScoreItem* row = nullptr;
  if (store->_gameOverData) {
    auto it = store->_gameOverData->scoreItems.find(seat);
    if (it != store->_gameOverData->scoreItems.end()) row = &it->second;
  }
  if (auto* head = findWidget<engine::ui::ImageView>(&root, "Img_head")) showResultHead(table, *head, seat);
  if (auto* zhuang = findWidget<engine::ui::Widget>(&root, "img_zhuang")) {
    // The marks are switched on here and never off, so a reused root keeps a mark from an earlier
    // call.
    if (store && store->getBanPosition() == seat) zhuang->setVisible(true);
  }
  if (auto* broke = findWidget<engine::ui::Widget>(&root, "Img_pochan")) {
    if (row && row->getBroke() == 1) broke->setVisible(true);
  }
  if (auto* nick = findWidget<engine::ui::Text>(&root, "Lab_nick")) nick->setString(row ? row->getNickName() : "");
  // Without a score row the name is cleared and the beans read "0".
  if (auto* bean = findWidget<engine::ui::Text>(&root, "Lab_bean")) bean->setString(resultBeanText(row ? row->getTotalGold() : "0"));
}

std::shared_ptr<engine::ui::Widget> loadResultPanel(engine::ui::Widget& panel, const char* name, const char* layout) {
  panel.setName(name);
  panel.setAnchorPoint(engine::Vec2{0.5f, 0.5f});
  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(layout);
  if (!loaded) {
    Log::i(name, "cannot load", layout, loaded.reason);
    return nullptr;
  }
  // The panel takes its size from the loaded root, so this can only follow a successful load.
  panel.setContentSize(loaded.root->getContentSize());
  panel.addChild(loaded.root);
  return loaded.root;
}

}  // namespace app::rizirave
