/*
 * Orders and marks the ranking, then draws one row per record. The constructor does all the
 * ordering through sortPlayerInfo, so m_sortInfo is settled before onInit binds the layout and has
 * addRow clone the row template for each entry. The owner comes from the friend room's record
 * while the window is being made, and the head icons come from the seats installed while the rows
 * are built, so each has to be in place at that moment.
 */
#include "app/games/common/wnd/mj/FriendTotalOverView.h"

#include <algorithm>

#include "app/games/common/wnd/InRoomWindowHost.h"
#include "app/games/common/wnd/TableSeats.h"
#include "app/games/common/wnd/mj/RoomHead.h"
#include "app/hall/common/GameManager.h"
#include "app/common/Log.h"
#include "app/hall/common/ToolKit.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

using engine::ui::Widget;

FriendTotalOverView::FriendTotalOverView(const engine::Json& body)
    : UIWndBase(kLayout, &body), m_sortInfo(sortPlayerInfo(body)) {}

std::vector<FriendTotalOverView::Entry> FriendTotalOverView::sortPlayerInfo(const engine::Json& body) {
  std::vector<Entry> records;
  for (const engine::Json& item : engine::jsonArray(body, "plL")) {
    // The limit counts the records kept, not the items read: a malformed item is skipped without
    // using up one of the four places.
    if (records.size() == kMaxRows) break;
    if (!item.is_object()) {
      Log::i("FriendTotalOverView", "a ranking record that is no record:", item);
      continue;
    }
    Entry e;
    e.usI = engine::jsonInt64(item, "usI", 0);
    e.niN = engine::jsonString(item, "niN");
    // A record without a total counts as even, which is a score of 0.
    e.to = engine::jsonInt64(item, "to", kEven);
    e.hu = engine::jsonInt64(item, "hu", 0);
    records.push_back(std::move(e));
  }
  // The rotation below takes a remainder by the number of records, so an empty list must leave
  // here.
  if (records.empty()) return records;

  std::size_t owner = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (kFriendRoomInfo().isRoomMain(records[i].usI)) {
      owner = i;
      break;
    }
  }
  std::vector<Entry> rows;
  // This rotates the list and does not sort it by score. With records A, B, C, D and C the owner,
  // the indices run 2, 3, 0, 1 and the rows read C, D, A, B.
  for (std::size_t r = 0; r < records.size(); ++r) rows.push_back(records[(owner + r) % records.size()]);

  std::int64_t highest = -99999;
  for (const Entry& e : rows) highest = std::max(highest, e.to);
  // Equal totals share the mark: 1012, 1012, 981 and 995 mark two rows. With everyone at 1000 all
  // rows are marked, and addRow then shows no picture because no score is above 0.
  for (Entry& e : rows) e.isMaxCO = e.to == highest;
  return rows;
}

std::string FriendTotalOverView::scoreText(std::int64_t to) {
  const std::int64_t score = to - kEven;
  // The minus sign comes from to_string, so only the plus is added: 1012 gives "+12" and 995 gives
  // "-5".
  return (score > 0 ? "+" : "") + std::to_string(score);
}

void FriendTotalOverView::onInit() {
  btn_share = bindWidget<engine::ui::Button>("btn_share");
  btn_back = bindWidget<engine::ui::Button>("btn_back");
  lab_room_num = bindWidget<engine::ui::Text>("lab_room_num");
  lv_player = bindWidget<engine::ui::ListView>("lv_player");
  for (engine::ui::Button* button : {btn_share, btn_back}) {
    if (button) {
      button->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); });
    }
  }
  if (lab_room_num) lab_room_num->setString("房间号:" + std::to_string(kFriendRoomInfo().getRoomInfo().pa()));

  // The buttons are wired before this point, so a missing list or row layout costs the rows but
  // not the way out of the window.
  if (!lv_player) return;
  lv_player->removeAllItems();
  engine::ui::LayoutLoad row = engine::ui::LayoutLoader::load(kRowLayout);
  if (!row) {
    Log::i("FriendTotalOverView", "no row layout", kRowLayout, row.reason);
    return;
  }
  m_headRequests.clear();
  for (std::size_t i = 0; i < m_sortInfo.size(); ++i) addRow(row.root, m_sortInfo[i], i);
  lv_player->refreshView();
}

void FriendTotalOverView::addRow(const engine::ui::WidgetPtr& rowTemplate, const Entry& entry, std::size_t row) {
  auto item = std::dynamic_pointer_cast<Widget>(rowTemplate->clone());
  if (!item) return;
  // Uses lv_player unchecked; onInit calls this only after it has found the list.
  lv_player->pushBackCustomItem(item);
  // Each part of a row is optional. A child that is missing or of another widget type makes the
  // cast give null, and only that part stays as the layout has it.
  auto find = [&](const char* name) { return item->findByName(name); };

  // The owner is not looked up again here: when sortPlayerInfo found none, the mark goes to the
  // first record of the body.
  if (auto* host = dynamic_cast<engine::ui::ImageView*>(find("img_host"))) host->setVisible(row == 0);
  if (auto* hu = dynamic_cast<engine::ui::Text*>(find("lab_hu_num"))) hu->setString(std::to_string(entry.hu));
  if (auto* nick = dynamic_cast<engine::ui::Text*>(find("lab_nick"))) {
    nick->setString(ToolKit::subUtfStrByCn(entry.niN, 0, 5, ""));
  }
  if (auto* total = dynamic_cast<engine::ui::Text*>(find("lab_total"))) total->setString(scoreText(entry.to));
  if (auto* dyj = dynamic_cast<engine::ui::ImageView*>(find("img_dyj"))) {
    dyj->setVisible(entry.to - kEven > 0 && entry.isMaxCO);
  }
  if (auto* id = dynamic_cast<engine::ui::Text*>(find("lab_id"))) id->setString(std::to_string(entry.usI));
  if (auto* head = dynamic_cast<engine::ui::ImageView*>(find("img_head"))) {
    const TableSeats* seats = TableSeats::current();
    // Without installed seats, or for a user who has left the table, the icon id passed on is
    // empty.
    const std::optional<SeatedPlayer> player = seats ? seats->playerAt(seats->seatOf(entry.usI)) : std::nullopt;
    m_headRequests.push_back(RoomHead::show(*head, entry.usI, player ? player->iconId : std::string()));
  }
}

void FriendTotalOverView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || !sender || !isOpen()) return;
  // Other senders are turned away before the flag is touched, so only these two buttons can clear
  // it.
  if (sender != btn_share && sender != btn_back) return;
  kFriendRoomInfo().setGameEnd(false);
  if (sender == btn_share) {
    GameManager::getInstance().shareScreen();
    return;
  }
  if (InRoomWindowHost* host = InRoomWindowHost::forCall("leave the game from the standings")) host->exitGame();
}

}  // namespace app
