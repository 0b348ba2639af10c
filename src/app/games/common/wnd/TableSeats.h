#pragma once
// The seated players of the running table, as the in-room windows show them (the dismiss vote's
// heads and names, the standings' heads). The table's store installs its seats while it is the
// running one; with none installed every seat reads as empty.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct SeatedPlayer {
  std::int64_t userId = 0;
  std::optional<std::string> nickName;  // absent until the server named the player
  std::string iconId;
};

class TableSeats {
 public:
  // The running table's seats, or null.
  static const TableSeats* current();
  // Installs the running table's seats; null takes them down.
  static void install(const TableSeats* seats);

  virtual ~TableSeats() = default;
  // The player at a seat (1 own, 2 right, 3 opposite, 4 left); nothing for an empty seat.
  virtual std::optional<SeatedPlayer> playerAt(int seat) const = 0;
  // The seat of a player; 0 when the player has none.
  virtual int seatOf(std::int64_t userId) const = 0;
};

}  // namespace app
