#pragma once
// Shared by the tests of past games and replays: a lobby with a cache folder, record files
// written into the record folder, and a replay player whose links the test holds: its clock is
// a scheduler of the test's own, moved on by whole 0.2 s ticks, and every packet it dispatches
// is written down with the moment it went.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/core/Scheduler.h"

namespace app::test {

// One message of a record file: command, code type and body (its `recUserId` set by the
// builders below).
struct RecordedMessage {
  int code = 0;
  int type = CODE_TYPE_GAME;
  Json body = Json::object();
};

// A message to a player.
inline RecordedMessage to(std::int64_t userId, int code, Json body = Json::object(), int type = CODE_TYPE_GAME) {
  body["recUserId"] = userId;
  return {code, type, std::move(body)};
}

// The record file's text: {"messages": [{code, type, jsonContent: the body's text}]}.
inline std::string recordText(const std::vector<RecordedMessage>& messages) {
  Json list = Json::array();
  for (const RecordedMessage& m : messages) {
    list.push_back(Json{{"code", m.code}, {"type", m.type}, {"jsonContent", m.body.dump()}});
  }
  return Json{{"messages", list}}.dump();
}

// A committed record file written by the table mode's recorder (tests/peer/records).
inline std::string recordFixture(const std::string& name) {
  std::ifstream in(std::string(MJ_PEER_DIR) + "/records/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The play id of the records the tests write: room 123456.
inline constexpr const char* kPlayId = "900001-123456-1";

class RecordTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    G().CACHEDIR = m_store.path() + "/cache/";
    kUserInfo().setUserId(kUserId);
    useTestLinks();
  }
  void TearDown() override {
    // The player's timers live on the test's scheduler.
    VideotapeManager::releaseInstance();
    LobbyTest::TearDown();
  }

  // The player's links: the test's clock, the written-down dispatch, an entry that begins and
  // completes at once unless the test says otherwise, an exit that is counted.
  void useTestLinks() {
    VideotapeManager::Links links;
    links.scheduler = &m_clock;
    links.dispatch = [this](std::deque<NetPacket>& packets) {
      for (const NetPacket& p : packets) m_sent.push_back({seconds(), p});
      packets.clear();
    };
    links.isEntryComplete = [this] { return m_entryComplete; };
    links.enterGame = [this](const Json& entry) {
      m_entries.push_back(entry);
      return m_entryBegins;
    };
    links.exitGame = [this] { ++m_exits; };
    VideotapeManager::getInstance().setLinks(std::move(links));
  }

  static VideotapeManager& player() { return VideotapeManager::getInstance(); }

  // The record folder and a record file in it.
  std::string recordFolder() const { return G().CACHEDIR + VideotapeManager::kFolder; }
  std::string writeRecord(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(recordFolder());
    const std::string path = recordFolder() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  bool recordFolderIsEmpty() const {
    return !std::filesystem::exists(recordFolder()) || std::filesystem::is_empty(recordFolder());
  }

  // The test's clock, in seconds. It moves in frames of 0.025 s, as the Director's does, so
  // that a delay off the timer's 0.2 s grid is seen when it falls due.
  static constexpr engine::Ticks kFrame = 25'000;
  double seconds() const { return engine::ticksToSeconds(m_now); }
  void frame() {
    m_now += kFrame;
    m_clock.runTimers(m_now, kFrame);
  }
  // Whole ticks of the player's timer.
  void tick(int n = 1) {
    for (int i = 0; i < n * (VideotapeManager::kTick / kFrame); ++i) frame();
  }
  void runFor(double s) { tick(static_cast<int>(engine::secondsToTicks(s) / VideotapeManager::kTick)); }

  // The moments the packets went, and their commands.
  std::vector<double> sentTimes() const {
    std::vector<double> out;
    for (const auto& s : m_sent) out.push_back(s.at);
    return out;
  }
  std::vector<int> sentCommands() const {
    std::vector<int> out;
    for (const auto& s : m_sent) out.push_back(s.packet.subcode);
    return out;
  }
  static bool endDialogShows() {
    auto dialog = std::dynamic_pointer_cast<CommonDialog>(stack().getTopWnd());
    return dialog && dialog->getInfo().content == std::optional<std::string>(VideotapeManager::kEndText);
  }

  struct Sent {
    double at;
    NetPacket packet;
  };
  engine::Scheduler m_clock;
  engine::Ticks m_now = 0;
  std::vector<Sent> m_sent;
  bool m_entryComplete = true;
  bool m_entryBegins = true;
  int m_exits = 0;
};

}  // namespace app::test
