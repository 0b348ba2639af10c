#pragma once
// The table's side of the game protocol: the message ids, the readers that turn a received body
// into the state store's records, and the builders of the bodies the table sends.
//
// Readers check what they read and never throw: a tile outside the tile values reads 0 (or,
// in a list, is skipped), an action id this client does not know is skipped, a number of the
// wrong type takes its default. What makes a whole message unusable (the player list of a
// round start or snapshot) is answered by checkPlayers, and the processor drops the message.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/util/JsonFwd.h"

namespace app::rizirave {

class Player;

namespace msgSendId {
inline constexpr int msgSend_turnOut = 31002;
inline constexpr int msgSend_mjAction = 31004;
inline constexpr int msgSend_substitute = 30008;
inline constexpr int msgSend_user_chat = 30009;
inline constexpr int msgSend_default_char = 30010;
inline constexpr int msgSend_xiapao = 31012;  // declared only: bets travel as 31004 action 29
}  // namespace msgSendId

namespace msgReadId {
inline constexpr int msgRead_gameStart = 31001;
inline constexpr int msgRead_turnOut = 31002;
inline constexpr int msgRead_playCard = 31003;
inline constexpr int msgRead_mjAction = 31004;
inline constexpr int msgRead_gameOver = 31006;
inline constexpr int msgRead_flower = 31008;
inline constexpr int msgRead_gameResume = 31009;
inline constexpr int msgRead_dispenseCard = 31011;
inline constexpr int msgRead_xiapao = 31012;
inline constexpr int msgRead_update_taken_cash = 30002;
inline constexpr int msgRead_continue = 30006;
inline constexpr int msgRead_substitute = 30008;
inline constexpr int msgRead_user_chat = 30009;
inline constexpr int msgRead_default_char = 30010;
inline constexpr int msgRead_dismissDesk = 30012;
inline constexpr int msgRead_leaveStatus = 30017;
}  // namespace msgReadId

// Hall commands the table sends or reads (room code type 2, game code type 3).
inline constexpr int CODE_SEND_RESUMEGAME = 30005;
inline constexpr int CODE_REC_RESUMEGAME = 30005;
inline constexpr int CODE_SEND_GAMESTART = 20011;
inline constexpr int CODE_REC_GAMESTART = 20011;
inline constexpr int CODE_SEND_ExitRoom = 20014;
inline constexpr int CODE_REC_BROCAST = 60009;
inline constexpr int CODE_REC_PAOMADENG = 60012;
inline constexpr int CODE_REC_GETORDER = 90002;
inline constexpr int CODE_REC_CHARGERESULT = 90003;
inline constexpr int CODE_TYPE_ROOM = 2;
inline constexpr int CODE_TYPE_GAME = 3;

// --- checks -----------------------------------------------------------------------------------
// A tile value: `isTile` (games/common/mj/TileValue.h).
// An action id a server may name: 0 (nothing), 1-8, 23 (flower), 29 (pao bet), 101-103.
bool isKnownAction(int value);
// The tiles of the list at `key`; entries that are not tiles are skipped (with `allowZero`, a
// 0 is kept: others' hidden tiles).
std::vector<int> readTiles(const engine::Json& body, std::string_view key, bool allowZero = false);
// One tile at `key`: 0 when absent or not a tile.
int readTile(const engine::Json& body, std::string_view key);
// The action ids of the list at `key`, unknown ones skipped.
std::vector<int> readActions(const engine::Json& body, std::string_view key);
// The play id at `key`, a number or a text as it stands; absent when absent or of another type.
std::optional<PlayId> readPlayId(const engine::Json& body, std::string_view key);
// The wild tile at `key`: a tile, else 1 (none).
int readLaizi(const engine::Json& body, std::string_view key);

// Why the player list of a round start or snapshot cannot be seated, or nothing when it can:
// `plN` 1-4 equal to the number of objects in `usII`, each with an integer `usID`, no id twice.
std::optional<std::string> checkPlayers(const engine::Json& body);
// The seat (1 own, 2 right, 3 opposite, 4 left) of each object of `usII`, in server order: the
// own user's object (the first one when the own id is missing) sits at 1. Checked list only.
std::vector<int> seatsOf(const engine::Json& body, std::int64_t ownUserId);

// --- readers ----------------------------------------------------------------------------------
// The player object's keys into the seat record; `resume` adds the snapshot's keys.
void readPlayer(const engine::Json& object, Player& player, bool resume);
// The round start's fields written into `record` (which keeps what it does not write).
void readGameStart(const engine::Json& body, MjGameStartData& record);
// A new hand record from a snapshot.
MjGameStartData readGameResume(const engine::Json& body);
MjPlayCardData readPlayCard(const engine::Json& body);
// `cbC` ascending; where the white dragon stands in for the wild tile (`TableRules`) a chi keeps
// the white dragon 47 where the wild tile's value sorts.
MjActionData readAction(const engine::Json& body, bool whiteStandsIn, int laizi);
// A flower replacement (31008); `flC` may be a list (its first tile counts).
FlowActionData readFlower(const engine::Json& body);
MjDispenseData readDispense(const engine::Json& body);
MjSubstituteData readSubstitute(const engine::Json& body);
MjChatData readChat(const engine::Json& body);
MjDefaultChar readDefaultChar(const engine::Json& body);

// --- sent bodies ------------------------------------------------------------------------------
// The play id goes back as the server sent it; before any hand named one it is the number 0,
// the value a round start without one stands for.
engine::Json playIdValue(const std::optional<PlayId>& playId);
engine::Json turnOutBody(const std::optional<PlayId>& playId, std::int64_t userId, int tile);
engine::Json actionBody(const std::optional<PlayId>& playId, std::int64_t userId, int actionId, int result,
                        int card, const std::optional<std::vector<int>>& cbCards);
engine::Json substituteBody(std::int64_t userId, int isM);
engine::Json chatBody(int gameId, std::int64_t userId, const std::string& text);
engine::Json defaultCharBody(int gameId, std::int64_t userId, int ty, int emI, std::optional<std::int64_t> target);
engine::Json continueBody(int gameId, std::int64_t roomId, int ty);
engine::Json resumeBody(const std::optional<PlayId>& playId);

}  // namespace app::rizirave
