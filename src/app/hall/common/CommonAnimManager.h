#pragma once
// The coin-rain manager, as far as the shell uses it: the pause flag raised on a return to the
// foreground during a game. A stand-in until the coin rain itself arrives; the flag is real.
#include "engine/core/Scheduler.h"

namespace app {

class CommonAnimManager {
 public:
  static CommonAnimManager& getInstance();
  static void releaseInstance();
  ~CommonAnimManager();
  CommonAnimManager(const CommonAnimManager&) = delete;
  CommonAnimManager& operator=(const CommonAnimManager&) = delete;

  // Raises the pause flag for `seconds` from now; the latest call decides when it drops.
  void pauseMoment(double seconds = 1);
  bool isPause() const { return m_pause; }

 private:
  CommonAnimManager() = default;

  bool m_pause = false;
  engine::TimerHandle m_pauseTimer = engine::kNoTimer;
};

}  // namespace app
