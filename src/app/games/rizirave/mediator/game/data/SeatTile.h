#pragma once
// The table's seats and tile values, as its layers, seats and messages number them.

namespace app::rizirave {

// A seat as the views number it, counted from the own seat round the table: the player's own
// seat at the bottom, then the right, the opposite and the left one. The server numbers seats its
// own way; the store turns its seat numbers into these (`MjProxy::getPlayerIndexById`).
enum class Seat : int { Own = 1, Right = 2, Opposite = 3, Left = 4 };
inline constexpr int kSeatCount = 4;

constexpr bool isSeat(int seat) { return seat >= static_cast<int>(Seat::Own) && seat <= kSeatCount; }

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

constexpr bool isFlower(int value) { return value >= 51 && value <= 58; }

}  // namespace app::rizirave
