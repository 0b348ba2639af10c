#pragma once
// Command numbers of the hall, the friend rooms, the records and the account services: the
// `subcode` of a frame. A number the server answers under the request's own number carries two
// names, CODE_SEND_... for the request and CODE_REC_.../CODE_RECV_... for the reply. The code
// type a request is sent under is noted after it (1 hall, 2 room, 3 game, 5 user, 9 charge).
// Some names are spelled as the server's protocol has always spelled them.
#include <cstdint>

namespace app::HallSocketCmd {

// User-data sync (code types 20, 21, 22), applied by the sync processor.
inline constexpr std::int32_t CODE_USERDATA_USERINFO = 1001;
inline constexpr std::int32_t CODE_USERDATA_EXT = 1002;
inline constexpr std::int32_t CODE_USERDATA_POINT = 1003;
inline constexpr std::int32_t CODE_USERDATA_RECORD_CODE = 1004;
inline constexpr std::int32_t CODE_USERDATA_QUEST = 1005;  // unused
inline constexpr std::int32_t CODE_USERDATA_MAIL = 1006;   // unused

// Hall.
inline constexpr std::int32_t CODE_REC_SERVERINFO = 10005;
inline constexpr std::int32_t CODE_SEND_REGISTER = 10007;     // unused
inline constexpr std::int32_t CODE_REC_REGISTER = 10010;      // unused
inline constexpr std::int32_t CODE_REC_GAMELIST = 10011;      // unused
inline constexpr std::int32_t CODE_SEND_SELCITY = 10012;      // unused
inline constexpr std::int32_t CODE_REC_GIFTLIST = 10014;      // unused
inline constexpr std::int32_t CODE_REC_CHARGLIST = 10015;     // unused
inline constexpr std::int32_t CODE_REC_OPENGAMELIST = 10016;  // unused
inline constexpr std::int32_t CODE_SEND_LOGIN = 10020;        // code type 1
inline constexpr std::int32_t CODE_REC_LOGIN = 10021;

// Rooms (code type 2).
inline constexpr std::int32_t CODE_SEND_ROOMLIST = 20001;
inline constexpr std::int32_t CODE_REC_ROOMLIST = 20002;  // unused
inline constexpr std::int32_t CODE_SEND_GAMESTART = 20011;
inline constexpr std::int32_t CODE_REC_GAMESTART = 20011;
inline constexpr std::int32_t CODE_SEND_ExitRoom = 20014;
inline constexpr std::int32_t CODE_REC_ExitRoom = 20014;
inline constexpr std::int32_t CODE_PLAYER_ROOM_STATE = 20018;

// Friend rooms (code type 2).
inline constexpr std::int32_t CODE_FRIEND_ROOM_CREATE = 22004;
inline constexpr std::int32_t CODE_FRIEND_ROOM_ENTER = 22005;
inline constexpr std::int32_t CODE_RECV_FRIEND_ROOM_INFO = 22006;
inline constexpr std::int32_t CODE_FRIEND_ROOM_INFO_QUIT = 22007;
inline constexpr std::int32_t CODE_RECV_FRIEND_ROOM_REWARD = 22009;
inline constexpr std::int32_t CODE_RECV_FRIEND_ROOM_END = 22010;
inline constexpr std::int32_t CODE_SEND_FRIEND_ROOM_CONFIG = 22012;
inline constexpr std::int32_t CODE_RECV_FRIEND_ROOM_CONFIG = 22013;
inline constexpr std::int32_t CODE_SEND_FRIEND_ROOM_START = 22016;
inline constexpr std::int32_t CODE_RECV_FRIEND_ROOM_START = 22016;
inline constexpr std::int32_t CODE_RECV_FRIEND_ROOM_ADDPLAYER = 22017;
inline constexpr std::int32_t CODE_RECV_FRIEND_ROOM_MONENY = 22018;
inline constexpr std::int32_t CODE_FRIEND_ROOM_LEAVE = 22020;
inline constexpr std::int32_t CODE_FRIEND_ROOM_SAYMSG = 23000;

// Game entry from the hall (code type 3).
inline constexpr std::int32_t CODE_SEND_EXITGAME = 30004;  // unused
inline constexpr std::int32_t CODE_REC_EXITGAME = 30004;   // unused
inline constexpr std::int32_t CODE_SEND_RESUMEGAME = 30005;
inline constexpr std::int32_t CODE_REC_RESUMEGAME = 30005;

// User services: profile, statistics, account (code type 5).
inline constexpr std::int32_t CODE_SEND_USERINFO = 50001;  // unused
inline constexpr std::int32_t CODE_REC_USERINFO = 50002;
inline constexpr std::int32_t CODE_SEND_WINRATE = 50003;
inline constexpr std::int32_t CODE_REC_WINRATE = 50004;
inline constexpr std::int32_t CODE_SEND_GRADE = 50005;
inline constexpr std::int32_t CODE_REC_GRADE = 50006;
inline constexpr std::int32_t CODE_SEND_MODIFYUSERINFO = 50007;
inline constexpr std::int32_t CODE_REC_MODIFYUSERINFO = 50007;
inline constexpr std::int32_t CODE_REC_FEEDBACK = 50008;  // sent, under this reply-named constant
inline constexpr std::int32_t CODE_SEND_MOSTPOKERTYPE = 50009;
inline constexpr std::int32_t CODE_REC_MOSTPOKERTYPE = 50010;
inline constexpr std::int32_t CODE_SEND_FORTUNERANK = 50011;
inline constexpr std::int32_t CODE_REC_FORTUNERANK = 50012;
inline constexpr std::int32_t CODE_SEND_MSGLIST = 50021;       // unused
inline constexpr std::int32_t CODE_REC_MSGLIST = 50022;        // unused
inline constexpr std::int32_t CODE_SEND_CONTEXTINFO = 50023;   // unused
inline constexpr std::int32_t CODE_REC_CONTEXTINFO = 50024;    // unused
inline constexpr std::int32_t CODE_SEND_OPENMSG = 50025;       // unused
inline constexpr std::int32_t CODE_REC_OPENMSG = 50026;        // unused
inline constexpr std::int32_t CODE_SEND_PICKUP = 50027;        // unused
inline constexpr std::int32_t CODE_REC_PICKUP = 50028;         // unused
inline constexpr std::int32_t CODE_SEND_GETWARD = 50030;       // unused
inline constexpr std::int32_t CODE_SEND_TASKFINISH = 50031;    // unused
inline constexpr std::int32_t CODE_SEND_BAGSETPASWORD = 50032;  // unused
inline constexpr std::int32_t CODE_REC_BAGSETPASWORD = 50032;   // unused
inline constexpr std::int32_t CODE_SEND_BAGGOLD = 50033;        // unused
inline constexpr std::int32_t CODE_REC_BAGGOLD = 50033;         // unused
inline constexpr std::int32_t CODE_SEND_BEGVERIFY = 50034;
inline constexpr std::int32_t CODE_REC_VERIFYBACK = 50035;
inline constexpr std::int32_t CODE_SEND_VERIFYCODE = 50036;
inline constexpr std::int32_t CODE_REC_VERIFYCODE = 50036;
inline constexpr std::int32_t CODE_SEND_RESETPASSWORD = 50037;
inline constexpr std::int32_t CODE_REC_RESETPASSWORD = 50037;
inline constexpr std::int32_t CODE_SEND_COMPLAINT = 50038;
inline constexpr std::int32_t CODE_REC_COMPLAINT = 50038;  // nothing takes it
inline constexpr std::int32_t CODE_SEND_BAGCANCELPASWORD = 50039;  // unused
inline constexpr std::int32_t CODE_REC_BAGCANCELPASWORD = 50039;   // unused
inline constexpr std::int32_t CODE_SEND_BAGFINDPASWORD = 50104;    // unused
inline constexpr std::int32_t CODE_REC_BAGFINDPASWORD = 50105;     // unused
inline constexpr std::int32_t CODE_SEND_BROKEOTHER = 50201;
inline constexpr std::int32_t CODE_REC_BROKEOTHER = 50202;
inline constexpr std::int32_t CODE_SEND_BROKESELF = 50203;
inline constexpr std::int32_t CODE_REC_BROKESELF = 50204;
inline constexpr std::int32_t CODE_SEND_CHANGE_DEFAULT_HEAD = 50206;
inline constexpr std::int32_t CODE_REC_CHANGE_DEFAULT_HEAD = 50206;
inline constexpr std::int32_t CODE_SEND_GAMERANK = 50207;  // unused
inline constexpr std::int32_t CODE_REC_GAMERANK = 50207;   // unused
inline constexpr std::int32_t CODE_SEND_SYSTEM_CONFIG = 50208;  // nothing sends it
inline constexpr std::int32_t CODE_REC_SYSTEM_CONFIG = 50208;

// Records of past games (code type 5).
inline constexpr std::int32_t CODE_SEND_RECORD_INFO = 50300;
inline constexpr std::int32_t CODE_RECV_RECORD_INFO = 50301;
inline constexpr std::int32_t CODE_SEND_MATCH_RECORD_INFO = 50302;
inline constexpr std::int32_t CODE_RECV_MATCH_RECORD_INFO = 50303;

// Notices.
inline constexpr std::int32_t CODE_REC_BROCAST = 60009;
inline constexpr std::int32_t CODE_REC_AD_TXT = 60011;
inline constexpr std::int32_t CODE_REC_PAOMADENG = 60012;

// Purchases (code type 9).
inline constexpr std::int32_t CODE_SEND_GETORDER = 90001;
inline constexpr std::int32_t CODE_REC_GETORDER = 90002;
inline constexpr std::int32_t CODE_REC_CHARGERESULT = 90003;
inline constexpr std::int32_t CODE_SEND_IOSCHARGE = 90005;
inline constexpr std::int32_t CODE_REC_IOSCHARGE = 90005;  // nothing takes it

}  // namespace app::HallSocketCmd
