#pragma once
// The replay player: plays one recorded round back through the live table.
//
// Start (`reSponseInfo`, given the name of a downloaded record file): the file is read from the
// record folder (the cache folder's "videotape/", never through the resource search path, so a
// record can neither shadow a resource nor be shadowed by one) and removed, whatever follows.
// It is parsed (VideotapeFile); its packets and start records go to PlaybackInfo, its first
// body to the friend room's chosen options and the room number (cut from a text play id, or
// the round list's room for a numeric one) to the friend room. A build whose table has no
// replay mode refuses the start with a log line. The one random generator is seeded from the play id, so a record always deals
// and decorates the table the same way. Then the player starts (its clock runs from here, before
// the table exists) and the game is entered as a friend-room game with {isRusumeGame false,
// re 1, roI the room number, gaI the build's game id}. An entry that does not begin ends the
// replay at once. Nothing starts while a replay is active.
//
// Pacing. A repeating 0.2 s timer; each tick adds one tick to the time gathered since the last
// dispatch. The wait after a packet is its command's pace, counted in whole ticks (rounded up):
//   31001 game start  9 s (1 s in a replay with a pao stage)   31003 discard, 31004 action 1.5 s
//   31011 draw        0.8 s                                     31012 pao message            1 s
//   31006 31008 31009 30008 30006 30009 30010 30002 30012 30017                           2 s
//   anything else, and before the first packet                                            1 s
// With a pao stage, the wait after exactly five packets (the start and the four bets) is 9 s.
// A replay has a pao stage when its first packet carries a non-empty `xi` list, as in the live
// game; the choice is made afresh for every replay (and the controls' delay with it: 16 s with
// a pao stage, else 11 s). A due packet waits while the game entry is not complete: nothing goes
// out before the table is there. When no packet is left, the timer stops, the replay has ended
// and the end dialog comes 3.5 s later.
//
// Controls: `pause` stops the timer, keeping the count and the time gathered; `resume` starts it
// again from that time. `speed`, while paused, dispatches packets up to and including the next
// discard (31003) at once; when it dispatches the last packet (not a discard) the replay ends
// and the end dialog comes 3.5 s later; at the end it shows the end dialog at once. The end
// dialog ("播放结束，是否退出", yes and cancel) is not shown while a common dialog is open, when
// the replay is no longer active or after the back control; its yes leaves the table.
// `backToHall` (the back control) sets the return flag, so the hall reopens the list of past
// games, and leaves the table. `deactivate` (the game scene is left) ends the replay.
//
// Packets are dispatched one at a time through the socket manager's replay entry, which offers
// each to the processor chain at once, past the receive queue and its hold. Each is handled in
// full before the next.
//
// Links: the dispatch, the entry query, the game entry and the exit from the table default to
// the socket manager, the game manager and nothing (the game core installs its exit); the timer
// service defaults to the Director's scheduler. Tests replace them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/hall/network/NetPacket.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Ticks.h"
#include "engine/util/JsonFwd.h"

namespace app {

class VideotapeManager {
 public:
  // The record folder, inside the cache folder.
  static constexpr const char* kFolder = "videotape/";
  static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
  static constexpr std::size_t kMaxNameLength = 128;

  static constexpr engine::Ticks kTick = 200'000;  // 0.2 s
  static constexpr double kEndDialogDelay = 3.5;
  static constexpr double kSpeedDelay = 11;
  static constexpr double kSpeedDelayPao = 16;
  static constexpr int kPaoStagePackets = 5;

  static constexpr const char* kEndTitle = "提示";
  static constexpr const char* kEndText = "播放结束，是否退出";

  struct Links {
    // Hands a list of one packet to the processors (SocketManager::onRecordReceivePacket).
    std::function<void(std::deque<NetPacket>&)> dispatch;
    // Whether the table is ready (GameManager::isEntryComplete).
    std::function<bool()> isEntryComplete;
    // Enters the game with the entry record; true when the entry began
    // (GameManager::enterFriendRoomGame).
    std::function<bool(const engine::Json& entry)> enterGame;
    // Leaves the table (the mediator's exitGame).
    std::function<void()> exitGame;
    // The global timer service; the Director's when null. It must outlive the replay.
    engine::Scheduler* scheduler = nullptr;
  };

  static VideotapeManager& getInstance();
  // Stops the timers and drops the player.
  static void releaseInstance();

  VideotapeManager();
  ~VideotapeManager();
  VideotapeManager(const VideotapeManager&) = delete;
  VideotapeManager& operator=(const VideotapeManager&) = delete;

  void setLinks(Links links) { m_links = std::move(links); }
  const Links& getLinks() const { return m_links; }
  void setExitGame(std::function<void()> exitGame) { m_links.exitGame = std::move(exitGame); }

  // A record name the player accepts: 1 to 128 of A-Z a-z 0-9 . _ -, not only dots.
  static bool isRecordName(std::string_view name);
  // Where a record of that name is saved; nothing for a name that is not a record name.
  static std::optional<std::string> recordPath(std::string_view name);

  // False when the build's own game type is carried and its table plays no replay back; such a
  // build opens no round list and starts no replay.
  static bool buildReplays();

  // Builds the replay from the downloaded file and starts it; true when it began. `listRoom`
  // is the room of the round list the record was picked from (its `roID`), the room of a
  // record whose play id is a number.
  bool reSponseInfo(const std::string& fileName);
  bool reSponseInfo(const std::string& fileName, const engine::Json& listRoom);

  void pause();
  void resume();
  void speed();
  // The end dialog: 3.5 s from now when `delayed`, else at once.
  void showEndReturnUI(bool delayed = true);
  void backToHall();
  void deactivate();

  bool isPlayingVideo() const { return m_isPlaying; }
  bool isPlayingEndState() const { return m_isPlayingEnd; }
  bool isPaused() const { return m_isPaused; }
  bool hasPaoStage() const { return m_xiaPao; }
  // The controls' delay has passed once in this replay: controls made later work at once.
  bool areControlsAwake() const { return m_controlsAwake; }
  void setControlsAwake() { m_controlsAwake = true; }
  // Packets dispatched so far, and the time gathered since the last one.
  std::size_t getCount() const { return m_count; }
  engine::Ticks getStartTime() const { return m_startTime; }
  // The wait after a packet of that command, in ticks of the clock (before rounding up).
  engine::Ticks paceOf(std::int32_t cmd) const;

 private:
  void init();
  void activate();
  void startSchedule();
  void startScheduleInfo();
  void stopSchedule();
  void tick();
  void dispatchNext();
  void finish();
  void showEndDialogNow();
  void cancelEndDialog();
  bool entryComplete() const;
  engine::Scheduler& scheduler() const;

  Links m_links;
  bool m_isPlaying = false;
  bool m_isPaused = false;
  bool m_isPlayingEnd = false;
  bool m_xiaPao = false;
  bool m_leaving = false;  // the back control was used
  bool m_controlsAwake = false;
  std::size_t m_count = 0;
  engine::Ticks m_startTime = 0;
  engine::Ticks m_intervalTime = 0;
  engine::TimerHandle m_timer = engine::kNoTimer;
  engine::TimerHandle m_endDialog = engine::kNoTimer;
};

}  // namespace app
