/*
 * Turns the text of a recorded round into the packets, start records, options and room number that
 * a replay needs. parse makes one pass over the messages, skipping entries it cannot read, and
 * only afterwards decides whether the signed-in player has enough to replay. The small readers
 * around it are strict: a value of the wrong kind, out of range or with stray characters gives
 * nothing instead of a near guess. Nothing is stored outside the returned value, so a refused
 * record leaves no trace but log lines.
 */
#include "app/hall/videotape/VideotapeFile.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/common/Log.h"
#include "app/hall/network/JsonBody.h"
#include "app/hall/network/socketCmd.h"

namespace app {
namespace {

using engine::Json;

constexpr const char* kTag = "VideotapeFile";

constexpr std::int32_t kGameStart = 31001;
constexpr std::int32_t kDiscardRequest = 31002;
constexpr std::int32_t kGameOver = 31006;
constexpr std::int32_t kResumeAnswer = 30005;

// Nine digits end at 999999999, so an accepted room number also fits a signed 32-bit integer.
constexpr std::size_t kMaxRoomDigits = 9;

// Reads the value as 64 bits and checks the range before narrowing. Otherwise 4294998297, which is
// 2^32 + 31001, could wrap round to 31001 and pass for a game start.
std::optional<std::int32_t> wholeInt32(const Json& entry, const char* key) {
  if (!engine::jsonHas(entry, key)) return std::nullopt;
  const std::optional<std::int64_t> value = engine::jsonAsInt64(entry.at(key));
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

// Takes one leading minus and then at least one digit: "-12" passes, while "", "-", "+5" and "1 2"
// do not. The length is not limited here, so the caller must still handle overflow.
bool isDecimal(std::string_view text) {
  const std::size_t start = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == start) return false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

bool keptForReplay(std::int32_t type, std::int32_t code) {
  return type == CODE_TYPE_GAME && code != kGameOver && code != kDiscardRequest && code != kResumeAnswer;
}

}  // namespace

std::optional<std::string> VideotapeFile::getJsonFileName(std::string_view text, char separator, bool after) {
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(after ? text.substr(at + 1) : text.substr(0, at));
}

namespace {

bool isRoomNumber(std::string_view text) {
  if (text.empty() || text.size() > kMaxRoomDigits) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Cuts twice from the right: "12-345678-9" first becomes "12-345678", then "345678". With a single
// dash, as in "12-34", the second cut finds no separator and there is no room. With more than two
// dashes the part before the last one counts.
std::optional<std::string> VideotapeFile::roomNumberOf(std::string_view playId) {
  const std::optional<std::string> head = getJsonFileName(playId, '-', false);
  if (!head) return std::nullopt;
  std::optional<std::string> room = getJsonFileName(*head, '-', true);
  if (!room || !isRoomNumber(*room)) return std::nullopt;
  return room;
}

// A text keeps its leading zeros. A negative number fails on its minus sign, and a value that is
// neither text nor a whole number leaves the text empty, which fails too.
std::optional<std::string> VideotapeFile::roomNumberOfList(const Json& room) {
  std::string text;
  if (room.is_string()) {
    text = room.get<std::string>();
  } else if (const std::optional<std::int64_t> whole = engine::jsonAsInt64(room)) {
    text = std::to_string(*whole);
  }
  if (!isRoomNumber(text)) return std::nullopt;
  return text;
}

std::optional<std::int64_t> VideotapeFile::recipientOf(const Json& body) {
  if (!engine::jsonHas(body, "recUserId")) return std::nullopt;
  const Json& value = body.at("recUserId");
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (!isDecimal(text)) return std::nullopt;
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Digits alone do not make an id: a 20-digit text passes isDecimal but overflows 64 bits,
    // which from_chars reports through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
  }
  return engine::jsonAsInt64(value);
}

VideotapeRead VideotapeFile::parse(std::string_view text, std::int64_t ownUserId, const Json& listRoom) {
  const std::optional<Json> document = engine::decodeJson(text);
  if (!document || !document->is_object()) return {std::nullopt, "the record is not a JSON object"};
  const Json& messages = engine::jsonArray(*document, "messages");
  if (messages.empty()) return {std::nullopt, "the record holds no messages"};

  VideotapeFile file;
  bool first = true;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const Json& entry = messages[i];
    if (!entry.is_object()) {
      Log::i(kTag, "entry skipped, not an object:", i);
      continue;
    }
    const std::optional<std::int32_t> code = wholeInt32(entry, "code");
    const std::optional<std::int32_t> type = wholeInt32(entry, "type");
    if (!code || !type) {
      Log::i(kTag, "entry skipped, code or type is not a whole number:", i);
      continue;
    }
    // The conditional gives a temporary in both cases, and binding it to the reference keeps it
    // alive until the end of this pass.
    const Json& content = engine::jsonHas(entry, "jsonContent") ? entry.at("jsonContent") : Json();
    std::string bodyText;
    Json body;
    if (content.is_string()) {
      // The body is kept in two forms: decoded for the checks and records here, and as text for
      // the packet. A text body goes into the packet unchanged; an object is encoded first.
      bodyText = content.get<std::string>();
      body = decodeJsonText(bodyText);
    } else if (content.is_object()) {
      body = content;
      bodyText = engine::encodeJson(content);
    }
    if (!body.is_object()) {
      Log::i(kTag, "entry skipped, its body is not a JSON object:", i);
      continue;
    }

    // Comes before the recipient test, so the first readable entry supplies the options even when
    // it names no recipient.
    if (first) {
      file.selectInfo = body;
      first = false;
    }
    const std::optional<std::int64_t> recipient = recipientOf(body);
    if (!recipient) continue;
    // The key is rebuilt from the number, so a recipient given as 10086 and one given as "10086"
    // share one record.
    if (*code == kGameStart) file.startRecords[std::to_string(*recipient)] = body;
    if (*recipient == ownUserId && keptForReplay(*type, *code)) {
      file.packets.push_back(NetPacket{*type, *code, std::move(bodyText)});
    }
  }

  // Checked after the whole pass, because the own game start may stand anywhere in the list.
  const auto own = file.startRecords.find(std::to_string(ownUserId));
  if (own == file.startRecords.end()) return {std::nullopt, "no game start for the signed-in player"};
  if (file.packets.empty()) return {std::nullopt, "no message to replay for the signed-in player"};
  const Json& playId = engine::jsonHas(*own, "plID") ? own->at("plID") : Json();
  std::optional<std::string> room;
  if (playId.is_string()) {
    file.playId = playId.get<std::string>();
    room = roomNumberOf(file.playId);
    if (!room) return {std::nullopt, "the play id holds no room number"};
  } else if (playId.is_number()) {
    file.playId = playId.dump();
    room = roomNumberOfList(listRoom);
    if (!room) return {std::nullopt, "a numeric play id and no room from the list"};
  } else {
    return {std::nullopt, "the game start names no play id"};
  }
  file.roomNumber = std::move(*room);
  return {std::move(file), {}};
}

}  // namespace app
