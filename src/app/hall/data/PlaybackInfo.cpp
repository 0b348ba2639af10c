#include "app/hall/data/PlaybackInfo.h"

#include "app/common/Singletons.h"

#include <memory>

namespace app {
namespace {

Singleton<PlaybackInfo>& instance() {
  static Singleton<PlaybackInfo> record;
  return record;
}

}  // namespace

PlaybackInfo& PlaybackInfo::getInstance() {
  return instance().get();
}

void PlaybackInfo::releaseInstance() { instance().release(); }

PlaybackInfo& kPlaybackInfo() { return PlaybackInfo::getInstance(); }

}  // namespace app
