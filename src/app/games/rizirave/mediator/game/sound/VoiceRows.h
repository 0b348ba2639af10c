#pragma once
// Small helpers shared by the voice schemes: the sex words, a draw's bucket and the honour
// words by rank.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace app::rizirave::voice {

inline constexpr std::array<std::string_view, 2> kSexWords{"man", "woman"};
// The honour words by rank 1 to 7: east, south, west, north, red, green, white.
inline constexpr std::array<std::string_view, 7> kHonours{"dongfeng", "nanfeng", "xifeng", "beifeng",
                                                          "hongzhong", "facai", "baiban"};

// The sex word of a sex code (0 man, 1 woman); empty for any other code.
std::string_view sexWord(int sex);

// One bucket of a draw: r up to and including `upTo` plays `key`.
struct Bucket {
  int upTo;
  std::string_view key;
};
// The key of the first bucket that holds r (the last bucket when none does).
std::string_view bucket(int r, std::initializer_list<Bucket> buckets);

// Concatenation of the parts, for building keys and stems.
std::string cat(std::initializer_list<std::string_view> parts);

// The rank's honour word; east for a rank outside 1 to 7.
std::string_view honourWord(int rank);

}  // namespace app::rizirave::voice
