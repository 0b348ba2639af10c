#pragma once
// The list of past games: one row per friend room the player has played in.
//
// Pushed without data by the hall's record button, and 0.3 s after the hall is rebuilt on the
// way back from a replay left with its back control. Its request 50300 (user services, no
// body) goes out when it is made; the reply 50301 {`li`: [{`ti`, `da`, `roID`, `usL`: [{`niN`,
// `ca`}]}]} fills the rows, 20 points apart: "time_text" `ti`, "date_text" `da`, "room_num"
// `roID`, and the players (RecordListWnd). A row's "record_list_btn" (with the click effect)
// opens that room's rounds, MatchRecordDialog with the row's `roID`.
#include "app/hall/wnds/record/RecordListWnd.h"

namespace app {

class RecordDialog : public RecordListWnd {
 public:
  static constexpr const char* kClassName = "RecordDialog";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/record_dialog";
  static constexpr float kRowGap = 20;

  explicit RecordDialog(const engine::Json* data = nullptr);
  explicit RecordDialog(const engine::Json& data) : RecordDialog(&data) {}

  // 50301: the rooms.
  void showRecordList(const engine::Json& body);

 private:
  void fillRow(const engine::Json& room, engine::ui::Widget* row, int index);
};

}  // namespace app
