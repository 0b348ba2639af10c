#pragma once
// The final standings of a friend room: the room number and, per player, head, nickname, user
// id, hands won and total score, the owner first and the big winner marked; a button shares a
// screenshot, another leaves for the hall. Layout "games/common/mj/mj_total_over", one row per
// player from "games/common/mj/mj_total_over_item".
//
// The room controller opens it with the end-of-room ranking (22009) as its data:
//   plL [{usI, niN, to, hu}]   one record per player, at most four are read; `to` counts from
//                              1000 (even), `hu` the hands won
// Rows start with the owner's record and go on in the body's order, wrapping round (the body's
// order as it is when the owner is missing). The score is `to` - 1000, "+12" above 0, else
// the plain number. Every row with the highest `to` is marked the big winner when its score is
// above 0. The owner mark sits on the first row. Heads follow RoomHead; a player no longer at
// the table shows the default head.
//
// Either button first clears the room-ended flag; share (`btn_share`) keeps the window, back
// (`btn_back`) leaves the game. The back key leaves the window open: under it lies a room that
// has ended, and only the back button leads on.
#include <cstdint>
#include <string>
#include <vector>

#include "app/hall/common/UIWndBase.h"
#include "app/hall/network/HttpManager.h"

namespace engine::ui {
class Button;
class ListView;
class Text;
}  // namespace engine::ui

namespace app {

class FriendTotalOverView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "FriendTotalOverView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "games/common/mj/mj_total_over";
  static constexpr const char* kRowLayout = "games/common/mj/mj_total_over_item";
  static constexpr std::size_t kMaxRows = 4;
  static constexpr std::int64_t kEven = 1000;

  // One ranking record as the rows show it.
  struct Entry {
    std::int64_t usI = 0;
    std::string niN;
    std::int64_t to = kEven;
    std::int64_t hu = 0;
    bool isMaxCO = false;
  };

  explicit FriendTotalOverView(const engine::Json& body);

  void onInit() override;
  void keyBack() override {}
  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

  // The records in row order (the owner first), marked.
  const std::vector<Entry>& getSortInfo() const { return m_sortInfo; }
  // Orders and marks the body's records.
  static std::vector<Entry> sortPlayerInfo(const engine::Json& body);
  // "+12", "0", "-5".
  static std::string scoreText(std::int64_t to);

 private:
  void addRow(const engine::ui::WidgetPtr& rowTemplate, const Entry& entry, std::size_t row);

  std::vector<Entry> m_sortInfo;
  engine::ui::Button* btn_share = nullptr;
  engine::ui::Button* btn_back = nullptr;
  engine::ui::Text* lab_room_num = nullptr;
  engine::ui::ListView* lv_player = nullptr;
  // The heads' downloads, held while the window lives.
  std::vector<HttpManager::HeadRequest> m_headRequests;
};

}  // namespace app
