#pragma once
// Which numbers are tile values: the one test the table, its messages and the lobby's records
// share. It stands apart from the face table (MjFace.h) so the message parser needs no pictures.

namespace app {

// A tile value: ten times the suit plus the rank; 11-19, 21-29, 31-39 the three suits, 41-47
// the honours (east, south, west, north, red, green, white), 51-58 the flowers. Exactly the
// values that have a face (`mjFaceFrame`); 0 and anything else are no tile.
constexpr bool isTile(int value) {
  const int suit = value / 10, rank = value % 10;
  if (value < 11 || rank < 1) return false;
  if (suit <= 3) return true;
  if (suit == 4) return rank <= 7;
  return suit == 5 && rank <= 8;
}

}  // namespace app
