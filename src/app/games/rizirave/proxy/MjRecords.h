#pragma once
// The state store's records of the round's messages, as the table reads them: the round start
// or snapshot, the last discard, the last action and a flower replacement. The processor fills
// them from the bodies, with the defaults written here for absent keys; the layers and seats
// read them at the moment of each call.
//
// User ids are the server's numbers; tiles are tile values (0: none).
#include <cstdint>
#include <optional>
#include <vector>

namespace app::rizirave {

// The round record (`_gameStartData`), from a round start (31001) or a snapshot (31009).
struct GameStartData {
  std::vector<int> t_closeCards;  // `clC`: the own concealed tiles
  std::vector<int> t_flowerCard;  // `flCM`: the own flowers still to be replaced
  std::int64_t bankPlay = 0;      // `baUID`: the banker
  std::int64_t firstplay = 0;     // who plays first: the banker, or the snapshot's `neUID`
  std::vector<int> actions;       // `ac` without pao bets (29) and flowers (23)
  std::vector<int> addGangCards;  // `adGC`
  std::vector<int> anGangCards;   // `anGC`
  std::vector<int> tingCards;     // `tiC`
  // Snapshot only: the own drawn tile (`DoC`, 0 for none), the tile an open offer refers to
  // (`acC`, absent when the snapshot names none) and the door tile (`DoC`).
  int dispenseCard = 0;
  std::optional<int> playCard;
  int doorcard = 0;
  bool isGameStart = false;  // the table root sets it: true at a round start, false on a resume
};

// The last discard broadcast (`_playCardData`, 31003).
struct PlayCardData {
  std::int64_t playedbyID = 0;    // `pl`
  int playCard = 0;               // `plC`; 0: the turn only passes on
  std::int64_t nextplayerID = 0;  // `neP`
  int doorcard = 0;               // `Do`: the tile the next player draws now, 0 while it must answer
  std::vector<int> actions;       // `ac0`: offered to the own seat
  int repeatt = 0;                // `re`: 0 a new discard
  std::vector<int> addGangCards;  // `adGC`
  std::vector<int> anGangCards;   // `anGC`
  std::vector<int> tingCards;     // `tiC`
};

// The last action broadcast (`_actionData`, 31004).
struct ActionData {
  int actionID = 0;                // `acID`
  int actionCard = 0;              // `acC0`: the taken, added or flower tile
  std::vector<int> cbCards;        // `cbC`: the meld's tiles, ascending
  int actionResult = 0;            // `acR`: 1 done
  std::int64_t userid = 0;         // `usID`: who acted
  std::int64_t lastPlayUserId = 0; // `laPUID`: whose discard was taken
  int plyerCard = 0;               // `ca`: a flower's replacement tile
};

// One flower replacement as a seat shows it: the flower laid aside and the tile drawn for it
// (0 when none is named).
struct FlowActionData {
  std::int64_t userid = 0;
  int actionCard = 0;
  int plyerCard = 0;
};

}  // namespace app::rizirave
