#pragma once
// Starts a replay for a seat's test: a record of one own game start (31001) in a cache folder
// inside `scratch`, played on the caller's clock, which never runs, so nothing is fed; the
// replay player then answers `isPlayingVideo` true. The cache folder it replaces is kept in
// `savedCacheDir` for the caller to put back.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/common/config.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/core/Scheduler.h"
#include "engine/util/Json.h"

namespace app::rizirave::test {

inline void startOneMessageReplay(engine::Scheduler& clock, const std::string& scratch, std::int64_t ownId,
                                  std::string& savedCacheDir) {
  savedCacheDir = G().CACHEDIR;
  G().CACHEDIR = scratch + "/cache/";
  kUserInfo().setUserId(ownId);
  VideotapeManager::Links links;
  links.scheduler = &clock;
  links.dispatch = [](std::deque<NetPacket>& packets) { packets.clear(); };
  links.isEntryComplete = [] { return false; };
  links.enterGame = [](const engine::Json&) { return true; };
  links.exitGame = [] {};
  VideotapeManager::getInstance().setLinks(std::move(links));
  const std::string folder = G().CACHEDIR + VideotapeManager::kFolder;
  std::filesystem::create_directories(folder);
  const engine::Json start = {{"recUserId", ownId}, {"plID", "900001-123456-1"}};
  const engine::Json record = {{"messages", {{{"code", 31001}, {"type", 3}, {"jsonContent", start.dump()}}}}};
  std::ofstream(folder + "r_1.json", std::ios::binary) << record.dump();
  ASSERT_TRUE(VideotapeManager::getInstance().reSponseInfo("r_1.json"));
  ASSERT_TRUE(VideotapeManager::getInstance().isPlayingVideo());
}

}  // namespace app::rizirave::test
