#pragma once
// The rounds of one past room, each with a button that replays it.
//
// Made with the room id (`roomid`, as the room row carries it); its request 50302 {`roI`} goes
// out when it is made, and the reply 50303 {`li`: [{`gaST`, `gaSD`, `usL`, `plBF`}]} fills the
// rows, 2 points apart: "time_text" `gaST`, "date_text" `gaSD`, "match_num" "第%d局" with the
// row's place in `li` (the server sends no round number), and the players (RecordListWnd).
//
// A row's "record_btn" (with the click effect) downloads the round's record file `plBF` and sets
// the replay's round number to the row's place, whether or not the download starts. A pooled
// row acts for the row it shows at the moment. The download (getNetRecordFromJson):
// - the name must be 1 to 128 of A-Z a-z 0-9 . _ - and not only dots, or "找不到回放的数据" is
//   logged and nothing requested;
// - the address is the server information's record address `reURL` followed directly by the
//   name; without one (or with one that is not an http address) "获取对战信息失败" is logged and
//   nothing requested;
// - the file goes to the record folder (VideotapeManager::kFolder), at most 4 MiB, as a hand-off:
//   it is removed after its announcement whoever heard it.
// Only the download this window asked for last starts a replay, once: the announcement of its
// name hands it to the replay player (VideotapeManager::reSponseInfo), whose game entry empties
// the window stack. Any other announcement is ignored.
#include <memory>
#include <string>

#include "app/hall/wnds/record/RecordListWnd.h"

namespace app {

class MatchRecordDialog : public RecordListWnd {
 public:
  static constexpr const char* kClassName = "MatchRecordDialog";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/record_match_dialog";
  static constexpr float kRowGap = 2;

  static constexpr const char* kNoRecordText = "找不到回放的数据";
  static constexpr const char* kNoAddressText = "获取对战信息失败";

  explicit MatchRecordDialog(const engine::Json& roomid);
  ~MatchRecordDialog() override;

  // 50303: the rounds.
  void showRecordList(const engine::Json& body);
  // Starts the download of a record file; false when nothing was requested.
  bool getNetRecordFromJson(const std::string& fileName);
  void onResponseNetJson(const std::string& fileName) override;

  const engine::Json& getRoomId() const;
  // The record name whose download is awaited, "" when none.
  const std::string& getPendingName() const { return m_pendingName; }

 private:
  void fillRow(const engine::Json& round, engine::ui::Widget* row, int index);

  std::unique_ptr<engine::Json> m_roomid;
  std::string m_pendingName;
};

}  // namespace app
