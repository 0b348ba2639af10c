// Packets per second through reassembly, JSON decoding and dispatch, against a bare JSON parse
// of the same bodies: what framing and routing add to the parse the client needs anyway.
//
// The stream mixes hall and game messages of 100 to 2000 bytes as the server sends them
// (discards, room and resume snapshots, user-data sync, room configuration, notices), cut in
// 4 KiB chunks as the TCP client delivers them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/common/Log.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/hall/socket/UserDataProcesser.h"

namespace {

using Json = nlohmann::json;
using namespace app;

// One seeded run of BodyMaker yields 2000 messages, which workload() frames, joins and cuts up
// once, so the three benchmarks at the end measure the same data. The first takes the chunks
// through framing, decoding and dispatch, the second parses the stored bodies alone, and the third
// stops after framing. Each fetches the workload before its timed loop, so building it is not
// measured, and each ends in setCounters, so the rates share one message count and one byte count.
struct Message {
  std::int32_t code;
  std::int32_t cmd;
  std::string body;
};

class BodyMaker {
 public:
  // The generator is the only state, so a given build draws the same messages on every run.
  // Adding, removing or reordering a draw changes every message after it.
  explicit BodyMaker(unsigned seed) : m_rng(seed) {}

  // Both bounds are inclusive, and lo must not exceed hi.
  int num(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  // One draw in ten gives 41 to 47; the rest give a suit base plus 1 to 9. Base 20 and rank 5 make
  // 25, so no value ends in 0.
  int tile() {
    static constexpr int suits[] = {10, 20, 30};
    return num(0, 9) == 0 ? 40 + num(1, 7) : suits[num(0, 2)] + num(1, 9);
  }
  // Starting from Json::array() makes n = 0 dump as [] and not as null, which resume() relies on
  // for its empty lists.
  Json tiles(int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(tile());
    return a;
  }
  std::string nick() {
    static const char* names[] = {"玩家甲", "小明", "雀神", "东风不败", "lucky_7", "老王"};
    // The upper bound is the last index of names and has to move with the list.
    return names[num(0, 5)];
  }
  std::string head(int userId) {
    return "http://thirdwx.qlogo.cn/mmopen/vi_32/Q0j4TwGTfTK" + std::to_string(userId * 7919) +
           "ibQmC2dVf4Aiaw/132";
  }

  // 31002, a discard broadcast with the offered actions.
  Message discard() {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object; any
    // other list becomes an array.
    Json b = {{"usI", 1000000 + num(0, 9999)}, {"ca", tile()}, {"re", 0}, {"opS", 1},
              {"seq", num(1, 5000)}, {"reC", num(0, 80)}};
    Json acts = Json::array();
    // The count is drawn once, in the initialiser, and counted down; a draw in the condition would
    // be repeated on every pass.
    for (int i = num(1, 3); i > 0; --i) acts.push_back({{"ac", num(1, 8)}, {"ca", tile()}, {"usI", 1000001}});
    b["acL"] = acts;
    return {CODE_TYPE_GAME, 31002, b.dump()};
  }
  // 22006, the room with its four players.
  Message room() {
    Json players = Json::array();
    for (int i = 0; i < 4; ++i) {
      const int id = 1000000 + num(0, 9999);
      players.push_back({{"usI", id}, {"niN", nick()}, {"he", head(id)}, {"se", num(1, 2)},
                         {"ip", "183.14." + std::to_string(num(0, 255)) + "." + std::to_string(num(0, 255))},
                         {"st", 4}, {"sc", num(-200, 200)}, {"si", i + 1}, {"isO", 1}});
    }
    Json b = {{"pa", num(100000, 999999)}, {"roI", num(1, 999)}, {"gaI", 10007}, {"roS", 8},
              {"nowRoS", num(0, 8)}, {"ma", 4}, {"ow", 1000001},
              {"wa", "下嘴|杠开翻倍|七对|清一色"}, {"plL", players}};
    return {CODE_TYPE_ROOM, 22006, b.dump()};
  }
  // 1001, a user-data sync list (full-word keys).
  Message userSync() {
    // This body is an array at its top level, where the other kinds send an object.
    Json list = Json::array();
    for (int i = num(1, 2); i > 0; --i) {
      const int id = 1000000 + num(0, 9999);
      list.push_back({{"userId", id}, {"nickName", nick()}, {"headUrl", head(id)}, {"sex", 1},
                      {"status", 1}, {"phoneNum", ""}, {"iDcard", ""}, {"accountName", "wx_oX3d" + std::to_string(id)},
                      {"diamond", num(0, 5000)}, {"takenCash", num(0, 100000)}});
    }
    return {CODE_TYPE_UPDATE, 1001, list.dump()};
  }
  // 31009, the resume snapshot: every seat's hand, discards, melds and flowers.
  Message resume() {
    Json players = Json::array();
    for (int i = 0; i < 4; ++i) {
      Json melds = Json::array();
      for (int m = num(0, 2); m > 0; --m) {
        // Drawn once and written three times, so a meld holds equal tiles: 25 gives [25,25,25].
        const int t = tile();
        melds.push_back({{"ac", 2}, {"caL", {t, t, t}}, {"laI", num(1, 4)}});
      }
      const int id = 1000000 + num(0, 9999);
      Json rounds = Json::array();
      for (int r = num(1, 8); r > 0; --r) rounds.push_back(num(-60, 60));
      // Only the first player gets values in haC; the other three get an empty array, though haN
      // is 13 for all four.
      players.push_back({{"usI", id}, {"niN", nick()}, {"he", head(id)}, {"se", num(1, 2)},
                         {"haC", tiles(i == 0 ? 13 : 0)}, {"haN", 13}, {"diL", tiles(num(6, 24))},
                         {"acL", melds}, {"fl", tiles(num(0, 3))}, {"sc", num(-300, 300)},
                         {"roSL", rounds}, {"isT", 0}, {"isTr", 0}, {"xiZ", num(0, 2)}});
    }
    // The pair under dice stays an array because its first element is a number, not a string.
    Json b = {{"gaS", 2}, {"ba", num(1, 4)}, {"lai", tile()}, {"waN", num(20, 80)},
              {"dice", {num(1, 6), num(1, 6)}}, {"cuS", num(1, 4)}, {"nowRoS", num(1, 8)},
              {"roS", 8}, {"pa", num(100000, 999999)}, {"wa", "下嘴|杠开翻倍|七对|清一色"},
              {"laC", tiles(num(1, 3))}, {"plL", players}};
    return {CODE_TYPE_GAME, 31009, b.dump()};
  }
  // 22013, the room configuration with its bar-lists.
  Message roomConfig() {
    Json b = {{"gaI", 10007}, {"roC", "4|8|16"}, {"fee", "1|2|4"}, {"baS", "1|2|5|10"},
              {"waT", "下嘴|杠开翻倍|七对|清一色|一条龙|杠上炮"},
              {"shareTitle", "d号房间，快来一起打麻将"},
              {"shareDesc", "玩法：d，d局，速来！房间号已复制，打开游戏即可加入"},
              {"reV", "1.0.3"}, {"ruL", Json::array()}};
    for (int i = 0; i < 6; ++i) {
      // ruL was created as an empty array above, so these objects are appended to it. The va
      // values are the only random part of this body.
      b["ruL"].push_back({{"ti", "规则" + std::to_string(i)}, {"ch", "下嘴"}, {"va", num(0, 3)},
                          {"opL", {"不带", "带一嘴", "带两嘴"}}});
    }
    return {CODE_TYPE_ROOM, 22013, b.dump()};
  }
  // 60009, a notice.
  Message notice() {
    Json b = {{"ti", 3}, {"co", "系统公告：为了给您更好的游戏体验，服务器将于今晚24:00进行例行维护，预计持续30分钟。"}};
    return {CODE_TYPE_BROCAST, 60009, b.dump()};
  }

  // Out of ten equally likely draws, four give a discard, one each a room, a sync, a resume and a
  // configuration, and the last two a notice: about 800 discards in 2000 messages.
  Message next() {
    switch (num(0, 9)) {
      case 0: case 1: case 2: case 3: return discard();
      case 4: return room();
      case 5: return userSync();
      case 6: return resume();
      case 7: return roomConfig();
      default: return notice();
    }
  }

 private:
  std::mt19937 m_rng;
};

// The wait line is printed in every build; its text is still formatted here, but it goes
// nowhere, so the figures do not measure the console.
const bool kQuietLog = [] {
  // This runs while the file's globals are initialised, before main, so the sink is in place for
  // every benchmark.
  Log::setSink([](std::string_view line) { benchmark::DoNotOptimize(line.data()); });
  return true;
}();

// The chunks joined in order are the whole framed stream. The byte total therefore includes the
// packet heads, which the bodies in messages lack.
struct Workload {
  std::vector<Message> messages;
  std::vector<std::string> chunks;
  std::size_t bytes = 0;
};

// Built on the first call and shared by reference afterwards, so callers see the same data in
// whatever order or selection the benchmarks run.
const Workload& workload() {
  static const Workload w = [] {
    Workload out;
    BodyMaker maker(20240611);
    std::string stream;
    for (int i = 0; i < 2000; ++i) {
      Message m = maker.next();
      // The body has to be framed before the move below empties m.
      stream += PacketBuffer::createMessage(m.code, m.cmd, m.body);
      out.messages.push_back(std::move(m));
    }
    // Cuts ignore packet borders, so a packet may span chunks. substr shortens the last one: 10000
    // bytes give 4096, 4096 and 1808.
    for (std::size_t at = 0; at < stream.size(); at += 4096) out.chunks.push_back(stream.substr(at, 4096));
    out.bytes = stream.size();
    return out;
  }();
  return w;
}

// Takes the game's messages without doing anything with them.
class GameProcesser : public SocketProcesser {
 public:
  GameProcesser() {
    // These are the commands of discard(), resume() and notice(); the other three kinds are not
    // bound here.
    for (int cmd : {31002, 31009, 60009}) bindCmd(cmd, [](int, const Json& d) { benchmark::DoNotOptimize(&d); });
  }
};

class Window : public SocketProcesserDelegate {
 public:
  void handleSocketCmd(int, const Json& body) override { benchmark::DoNotOptimize(&body); }
};

// Call this after the timed loop, when state.iterations() holds the final count.
void setCounters(benchmark::State& state) {
  const Workload& w = workload();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * w.messages.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.bytes));
  std::size_t lo = SIZE_MAX, hi = 0;
  for (const Message& m : w.messages) {
    lo = std::min(lo, m.body.size());
    hi = std::max(hi, m.body.size());
  }
  state.counters["body_min"] = static_cast<double>(lo);
  state.counters["body_max"] = static_cast<double>(hi);
  // Taking one head off the average frame leaves the average body: bodies of 100 and 300 bytes
  // with heads of H give (400 + 2H) / 2 - H = 200.
  state.counters["body_avg"] = static_cast<double>(w.bytes) / static_cast<double>(w.messages.size()) -
                               static_cast<double>(PacketBuffer::HEAD_LEN);
}

// Reassembly of the chunks, JSON decoding and routing of every packet through the chain.
void BM_FramingDecodeDispatch(benchmark::State& state) {
  const Workload& w = workload();
  // Declared before the processer that is given its address, so it is destroyed after the local
  // pointer to that processer.
  Window hallWnd;
  auto hall = std::make_shared<HallSocketProcesser>(&hallWnd);
  auto game = std::make_shared<GameProcesser>();
  PacketDispatcher dispatcher;
  dispatcher.setEntryCompleteQuery([] { return true; });
  dispatcher.setUserDataProcesser(std::make_shared<UserDataProcesser>());
  dispatcher.addSocketProcesser(game);
  dispatcher.addSocketProcesser(hall);
  // Kept across chunks and iterations, since a packet cut by one chunk is finished by the next.
  // The stream ends on a packet border, so each iteration starts clean.
  PacketBuffer buffer;
  std::vector<NetPacket> packets;
  for (auto _ : state) {
    for (const std::string& chunk : w.chunks) {
      buffer.parseMessage(chunk, packets);
      dispatcher.receivePackets(packets);
      // Dispatches until nothing is left, so one chunk's packets are handled before the next chunk
      // is parsed.
      while (dispatcher.dispatchOne()) {
      }
    }
  }
  setCounters(state);
}
BENCHMARK(BM_FramingDecodeDispatch)->Unit(benchmark::kMillisecond);

// The reference: the same bodies through a bare parse.
void BM_BareJsonParse(benchmark::State& state) {
  const Workload& w = workload();
  for (auto _ : state) {
    for (const Message& m : w.messages) {
      // No callback and no exceptions: malformed text would give a discarded value instead of a
      // throw. The value dies inside the loop, so freeing it is timed too.
      Json j = Json::parse(m.body, nullptr, false);
      benchmark::DoNotOptimize(j);
    }
  }
  setCounters(state);
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

// Reassembly alone, to show where the difference goes.
void BM_FramingOnly(benchmark::State& state) {
  const Workload& w = workload();
  PacketBuffer buffer;
  std::vector<NetPacket> packets;
  for (auto _ : state) {
    for (const std::string& chunk : w.chunks) {
      buffer.parseMessage(chunk, packets);
      benchmark::DoNotOptimize(packets.data());
      // Nothing takes the packets over here, so they are dropped after each chunk; clear() keeps
      // the vector's capacity for the next one.
      packets.clear();
    }
  }
  setCounters(state);
}
BENCHMARK(BM_FramingOnly)->Unit(benchmark::kMillisecond);

}  // namespace
