#pragma once
// The records the state store keeps of the last game message of each kind, as the processor
// fills them from the message bodies (defaults: 0 for a number, empty for a list, when the body
// lacks the field). The table layers and the seats read them; a few fields are written in
// place by the table (`isGameStart`, the head of the flower queue).
//
// Tile values as in Define.h; user ids as the server sends them. The play id is kept as the
// value the server sent (PlayId).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/games/rizirave/mediator/game/data/ScoreItem.h"

namespace app::rizirave {

// The play id of a hand as the server sent it, a number or a text, so that every request that
// echoes it goes back in that same type and value: a server that sent 7001 refuses "7001".
// Whole numbers keep all their digits (a 64-bit id is no double).
struct PlayId {
  std::variant<std::int64_t, std::uint64_t, double, std::string> value{std::int64_t{0}};

  bool isText() const { return std::holds_alternative<std::string>(value); }
  // The text itself, or the number's decimal digits.
  std::string text() const;
  bool operator==(const PlayId&) const = default;
};

// The hand record: filled by the round start 31001, rebuilt by the snapshot 31009.
struct MjGameStartData {
  std::vector<int> actions;       // `ac`: the own seat's open actions, without 29 and 23
  std::vector<int> addGangCards;  // `adGC`
  std::vector<int> anGangCards;   // `anGC`
  std::int64_t bankPlay = 0;      // `baUID`: the banker's user id
  double base = 0;                // `ba`
  std::vector<int> t_closeCards;  // `clC`: the own hand
  std::vector<int> t_flowerCard;  // `flCM`: the own flowers
  // At the start the user who plays first (the banker); after a snapshot the one due to act.
  std::int64_t firstplay = 0;
  PlayId gamePlayID;              // `plID`, 0 when the start names none
  double totalFan = 0;            // `toF`
  std::vector<int> tingCards;     // `tiC`
  int rRemainCount = 0;           // `reC`: tiles left in the wall
  std::vector<int> xiaPaoList;    // `xi`: the pao list (not empty: the hand has a pao stage)
  std::vector<int> dice;          // `di`: the two dice
  std::optional<int> playCard;    // snapshot only: `acC`, the tile an open action refers to
  int dispenseCard = 0;           // snapshot only: `DoC`, the own drawn tile
  int doorcard = 0;               // snapshot only: `DoC`
  bool isGameStart = false;       // written by the table root when the opening actions run
};

// The last discard (31003).
struct MjPlayCardData {
  std::int64_t playedbyID = 0;    // `pl`
  int playCard = 0;               // `plC`, 0 for none (the turn only passes on)
  std::int64_t nextplayerID = 0;  // `neP`
  int doorcard = 0;               // `Do`: the tile the next player draws now, 0 while it must answer
  std::vector<int> flowerCards;   // `flC`
  std::vector<int> actions;       // `ac0`: the actions offered to the own seat
  std::vector<int> addGangCards;  // `adGC`
  std::vector<int> anGangCards;   // `anGC`
  std::vector<int> tingCards;     // `tiC`
  int remainCount = 0;            // `reC`
  int repeatt = 0;                // `re`: 0 for a new discard
  double totalFan = 0;            // `toF`
  int actionCard = 0;             // `acC1`
  int flag = 0;                   // `fl`
  int nextDoorCard = 0;           // `neD`
};

// The last action result (31004).
struct MjActionData {
  std::int64_t userid = 0;          // `usID`: the actor
  int actionID = 0;                 // `acID`
  int actionCard = 0;               // `acC0`: the tile acted on; a pao bet's amount; a flower
  std::vector<int> cbCards;         // `cbC`: the meld's tiles, ascending
  int actionResult = 0;             // `acR`
  std::int64_t lastPlayUserId = 0;  // `laPUID`: whose discard was taken, 0 for none
  int plyerCard = 0;                // `ca`: a flower's replacement tile
};

// A draw (31011). `playId` is absent when the message named none.
struct MjDispenseData {
  std::optional<PlayId> playId;  // `plID`
  std::int64_t userId = 0;       // `usID`
  int card = 0;                  // `ca`: the tile, 0 when hidden
};

// One entry of the message cache (and of the changzhou table's one-at-a-time queue): the
// message's kind key ("31003" or "31011" followed by the user id, or "31004") and its record.
struct MjCachedMessage {
  std::string msg_k;
  std::variant<MjPlayCardData, MjActionData, MjDispenseData> msg_v;
};

// The hand result (31006, and the winner from a performed hu in 31004).
struct MjGameOverData {
  std::int64_t winnerId = 0;
  std::map<int, ScoreItem> scoreItems;  // by seat (1 own, 2 right, 3 opposite, 4 left)
  int winType = 0;                      // `wi`: 1 self-drawn, 2 on a discard, 3 drawn hand
  int huCount = 0;                      // `haHC`: the number of winners
};

// The last trusteeship change (30008).
struct MjSubstituteData {
  std::int64_t maPI = 0;  // whose trusteeship changed
  int isM = 0;            // 1 on, 0 off
};

// The last text chat (30009).
struct MjChatData {
  std::int64_t usI = 0;
  std::string co;
  int ty = 0;  // the changzhou table's kind (only 0 shows there)
};

// The last face, phrase or magic emoji (30010).
struct MjDefaultChar {
  std::int64_t usI = 0;
  int ty = 0;                  // 1 face, 2 phrase, 3 magic emoji
  int emI = 0;                 // its number
  std::optional<std::int64_t> reI;  // ty 3: the target
};

// The seats' names for the same records.
using GameStartData = MjGameStartData;
using PlayCardData = MjPlayCardData;
using ActionData = MjActionData;
// One flower replacement of the flower queue, as a seat shows it: who (`userid`), the flower
// laid aside (`actionCard`) and the tile drawn for it (`plyerCard`, 0 when none is named). A
// 31008 gives the three; a 31004 flower replacement gives its action record's three.
struct FlowActionData {
  std::int64_t userid = 0;
  int actionCard = 0;
  int plyerCard = 0;
  // The table marks the head it has handed to the own seat, so it is never started twice.
  bool onShow = false;
};
inline FlowActionData flowActionOf(const MjActionData& a) { return {a.userid, a.actionCard, a.plyerCard, false}; }

// What the action bar takes with the own follow-up actions after a flower replacement.
struct MjActionButtonData {
  std::vector<int> anGangCards;
  std::vector<int> addGangCards;
  bool isGameStart = true;
};

}  // namespace app::rizirave
