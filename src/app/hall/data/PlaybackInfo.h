#pragma once
// The playback record of the replays (global alias `kPlaybackInfo()`), for the whole run.
//
// The replay manager fills it at each replay's start: the packets it will feed (the signed-in
// player's messages of the recorded round, in file order), the start records of every seat
// (the decoded game-start body each recipient got, keyed by its user id, which the table reads
// for the others' face-up hands), and the delay after which the replay controls wake. The round
// list sets the round number that the table's status bar shows. The return flag, set by the
// replay's back control, makes the main hall reopen the list of past games when it is next built
// (it clears the flag then). Everything stays until the next replay replaces it.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/hall/network/NetPacket.h"
#include "engine/util/JsonFwd.h"

namespace app {

class PlaybackInfo {
 public:
  static constexpr double kDefaultSpeedDelay = 10;

  static PlaybackInfo& getInstance();
  static void releaseInstance();

  PlaybackInfo();
  ~PlaybackInfo();
  PlaybackInfo(const PlaybackInfo&) = delete;
  PlaybackInfo& operator=(const PlaybackInfo&) = delete;

  // The replay's packets, in file order (empty until a replay sets them).
  void setPlaybackData(std::vector<NetPacket> packets) { m_playbackInfo = std::move(packets); }
  const std::vector<NetPacket>& getPlaybackData() const { return m_playbackInfo; }

  // The start records: a JSON object from the user id (decimal text) to that seat's decoded
  // game-start body.
  void setStartGameData(const engine::Json& records);
  const engine::Json& getStartGameData() const;
  // The decoded game-start body that user got, or null when the record holds none.
  const engine::Json* getStartGameContentByid(std::int64_t userId) const;

  void setCurrentGamesNum(int number) { m_currentGamesNum = number; }
  int getCurrentGamesNum() const { return m_currentGamesNum; }

  bool getVideoReturn() const { return m_videoReturn; }
  void setVideoReturn(bool videoReturn) { m_videoReturn = videoReturn; }

  // Seconds after the table is shown before the replay's play and step controls work.
  void setSpeedDelayTime(double seconds) { m_speedDelay = seconds; }
  double getSpeedDelayTime() const { return m_speedDelay; }

 private:
  std::vector<NetPacket> m_playbackInfo;
  std::unique_ptr<engine::Json> m_startGameInfo;
  int m_currentGamesNum = 0;
  double m_speedDelay = kDefaultSpeedDelay;
  bool m_videoReturn = false;
};

// Global alias of the record.
PlaybackInfo& kPlaybackInfo();

}  // namespace app
