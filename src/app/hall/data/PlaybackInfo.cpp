#include "app/hall/data/PlaybackInfo.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<PlaybackInfo>& instance() {
  static std::unique_ptr<PlaybackInfo> record;
  return record;
}

}  // namespace

PlaybackInfo& PlaybackInfo::getInstance() {
  if (!instance()) instance() = std::make_unique<PlaybackInfo>();
  return *instance();
}

void PlaybackInfo::releaseInstance() { instance().reset(); }

PlaybackInfo& kPlaybackInfo() { return PlaybackInfo::getInstance(); }

}  // namespace app
