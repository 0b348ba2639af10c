#pragma once
// The table's voices: actions, discards, quick-chat phrases and the own pao bet, spoken in
// the speaker's sex (0 man, 1 woman; any other code speaks nothing).
//
// A load fills the sound manager's game voice table (`_gameAudioEffectCfg`) and game audio
// folder (`_gameAudioEffectPath`) from a voice scheme and holds every effect for one second
// (`SoundManager::pauseMoment`). The picks then choose a key through the scheme of the latest
// load and have the sound manager play it once.
//
// Callers (the table layers and the seats):
//   - the background layer's constructor, on every build of the game layer:
//       xuzhou table:   loadEffectTableBySetting(store), that is loadEffectTable("", store)
//                       while "dialect_status" is on, else loadEffectTable("p_", store)
//       changzhou table: loadEffectTable(doziriruzid::DoziriruzidVoices::instance(), store)
//     then CommonSound::loadEffectName() and CommonSound::music();
//   - the game layer's setSoundLanguage: 1 -> "p_", 2 -> "" (with its store);
//   - the play layer's discard voice: effect_wan / _tiao / _tong / _feng (sex, tile % 10) for
//     tiles 11-19 / 21-29 / 31-39 / 41-49; other tiles speak nothing;
//   - the seats' action handlers: effect_ting, effect_buhua (sex, early), effect_chi,
//     effect_peng, effect_gang, effect_hu (7 or 8, sex);
//   - the chat bubble: effect_yongyu (sender's sex, phrase number);
//   - the game processor, own pao bet above 0: effectXiaZui (bet, own sex).
//
// Every weighted pick draws r from 1 to 10 from the one `engine::Random` and never reseeds it,
// so a replay seeded from its play id speaks the same clips. With the sound setting
// ("sound_status") off no pick draws. The game's rules that decide the "xz_" rows and
// picks are those of the latest load.
#include "app/games/rizirave/mediator/game/sound/VoiceScheme.h"

#include <string_view>

namespace app::rizirave {

class MjProxy;

class Sound {
 public:
  // The rizirave scheme, under the rules of the game `table` (the table's state store) plays;
  // null: outside a table, no game's rules and the game id 0.
  static void loadEffectTable(std::string_view prefix, const MjProxy* table);
  // The background layer's load: "" (the dialect) while "dialect_status" is on, else "p_".
  static void loadEffectTableBySetting(const MjProxy* table);
  // The rizirave scheme under a given game's rules.
  static void loadEffectTable(std::string_view prefix, const TableRules& game);
  // A table's own scheme (the changzhou table's takes no language prefix).
  static void loadEffectTable(const VoiceScheme& scheme, const MjProxy* table);

  static void effect_chi(int sex);
  static void effect_peng(int sex);
  static void effect_gang(int sex);
  static void effect_ting(int sex);
  static void effect_buhua(int sex, bool early = false);
  // The action id first: 8 self-drawn win, 7 win on a discard.
  static void effect_hu(int action, int sex);
  static void effect_yongyu(int sex, int phrase);
  static void effect_wan(int sex, int rank);
  static void effect_tiao(int sex, int rank);
  static void effect_tong(int sex, int rank);
  static void effect_feng(int sex, int rank);
  // The bet first (1 or 2); the sound manager's own settings decide whether it sounds.
  static void effectXiaZui(int bet, int sex);
  // Takes one argument and does nothing (kept for its callers).
  static void effect(int ignored);

  // The scheme of the latest load and the game id of the table it was loaded for (the rizirave
  // scheme and 0 before any; 0 for a load outside a table or under given rules).
  static const VoiceScheme& scheme();
  static int loadedGameId();
  // Forgets the latest load (tests).
  static void reset();

 private:
  static void load(const VoiceScheme& scheme, std::string_view prefix, const TableRules& game, int gameId);
  static void speak(Voice voice, int sex, int rank = 0, int action = 0, bool early = false);
};

}  // namespace app::rizirave
