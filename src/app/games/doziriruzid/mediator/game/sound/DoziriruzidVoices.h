#pragma once
// The older voice scheme of the changzhou table: one voice table for both languages, the
// language chosen at every pick from "dialect_status" (on: "fangyan_", off: "putong_"), so a
// change in the settings window reaches the very next voice without a reload.
//
// Each voice key is the language word, the sex word and the clip words; its stem is the key
// with every "_" turned into "/" ("fangyan_man_duanyu_gang" -> "fangyan/man/duanyu/gang").
// The table holds every key a pick can play, the ting keys of both languages and the pao-bet
// keys ("xz_man_duanyu_zui_1", without a language word), and "cardClick". The folder is
// "doziriruzid" whatever the game id. Every pick draws r, the gang and ting picks included.
//
// Quick-chat phrases have a fixed language: 1 to 5 the dialect clips 1 to 5, 6 to 11 the
// Mandarin clips 1 to 6, any other number the dialect clip 1.
#include "app/games/rizirave/mediator/game/sound/VoiceScheme.h"

namespace app::doziriruzid {

class DoziriruzidVoices : public rizirave::VoiceScheme {
 public:
  static const DoziriruzidVoices& instance();

  SoundTable rows(std::string_view prefix, const rizirave::TableRules& game) const override;
  std::string folder(const rizirave::TableRules& game) const override;
  bool draws(rizirave::Voice voice) const override;
  std::string key(rizirave::Voice voice, const rizirave::VoicePick& pick) const override;
  std::string phraseKey(std::string_view sex, int phrase) const override;
  std::string xiaZuiKey(std::string_view sex, int bet) const override;
};

}  // namespace app::doziriruzid
