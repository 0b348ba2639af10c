#pragma once
// A table's way of speaking: the rows of its voice table and the key each voice pick plays.
//
// `Sound` runs the picks and a scheme only answers what to play, so one `Sound` serves every
// table: the xuzhou table speaks through `RiziraveVoices`, the changzhou table through the
// older scheme of its own tree (`DoziriruzidVoices`), which chooses the language at each pick
// instead of at the load. A scheme holds no state; everything it answers is data.
#include "app/hall/common/SoundManager.h"

#include <string>
#include <string_view>

namespace app::rizirave {

struct TableRules;

// The utterances that are picked by sex (and, for most, by a draw).
enum class Voice { Chi, Peng, Gang, Ting, Buhua, Hu, Wan, Tiao, Tong, Feng };

// What one pick is about, besides the speaker's sex.
struct VoicePick {
  std::string_view sex;  // the sex word, "man" or "woman"
  int rank = 0;          // tile voices: the tile value's last digit
  int action = 0;        // Hu: 8 self-drawn win, 7 win on a discard
  bool early = false;    // Buhua: the seat has not drawn in turn yet this hand
  int r = 0;             // the draw, 1 to 10 (0 when the scheme does not draw for this voice)
  bool xzVoices = false; // the rule of the game the voice table was loaded for (TableRules)
};

class VoiceScheme {
 public:
  virtual ~VoiceScheme() = default;

  // The whole voice table for a load with the language prefix ("" dialect, "p_" Mandarin; a
  // scheme that picks the language per call ignores it) under the game's rules.
  virtual SoundTable rows(std::string_view prefix, const TableRules& game) const = 0;
  // The game audio folder under "games/" under the game's rules.
  virtual std::string folder(const TableRules& game) const = 0;
  // Whether a pick of `voice` draws r from the shared generator.
  virtual bool draws(Voice voice) const = 0;
  // The key a pick plays; empty when nothing plays.
  virtual std::string key(Voice voice, const VoicePick& pick) const = 0;
  // Quick-chat phrase n (1 to 11) of the sex word.
  virtual std::string phraseKey(std::string_view sex, int phrase) const = 0;
  // The own pao bet (1 or 2) of the sex word; empty for another bet.
  virtual std::string xiaZuiKey(std::string_view sex, int bet) const = 0;
};

}  // namespace app::rizirave
