// Feeds framed game messages through the reassembly, the dispatcher, the game processor, the
// state store and the mediator onto a table root, the xuzhou table or the changzhou one, with
// the virtual clock moved between them so delayed draws, results and the changzhou queue run.
//
// Input: [flags] [record...]
//   flags bit 0: the records are raw bytes for the reassembly (any frames at all);
//   flags bit 1: the changzhou table (the table of the first input stays for the run, unless
//                MJ_FUZZ_GAME=10007 or 10008 in the environment names the run's table);
//   flags bit 2: the own hand is dealt after each game start.
// Otherwise each record is [template lo] [template hi] [op] [arg] [step]: a message of an
// eight-hand game's stream (template, any of them), sent as it is (op % 7 == 0), with one field
// set to a hostile value (op % 7 1-4: key by `arg`, value by op / 7), under another game command
// (op % 7 5), or as `arg` raw body bytes (op % 7 6); `step` moves the clock by step * 5 ms after
// it. At the end the clock moves 1.5 s more.
//
// fuzz/corpus/GameMessagesFuzz holds three seeds of one short hand (the deal, eleven turns with
// a pung, a chat line, a face, a trusteeship change, the result, the four continue marks and the
// next deal): dealt at once, dealt by the table, and on the changzhou table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>

#include "../bench/GameStream.h"
#include "app/games/doziriruzid/DOZIRIRUZIDConfig.h"
#include "app/games/doziriruzid/proxy/MjProxy.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/scene/Director.h"

namespace {

using Json = nlohmann::json;

constexpr int kCommands[] = {31001, 31002, 31003, 31004, 31006, 31008, 31009, 31011, 30002, 30005, 30006,
                             30008, 30009, 30010, 30012, 30017, 20011, 20014, 60009, 60012, 90002, 90003};

Json hostile(unsigned char kind, std::string_view rest) {
  switch (kind % 14) {
    case 0: return nullptr;
    case 1: return -1;
    case 2: return 0;
    case 3: return 9223372036854775807LL;
    case 4: return -9223372036854775807LL - 1;
    case 5: return 1e308;
    case 6: return "x";
    case 7: return Json::array({99, -5, "a", nullptr, 11});
    case 8: return Json::object({{"k", 1}});
    case 9: return true;
    case 10: return std::string(rest.substr(0, 64));
    case 11: return Json::array({Json::array({Json::array()})});
    case 12: return 4294967296.5;
    default: return Json::array();
  }
}

// Chooses a key of the body (nested one level into a list of objects, such as `usII` or `scI`).
Json* pickField(Json& body, unsigned char arg) {
  if (!body.is_object() || body.empty()) return nullptr;
  auto it = body.begin();
  std::advance(it, arg % body.size());
  if ((arg & 0x80) && it->is_array() && !it->empty() && (*it)[0].is_object()) {
    Json& object = (*it)[(arg >> 3) % it->size()];
    if (!object.empty()) {
      auto inner = object.begin();
      std::advance(inner, (arg >> 1) % object.size());
      return &inner.value();
    }
  }
  return &it.value();
}

struct Frame {
  std::string bytes;
  double after;  // seconds the clock moves after it
};

std::vector<Frame> structured(std::string_view in, const std::vector<mjbench::GameMessage>& game) {
  std::vector<Frame> out;
  while (in.size() >= 5) {
    const unsigned sel = static_cast<unsigned char>(in[0]) | static_cast<unsigned char>(in[1]) << 8;
    const auto op = static_cast<unsigned char>(in[2]);
    const auto arg = static_cast<unsigned char>(in[3]);
    const double after = static_cast<unsigned char>(in[4]) * 0.005;
    in.remove_prefix(5);
    const mjbench::GameMessage& base = game[sel % game.size()];
    int command = base.command;
    std::string body = base.body;
    switch (op % 7) {
      case 1:
      case 2:
      case 3:
      case 4: {
        Json parsed = Json::parse(body);
        if (Json* field = pickField(parsed, arg)) *field = hostile(op / 7, in);
        body = parsed.dump(-1, ' ', false, Json::error_handler_t::replace);
        break;
      }
      case 5: command = kCommands[arg % std::size(kCommands)]; break;
      case 6: {
        const std::size_t n = std::min<std::size_t>(arg, in.size());
        body.assign(in.substr(0, n));
        in.remove_prefix(n);
        break;
      }
      default: break;
    }
    out.push_back({app::PacketBuffer::createMessage(base.code, command, body), after});
  }
  return out;
}

unsigned envNumber(const char* name) {
  const char* env = std::getenv(name);
  return env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : 0u;
}

int gameOfRun(int fromInput) {
  const char* env = std::getenv("MJ_FUZZ_GAME");
  const std::string_view game = env ? env : "";
  if (game == "10007") return 10007;
  if (game == "10008") return 10008;
  return fromInput;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const std::vector<mjbench::GameMessage> game = mjbench::eightHandGame();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const auto flags = static_cast<unsigned char>(in[0]);
  in.remove_prefix(1);

  app::Log::setSink([](std::string_view) {});
  // One table for the run: entering one per input would be most of the work.
  // Never destroyed at the program's end, when the client's own slots may be gone already.
  static mjbench::Table* table = nullptr;
  static unsigned tables = 0;
  if (!table || !table->ready()) {
    delete table;  // the old table goes before the new one is entered
    table = new mjbench::Table(gameOfRun((flags & 2) ? 10008 : 10007));
    ++tables;
    if (!table->ready()) __builtin_trap();
  }
  table->setDealAtOnce((flags & 4) != 0);
  // A new table root costs most of an input's time: one in 64 inputs gets one, the others
  // start from an empty hand on the root they find (which bounds what the roots gather).
  static unsigned inputs = 0;
  if (++inputs % 64 == 0) {
    table->newHand();
  } else {
    table->clearHand();
  }
  // The device-less audio keeps every call and every effect it started (none ends without a
  // clock) for tests to read: over millions of inputs that alone would fill the memory.
  if (auto* audio = dynamic_cast<engine::HeadlessAudioEngine*>(&engine::AudioEngine::getInstance())) {
    audio->stopAllEffects();
    audio->clearCalls();
  }

  if (flags & 1) {
    table->feed(in, 1 + (flags >> 3));
  } else {
    for (const Frame& frame : structured(in, game)) {
      table->feed(frame.bytes);
      if (!table->ready()) break;  // the table was left (a leave answer, a failed resume)
      engine::Director::getInstance().advance(frame.after);
    }
  }
  // Whatever is still due runs, then the table must still hold together.
  if (table->ready()) engine::Director::getInstance().advance(1.5);
  if (auto* store = app::rizirave::MjProxy::current()) {
    if (store->_msgCache.size() > 100000) __builtin_trap();
  }
  // MJ_FUZZ_HEAP_EVERY=N prints the live heap (the sanitizer's quarantine not counted) every N
  // inputs, so a long run shows whether the client keeps more and more; MJ_FUZZ_PROFILE_AT=N
  // prints every N inputs where the live heap was allocated.
  static const unsigned heapEvery = envNumber("MJ_FUZZ_HEAP_EVERY");
  if (heapEvery != 0 && inputs % heapEvery == 0) {
    std::fprintf(stderr, "heap: %u inputs, %zu bytes live, %u tables entered\n", inputs,
                 __sanitizer_get_current_allocated_bytes(), tables);
  }
  static const unsigned profileAt = envNumber("MJ_FUZZ_PROFILE_AT");
  if (profileAt != 0 && inputs % profileAt == 0) __sanitizer_print_memory_profile(90, 25);
  return 0;
}
