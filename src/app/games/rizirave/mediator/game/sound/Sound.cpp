/*
 * Turns table events into voice clips. A load records the scheme, the rules and the game id in one
 * shared state and replaces the sound manager's game table and folder; each later pick goes
 * through `speak`, which asks the recorded scheme for a key and plays it. The load therefore has
 * to come before the picks, since the keys mean nothing without its rows.
 */
#include "app/games/rizirave/mediator/game/sound/Sound.h"

#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/sound/RiziraveVoices.h"
#include "app/games/rizirave/mediator/game/sound/VoiceRows.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/util/Random.h"

namespace app::rizirave {
namespace {

// Scheme and rules are held by address, not copied, so both must outlive the load, until the next
// one or `reset`.
struct Loaded {
  const VoiceScheme* scheme = nullptr;
  const TableRules* rules = &TableRules::none();
  int gameId = 0;
};

Loaded& loaded() {
  static Loaded state;
  return state;
}

// The game id of a table's state (0 outside a table), and its game's rules (none outside a
// table).
int gameIdOf(const MjProxy* table) { return table ? table->getGameId() : 0; }
// The table only tells whether a game is being played; the rules themselves come from the current
// record.
const TableRules& rulesOf(const MjProxy* table) { return table ? TableRules::current() : TableRules::none(); }

bool soundOn() { return kSettingInfo().getSoundStatus(); }

void play(const std::string& key) {
  // An empty key is a scheme's way of saying nothing plays, and it stops here.
  if (!key.empty()) SoundManager::playEffect(key);
}

}  // namespace

void Sound::loadEffectTable(std::string_view prefix, const MjProxy* table) {
  load(RiziraveVoices::instance(), prefix, rulesOf(table), gameIdOf(table));
}

void Sound::loadEffectTableBySetting(const MjProxy* table) {
  loadEffectTable(kSettingInfo().getGameDialectStatus() ? "" : "p_", table);
}

void Sound::loadEffectTable(std::string_view prefix, const TableRules& game) {
  load(RiziraveVoices::instance(), prefix, game, 0);
}

void Sound::loadEffectTable(const VoiceScheme& scheme, const MjProxy* table) {
  load(scheme, {}, rulesOf(table), gameIdOf(table));
}

void Sound::load(const VoiceScheme& scheme, std::string_view prefix, const TableRules& game, int gameId) {
  // Scheme and rules are replaced together with the rows below, so the picks and the table stay on
  // the same rules.
  loaded() = {&scheme, &game, gameId};
  _gameAudioEffectCfg = scheme.rows(prefix, game);
  _gameAudioEffectPath = scheme.folder(game);
  SoundManager::pauseMoment();
}

const VoiceScheme& Sound::scheme() {
  const VoiceScheme* current = loaded().scheme;
  return current ? *current : RiziraveVoices::instance();
}

int Sound::loadedGameId() { return loaded().gameId; }

// Puts back the defaults of `Loaded`; the sound manager keeps the table and folder it has.
void Sound::reset() { loaded() = {}; }

void Sound::speak(Voice voice, int sex, int rank, int action, bool early) {
  if (!soundOn()) return;
  VoicePick pick;
  pick.rank = rank;
  pick.action = action;
  pick.early = early;
  pick.sex = voice::sexWord(sex);
  // Leaving before the draw means an unknown sex code uses up no random number.
  if (pick.sex.empty()) return;
  const VoiceScheme& current = scheme();
  // Taken from the load and not from the game now current, because the loaded rows depend on it.
  pick.xzVoices = loaded().rules->xzVoices;
  if (current.draws(voice)) pick.r = engine::Random::getInstance().nextInt(1, 10);
  play(current.key(voice, pick));
}

void Sound::effect_chi(int sex) { speak(Voice::Chi, sex); }
void Sound::effect_peng(int sex) { speak(Voice::Peng, sex); }
void Sound::effect_gang(int sex) { speak(Voice::Gang, sex); }
void Sound::effect_ting(int sex) { speak(Voice::Ting, sex); }
void Sound::effect_buhua(int sex, bool early) { speak(Voice::Buhua, sex, 0, 0, early); }
void Sound::effect_hu(int action, int sex) { speak(Voice::Hu, sex, 0, action); }
void Sound::effect_wan(int sex, int rank) { speak(Voice::Wan, sex, rank); }
void Sound::effect_tiao(int sex, int rank) { speak(Voice::Tiao, sex, rank); }
void Sound::effect_tong(int sex, int rank) { speak(Voice::Tong, sex, rank); }
void Sound::effect_feng(int sex, int rank) { speak(Voice::Feng, sex, rank); }

void Sound::effect_yongyu(int sex, int phrase) {
  if (!soundOn()) return;
  const std::string_view word = voice::sexWord(sex);
  if (word.empty()) return;
  // Phrases are named by number, so they make no draw.
  play(scheme().phraseKey(word, phrase));
}

void Sound::effectXiaZui(int bet, int sex) {
  const std::string_view word = voice::sexWord(sex);
  if (word.empty()) return;
  play(scheme().xiaZuiKey(word, bet));
}

void Sound::effect(int) {}

}  // namespace app::rizirave
