/*
 * Feeds a recorded round to the live table packet by packet, on a timer or by single steps.
 * reSponseInfo reads the record, fills the shared playback and room data, starts the clock and
 * enters the game; tick then sends each packet once its wait has passed and the table is ready.
 * m_count is the index of the next packet, shared by tick and speed, so pausing, stepping and
 * resuming carry on from one place. Reaching the end does not end the replay: m_isPlaying stays
 * true until deactivate or init, because the end dialog and the way back to the hall depend on it.
 */
#include "app/hall/videotape/VideotapeManager.h"

#include "app/common/Singletons.h"

#include <charconv>

#include <fmt/format.h>

#include "app/common/config.h"
#include "app/games/common/mj/MJCommonDialog.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameManager.h"
#include "app/hall/common/GameModuleRegistry.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/JsonBody.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/videotape/VideotapeFile.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/util/Random.h"

namespace app {
namespace {

using engine::Json;
using engine::Ticks;

constexpr const char* kTag = "VideotapeManager";

constexpr std::int32_t kGameStart = 31001;
constexpr std::int32_t kDiscard = 31003;

Singleton<VideotapeManager>& slot() {
  static Singleton<VideotapeManager> instance;
  return instance;
}

Ticks seconds(double s) { return engine::secondsToTicks(s); }

// The table's own message box stands on the running scene, not on the window stack.
bool tableDialogOpen() {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  return scene && scene->getChildByName(MJCommonDialog::kName) != nullptr;
}

// The same play id always gives the same seed (64-bit FNV-1a).
std::uint64_t seedOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // The cast keeps bytes above 127 positive, so the hash does not depend on whether char is
    // signed on the platform.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

VideotapeManager& VideotapeManager::getInstance() {
  return slot().get();
}

void VideotapeManager::releaseInstance() { slot().release(); }

VideotapeManager::VideotapeManager() = default;

// Both timers hold a bare this, so they must be gone before the object is.
VideotapeManager::~VideotapeManager() {
  stopSchedule();
  cancelEndDialog();
}

// Timer handles are cancelled on whatever scheduler this returns, so the link must not change
// while a timer is pending.
engine::Scheduler& VideotapeManager::scheduler() const {
  return m_links.scheduler ? *m_links.scheduler : engine::Director::getInstance().getScheduler();
}

bool VideotapeManager::entryComplete() const {
  return m_links.isEntryComplete ? m_links.isEntryComplete() : kGameManager().isEntryComplete();
}

// --- record names ---------------------------------------------------------------------------------

bool VideotapeManager::isRecordName(std::string_view name) {
  // With no slash in the allowed set and names made only of dots refused, "..", "." and "a/b"
  // fail, while "a..b" passes.
  if (name.empty() || name.size() > kMaxNameLength) return false;
  bool onlyDots = true;
  for (const char c : name) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '_' || c == '-';
    if (!allowed) return false;
    onlyDots = onlyDots && c == '.';
  }
  return !onlyDots;
}

std::optional<std::string> VideotapeManager::recordPath(std::string_view name) {
  if (!isRecordName(name) || G().CACHEDIR.empty()) return std::nullopt;
  engine::SafePath path = engine::joinSafe(G().CACHEDIR + kFolder, name);
  if (!path) return std::nullopt;
  return std::move(path.path);
}

// --- start ------------------------------------------------------------------------------------------

bool VideotapeManager::buildReplays() {
  const std::optional<std::string>& type = kFriendRoomInfo().getGameType();
  const GameModule* module = type ? GameModuleRegistry::getInstance().find(*type) : nullptr;
  // A type this client does not carry is refused at the entry, as a live game is.
  return !module || module->replays;
}

bool VideotapeManager::reSponseInfo(const std::string& fileName) { return reSponseInfo(fileName, Json()); }

bool VideotapeManager::reSponseInfo(const std::string& fileName, const Json& listRoom) {
  if (fileName.empty()) return false;
  const std::optional<std::string> path = recordPath(fileName);
  if (!path) {
    Log::i(kTag, "not a record name:", fileName);
    return false;
  }
  auto& files = engine::FileUtils::getInstance();
  std::optional<std::string> text;
  // The size is tested before the read, so a record above 4 MiB is not loaded; the text then stays
  // unset and is refused below.
  if (const auto size = files.getFileSize(*path); size && *size <= kMaxFileBytes) {
    text = files.getStringFromFile(*path);
  }
  // Must follow the read and precede the refusals below: each of them returns early, and the file
  // is to be gone in those cases too.
  files.removeFile(*path);
  // A running replay reads its packets from the shared PlaybackInfo, so a second record must stop
  // here, before it replaces them.
  if (m_isPlaying) {
    Log::i(kTag, "a replay is running; record dropped:", fileName);
    return false;
  }
  if (!text) {
    Log::i(kTag, "the record cannot be read:", fileName);
    return false;
  }
  if (!buildReplays()) {
    Log::i(kTag, "this build's table has no replay mode; record dropped:", fileName);
    return false;
  }
  VideotapeRead parsed = VideotapeFile::parse(*text, kUserInfo().getUserId(), listRoom);
  if (!parsed.file) {
    Log::i(kTag, "no replay of", fileName, parsed.error);
    return false;
  }
  VideotapeFile& record = *parsed.file;
  // The packets must be stored before activate, which looks into the first one to find out whether
  // there is a pao stage.
  kPlaybackInfo().setPlaybackData(std::move(record.packets));
  kPlaybackInfo().setStartGameData(record.startRecords);
  kFriendRoomInfo().setSelectRoomInfo(record.selectInfo);
  engine::Random::getInstance().seed(seedOf(record.playId));

  std::int64_t roomNumber = 0;
  // The result needs no check, since parse lets through only 1 to 9 digits. Leading zeros are lost
  // here: "012345" becomes 12345.
  std::from_chars(record.roomNumber.data(), record.roomNumber.data() + record.roomNumber.size(), roomNumber);
  activate();
  kFriendRoomInfo().setRoomId(roomNumber);

  const Json entry = {{"isRusumeGame", false}, {"re", 1}, {"roI", roomNumber}, {"gaI", G().CONFIG_GAEMID}};
  const bool began = m_links.enterGame ? m_links.enterGame(entry) : kGameManager().enterFriendRoomGame(entry);
  if (!began) {
    Log::i(kTag, "the game entry did not begin; replay ended");
    // activate has already started the clock, so a failed entry has to stop it again.
    deactivate();
    return false;
  }
  // Returns the flag rather than true, because the replay may have been ended while the game was
  // being entered.
  return m_isPlaying;
}

// Clears what the last replay left behind but keeps m_links, which are installed once and serve
// later replays. The timers are cancelled first, so that no old callback acts on the new state.
void VideotapeManager::init() {
  stopSchedule();
  cancelEndDialog();
  m_isPlaying = false;
  m_isPaused = false;
  m_isPlayingEnd = false;
  m_xiaPao = false;
  m_leaving = false;
  m_controlsAwake = false;
  m_count = 0;
  m_startTime = 0;
  m_intervalTime = seconds(9);
}

void VideotapeManager::activate() {
  init();
  m_isPlaying = true;
  startSchedule();
}

// --- pacing -----------------------------------------------------------------------------------------

Ticks VideotapeManager::paceOf(std::int32_t cmd) const {
  switch (cmd) {
    case kGameStart:
      // With a pao stage the long wait moves from the game start to the fifth packet, where tick
      // sets it.
      return seconds(m_xiaPao ? 1 : 9);
    case kDiscard:
    case 31004:
      return seconds(1.5);
    case 31011:
      return seconds(0.8);
    case 31012:
      return seconds(1);
    case 31006:
    case 31008:
    case 31009:
    case 30008:
    case 30006:
    case 30009:
    case 30010:
    case 30002:
    case 30012:
    case 30017:
      return seconds(2);
    default:
      return seconds(1);
  }
}

// Also runs on every resume. It works out the pao stage again from the same first packet, so the
// answer does not change, and it leaves m_count and m_startTime alone, so the wait goes on where
// it was paused.
void VideotapeManager::startSchedule() {
  const std::vector<NetPacket>& packets = kPlaybackInfo().getPlaybackData();
  const Json first = packets.empty() ? Json() : decodeBody(packets.front().content);
  const Json& xi = jsonField(first, "xi");
  m_xiaPao = xi.is_array() && !xi.empty();
  kPlaybackInfo().setSpeedDelayTime(m_xiaPao ? kSpeedDelayPao : kSpeedDelay);
  startScheduleInfo();
}

void VideotapeManager::startScheduleInfo() {
  // Cancels a running timer first, since two of them would count the time twice as fast.
  stopSchedule();
  m_timer = scheduler().scheduleRepeat([this] { tick(); }, kTick);
}

void VideotapeManager::stopSchedule() {
  if (m_timer == engine::kNoTimer) return;
  scheduler().cancel(m_timer);
  m_timer = engine::kNoTimer;
}

void VideotapeManager::tick() {
  const std::vector<NetPacket>& packets = kPlaybackInfo().getPlaybackData();
  m_startTime += kTick;
  // The wait belongs to the packet sent last, hence m_count - 1, and the zero case keeps that
  // index valid. A discard's 1.5 s falls between ticks: seven give 1.4 s, so the next packet goes
  // out on the eighth, at 1.6 s.
  m_intervalTime = m_count == 0 ? seconds(1) : paceOf(packets[m_count - 1].subcode);
  if (m_xiaPao && m_count == kPaoStagePackets) m_intervalTime = seconds(9);
  if (m_startTime < m_intervalTime) return;
  // While the table is not ready the time is not reset, so the packet goes out on the first tick
  // after the entry completes. When no packet is left, the last one has still had its full wait
  // before finish runs.
  if (m_count < packets.size()) {
    // The packet is due; it waits for the table.
    if (!entryComplete()) return;
    m_startTime = 0;
    dispatchNext();
    return;
  }
  m_startTime = 0;
  finish();
}

void VideotapeManager::dispatchNext() {
  const std::vector<NetPacket>& packets = kPlaybackInfo().getPlaybackData();
  // The packet is copied into a list of its own, because the receiver gets a changeable list while
  // the recording must stay whole.
  std::deque<NetPacket> one{packets[m_count]};
  // Counted before it is sent, so code that runs during the dispatch already sees this packet as
  // sent.
  ++m_count;
  if (m_links.dispatch) {
    m_links.dispatch(one);
  } else {
    SocketManager::getInstance().onRecordReceivePacket(one);
  }
}

void VideotapeManager::finish() {
  stopSchedule();
  m_isPlayingEnd = true;
  showEndReturnUI();
}

// --- controls ---------------------------------------------------------------------------------------

void VideotapeManager::pause() {
  // Stops only the packet timer; an end dialog already on its way still comes.
  if (!m_isPlaying || m_isPaused) return;
  stopSchedule();
  m_isPaused = true;
}

void VideotapeManager::resume() {
  if (!m_isPlaying || !m_isPaused) return;
  m_isPaused = false;
  // After the end there is nothing left to time, so only the paused flag is cleared.
  if (!m_isPlayingEnd) startSchedule();
}

void VideotapeManager::speed() {
  if (!m_isPlaying) return;
  if (m_isPlayingEnd) {
    showEndReturnUI(false);
    return;
  }
  if (!m_isPaused || !entryComplete()) return;
  const std::vector<NetPacket>& packets = kPlaybackInfo().getPlaybackData();
  while (m_count < packets.size()) {
    const std::int32_t cmd = packets[m_count].subcode;
    // A packet with command 0 halts the stepping without being counted, so another step stops at
    // it again; after a resume, tick sends it like the others.
    if (cmd == 0) return;
    dispatchNext();
    // The packet may have taken the player off the table.
    if (!m_isPlaying) return;
    // Tested before the end check, so a discard that is the last packet does not end the replay
    // here; tick does that after a resume.
    if (cmd == kDiscard) return;
    if (m_count == packets.size()) {
      // The timer needs no stopping, as stepping happens only while paused.
      m_isPlayingEnd = true;
      showEndReturnUI();
      return;
    }
  }
}

void VideotapeManager::showEndReturnUI(bool delayed) {
  if (!delayed) {
    showEndDialogNow();
    return;
  }
  // Drops a pending dialog first, so that at most one is waiting and the delay counts from the
  // latest call.
  cancelEndDialog();
  m_endDialog = scheduler().scheduleOnce(
      [this] {
        // The timer has fired, so its handle is cleared before anything could try to cancel it.
        m_endDialog = engine::kNoTimer;
        showEndDialogNow();
      },
      seconds(kEndDialogDelay));
}

void VideotapeManager::showEndDialogNow() {
  // Tested when the dialog is due rather than when it was planned, since the replay may have been
  // left during the delay.
  if (!m_isPlaying || m_leaving) return;
  UIManager& stack = UIManager::getInstance();
  if (stack.getWnd<CommonDialog>() || tableDialogOpen()) return;
  CommonDialogData dialog;
  dialog.type = 2;
  dialog.title = kEndTitle;
  dialog.yesTitle = "确定";
  dialog.cancelTitle = "取消";
  dialog.content = kEndText;
  // Captures nothing and looks the player up on the tap, so it uses the exit installed at that
  // moment.
  dialog.yesCallback = [] {
    VideotapeManager& player = getInstance();
    if (player.m_links.exitGame) {
      player.m_links.exitGame();
    } else {
      Log::i(kTag, "no table to leave");
    }
  };
  stack.pushWnd<CommonDialog>(std::move(dialog));
}

void VideotapeManager::cancelEndDialog() {
  if (m_endDialog == engine::kNoTimer) return;
  scheduler().cancel(m_endDialog);
  m_endDialog = engine::kNoTimer;
}

void VideotapeManager::backToHall() {
  if (!m_isPlaying) return;
  kPlaybackInfo().setVideoReturn(true);
  // Set before the exit is called, so that an end dialog asked for while the table is being left
  // is not shown.
  m_leaving = true;
  cancelEndDialog();
  if (m_links.exitGame) {
    m_links.exitGame();
  } else {
    Log::i(kTag, "no table to leave");
  }
}

// Leaves the count and the paused and end flags as they are; the next start resets them through
// init. Calling it twice does no harm, since both cancels return at once without a timer.
void VideotapeManager::deactivate() {
  m_isPlaying = false;
  stopSchedule();
  cancelEndDialog();
}

}  // namespace app
