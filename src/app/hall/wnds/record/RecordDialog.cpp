#include "app/hall/wnds/record/RecordDialog.h"

#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "app/hall/wnds/record/MatchRecordDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/util/Json.h"

namespace app {

using engine::Json;

RecordDialog::RecordDialog(const Json* data) : RecordListWnd(kLayout, data) {
  bindSocketCmd(HallSocketCmd::CODE_RECV_RECORD_INFO, [this](const Json& body) { showRecordList(body); });
  SocketManager::getInstance().send(CODE_TYPE_USER, HallSocketCmd::CODE_SEND_RECORD_INFO);
}

void RecordDialog::showRecordList(const Json& body) {
  showRows(body, kRowGap, [this](const Json& room, engine::ui::Widget* row, int index) { fillRow(room, row, index); });
}

// A room row; reads `ti`, `da`, `roID` and `usL`.
void RecordDialog::fillRow(const Json& room, engine::ui::Widget* row, int) {
  setRowText(row, "time_text", cellText(field(room, "ti")));
  setRowText(row, "date_text", cellText(field(room, "da")));
  setRowText(row, "room_num", cellText(field(room, "roID")));
  fillPlayers(row, field(room, "usL"));
  if (auto* button = engine::ui::findWidget<engine::ui::Button>(row, "record_list_btn")) {
    const Json roomId = field(room, "roID");
    // A pooled row keeps no handler of the row it showed before.
    button->addClickEventListener(nullptr);
    // The round list leads only to a replay: shut in a build whose table plays none, and for a
    // row that names no room to ask about.
    const bool named = roomId.is_number() || (roomId.is_string() && !roomId.get_ref<const std::string&>().empty());
    if (!VideotapeManager::buildReplays() || !named) return;
    button->addClickEventListener([roomId](engine::ui::Widget*) {
      SoundManager::playEffect("btn", "hall");
      UIManager::getInstance().pushWnd<MatchRecordDialog>(roomId);
    });
  }
}

}  // namespace app
