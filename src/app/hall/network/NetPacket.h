#pragma once
// One frame of the game-server protocol, as the reassembler cuts it from the byte stream
// (the replay builds the same record from a record file).
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct NetPacket {
  std::int32_t code = 0;               // code type of the frame (socketCmd.h)
  std::int32_t subcode = 0;            // command number; the processors' tables are keyed by it
  std::optional<std::string> content;  // the body's JSON text; absent when the length field is 0 or below

  bool operator==(const NetPacket&) const = default;
};

}  // namespace app
