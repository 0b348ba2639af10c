/*
 * Keeps one process-wide pointer to the running table's seats without owning them, so the
 * installer must take it down before the seats die.
 */
#include "app/games/common/wnd/TableSeats.h"

namespace app {

namespace {
const TableSeats*& installed() {
  static const TableSeats* seats = nullptr;
  return seats;
}
}  // namespace

const TableSeats* TableSeats::current() { return installed(); }

void TableSeats::install(const TableSeats* seats) { installed() = seats; }

}  // namespace app
