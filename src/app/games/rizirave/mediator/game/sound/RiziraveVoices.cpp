/*
 * Builds the voice table for a load and names the key each pick plays from it. `rows` and `key`
 * are two halves of one contract: a key spelled in `key`, `phraseKey` or `xiaZuiKey` sounds only
 * if `addBaseRows` or `addXuzhouRows` has put the same spelling into the table. The language
 * prefix goes into the file stems alone, so `key` never has to know it. The object is stateless;
 * the draw, the sex word and the game's rule all arrive in the `VoicePick`.
 */
#include "app/games/rizirave/mediator/game/sound/RiziraveVoices.h"

#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/sound/VoiceRows.h"

#include <string>

namespace app::rizirave {
namespace {

using voice::bucket;
using voice::cat;
using voice::kHonours;
using voice::kSexWords;


// A row whose stem is "<folder>/<prefix><clip>".
void add(SoundTable& table, std::string key, std::string_view folder, std::string_view prefix,
         std::string_view clip) {
  // With folder "man/wan", prefix "p_" and clip "3" the stem is "man/wan/p_3"; the key is stored
  // as given, without the prefix.
  table.emplace(std::move(key), cat({folder, "/", prefix, clip}));
}

// The 121 rows are the card click, 56 for the man, 58 for the woman and six extra clips of hers.
void addBaseRows(SoundTable& t, std::string_view p) {
  t.emplace("cardClick", "card_click");
  for (std::string_view s : kSexWords) {
    const std::string duanyu = cat({s, "/duanyu"});
    for (int n = 1; n <= 11; ++n) {
      const std::string num = std::to_string(n);
      // The phrase stems take no prefix, so both languages play the same file.
      t.emplace(cat({s, "_liaotianyongyu_", num}), cat({s, "/liaotianyongyu/", num}));
    }
    // This one count bounds the chi and the flower rows alike: two clips for the man, three for
    // the woman. The Buhua buckets in `key` must stay within it.
    const int chiCount = s == "man" ? 2 : 3;
    for (int n = 1; n <= chiCount; ++n) {
      const std::string num = std::to_string(n);
      // The woman's third chi clip lives in the folder "ci".
      const std::string folder = (s == "woman" && n == 3) ? cat({duanyu, "/ci"}) : cat({duanyu, "/chi"});
      add(t, cat({s, "_duanyu_chi_", num}), folder, p, num);
      add(t, cat({s, "_duanyu_buhua_", num}), cat({duanyu, "/buhua"}), p, num);
    }
    for (int n = 1; n <= 3; ++n) {
      const std::string num = std::to_string(n);
      add(t, cat({s, "_duanyu_hu_", num}), cat({duanyu, "/hu"}), p, num);
      add(t, cat({s, "_duanyu_peng_", num}), cat({duanyu, "/peng"}), p, num);
    }
    add(t, cat({s, "_duanyu_gang"}), duanyu, p, "gang");
    for (int n = 1; n <= 9; ++n) {
      const std::string num = std::to_string(n);
      add(t, cat({s, "_wan_", num}), cat({s, "/wan"}), p, num);
      add(t, cat({s, "_tiao_", num}), cat({s, "/tiao"}), p, num);
      add(t, cat({s, "_bing_", num}), cat({s, "/bing"}), p, num);
    }
    for (std::string_view w : kHonours) add(t, cat({s, "_feng_", w}), cat({s, "/feng"}), p, w);
  }
  for (std::string_view clip : {"4_1", "9_1"}) add(t, cat({"woman_wan_", clip}), "woman/wan", p, clip);
  for (std::string_view clip : {"1_1", "5_1"}) add(t, cat({"woman_tiao_", clip}), "woman/tiao", p, clip);
  for (std::string_view w : {"hongzhongbuyao", "facainaqu"}) add(t, cat({"woman_feng_", w}), "woman/feng", p, w);
}

// Adds 23 rows per sex. The "xz_" head is in the key only: "xz_man_tiao_1_80" plays
// "man/tiao/1_80" in the dialect, from the same folder as the base clips.
void addXuzhouRows(SoundTable& t, std::string_view p) {
  for (std::string_view s : kSexWords) {
    const std::string duanyu = cat({s, "/duanyu"});
    const std::string head = cat({"xz_", s, "_"});
    for (std::string_view clip : {"chi1_50", "chi2_50"}) add(t, cat({head, "duanyu_", clip}), cat({duanyu, "/chi"}), p, clip);
    for (std::string_view clip : {"peng_30", "peng_70"}) add(t, cat({head, "duanyu_", clip}), cat({duanyu, "/peng"}), p, clip);
    for (std::string_view clip : {"zimo_30", "zimo_70", "dianpao_30", "dianpao_70", "hu_20_1", "hu_20_2", "hu_60",
                                  "hu_zimo_30", "hu_dianpao_30"}) {
      add(t, cat({head, "duanyu_", clip}), cat({duanyu, "/hu"}), p, clip);
    }
    for (std::string_view clip : {"ting", "zui_1", "zui_2"}) add(t, cat({head, "duanyu_", clip}), duanyu, p, clip);
    for (std::string_view clip : {"1_10_1", "1_10_2", "1_80"}) add(t, cat({head, "tiao_", clip}), cat({s, "/tiao"}), p, clip);
    for (std::string_view clip : {"1_15", "1_85"}) add(t, cat({head, "bing_", clip}), cat({s, "/bing"}), p, clip);
    for (std::string_view clip : {"hongzhong_40", "hongzhong_60"}) add(t, cat({head, "feng_", clip}), cat({s, "/feng"}), p, clip);
  }
}

// A suit clip by rank: ranks outside 1 to 9 play rank 1.
std::string suitKey(std::string_view sex, std::string_view suit, int rank) {
  // Tiao and Tong test for rank 1 before they come here, so a rank of 0 ends at the plain
  // "man_tiao_1" and not at a weighted "xz_" clip.
  if (rank < 1 || rank > 9) rank = 1;
  return cat({sex, "_", suit, "_", std::to_string(rank)});
}

}  // namespace

const RiziraveVoices& RiziraveVoices::instance() {
  // Lives to the end of the program, which `Sound` needs because it keeps the scheme's address
  // between loads.
  static const RiziraveVoices scheme;
  return scheme;
}

SoundTable RiziraveVoices::rows(std::string_view prefix, const TableRules& game) const {
  SoundTable table;
  addBaseRows(table, prefix);
  // The branches of `key` that test `xzVoices` rely on the same rule having been on here; a pick
  // made under other rules than the load would name rows that are not in the table.
  if (game.xzVoices) addXuzhouRows(table, prefix);
  return table;
}

std::string RiziraveVoices::folder(const TableRules& game) const { return game.xzVoices ? "rizirave" : "doziriruzid"; }

// Gang and Ting have one clip each and take no number. The other voices draw even where one clip
// is left to choose, such as a plain suit tile; changing this answer shifts the shared random
// sequence and with it the later picks of a seeded replay.
bool RiziraveVoices::draws(Voice voice) const { return voice != Voice::Gang && voice != Voice::Ting; }

std::string RiziraveVoices::key(Voice voice, const VoicePick& pick) const {
  const std::string_view s = pick.sex;
  const bool xz = pick.xzVoices;
  const bool woman = s == "woman";
  const int r = pick.r;
  const std::string xzHead = cat({"xz_", s, "_"});
  switch (voice) {
    case Voice::Chi:
      if (!xz) return {};
      // Even odds: r = 5 still plays "chi1_50", r = 6 already "chi2_50".
      return cat({xzHead, "duanyu_", bucket(r, {{5, "chi1_50"}, {10, "chi2_50"}})});
    case Voice::Peng:
      if (!xz) return {};
      // Three draws in ten, 1 to 3, play "peng_30"; 4 to 10 play "peng_70".
      return cat({xzHead, "duanyu_", bucket(r, {{3, "peng_30"}, {10, "peng_70"}})});
    case Voice::Gang:
      return cat({s, "_duanyu_gang"});
    case Voice::Ting:
      return cat({xzHead, "duanyu_ting"});
    case Voice::Hu:
      if (!xz) return {};
      // The self-drawn win and the win on a discard split the draw alike, 3 to 7; an action other
      // than 7 or 8 gives the empty key.
      if (pick.action == 8) return cat({xzHead, "duanyu_", bucket(r, {{3, "zimo_30"}, {10, "zimo_70"}})});
      if (pick.action == 7) return cat({xzHead, "duanyu_", bucket(r, {{3, "dianpao_30"}, {10, "dianpao_70"}})});
      return {};
    case Voice::Buhua:
      // An early flower fixes the man's clip to 2 whatever r is. The woman's pick does not look at
      // `early`: 1 to 4 give clip 1, 5 and 6 clip 2, 7 to 10 clip 3.
      if (!woman) return cat({"man_duanyu_buhua_", pick.early ? "2" : bucket(r, {{3, "1"}, {10, "2"}})});
      return cat({"woman_duanyu_buhua_", bucket(r, {{4, "1"}, {6, "2"}, {10, "3"}})});
    case Voice::Wan:
      // Only the woman's 4 falls silent without the rule; the man's goes on to its plain clip.
      if (woman && pick.rank == 4 && !xz) return {};
      return suitKey(s, "wan", pick.rank);
    case Voice::Tiao:
      if (pick.rank == 1) {
        if (!xz) return {};
        // One draw in ten for each of the first two clips, the other eight (r = 3 to 10) for
        // "1_80".
        return cat({xzHead, "tiao_", bucket(r, {{1, "1_10_1"}, {2, "1_10_2"}, {10, "1_80"}})});
      }
      if (woman && pick.rank == 5 && !xz) return {};
      return suitKey(s, "tiao", pick.rank);
    case Voice::Tong:
      if (pick.rank == 1) {
        if (!xz) return {};
        // r = 1 or 2 plays "1_15", the remaining eight draws "1_85".
        return cat({xzHead, "bing_", bucket(r, {{2, "1_15"}, {10, "1_85"}})});
      }
      return suitKey(s, "bing", pick.rank);
    case Voice::Feng:
      // Rank 5 is "hongzhong" in `kHonours`; it is caught here, before the plain honour clip below
      // can be chosen for it.
      if (pick.rank == 5) {
        if (!xz) return {};
        return cat({xzHead, "feng_", bucket(r, {{4, "hongzhong_40"}, {10, "hongzhong_60"}})});
      }
      if (woman && pick.rank == 6 && !xz) return {};
      return cat({s, "_feng_", voice::honourWord(pick.rank)});
  }
  // Every enumerator returns inside the switch, so this is reached only by a value outside the
  // enumeration.
  return {};
}

std::string RiziraveVoices::phraseKey(std::string_view sex, int phrase) const {
  // Expects a phrase from 1 to 11, the numbers `addBaseRows` loads.
  return cat({sex, "_liaotianyongyu_", std::to_string(phrase)});
}

std::string RiziraveVoices::xiaZuiKey(std::string_view sex, int bet) const {
  // Bets 1 and 2 are the only ones with rows; bet 2 of the woman gives "xz_woman_duanyu_zui_2".
  if (bet != 1 && bet != 2) return {};
  return cat({"xz_", sex, "_duanyu_zui_", std::to_string(bet)});
}

}  // namespace app::rizirave
