/*
 * Lists the rounds of one room and turns a click on a round into a replay. The constructor asks
 * for the rounds, the reply goes through showRows to fillRow, and the row's button starts a
 * download with getNetRecordFromJson. m_pendingName links that request to onResponseNetJson, which
 * passes on only the file that was asked for last.
 */
#include "app/hall/wnds/record/MatchRecordDialog.h"

#include <fmt/format.h>

#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/util/Json.h"

namespace app {

using engine::Json;

namespace {

constexpr const char* kTag = "MatchRecordDialog";

}  // namespace

MatchRecordDialog::MatchRecordDialog(const Json& roomid)
    : RecordListWnd(kLayout, nullptr), m_roomid(std::make_unique<Json>(roomid)) {
  // The handler is bound before the request is sent, so the reply cannot arrive with nobody to
  // take it.
  bindSocketCmd(HallSocketCmd::CODE_RECV_MATCH_RECORD_INFO, [this](const Json& body) { showRecordList(body); });
  SocketManager::getInstance().send(CODE_TYPE_USER, HallSocketCmd::CODE_SEND_MATCH_RECORD_INFO, Json{{"roI", roomid}});
}

MatchRecordDialog::~MatchRecordDialog() = default;

const Json& MatchRecordDialog::getRoomId() const { return *m_roomid; }

void MatchRecordDialog::showRecordList(const Json& body) {
  showRows(body, kRowGap, [this](const Json& round, engine::ui::Widget* row, int index) { fillRow(round, row, index); });
}

// A round row; reads `gaST`, `gaSD`, `usL` and `plBF`.
void MatchRecordDialog::fillRow(const Json& round, engine::ui::Widget* row, int index) {
  setRowText(row, "time_text", cellText(field(round, "gaST")));
  setRowText(row, "date_text", cellText(field(round, "gaSD")));
  setRowText(row, "match_num", fmt::format("第{}局", index));
  fillPlayers(row, field(round, "usL"));
  if (auto* button = engine::ui::findWidget<engine::ui::Button>(row, "record_btn")) {
    const Json& name = field(round, "plBF");
    // The index and the name are captured by value, because `round` refers to data the click may
    // outlive. A `plBF` that is no string becomes "", which getNetRecordFromJson refuses.
    button->addClickEventListener([this, index, fileName = name.is_string() ? name.get<std::string>() : std::string()](
                                      engine::ui::Widget*) {
      SoundManager::playEffect("btn", "hall");
      getNetRecordFromJson(fileName);
      kPlaybackInfo().setCurrentGamesNum(index);
    });
  }
}

bool MatchRecordDialog::getNetRecordFromJson(const std::string& fileName) {
  if (!VideotapeManager::isRecordName(fileName)) {
    Log::print(fmt::format("{}: {}", kTag, kNoRecordText));
    return false;
  }
  const std::optional<std::string> base = kServerInfo().getRecordUrl();
  const std::string url = base.value_or("") + fileName;
  JsonDownload target;
  target.folder = VideotapeManager::kFolder;
  target.maxBytes = VideotapeManager::kMaxFileBytes;
  target.handOff = true;
  // The checks run from left to right, so the request is made only with a non-empty base and an
  // address longer than 4 characters.
  if (!base || base->empty() || url.size() <= 4 || !HttpManager::getNetworkJson(url, fileName, target)) {
    Log::print(fmt::format("{}: {}", kTag, kNoAddressText));
    return false;
  }
  // Set only once the download has started: a refused click leaves an earlier awaited name in
  // place, while a newer accepted one replaces it.
  m_pendingName = fileName;
  return true;
}

void MatchRecordDialog::onResponseNetJson(const std::string& fileName) {
  if (m_pendingName.empty() || fileName != m_pendingName) return;
  // Cleared before the hand-over, so a second announcement of the same name finds nothing awaited
  // and starts no second replay.
  m_pendingName.clear();
  VideotapeManager::getInstance().reSponseInfo(fileName, *m_roomid);
}

}  // namespace app
