// The soak: the desktop program under its driver plays hand after hand against the scripted
// server's table mode while the server's seeded fault schedule (`chaos`) drops the connection,
// goes silent, resyncs unasked (also in an own flower's flight), repeats and delays frames,
// lays opening flowers out as live actions and sends a hand start after the leave. The own
// seat plays by touch: a tile of the dump discarded each own turn, a claim taken when offered,
// a pass otherwise. After every step the table is checked against the server's truth:
// - the own hand in the dump has the size the server's state says (13 or 14, less three a meld);
// - every own turn takes a discard in its time;
// - the server never had two play requests for one turn or offer, nor one with nothing open;
// - every toast and spinner the client logs as shown is on the running scene;
// - the client answers every driver command.
// A failure names the tree and the seed, and MJ_SOAK_SEED replays it. The ordinary run plays a
// few hands a tree within its real-time bound (its own ctest label, `soak`); MJ_SOAK_HANDS (and
// MJ_SOAK_SECONDS, the bound) make the long run whose figures `scripts/soak` prints. Under the
// sanitizers the client runs several times slower than the table's real-time bounds assume, so
// that build skips it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EndToEndTest.h"

namespace {

using Json = nlohmann::json;
using testsupport::find;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kDefaultHands = 3;
constexpr double kDefaultSeconds = 150;
constexpr double kStep = 0.25;            // seconds of the client's (real) time a step
constexpr double kDealSettle = 8.0;       // the dice and the deal's animation, with a margin
constexpr double kRebuildSettle = 1.5;    // a resync's rebuild
constexpr double kDiscardWithin = 6.0;    // an own turn that took no discard by then fails
constexpr double kMisfitWithin = 8.0;     // a hand of the wrong size for that long fails
constexpr double kSilenceSettle = 12.0;   // after a silence: the reconnection and the rebuild

long envLong(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// The peak and current resident size of a process, in kB (VmHWM, VmRSS of /proc).
std::pair<long, long> memoryOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  long peak = 0, now = 0;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peak = std::strtol(line.c_str() + 6, nullptr, 10);
    if (line.rfind("VmRSS:", 0) == 0) now = std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return {peak, now};
}

class ChaosSoakEndToEndTest : public testsupport::GameIdEndToEndTest {
 protected:
  void SetUp() override {
    GameIdEndToEndTest::SetUp();
    m_clientArgs.insert(m_clientArgs.end(), {"--set", "DEBUG=1"});  // the overlays' log lines
    m_hands = envLong("MJ_SOAK_HANDS", kDefaultHands);
    m_seconds = static_cast<double>(envLong("MJ_SOAK_SECONDS", static_cast<long>(kDefaultSeconds)));
    m_seed = envLong("MJ_SOAK_SEED", GetParam());
    m_peerArgs = {"--max-seconds", std::to_string(static_cast<long>(m_seconds) + 120)};
    m_pick.seed(static_cast<unsigned>(m_seed));
  }

  // How long a bot thinks. The changzhou table shows the play one record at a time (a draw
  // 0.6 s, a discard 1 s): bots faster than that would leave it ever further behind the server
  // within a hand, which no check here could tell from a table that lost a message.
  double botDelay() const { return GetParam() == 10008 ? 1.3 : 0.5; }

  // The table mode with the schedule; short hands so that many are played.
  Json scenario() const {
    const Json rate = std::getenv("MJ_SOAK_RATE") ? Json(std::atof(std::getenv("MJ_SOAK_RATE"))) : Json(0.03);
    return Json{{"hands", m_hands},
                {"seed", m_seed},
                {"chaos", {{"seed", m_seed}, {"rate", rate}}},
                {"flowers", true},
                {"pao", false},
                {"wall_size", 28},
                {"bots", Json::array({"peng", "gang", "chi"})},
                {"bot_delay", botDelay()},
                {"deal_delay", 1.0}};
  }

  // --- what the step sees ---

  std::vector<Json> dump() {
    std::vector<Json> nodes;
    const auto answer = command("dump");
    for (const std::string& line : answer.lines) {
      auto node = Json::parse(line, nullptr, false);
      if (!node.is_discarded()) nodes.push_back(std::move(node));
    }
    return nodes;
  }

  testsupport::DesktopClient::Answer command(const std::string& line) {
    auto answer = m_client->command(line, std::chrono::seconds(20));
    if (answer.last.empty()) fail("the client did not answer \"" + line + "\"");
    if (!answer.ok()) {
      m_transcript << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_begin).count() / 1000.0
                   << " " << line << ": " << answer.last << "\n";
    }
    return answer;
  }

  static std::vector<std::string> ownTiles(const std::vector<Json>& nodes) {
    std::vector<std::string> tiles;
    for (const Json& node : nodes) {
      if (!ownRowTile(node)) continue;
      const std::string name = node.value("name", "");
      if (name.size() > 5 && name.find_first_not_of("0123456789", 5) == std::string::npos) tiles.push_back(name);
    }
    return tiles;
  }

  static std::string shown(const std::vector<std::string>& tiles) {
    std::string out;
    for (const std::string& t : tiles) out += " " + t;
    return out;
  }

  static bool hasText(const std::vector<Json>& nodes, const std::string& text) {
    return std::any_of(nodes.begin(), nodes.end(),
                       [&](const Json& n) { return n.value("visible", false) && n.value("text", "") == text; });
  }

  // The new lines of the client's log since the last look.
  std::vector<std::string> newLogLines() {
    std::ifstream in(clientLogPath());
    in.seekg(static_cast<std::streamoff>(m_logRead));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // a line still being written
      m_logRead += line.size() + 1;
      lines.push_back(line);
    }
    return lines;
  }

  // --- the server's truth ---

  struct Server {
    std::size_t starts = 0, resyncs = 0, results = 0, resumesAsked = 0, connections = 0, standings = 0;
    int hand = -1, melds = 0;     // the own seat's tiles in hand and melds
    double now = 0, silentUntil = 0;  // the server's clock, and the end of its latest silence
    std::vector<Json> faults, badRequests;
    std::map<std::string, int> byKind;
    int requests = 0;
  };

  Server server() const {
    Server s;
    for (const Json& r : m_peer->log().records()) {
      const std::string event = r.value("event", "");
      const int cmd = r.value("command", 0);
      s.now = std::max(s.now, r.value("t", 0.0));
      if (event == "sent" && cmd == 31001) ++s.starts;
      if (event == "sent" && cmd == 31009) ++s.resyncs;
      if (event == "sent" && cmd == 31006) ++s.results;
      if (event == "sent" && cmd == 22009) ++s.standings;
      if (event == "frame" && cmd == 30005) ++s.resumesAsked;
      if (event == "connect") ++s.connections;
      if (event != "chaos") continue;
      const std::string kind = r.value("do", "");
      if (kind == "own") {
        s.hand = r.value("hand", -1);
        s.melds = r.value("melds", 0);
      } else if (kind == "request") {
        ++s.requests;
        const std::string verdict = r.value("verdict", "");
        if (verdict == "double" || verdict == "out") s.badRequests.push_back(r);
      } else {
        ++s.byKind[kind];
        s.faults.push_back(r);
        if (kind == "silence") s.silentUntil = r.value("t", 0.0) + r.value("seconds", 0.0);
      }
    }
    return s;
  }

  // --- failures ---

  void fail(const std::string& what) {
    ++m_failures;
    const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_begin).count();
    // The server's clock too, to find the moment in its log (MJ_SOAK_KEEP).
    if (m_failureTexts.size() < 20) {
      m_failureTexts.push_back(std::to_string(at / 1000.0) + " s (server " + std::to_string(m_serverNow) + " s): " + what);
    }
  }

  // With MJ_SOAK_KEEP naming a folder, the client's and the server's logs are copied there.
  void keepLogs() const {
    const char* folder = std::getenv("MJ_SOAK_KEEP");
    if (!folder || !*folder) return;
    const std::string stem = std::string(folder) + "/soak-" + std::to_string(GetParam());
    std::ifstream client(clientLogPath(), std::ios::binary);
    std::ofstream(stem + "-client.log", std::ios::binary) << client.rdbuf();
    std::ifstream peer(m_peer->log().path(), std::ios::binary);
    std::ofstream(stem + "-peer.log", std::ios::binary) << peer.rdbuf();
    std::ofstream(stem + "-refused.txt") << m_transcript.str();
    std::ofstream failures(stem + "-failures.txt");
    for (const std::string& f : m_failureTexts) failures << f << "\n";
  }

  std::string replay() const {
    const char* rate = std::getenv("MJ_SOAK_RATE");
    return "MJ_SOAK_SEED=" + std::to_string(m_seed) + " MJ_SOAK_HANDS=" + std::to_string(m_hands) +
           (rate && *rate ? std::string(" MJ_SOAK_RATE=") + rate : std::string()) +
           " build/tests/app_tests --gtest_filter='*ChaosSoak*Game" + std::to_string(GetParam()) + "'";
  }

  // --- one step ---

  // Taps the first of these that shows; true when one did.
  bool tapFirst(const std::vector<Json>& nodes, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (find(nodes, name)) {
        command(std::string("tap ") + name);
        return true;
      }
    }
    return false;
  }

  // The claim or own-turn offer to take: a win, a kong, a peng, a chi (its first option), else
  // the pass.
  bool answerOffer(const std::vector<Json>& nodes) {
    for (const Json& node : nodes) {
      const std::string name = node.value("name", "");
      if (node.value("visible", false) && (name.rfind("chi_", 0) == 0 || name.rfind("gang_", 0) == 0)) {
        command("tap " + name);
        return true;
      }
    }
    if (!find(nodes, "action_101")) return false;
    if (tapFirst(nodes, {"action_7", "action_8", "action_3", "action_4", "action_5", "action_2", "action_1"})) return true;
    command("tap action_101");
    return true;
  }

  // What the client's log says about its overlays, line by line: the latest toast shown (until
  // it is checked) and the spinner shown or hidden. Which overlay the line was about, if any.
  struct Overlays {
    std::optional<std::string> toast;
    std::optional<std::string> spinner;  // the spinner's text while it shows
  };
  enum class Overlay { none, toast, spinner };
  static Overlay readOverlayLine(const std::string& line, Overlays& state) {
    // Each value of a debug line is followed by one blank.
    const auto value = [&line](std::size_t from) {
      std::string text = line.substr(from);
      if (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    };
    if (const auto at = line.find("INFO--Toast: shown "); at != std::string::npos) {
      state.toast = value(at + 19);
      return Overlay::toast;
    }
    if (const auto at2 = line.find("INFO--LoadingView: shown "); at2 != std::string::npos) {
      state.spinner = value(at2 + 25);
      return Overlay::spinner;
    }
    if (line.find("INFO--LoadingView: hidden") != std::string::npos) {
      state.spinner.reset();
      return Overlay::spinner;
    }
    return Overlay::none;
  }

  // The overlays the log had shown before the dump must be in it. The client runs on while the
  // step reads its dump: a change logged after the dump (`late`) makes that overlay's check wait
  // for the next step.
  void checkOverlays(const std::vector<std::string>& before, const std::vector<Json>& nodes,
                     const std::vector<std::string>& late) {
    for (const std::string& line : before) readOverlayLine(line, m_overlays);
    bool toastMoved = false, spinnerMoved = false;
    Overlays after = m_overlays;
    for (const std::string& line : late) {
      const Overlay moved = readOverlayLine(line, after);
      toastMoved = toastMoved || moved == Overlay::toast;
      spinnerMoved = spinnerMoved || moved == Overlay::spinner;
    }
    if (!toastMoved && m_overlays.toast && !hasText(nodes, *m_overlays.toast)) {
      fail("the toast \"" + *m_overlays.toast + "\" is not on the running scene");
    }
    if (!spinnerMoved && m_overlays.spinner && !hasText(nodes, *m_overlays.spinner)) {
      fail("the spinner \"" + *m_overlays.spinner + "\" is not on the running scene");
    }
    // A toast is checked once, at the first dump that surely follows it.
    if (!toastMoved) after.toast.reset();
    m_overlays = after;
  }

  void step() {
    command("wait " + std::to_string(kStep));
    const auto now = Clock::now();
    const std::vector<std::string> before = newLogLines();
    const std::vector<Json> nodes = dump();
    checkOverlays(before, nodes, newLogLines());
    const Server s = server();
    m_serverNow = s.now;
    if (s.starts != m_starts) m_settled = now + std::chrono::milliseconds(static_cast<int>(kDealSettle * 1000));
    if (s.resyncs != m_resyncs) {
      m_settled = std::max(m_settled, now + std::chrono::milliseconds(static_cast<int>(kRebuildSettle * 1000)));
    }
    m_starts = s.starts;
    m_resyncs = s.resyncs;
    for (std::size_t i = m_badSeen; i < s.badRequests.size(); ++i) {
      fail("the server had a request " + s.badRequests[i].value("verdict", "") + " of turn: " + s.badRequests[i].dump());
    }
    m_badSeen = s.badRequests.size();

    // Whatever stands in the way first: a dialog, the login, trusteeship, an offer, a result.
    if (find(nodes, "txt_content") && tapFirst(nodes, {"btn_close", "btn_yes"})) return;
    if (tapFirst(nodes, {"btn_login", "robot_cancel"})) return;
    if (answerOffer(nodes)) return;
    if (tapFirst(nodes, {"btn_start"})) return;

    const bool atTable = find(nodes, "player_my_ui").has_value() || !ownTiles(nodes).empty();
    const std::vector<std::string> tiles = ownTiles(nodes);
    if (!atTable || now < m_settled) {
      // A deal or a rebuild under way: neither the turn's clock nor the misfit's runs (a hand
      // emptied for the next deal must not count toward the next hand's misfit).
      m_turnSince.reset();
      m_misfitSince.reset();
      return;
    }
    // The hand as the server holds it; the client may lag behind by a delay or an animation,
    // and by a whole silence (the server's frames are held back, and a reconnection follows).
    const int size = static_cast<int>(tiles.size());
    const bool silent = s.now < s.silentUntil + kSilenceSettle;
    if (size != s.hand && !silent && s.hand >= 0) {
      if (!m_misfitSince) m_misfitSince = now;
      if (now - *m_misfitSince > std::chrono::milliseconds(static_cast<int>(kMisfitWithin * 1000)) &&
          !m_misfitReported) {
        m_misfitReported = true;
        fail("the own hand shows " + std::to_string(size) + " tiles, the server's holds " + std::to_string(s.hand) +
             " with " + std::to_string(s.melds) + " melds (hand " + std::to_string(s.results + 1) + "):" + shown(tiles));
      }
    } else {
      m_misfitSince.reset();
      m_misfitReported = false;
    }
    const bool ownTurn = size > 0 && size % 3 == 2;
    if (!ownTurn) {
      m_turnSince.reset();
      return;
    }
    // A request that reached the server, or a new connection (a send on the old one may be
    // lost with it), starts the turn's clock again.
    if (!m_turnSince || s.requests != m_requestsAtTurn || s.connections != m_connectionsAtTurn) {
      m_turnSince = now;
      m_requestsAtTurn = s.requests;
      m_connectionsAtTurn = s.connections;
      m_turnReported = false;
    }
    if (now - *m_turnSince > std::chrono::milliseconds(static_cast<int>(kDiscardWithin * 1000)) && !m_turnReported) {
      m_turnReported = true;
      fail("an own turn took no discard in " + std::to_string(kDiscardWithin) + " s (hand " +
           std::to_string(s.results + 1) + ")");
    }
    // The first tap lifts the tile, the second, a finger's pause later, lets it go.
    const std::string tile = tiles[std::uniform_int_distribution<std::size_t>(0, tiles.size() - 1)(m_pick)];
    command("tap " + tile);
    command("wait 0.2");
    command("tap " + tile);
  }

  long m_hands = kDefaultHands;
  double m_seconds = kDefaultSeconds;
  long m_seed = 0;
  std::mt19937 m_pick;
  std::size_t m_logRead = 0;
  Overlays m_overlays;
  std::size_t m_starts = 0, m_resyncs = 0, m_badSeen = 0;
  Clock::time_point m_settled{};
  Clock::time_point m_begin = Clock::now();
  std::optional<Clock::time_point> m_turnSince;
  int m_requestsAtTurn = 0;
  std::size_t m_connectionsAtTurn = 0;
  bool m_turnReported = false;
  std::optional<Clock::time_point> m_misfitSince;
  bool m_misfitReported = false;
  double m_serverNow = 0;
  int m_failures = 0;
  std::vector<std::string> m_failureTexts;
  std::ostringstream m_transcript;  // the driver commands refused, with their answers
};

TEST_P(ChaosSoakEndToEndTest, HandsUnderTheFaultScheduleKeepTheTableTrue) {
  if (kSanitized) GTEST_SKIP() << "the client under the sanitizers is too slow for the soak's real-time bounds";
  ASSERT_NO_FATAL_FAILURE(startTable(scenario()));
  const pid_t pid = m_client->pid();
  const auto begin = Clock::now();
  m_begin = begin;
  long peakAtStart = 0;
  std::size_t steps = 0;
  while (Clock::now() - begin < std::chrono::duration<double>(m_seconds)) {
    step();
    if (++steps == 40) peakAtStart = memoryOf(pid).first;
    const Server s = server();
    if (static_cast<long>(s.results) >= m_hands || s.standings > 0) break;
  }
  const auto [peakAtEnd, rssAtEnd] = memoryOf(pid);
  const Server s = server();

  std::ostringstream figures;
  figures << "soak " << GetParam() << " seed " << m_seed << ": hands " << s.results << " in "
          << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - begin).count() << " s, faults";
  for (const auto& [kind, n] : s.byKind) figures << " " << kind << "=" << n;
  figures << ", invariant failures " << m_failures << ", resyncs asked " << s.resumesAsked << ", connections "
          << s.connections << ", peak RSS " << peakAtStart << " kB at start, " << peakAtEnd << " kB at the end ("
          << rssAtEnd << " kB now), requests " << s.requests;
  std::cout << figures.str() << std::endl;
  RecordProperty("figures", figures.str());
  keepLogs();

  std::string failures;
  for (const std::string& f : m_failureTexts) failures += "\n  " + f;
  EXPECT_EQ(m_failures, 0) << "replay: " << replay() << failures;
  EXPECT_GE(static_cast<long>(s.results), std::min(m_hands, 1L)) << "no hand played; replay: " << replay();
  EXPECT_TRUE(command("quit").ok());
}

INSTANTIATE_TEST_SUITE_P(Builds, ChaosSoakEndToEndTest, ::testing::Values(10007, 10008, 10006),
                         testsupport::gameIdCaseName);

}  // namespace
