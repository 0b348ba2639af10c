#pragma once
// Code types of the frame header: the message class the server files a command under.
// On receipt only the user-data sync types (20, 21, 22) change the handling; everything
// else is routed by command number alone. A sent message carries its sender's code type.
#include <cstdint>

namespace app {

inline constexpr std::int32_t CODE_TYPE_SYS = 0;      // system: the heartbeat
inline constexpr std::int32_t CODE_TYPE_HALL = 1;     // hall: the login request
inline constexpr std::int32_t CODE_TYPE_ROOM = 2;     // rooms and friend rooms
inline constexpr std::int32_t CODE_TYPE_GAME = 3;     // game messages and the game-resume request
inline constexpr std::int32_t CODE_TYPE_PROP = 4;     // props; the client sends none
inline constexpr std::int32_t CODE_TYPE_USER = 5;     // user services: records, profile, account
inline constexpr std::int32_t CODE_TYPE_BROCAST = 6;  // broadcast; the client sends none
inline constexpr std::int32_t CODE_TYPE_CHARGE = 9;   // purchases
inline constexpr std::int32_t CODE_TYPE_INSERT = 20;  // user-data sync: insert records
inline constexpr std::int32_t CODE_TYPE_UPDATE = 21;  // user-data sync: update records
inline constexpr std::int32_t CODE_TYPE_DELETE = 22;  // user-data sync: delete records

inline constexpr std::int32_t CODE_HEARTBEAT = 255;  // the heartbeat's command, sent with CODE_TYPE_SYS

// A sync packet reaches the user-data processor before the processor chain.
constexpr bool isSyncCodeType(std::int32_t code) {
  return code == CODE_TYPE_INSERT || code == CODE_TYPE_UPDATE || code == CODE_TYPE_DELETE;
}

}  // namespace app
