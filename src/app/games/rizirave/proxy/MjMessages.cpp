/*
 * Converts received JSON bodies into the table's records and builds the bodies the table sends
 * back. Small helpers first narrow and filter single values and lists, and the message readers are
 * assembled from them, so a bad field costs only that field. Player lists go the other way:
 * checkPlayers judges the whole list first, and seatsOf and readPlayer rely on its approval. No
 * state is kept between calls; a play id taken in by readPlayId sits in a record until playIdValue
 * writes it out again.
 */
#include "app/games/rizirave/proxy/MjMessages.h"

#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/Player.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <type_traits>
#include <variant>

namespace app::rizirave {

using engine::Json;

namespace {

constexpr int kNoLaizi = 1;

// The range is tested before the cast because narrowing would turn 4294967297 into 1, a believable
// but false value. Such a number is absent here, so list readers skip it.
std::optional<int> intOf(const Json& value) {
  auto v = engine::jsonAsInt64(value);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

// A number or a text of the body as text; absent otherwise.
std::optional<std::string> textOf(const Json& body, std::string_view key) {
  if (!body.is_object()) return std::nullopt;
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // The integer is tried before the double so that a long number keeps all its digits; a double is
  // exact for whole numbers only up to 2^53.
  if (auto whole = engine::jsonAsInt64(*it)) return fmt::format("{}", *whole);
  if (auto number = engine::jsonAsDouble(*it)) return fmt::format("{}", *number);
  return std::nullopt;
}

// Works on its own copy and keeps the order of what remains. Only the round start and snapshot
// path filters this way; readPlayCard passes both ids through.
std::vector<int> withoutPaoAndFlower(std::vector<int> actions) {
  std::erase_if(actions, [](int id) { return id == Define::action_xiaPao || id == Define::action_buhua; });
  return actions;
}

std::vector<std::int64_t> readIds(const Json& body, std::string_view key) {
  std::vector<std::int64_t> out;
  for (const Json& item : engine::jsonArray(body, key)) {
    if (auto id = engine::jsonAsInt64(item)) out.push_back(*id);
  }
  return out;
}

}  // namespace

// A new action id must be admitted here, or readActions drops it from lists and readAction turns
// it into 0.
bool isKnownAction(int v) {
  return (v >= 0 && v <= 8) || v == Define::action_buhua || v == Define::action_xiaPao ||
         (v >= Define::action_guo && v <= Define::action_task);
}

std::vector<int> readTiles(const Json& body, std::string_view key, bool allowZero) {
  std::vector<int> out;
  for (const Json& item : engine::jsonArray(body, key)) {
    auto v = intOf(item);
    // The list [47, 0, "x"] gives [47], and with allowZero [47, 0]. Skipped entries leave no gap,
    // so the result can be shorter than the list sent.
    if (v && (isTile(*v) || (allowZero && *v == 0))) out.push_back(*v);
  }
  return out;
}

// Absent and invalid both give 0; a caller that must tell them apart tests for the key first, as
// readGameResume does with acC.
int readTile(const Json& body, std::string_view key) {
  const int v = engine::jsonInt(body, key, 0);
  return isTile(v) ? v : 0;
}

std::vector<int> readActions(const Json& body, std::string_view key) {
  std::vector<int> out;
  for (const Json& item : engine::jsonArray(body, key)) {
    auto v = intOf(item);
    if (v && isKnownAction(*v)) out.push_back(*v);
  }
  return out;
}

std::string PlayId::text() const {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
          return v;
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

std::optional<PlayId> readPlayId(const Json& body, std::string_view key) {
  if (!body.is_object()) return std::nullopt;
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  // The number's kind is kept, not converted to one type, so that playIdValue can send back the
  // same value. The parser stores non-negative whole numbers as unsigned and negative ones as
  // signed, so both cases occur. Null, booleans, lists and objects count as no id.
  switch (it->type()) {
    case Json::value_t::string:
      return PlayId{it->get<std::string>()};
    case Json::value_t::number_integer:
      return PlayId{it->get<std::int64_t>()};
    case Json::value_t::number_unsigned:
      return PlayId{it->get<std::uint64_t>()};
    case Json::value_t::number_float:
      return PlayId{it->get<double>()};
    default:
      return std::nullopt;
  }
}

int readLaizi(const Json& body, std::string_view key) {
  const int v = engine::jsonInt(body, key, kNoLaizi);
  return isTile(v) ? v : kNoLaizi;
}

// The result is the reason for refusal, so an empty optional means success. A missing plN reads 0
// and fails the range test.
std::optional<std::string> checkPlayers(const Json& body) {
  if (!body.is_object()) return "the body is not a record";
  const int count = engine::jsonInt(body, "plN", 0);
  if (count < 1 || count > 4) return fmt::format("plN {} is not 1 to 4", count);
  auto it = body.find("usII");
  if (it == body.end() || !it->is_array()) return "usII is not a list";
  if (static_cast<int>(it->size()) != count) return fmt::format("plN {} but {} players", count, it->size());
  std::set<std::int64_t> seen;
  for (const Json& object : *it) {
    // contains must come before the lookup: operator[] on a const object has undefined behaviour
    // for a missing key.
    auto id = object.is_object() && object.contains("usID") ? engine::jsonAsInt64(object["usID"]) : std::nullopt;
    if (!id) return "a player without usID";
    if (!seen.insert(*id).second) return fmt::format("usID {} twice", *id);
  }
  return std::nullopt;
}

std::vector<int> seatsOf(const Json& body, std::int64_t ownUserId) {
  const Json& list = engine::jsonArray(body, "usII");
  const int count = static_cast<int>(list.size());
  int own = 1;
  for (int i = 0; i < count; ++i) {
    if (engine::jsonInt64(list[static_cast<std::size_t>(i)], "usID") == ownUserId) {
      own = i + 1;
      break;
    }
  }
  std::vector<int> seats;
  // Rotates server order so that the own player lands on 1. With four players and own = 3 the
  // seats are 3, 4, 1, 2; with two players the other one gets 2. Adding count keeps the left side
  // of % from going negative, which in C++ would give a negative remainder.
  for (int i = 1; i <= count; ++i) seats.push_back((i - own + count) % count + 1);
  return seats;
}

// Name, money, icon, totals, level and win rate keep their old value when the key is absent, while
// the user id, door wind and sex are written on every call.
void readPlayer(const Json& o, Player& player, bool resume) {
  player.setUserId(engine::jsonInt64(o, "usID"));
  if (o.contains("niN") && o["niN"].is_string()) player.setNickName(o["niN"].get<std::string>());
  if (auto money = textOf(o, "mo")) player.setFortune(*money);
  if (auto icon = textOf(o, "icID")) player.setIconId(*icon);
  if (engine::jsonHas(o, "to")) player.setTotal(engine::jsonInt(o, "to"));
  if (engine::jsonHas(o, "wi")) player.setWin(engine::jsonInt(o, "wi"));
  if (auto level = textOf(o, "le")) player.setLevel(*level);
  player.setDoorWind(engine::jsonInt(o, "doW", 1));
  const int se = engine::jsonInt(o, "se", 0);
  // 0, 1 and an absent key become 0, 2 becomes 1, and other values pass unchanged.
  player.setSex(se == 0 || se == 1 ? 0 : se == 2 ? 1 : se);
  if (engine::jsonHas(o, "wiP")) player.setWinPre(engine::jsonDouble(o, "wiP"));
  if (!resume) return;
  player.setUserStatus(engine::jsonInt(o, "usS", 0));
  player.setTingStatus(engine::jsonInt(o, "ti", 0));
  // A count of 20 is stored as 14 and -3 as 0; without the key the old count stays.
  if (engine::jsonHas(o, "caN")) player.setCardNum(std::clamp(engine::jsonInt(o, "caN"), 0, 14));
  if (engine::jsonHas(o, "xiN")) player.setPaoNum(engine::jsonInt(o, "xiN", -1));
  player.m_flowerCardsTwo = readTiles(o, "flC");
  player.m_openCards = readTiles(o, "opC");
  player.m_openCardsType = readActions(o, "opCT");
  player.m_openCardsUserIds = readIds(o, "opCUI");
  player.m_openActionCards = readTiles(o, "opCAC");
  // Discards are appended, while the lists above are replaced, so the record should come in with
  // an empty pile.
  for (int tile : readTiles(o, "diC0")) player.m_disCards.push_back(tile);
}

void readGameStart(const Json& body, MjGameStartData& r) {
  r.actions = withoutPaoAndFlower(readActions(body, "ac"));
  r.addGangCards = readTiles(body, "adGC");
  r.anGangCards = readTiles(body, "anGC");
  r.bankPlay = engine::jsonInt64(body, "baUID");
  r.base = engine::jsonDouble(body, "ba");
  r.t_closeCards = readTiles(body, "clC");
  r.t_flowerCard = readTiles(body, "flCM");
  // The banker opens a new hand; a snapshot replaces this with the player whose turn it is.
  r.firstplay = r.bankPlay;
  r.gamePlayID = readPlayId(body, "plID").value_or(PlayId{});
  r.totalFan = engine::jsonDouble(body, "toF");
  r.tingCards = readTiles(body, "tiC");
  r.rRemainCount = std::max(0, engine::jsonInt(body, "reC"));
  // The caller's record may still hold an earlier hand's values, and the loop below appends, hence
  // the clear.
  r.xiaPaoList.clear();
  // An unreadable entry becomes 0 instead of being skipped, because position matters: [1, "x", 2]
  // gives [1, 0, 2]. The dice are read the same way.
  for (const Json& item : engine::jsonArray(body, "xi")) r.xiaPaoList.push_back(intOf(item).value_or(0));
  r.dice.clear();
  for (const Json& item : engine::jsonArray(body, "di")) r.dice.push_back(intOf(item).value_or(0));
}

MjGameStartData readGameResume(const Json& body) {
  MjGameStartData r;
  readGameStart(body, r);
  // Must follow readGameStart, which has just set firstplay to the banker.
  r.firstplay = engine::jsonInt64(body, "neUID");
  if (engine::jsonHas(body, "acC")) r.playCard = readTile(body, "acC");
  r.dispenseCard = readTile(body, "DoC");
  r.doorcard = r.dispenseCard;
  return r;
}

MjPlayCardData readPlayCard(const Json& body) {
  MjPlayCardData r;
  r.playedbyID = engine::jsonInt64(body, "pl");
  r.playCard = readTile(body, "plC");
  r.nextplayerID = engine::jsonInt64(body, "neP");
  r.doorcard = readTile(body, "Do");
  r.flowerCards = readTiles(body, "flC");
  r.actions = readActions(body, "ac0");
  r.addGangCards = readTiles(body, "adGC");
  r.anGangCards = readTiles(body, "anGC");
  r.tingCards = readTiles(body, "tiC");
  r.remainCount = engine::jsonInt(body, "reC");
  r.repeatt = engine::jsonInt(body, "re");
  r.totalFan = engine::jsonDouble(body, "toF");
  // Taken as a plain number without the tile check, as is nextDoorCard below, so users of either
  // field cannot assume a valid tile.
  r.actionCard = engine::jsonInt(body, "acC1");
  r.flag = engine::jsonInt(body, "fl");
  r.nextDoorCard = engine::jsonInt(body, "neD");
  return r;
}

MjActionData readAction(const Json& body, bool whiteStandsIn, int laizi) {
  MjActionData r;
  r.actionID = engine::jsonInt(body, "acID");
  // Settled before the card is read, since the id decides whether acC0 is a bet limited to 0-2 or
  // a tile.
  if (!isKnownAction(r.actionID)) r.actionID = 0;
  r.actionResult = engine::jsonInt(body, "acR");
  // A pao bet's amount travels where a tile would.
  r.actionCard = r.actionID == Define::action_xiaPao ? std::clamp(engine::jsonInt(body, "acC0"), 0, 2)
                                                      : readTile(body, "acC0");
  r.cbCards = readTiles(body, "cbC");
  std::sort(r.cbCards.begin(), r.cbCards.end());
  r.userid = engine::jsonInt64(body, "usID");
  r.lastPlayUserId = engine::jsonInt64(body, "laPUID");
  r.plyerCard = readTile(body, "ca");
  // The white dragon is swapped for the wild tile, sorted into place and swapped back. With laizi
  // 14, cbC 13, 15, 47 becomes 13, 15, 14, then 13, 14, 15, and ends as 13, 47, 15. The result is
  // deliberately not ascending by value, so sorting it again would lose the dragon's place in the
  // run.
  if (whiteStandsIn && r.actionID == Define::action_chi) {
    auto white = std::find(r.cbCards.begin(), r.cbCards.end(), 47);
    if (white != r.cbCards.end()) {
      *white = laizi;
      std::sort(r.cbCards.begin(), r.cbCards.end());
      auto wild = std::find(r.cbCards.begin(), r.cbCards.end(), laizi);
      if (wild != r.cbCards.end()) *wild = 47;
    }
  }
  return r;
}

FlowActionData readFlower(const Json& body) {
  FlowActionData r;
  r.userid = engine::jsonInt64(body, "usID");
  const Json& flowers = engine::jsonArray(body, "flC");
  // Only the first entry is looked at: if it is not a tile the result is 0, even when a later one
  // is. An empty list takes the other branch and also ends as 0.
  if (!flowers.empty()) {
    auto v = intOf(flowers.front());
    r.actionCard = v && isTile(*v) ? *v : 0;
  } else {
    r.actionCard = readTile(body, "flC");
  }
  r.plyerCard = readTile(body, "ca");
  return r;
}

MjDispenseData readDispense(const Json& body) {
  MjDispenseData r;
  // Stays absent when the body names no play id, whereas readGameStart fills in a default one.
  r.playId = readPlayId(body, "plID");
  r.userId = engine::jsonInt64(body, "usID");
  r.card = readTile(body, "ca");
  return r;
}

MjSubstituteData readSubstitute(const Json& body) {
  // The braces fill the record in its declaration order, so reordering the fields of
  // MjSubstituteData would change what each receives. The same holds for readChat.
  return {engine::jsonInt64(body, "maPI"), engine::jsonInt(body, "isM")};
}

MjChatData readChat(const Json& body) {
  return {engine::jsonInt64(body, "usI"), engine::jsonString(body, "co"), engine::jsonInt(body, "ty", 0)};
}

MjDefaultChar readDefaultChar(const Json& body) {
  MjDefaultChar r;
  r.usI = engine::jsonInt64(body, "usI");
  r.ty = engine::jsonInt(body, "ty");
  r.emI = engine::jsonInt(body, "emI");
  if (engine::jsonHas(body, "reI")) r.reI = engine::jsonInt64(body, "reI");
  return r;
}

Json playIdValue(const std::optional<PlayId>& playId) {
  // Each stored kind becomes the matching JSON kind, so a text id "12" goes back as text and not
  // as the number 12.
  return std::visit([](const auto& v) { return Json(v); }, playId.value_or(PlayId{}).value);
}

Json turnOutBody(const std::optional<PlayId>& playId, std::int64_t userId, int tile) {
  return {{"plID", playIdValue(playId)}, {"usID", userId}, {"ca", tile}};
}

Json actionBody(const std::optional<PlayId>& playId, std::int64_t userId, int actionId, int result, int card,
                const std::optional<std::vector<int>>& cbCards) {
  Json body = {{"plID", playIdValue(playId)}, {"usID", userId}, {"acID", actionId}, {"acR", result}, {"acC0", card}};
  // An absent list leaves the key out, while an empty one is sent as [].
  if (cbCards) body["cbC"] = *cbCards;
  return body;
}

Json substituteBody(std::int64_t userId, int isM) { return {{"maPI", userId}, {"isM", isM}}; }

Json chatBody(int gameId, std::int64_t userId, const std::string& text) {
  return {{"gaPI", gameId}, {"usI", userId}, {"co", text}};
}

Json defaultCharBody(int gameId, std::int64_t userId, int ty, int emI, std::optional<std::int64_t> target) {
  Json body = {{"gaPI", gameId}, {"usI", userId}, {"ty", ty}, {"emI", emI}};
  // The target travels only with ty 3; for other types a given target is ignored.
  if (ty == 3 && target) body["reI"] = *target;
  return body;
}

// The game id goes under gaI here, while the chat bodies above use gaPI.
Json continueBody(int gameId, std::int64_t roomId, int ty) { return {{"gaI", gameId}, {"roI", roomId}, {"ty", ty}}; }

Json resumeBody(const std::optional<PlayId>& playId) { return {{"plID", playIdValue(playId)}}; }

}  // namespace app::rizirave
