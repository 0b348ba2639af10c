#include "app/hall/common/CommonAnimManager.h"

#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<CommonAnimManager>& slot() {
  static std::unique_ptr<CommonAnimManager> instance;
  return instance;
}

}  // namespace

CommonAnimManager& CommonAnimManager::getInstance() {
  if (!slot()) slot().reset(new CommonAnimManager());
  return *slot();
}

void CommonAnimManager::releaseInstance() { slot().reset(); }

CommonAnimManager::~CommonAnimManager() {
  if (m_pauseTimer != engine::kNoTimer) engine::Director::getInstance().getScheduler().cancel(m_pauseTimer);
}

void CommonAnimManager::pauseMoment(double seconds) {
  auto& scheduler = engine::Director::getInstance().getScheduler();
  if (m_pauseTimer != engine::kNoTimer) scheduler.cancel(m_pauseTimer);
  m_pause = true;
  m_pauseTimer = scheduler.scheduleOnce(
      [this] {
        m_pause = false;
        m_pauseTimer = engine::kNoTimer;
      },
      engine::secondsToTicks(seconds));
}

}  // namespace app
