#pragma once
// The ground of the end-to-end tests: the scripted game server on 127.0.0.1 with a scenario,
// and the desktop program pointed at it, headless, with a writable folder of its own, under
// its test driver.
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/DesktopClient.h"
#include "../support/DriverDump.h"
#include "../support/GameServerPeer.h"
#include "../support/TempDir.h"

namespace testsupport {

class EndToEndTest : public ::testing::Test {
 protected:
  void start(const nlohmann::json& scenario) {
    m_peer = std::make_unique<GameServerPeer>(scenario, m_peerArgs);
    ASSERT_TRUE(m_peer->started()) << m_peer->error();
    std::vector<std::string> args{"--headless", "--writable", m_dir.path(), "--server",
                                  "127.0.0.1:" + std::to_string(m_peer->port())};
    args.insert(args.end(), m_clientArgs.begin(), m_clientArgs.end());
    args.insert(args.end(), {"--drive", "-"});
    m_client = std::make_unique<DesktopClient>(MJ_CLIENT_PATH, args, clientLogPath());
    ASSERT_TRUE(m_client->started()) << m_client->error();
  }

  // The table mode with these keys over a room that fills at once, and the player in a new room
  // of the create window's choices (8 hands, "xiazui").
  void startTable(const nlohmann::json& keys) {
    start(tableScenario(keys));
    if (HasFatalFailure()) return;
    signInAndCreateRoom();
  }
  // That scenario: the table mode with these keys over a room that fills at once.
  static nlohmann::json tableScenario(const nlohmann::json& keys) {
    nlohmann::json scenario = {{"kind", "table"},
                               {"user", {{"niN", "房主"}, {"diamonds", 6}}},
                               {"room_script", nlohmann::json::array({
                                                   {{"do", "join"}, {"after", 0.1}},
                                                   {{"do", "join"}, {"after", 0.1}},
                                                   {{"do", "join"}, {"after", 0.1}},
                                                   {{"do", "start"}, {"after", 0.1}},
                                               })}};
    scenario.update(keys);
    return scenario;
  }

  // From the login window into a new friend room of the create window's default choices: the
  // sign-in, the hall's notice closed when it shows, `btn_new`, `btn_sure`.
  void signInAndCreateRoom() {
    signIn();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(m_client->command("tap btn_new").ok());
    ASSERT_TRUE(m_client->command("fast 0.5").ok());
    ASSERT_TRUE(m_client->command("tap btn_sure").ok());
  }
  // From the login window into the hall, its notice closed when it shows.
  void signIn() {
    ASSERT_FALSE(dumpUntil([](const auto& n) { return find(n, "btn_login").has_value(); }).empty());
    ASSERT_TRUE(m_client->command("tap btn_login").ok());
    ASSERT_TRUE(dumpUntil([](const auto& n) { return find(n, "nickName").has_value(); }).size() > 0);
    ASSERT_TRUE(m_client->command("fast 0.3").ok());
    if (find(dumpNodes(*m_client), "txt_content")) {
      ASSERT_TRUE(m_client->command("tap btn_close").ok());
      ASSERT_TRUE(m_client->command("fast 0.3").ok());
    }
  }

  // Waits for the server to receive `count` frames of `command` (in 0.1 s steps of the client).
  std::vector<nlohmann::json> framesAwaited(int command, std::size_t count = 1) {
    std::vector<nlohmann::json> frames;
    for (int i = 0; i < 80; ++i) {
      frames = framesOf(*m_peer, command);
      if (frames.size() >= count) break;
      if (!m_client->command("wait 0.1").ok()) break;
    }
    return frames;
  }
  // A visible tile of the own hand's row in a dump.
  static bool ownRowTile(const nlohmann::json& node) {
    return node.value("name", "").rfind("hand_", 0) == 0 && node.value("visible", false) &&
           node.value("path", "").find("/player_my_ui/") != std::string::npos;
  }

  // Where the client's standard error (its log) goes, and what it holds so far.
  std::string clientLogPath() const { return (m_dir.path() / "client.log").string(); }
  std::string clientLog() const {
    std::ifstream in(clientLogPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Dumps the screen every 0.1 s of the client's time until `done` holds for a dump.
  std::vector<nlohmann::json> dumpUntil(const std::function<bool(const std::vector<nlohmann::json>&)>& done,
                                        int tries = 100) {
    return testsupport::dumpUntil(*m_client, done, tries);
  }

  TempDir m_dir;
  std::vector<std::string> m_clientArgs;  // more of the program's options, before the driver's
  std::vector<std::string> m_peerArgs;    // more of the server's options (a later one wins)
  std::unique_ptr<GameServerPeer> m_peer;
  std::unique_ptr<DesktopClient> m_client;
};

// One road for each build of the one table: the xuzhou rules (10007) and the hongzhong rules
// (10006), the build's game id set on the program's command line; the peer follows the login's.
class GameIdEndToEndTest : public EndToEndTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { m_clientArgs = {"--set", "CONFIG_GAEMID=" + std::to_string(GetParam())}; }
};

inline std::string gameIdCaseName(const ::testing::TestParamInfo<int>& info) {
  return "Game" + std::to_string(info.param);
}

}  // namespace testsupport
