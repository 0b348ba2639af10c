/*
 * Spells voice keys in two places that have to agree: rows lists them with their stems ahead of
 * time, and key composes a single one at pick time from the language, the sex and the draw. With
 * the dialect on, key asks dialectClip first and takes the spelling shared by both languages when
 * that gives an empty string. A clip added to a pick therefore needs its row as well, or the table
 * has no stem for it. The scheme keeps no state of its own, so one constant instance is enough.
 */
#include "app/games/doziriruzid/mediator/game/sound/DoziriruzidVoices.h"

#include "app/games/rizirave/mediator/game/sound/VoiceRows.h"
#include "app/hall/data/SettingInfo.h"

#include <algorithm>
#include <string>

namespace app::doziriruzid {
namespace {

using rizirave::Voice;
using rizirave::VoicePick;
using rizirave::voice::bucket;
using rizirave::voice::cat;
using rizirave::voice::kHonours;
using rizirave::voice::kSexWords;

constexpr std::string_view kDialect = "fangyan_";
constexpr std::string_view kMandarin = "putong_";

// The clip number becomes a path step too: "fangyan_woman_wan_4_1" gives "fangyan/woman/wan/4/1".
std::string stemOf(std::string key) {
  std::replace(key.begin(), key.end(), '_', '/');
  return key;
}

void add(SoundTable& table, std::string key) {
  // The stem is taken before the key is moved into the table; afterwards the key's text is gone.
  std::string stem = stemOf(key);
  table.emplace(std::move(key), std::move(stem));
}

// The rows one language word shares between both languages.
void addCommonRows(SoundTable& t, std::string_view lang, std::string_view s) {
  add(t, cat({lang, s, "_duanyu_gang"}));
  add(t, cat({lang, "xz_", s, "_duanyu_ting"}));
  for (int n = 1; n <= 9; ++n) {
    const std::string num = std::to_string(n);
    // Nine ranks in three suits make 27 rows for each language and sex. The suit word "bing" is
    // the one key uses for Voice::Tong.
    for (std::string_view suit : {"wan", "tiao", "bing"}) add(t, cat({lang, s, "_", suit, "_", num}));
  }
  for (std::string_view w : kHonours) add(t, cat({lang, s, "_feng_", w}));
}

void addDialectRows(SoundTable& t, std::string_view s) {
  const std::string head = cat({kDialect, s, "_duanyu_"});
  // The man has two chi and two buhua clips, the woman three of each; the choices in dialectClip
  // name the same numbers.
  const int chiCount = s == "man" ? 2 : 3;
  for (int n = 1; n <= chiCount; ++n) {
    add(t, cat({head, "chi_", std::to_string(n)}));
    add(t, cat({head, "buhua_", std::to_string(n)}));
  }
  for (int n = 1; n <= 3; ++n) {
    add(t, cat({head, "hu_", std::to_string(n)}));
    add(t, cat({head, "peng_", std::to_string(n)}));
  }
  for (int n = 1; n <= 5; ++n) add(t, cat({kDialect, s, "_liaotianyongyu_", std::to_string(n)}));
  addCommonRows(t, kDialect, s);
  // Second readings of five tiles, which only the woman's dialect branches in dialectClip can
  // pick. Their plain readings come from the common rows.
  if (s == "woman") {
    for (std::string_view clip : {"wan_4_1", "tiao_1_1", "tiao_5_1", "feng_hongzhongbuyao", "feng_facainaqu"}) {
      add(t, cat({kDialect, s, "_", clip}));
    }
  }
}

void addMandarinRows(SoundTable& t, std::string_view s) {
  const std::string head = cat({kMandarin, s, "_duanyu_"});
  // Mandarin has a single clip for chi, buhua and peng and two for hu, so only its hu pick depends
  // on the draw.
  for (std::string_view clip : {"chi_1", "buhua_1", "hu_1", "hu_2", "peng_1"}) add(t, cat({head, clip}));
  for (int n = 1; n <= 6; ++n) add(t, cat({kMandarin, s, "_liaotianyongyu_", std::to_string(n)}));
  addCommonRows(t, kMandarin, s);
}

std::string suitKey(std::string_view lang, std::string_view sex, std::string_view suit, int rank) {
  // A rank outside 1 to 9 plays as 1, so the key is still one that addCommonRows lists: rank 0 of
  // "tiao" ends in "_tiao_1".
  if (rank < 1 || rank > 9) rank = 1;
  return cat({lang, sex, "_", suit, "_", std::to_string(rank)});
}

// The dialect key without its language word.
std::string dialectClip(Voice voice, const VoicePick& p) {
  // An empty result means the dialect has no special choice here, and key goes on to the common
  // spelling. Chi, Buhua, Hu and Peng always give a clip; a suit or honour tile gives one only for
  // the woman and the ranks tested below.
  const std::string_view s = p.sex;
  const bool woman = s == "woman";
  const int r = p.r;
  const std::string head = cat({s, "_duanyu_"});
  switch (voice) {
    case Voice::Chi:
      if (!woman) return cat({head, bucket(r, {{8, "chi_1"}, {10, "chi_2"}})});
      return cat({head, bucket(r, {{2, "chi_1"}, {4, "chi_2"}, {10, "chi_3"}})});
    case Voice::Buhua:
      // An early flower takes the man's second clip whatever r is; the woman's choice ignores the
      // early mark.
      if (!woman) return cat({head, p.early ? "buhua_2" : bucket(r, {{3, "buhua_1"}, {10, "buhua_2"}})});
      return cat({head, bucket(r, {{4, "buhua_1"}, {6, "buhua_2"}, {10, "buhua_3"}})});
    case Voice::Hu:
      if (!woman) return cat({head, bucket(r, {{1, "hu_1"}, {9, "hu_2"}, {10, "hu_3"}})});
      return cat({head, bucket(r, {{3, "hu_1"}, {4, "hu_2"}, {10, "hu_3"}})});
    case Voice::Peng:
      if (!woman) return cat({head, bucket(r, {{3, "peng_1"}, {9, "peng_2"}, {10, "peng_3"}})});
      return cat({head, bucket(r, {{2, "peng_1"}, {9, "peng_2"}, {10, "peng_3"}})});
    case Voice::Wan:
      if (woman && p.rank == 4) return std::string(bucket(r, {{8, "woman_wan_4"}, {10, "woman_wan_4_1"}}));
      break;
    case Voice::Tiao:
      if (woman && p.rank == 1) return std::string(bucket(r, {{5, "woman_tiao_1"}, {10, "woman_tiao_1_1"}}));
      if (woman && p.rank == 5) return std::string(bucket(r, {{8, "woman_tiao_5"}, {10, "woman_tiao_5_1"}}));
      break;
    case Voice::Feng:
      if (woman && p.rank == 5) return std::string(bucket(r, {{7, "woman_feng_hongzhong"}, {10, "woman_feng_hongzhongbuyao"}}));
      if (woman && p.rank == 6) return std::string(bucket(r, {{8, "woman_feng_facai"}, {10, "woman_feng_facainaqu"}}));
      break;
    default:
      break;
  }
  return {};
}

}  // namespace

const DoziriruzidVoices& DoziriruzidVoices::instance() {
  static const DoziriruzidVoices scheme;
  return scheme;
}

SoundTable DoziriruzidVoices::rows(std::string_view, const rizirave::TableRules&) const {
  SoundTable table;
  // Entered directly because its stem is not its key with the underscores replaced, which is what
  // add would store.
  table.emplace("cardClick", "card_click");
  for (std::string_view s : kSexWords) {
    addDialectRows(table, s);
    addMandarinRows(table, s);
    // Both bets are ones xiaZuiKey accepts, so no empty key gets into the table. These keys carry
    // no language word and are added once per sex.
    for (int bet = 1; bet <= 2; ++bet) add(table, xiaZuiKey(s, bet));
  }
  return table;
}

std::string DoziriruzidVoices::folder(const rizirave::TableRules&) const { return "doziriruzid"; }

bool DoziriruzidVoices::draws(Voice) const { return true; }

std::string DoziriruzidVoices::key(Voice voice, const VoicePick& p) const {
  // Read once per pick, so the language word and the choice of clip cannot disagree within one
  // key.
  const bool dialect = kSettingInfo().getGameDialectStatus();
  const std::string_view lang = dialect ? kDialect : kMandarin;
  const std::string_view s = p.sex;
  if (dialect) {
    std::string clip = dialectClip(voice, p);
    if (!clip.empty()) return cat({lang, clip});
  }
  // Reached in Mandarin, or in the dialect when no special clip was found: the man's wan 4 in
  // dialect ends as "fangyan_man_wan_4". The chi, buhua, hu and peng cases thus serve Mandarin
  // alone.
  switch (voice) {
    case Voice::Chi:
      return cat({lang, s, "_duanyu_chi_1"});
    case Voice::Buhua:
      return cat({lang, s, "_duanyu_buhua_1"});
    case Voice::Hu:
      return cat({lang, s, "_duanyu_", bucket(p.r, {{2, "hu_1"}, {10, "hu_2"}})});
    case Voice::Peng:
      return cat({lang, s, "_duanyu_peng_1"});
    case Voice::Gang:
      return cat({lang, s, "_duanyu_gang"});
    case Voice::Ting:
      return cat({lang, "xz_", s, "_duanyu_ting"});
    case Voice::Wan:
      return suitKey(lang, s, "wan", p.rank);
    case Voice::Tiao:
      return suitKey(lang, s, "tiao", p.rank);
    case Voice::Tong:
      return suitKey(lang, s, "bing", p.rank);
    case Voice::Feng:
      return cat({lang, s, "_feng_", rizirave::voice::honourWord(p.rank)});
  }
  return {};
}

std::string DoziriruzidVoices::phraseKey(std::string_view sex, int phrase) const {
  if (phrase >= 1 && phrase <= 5) return cat({kDialect, sex, "_liaotianyongyu_", std::to_string(phrase)});
  // The upper limits follow the phrase rows: 11 - 5 = 6 is the last Mandarin clip listed, so a
  // longer phrase list needs both the range here and the loop there changed.
  if (phrase >= 6 && phrase <= 11) return cat({kMandarin, sex, "_liaotianyongyu_", std::to_string(phrase - 5)});
  return cat({kDialect, sex, "_liaotianyongyu_1"});
}

std::string DoziriruzidVoices::xiaZuiKey(std::string_view sex, int bet) const {
  // Any other bet, 0 included, has no clip and gives an empty key.
  if (bet != 1 && bet != 2) return {};
  return cat({"xz_", sex, "_duanyu_zui_", std::to_string(bet)});
}

}  // namespace app::doziriruzid
