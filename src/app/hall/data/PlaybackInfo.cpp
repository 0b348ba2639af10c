/*
 * Keeps the current replay's data in one shared record, with start records held as a JSON object
 * keyed by user id. The setter replaces anything else with an empty object, so lookups always run
 * on an object.
 */
#include "app/hall/data/PlaybackInfo.h"

#include "app/common/Singletons.h"

#include <memory>
#include <string>

#include "engine/util/Json.h"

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

PlaybackInfo::PlaybackInfo() : m_startGameInfo(std::make_unique<engine::Json>(engine::Json::object())) {}

PlaybackInfo::~PlaybackInfo() = default;

void PlaybackInfo::setStartGameData(const engine::Json& records) {
  *m_startGameInfo = records.is_object() ? records : engine::Json::object();
}

const engine::Json& PlaybackInfo::getStartGameData() const { return *m_startGameInfo; }

const engine::Json* PlaybackInfo::getStartGameContentByid(std::int64_t userId) const {
  // Keys are decimal text, so user 42 is looked up as "42". The returned pointer refers into the
  // record and must not be kept past the next setStartGameData.
  const auto found = m_startGameInfo->find(std::to_string(userId));
  return found == m_startGameInfo->end() ? nullptr : &*found;
}

}  // namespace app
