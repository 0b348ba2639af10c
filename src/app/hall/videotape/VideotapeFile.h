#pragma once
// A recorded round as the record server keeps it, read into what the replay needs.
//
// The file is one JSON object whose `messages` list holds every message the server sent in
// the round, one entry per message and recipient, in sending order:
//   { "messages": [ { "code": 31001, "type": 3, "jsonContent": "{\"recUserId\":10086,...}" }, ... ] }
// `code` is the command number, `type` the code type and `jsonContent` the body as JSON text;
// every body names its recipient in `recUserId` (a whole number, or its decimal text).
//
// Reading it:
// - An entry that is no object, whose `code` or `type` is not a whole number, or whose
//   `jsonContent` is not the text of a JSON object (an object given as such is taken too) is
//   skipped with a log line; the entries around it still count.
// - The first entry read is the room's chosen options, whatever message it is.
// - Every game start (31001), to any recipient, is that recipient's start record; a later one
//   replaces an earlier one.
// - The replay's packets are the signed-in player's game messages (code type 3) but for the
//   game over (31006, which would open the hand's result window), the client's own discard
//   request (31002) and the resume answer (30005, which nobody asked for and which would take
//   the player off the table).
// - The room number is cut from the own start record's `plID` when it is a text, "A-B-C" giving
//   "B"; a number's digits hold no room, so a numeric `plID` takes the room of the list the
//   round was picked from. Either must be 1 to 9 digits.
// A file without messages, without an own start record, whose play id is neither a text nor a
// number, or that gives no room number is refused with the reason.
//
// This header brings the full JSON library: include it from .cpp files only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/hall/network/NetPacket.h"
#include "engine/util/Json.h"

namespace app {

struct VideotapeRead;

struct VideotapeFile {
  std::vector<NetPacket> packets;
  engine::Json startRecords = engine::Json::object();  // user id (decimal text) -> decoded body
  engine::Json selectInfo = engine::Json::object();
  std::string playId;      // the own start record's `plID` as text (a number as its digits)
  std::string roomNumber;  // cut from it, or the list's room

  // `listRoom`: the room of the round list (its `roID` value, a number or a text), for a
  // numeric play id.
  static VideotapeRead parse(std::string_view text, std::int64_t ownUserId, const engine::Json& listRoom = {});

  // The part of `text` after its last `separator` when `after` is true, else the part before
  // it; nothing when the separator does not occur.
  static std::optional<std::string> getJsonFileName(std::string_view text, char separator, bool after);
  // The room number in a play id "A-B-C": "B" when it is 1 to 9 digits.
  static std::optional<std::string> roomNumberOf(std::string_view playId);
  // A room value as a list carries it (a whole number, or its text) when it is 1 to 9 digits.
  static std::optional<std::string> roomNumberOfList(const engine::Json& room);
  // A recipient id: a whole number, or its decimal text.
  static std::optional<std::int64_t> recipientOf(const engine::Json& body);
};

// What parse gives: the record, or why there is none.
struct VideotapeRead {
  std::optional<VideotapeFile> file;
  std::string error;
};

}  // namespace app
