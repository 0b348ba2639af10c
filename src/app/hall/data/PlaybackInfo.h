#pragma once
// The playback record of the replays, as far as the hall reads it: the return flag that the
// replay's back button sets and the main hall clears when it is created (then reopening the
// list of past games). The recording itself joins this record with the replay.
namespace app {

class PlaybackInfo {
 public:
  static PlaybackInfo& getInstance();
  static void releaseInstance();

  bool getVideoReturn() const { return m_videoReturn; }
  void setVideoReturn(bool videoReturn) { m_videoReturn = videoReturn; }

 private:
  bool m_videoReturn = false;
};

// Global alias of the record.
PlaybackInfo& kPlaybackInfo();

}  // namespace app
