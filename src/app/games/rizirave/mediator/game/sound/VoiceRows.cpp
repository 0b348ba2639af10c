/*
 * Holds the lookups and string joining that the voice schemes build their keys with.
 */
#include "app/games/rizirave/mediator/game/sound/VoiceRows.h"

namespace app::rizirave::voice {

std::string_view sexWord(int sex) {
  if (sex == 0) return kSexWords[0];
  if (sex == 1) return kSexWords[1];
  return {};
}

std::string_view bucket(int r, std::initializer_list<Bucket> buckets) {
  std::string_view chosen;
  for (const Bucket& b : buckets) {
    // Chosen before the test, so the last bucket stays when none holds r. With limits 3 and 10, r
    // = 4 passes the first and stops at the second.
    chosen = b.key;
    if (r <= b.upTo) break;
  }
  return chosen;
}

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

std::string_view honourWord(int rank) {
  if (rank < 1 || rank > 7) return kHonours[0];
  return kHonours[static_cast<std::size_t>(rank - 1)];
}

}  // namespace app::rizirave::voice
