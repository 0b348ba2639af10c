#pragma once
// The voice scheme of the rizirave tree, the one every table but the changzhou one gets
// through `Sound::loadEffectTable(prefix)`. What differs per game is one rule of the game's
// record, `TableRules::xzVoices` (the xuzhou and the hongzhong games have it).
//
// The language is chosen at the load and lives in the file names: each clip's file name gets
// the prefix ("" dialect, "p_" Mandarin), the keys never do, so the picks use the same keys in
// both languages. 121 base rows are loaded for every game; 46 "xz_" rows only under the rule.
// Folders: "rizirave" under the rule, else "doziriruzid".
//
// Under the rule the chi, peng and win voices, the rank-1 bamboos and dots and the red dragon
// play their weighted "xz_" clips; the woman's 4 of characters, 5 of bamboos and green dragon
// play their plain clip. Without it each of those cases plays nothing.
#include "app/games/rizirave/mediator/game/sound/VoiceScheme.h"

namespace app::rizirave {

class RiziraveVoices : public VoiceScheme {
 public:
  static const RiziraveVoices& instance();

  SoundTable rows(std::string_view prefix, const TableRules& game) const override;
  std::string folder(const TableRules& game) const override;
  bool draws(Voice voice) const override;
  std::string key(Voice voice, const VoicePick& pick) const override;
  std::string phraseKey(std::string_view sex, int phrase) const override;
  std::string xiaZuiKey(std::string_view sex, int bet) const override;
};

}  // namespace app::rizirave
