/*
 * Takes the player from the hall into a game and carries payments between the server's messages
 * and the host. The friend-room path runs a registered variant's steps in order and, on a failure,
 * ends in one common clean-up that also frees the packet dispatch. The bean-room path works on
 * stored game and room lists: it picks a room by the player's beans, then sends a start request or
 * falls back to an offer, a charge prompt or a toast. Everything outside is reached through
 * installed callbacks, and those that are not set are skipped or replaced by empty values.
 */
#include "app/hall/common/GameManager.h"

#include "app/common/Singletons.h"

#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameModuleRegistry.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Json.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

using engine::Json;

constexpr const char* kTag = "GameManager";
constexpr const char* kIsNewClient = "isNewClient";
constexpr const char* kIsShieldGame = "isShieldGame";
// A game whose `le` has this value counts as hidden when setGameListInfo compares and filters the
// lists.
constexpr int kHiddenLevel = 10;
constexpr int kFriendRoomFunction = 50;

Singleton<GameManager>& instanceSlot() {
  static Singleton<GameManager> instance;
  return instance;
}

// Copies the field `from` of `source` into `target` as `to`, when it is there.
void copyField(Json& target, const char* to, const Json& source, const char* from) {
  if (engine::jsonHas(source, from)) target[to] = source.at(from);
}

// A field as the number it stands for: a number, or a text of one; absent otherwise.
std::optional<Json> asNumber(const Json& obj, const char* key) {
  if (!engine::jsonHas(obj, key)) return std::nullopt;
  const Json& value = obj.at(key);
  if (value.is_number()) return value;
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  const char* begin = text.data();
  const char* end = begin + text.size();
  std::int64_t whole = 0;
  // The whole text must be used up. "12" gives the integer 12; "12.5" stops at the point here and
  // is read as a double below; "12a" fails both and gives nothing.
  if (auto [p, ec] = std::from_chars(begin, end, whole); ec == std::errc() && p == end) return Json(whole);
  double number = 0;
  // from_chars also accepts "inf" and "nan", which JSON cannot carry as numbers, hence the finite
  // check.
  if (auto [p, ec] = std::from_chars(begin, end, number); ec == std::errc() && p == end && std::isfinite(number)) {
    return Json(number);
  }
  return std::nullopt;
}

std::optional<std::int64_t> idOf(const Json& entry, const char* key) {
  if (!engine::jsonHas(entry, key)) return std::nullopt;
  return engine::jsonAsInt64(entry.at(key));
}

bool listHas(const Json& list, std::int64_t id) {
  if (!list.is_array()) return false;
  for (const Json& item : list) {
    if (engine::jsonAsInt64(item) == id) return true;
  }
  return false;
}

const Json& emptyList() {
  // Static, so the reference handed out stays valid after the call.
  static const Json list = Json::array();
  return list;
}

}  // namespace

GameManager& GameManager::getInstance() {
  return instanceSlot().get();
}

void GameManager::releaseInstance() { instanceSlot().release(); }

GameManager& kGameManager() { return GameManager::getInstance(); }

// The function list starts as JSON null, not as an array; listHas answers false for it, so friend
// rooms count as closed until a list is set.
GameManager::GameManager()
    : m_gameListInfo(std::make_unique<Json>(Json::array())),
      m_openGameListInfo(std::make_unique<Json>(Json::array())),
      m_RoomListInfo(std::make_unique<Json>(Json::object())),
      m_functionOpenList(std::make_unique<Json>()) {}

// Defined here, where Json.h is included, because unique_ptr needs the complete type to delete the
// lists.
GameManager::~GameManager() = default;

void GameManager::setSocketLink(SocketLink link) { m_socket = std::move(link); }

void GameManager::setHallRecords(HallRecords records) { m_records = std::move(records); }

void GameManager::setChargePromptOpener(ChargePromptOpener opener) {
  m_chargePromptOpener = std::move(opener);
}

void GameManager::send(int codeType, int cmd, const Json& body) {
  // Without a socket link the message is logged and dropped; the caller gets no sign of it.
  if (!m_socket.send) {
    Log::i(kTag, "no socket manager to send", cmd);
    return;
  }
  m_socket.send(codeType, cmd, body);
}

void GameManager::setEntryComplete(bool complete) {
  // Worked out before the flag is cleared below, since it depends on the old value. Under way and
  // false means the scene that would have restarted the dispatch never comes, so the hold is
  // released; true leaves the dispatch to the scene, and false with no entry under way releases
  // nothing.
  const bool abandoned = m_entryUnderWay && !complete;
  m_entryUnderWay = false;
  m_GameEntryComplete = complete;
  if (abandoned) releaseDispatchHold();
}

void GameManager::releaseDispatchHold() {
  if (m_socket.releaseHold) m_socket.releaseHold();
}

// --- friend-room games ------------------------------------------------------------------------

bool GameManager::enterFriendRoomGame(const Json& record) {
  Log::i(kTag, "enterFriendRoomGame", record);
  if (engine::jsonInt(record, "re") != 1) return false;

  // Without the link, or without a type, the search yields no module and the start ends in
  // failEntry like an unknown game.
  const std::optional<std::string> gameType = m_records.gameType ? m_records.gameType() : std::nullopt;
  const GameModule* module = gameType ? GameModuleRegistry::getInstance().find(*gameType) : nullptr;
  bool loaded = false;
  if (module && module->loadGameConfig) {
    engine::guardedCall("game config", [&] { loaded = module->loadGameConfig(); });
  }
  if (!loaded) {
    Log::i(kTag, "no game of type", gameType.value_or("(none)"));
    failEntry();
    return false;
  }
  // The entry may replace the registry's entries (a variant registering its siblings), so
  // the steps are taken before anything runs.
  const GameModule steps = *module;
  // The type config step is optional: a variant without one goes straight on, but one that has it
  // and fails ends the entry.
  if (steps.loadTypeConfig &&
      !engine::guardedCall("game type config", [&] { steps.loadTypeConfig(); })) {
    failEntry();
    return false;
  }
  // Set before the variant's entry runs, so that code already finds the room marked; failEntry
  // takes the mark down if the entry fails.
  if (m_records.markFriendRoom) m_records.markFriendRoom(true);
  // Unlike the type config, the entry step is required: a variant without enterGame is handled as
  // a failed entry.
  if (!steps.enterGame || !engine::guardedCall("enterGame", [&] { steps.enterGame(record); })) {
    // The game's entry has taken back whatever it made; the game counts as missing.
    failEntry();
    return false;
  }
  // The scene is on its way; it completes the entry once it runs (the mediator's flag).
  if (!isEntryComplete()) m_entryUnderWay = true;
  return true;
}

void GameManager::failEntry() {
  // Also reached before the friend-room mark was ever set, so markFriendRoom(false) has to work
  // without a preceding true.
  m_entryUnderWay = false;
  Toast::getInstance().show(kMissingGameToast);
  if (m_records.markFriendRoom) m_records.markFriendRoom(false);
  // Without a game scene nobody would restart the dispatch.
  releaseDispatchHold();
}

// --- payments -----------------------------------------------------------------------------------

void GameManager::reCharge(const Json& order) {
  Json command = {{"cmd", NativeCall::CMD_CHARGE}};
  // `buW` picks the pay way. Each case renames the order's short fields to the names in the host
  // command; a field the order lacks is left out of the command, not sent as null.
  switch (engine::jsonInt(order, "buW")) {
    case 2: {
      command["type"] = 2;
      copyField(command, "appid", order, "apI");
      copyField(command, "partnerid", order, "mcID");
      copyField(command, "prepayid", order, "prPI");
      copyField(command, "noncestr", order, "noS");
      copyField(command, "sign", order, "si");
      copyField(command, "timestamp", order, "tiS");
      NativeCall::getInstance().callNative(
          command,
          [](const Json& reply) {
            // The reply goes to the log only in its masked form; keep it that way when adding log
            // lines here.
            Log::i(kTag, "WeChat payment answer", NativeCall::maskForLog(reply));
            if (engine::jsonInt(reply, "errCode") == -8) Toast::getInstance().show(kNoWeChatToast);
          },
          NativeCall::Owner(m_alive));
      return;
    }
    case 1:
      command["type"] = 1;
      copyField(command, "orderInfo", order, "orI");
      copyField(command, "sign", order, "si");
      copyField(command, "signType", order, "siT");
      // No reply handler is passed, so the outcome of this pay way is not handled here.
      NativeCall::getInstance().callNative(command);
      return;
    case 3:
      command["type"] = 3;
      copyField(command, "tn", order, "tn");
      NativeCall::getInstance().callNative(command);
      return;
    default:
      return;  // the store (4) does not come through here
  }
}

void GameManager::sendIOSCharge(const Json& reply) {
  // A reply without `errCode` counts as unpaid, so only an explicit 0 is reported to the server.
  const bool paid = engine::jsonHas(reply, "errCode") && engine::jsonAsInt64(reply.at("errCode")) == 0;
  if (!paid) {
    LoadingView::getInstance().hide();
    Toast::getInstance().show(kPayFailedToast);
    return;
  }
  LoadingView::getInstance().show(std::string(kAddingBeansText));
  // Without the link this is an empty object, and the three fields copied from it are simply
  // missing from the report.
  const Json charge = m_records.chargeEnvironment ? m_records.chargeEnvironment() : Json::object();
  Json body = {{"buW", 4}};
  copyField(body, "gaI", charge, "gaI");
  copyField(body, "roI", charge, "roI");
  copyField(body, "paW", charge, "paW");
  copyField(body, "boS", reply, "bodyString");
  // The host may give product and price as numbers or as texts: "6" and 6 both go out as the
  // number 6. A value that is no number is left out.
  if (auto product = asNumber(reply, "product")) body["stID"] = *product;
  if (auto price = asNumber(reply, "price")) body["pa"] = *price;
  send(CODE_TYPE_CHARGE, CODE_SEND_IOSCHARGE, body);
}

void GameManager::shareScreen() {
  const std::string folder = G().CACHEDIR;
  auto& files = engine::FileUtils::getInstance();
  // The folder is created first, as the capture is written into it. An empty cache path skips this
  // and leaves the bare file name.
  if (!folder.empty() && !files.isDirectoryExist(folder)) files.createDirectory(folder);
  std::weak_ptr<int> alive = m_alive;
  // Folder and file name are joined without a separator, so the cache path has to end in one.
  engine::captureScreen(folder + kScreenFile, [alive](bool ok, const std::string& path) {
    if (alive.expired()) return;
    // The host shares whatever file lies there: without a new capture it would be an old one.
    if (!ok) {
      Log::i(kTag, "screen capture failed, nothing to share", path);
      return;
    }
    NativeCall::getInstance().callNative({{"cmd", NativeCall::CMD_WECHAT_SHARE_SCREEN}});
  });
}

// --- bean-room path -----------------------------------------------------------------------------

void GameManager::setGameListInfo(const Json& list) {
  Json games = list.is_array() ? list : Json::array();
  const Json& open = *m_openGameListInfo;
  const std::size_t openCount = open.is_array() ? open.size() : 0;
  std::size_t shown = 0;
  // Counts the games not marked hidden; this number is compared with the size of the open list, so
  // setOpenGameListInfo must have run before this method.
  for (const Json& game : games) shown += engine::jsonInt(game, "le") != kHiddenLevel ? 1 : 0;

  engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
  // True only while the key has never been stored, so this block runs for the first list a client
  // receives. Shielding starts there if an open list exists and its size differs from the visible
  // count.
  if (store.getBoolForKey(kIsNewClient, true)) {
    store.setBoolForKey(kIsNewClient, false);
    if (openCount != 0 && shown != openCount) store.setBoolForKey(kIsShieldGame, true);
  }
  // The shield flag is stored and outlives a restart. With 5 visible games and 3 open ones it
  // stays on and the games not in the open list are dropped; once both counts are equal it is
  // cleared and the list is kept whole.
  if (store.getBoolForKey(kIsShieldGame, false)) {
    if (shown == openCount) {
      store.setBoolForKey(kIsShieldGame, false);
    } else {
      Json kept = Json::array();
      for (Json& game : games) {
        const auto id = idOf(game, "Id");
        // A game without an id, or one not in the open list, is marked hidden and so falls out at
        // the next line, together with those that arrived hidden. With an empty open list nothing
        // is kept.
        if (!id || !listHas(open, *id)) game["le"] = kHiddenLevel;
        if (engine::jsonInt(game, "le") != kHiddenLevel) kept.push_back(game);
      }
      games = std::move(kept);
    }
  }
  *m_gameListInfo = std::move(games);
}

const Json& GameManager::getGameListInfo() const { return *m_gameListInfo; }

void GameManager::setOpenGameListInfo(const Json& list) {
  *m_openGameListInfo = list.is_array() ? list : Json::array();
}

const Json& GameManager::getOpenGameListInfo() const { return *m_openGameListInfo; }

void GameManager::setFunctionOpenList(const Json& list) { *m_functionOpenList = list; }

bool GameManager::IsFriendRoomOpen() const { return listHas(*m_functionOpenList, kFriendRoomFunction); }

std::optional<Json> GameManager::getGameInfo(std::int64_t gameId) const {
  std::optional<Json> found;
  for (const Json& game : *m_gameListInfo) {
    // An entry without `Id` gives an empty optional, which never equals a game id.
    if (idOf(game, "Id") == gameId) found = game;  // the last match wins
  }
  return found;
}

std::optional<std::string> GameManager::getGameNameById(std::int64_t gameId) const {
  auto game = getGameInfo(gameId);
  if (!game || !engine::jsonHas(*game, "gaN")) return std::nullopt;
  return engine::jsonString(*game, "gaN");
}

double GameManager::playerBeans() const { return m_records.beans ? m_records.beans() : 0.0; }

// Answers by actually running the loader of the variant named in `clP`, so isHaveGame and
// getGameRule load the game's config too; they are not mere lookups.
bool GameManager::loadsGameConfig(const Json& game) const {
  const GameModule* module = GameModuleRegistry::getInstance().find(engine::jsonString(game, "clP"));
  if (!module || !module->loadGameConfig) return false;
  bool loaded = false;
  engine::guardedCall("game config", [&] { loaded = module->loadGameConfig(); });
  return loaded;
}

std::optional<std::string> GameManager::getGameRule(std::int64_t gameId) const {
  auto game = getGameInfo(gameId);
  if (!game || !loadsGameConfig(*game)) return std::nullopt;
  // Looked up after the load, so the rule text is read as the loader left it. The result is used
  // without a null check because loadsGameConfig has just found the same key.
  return GameModuleRegistry::getInstance().find(engine::jsonString(*game, "clP"))->gameRuleStr;
}

bool GameManager::isHaveGame(const Json& record) const {
  const auto gameId = idOf(record, "gaI");
  if (!gameId) return false;
  auto game = getGameInfo(*gameId);
  return game && loadsGameConfig(*game);
}

void GameManager::setRoomListInfo(std::int64_t gameId, const Json& list) {
  (*m_RoomListInfo)[std::to_string(gameId)] = list.is_array() ? list : Json::array();
}

Json GameManager::getRoomListInfo(std::int64_t gameId) const {
  const std::string key = std::to_string(gameId);
  // A game without a stored list reads as an empty one. enterGame therefore tests the map itself
  // to tell a list not yet received from one without rooms.
  return m_RoomListInfo->contains(key) ? m_RoomListInfo->at(key) : emptyList();
}

std::optional<Json> GameManager::getRoomInfo(std::int64_t gameId, std::int64_t roomId) const {
  std::optional<Json> found;
  for (const Json& room : getRoomListInfo(gameId)) {
    if (idOf(room, "id") == roomId) found = room;
  }
  return found;
}

// Among the rooms whose range holds the player's beans, picks the one with the lowest midpoint.
// With 500 beans, a room of 0 to 1000 (midpoint 500) beats one of 400 to 2000 (midpoint 1200).
// Gives nothing when no room fits.
std::optional<Json> GameManager::getFastRoomInfo(std::int64_t gameId) const {
  const Json rooms = getRoomListInfo(gameId);
  const double beans = playerBeans();
  std::optional<Json> best;
  double bestValue = 0;
  for (auto it = rooms.rbegin(); it != rooms.rend(); ++it) {
    const double least = engine::jsonDouble(*it, "thM");
    const double most = engine::jsonDouble(*it, "thM0");
    // A `thM0` of -1 stands for no upper limit, so only the lower one is tested.
    const bool unbounded = most == -1;
    if (beans < least || (!unbounded && beans > most)) continue;
    const double value = std::fabs((least + most) / 2.0);
    // An equal value keeps the room already chosen, the one later in the list.
    if (!best || value < bestValue) {
      best = *it;
      bestValue = value;
    }
  }
  return best;
}

CommonDialogData GameManager::fittingRoomOffer(const Json& room) {
  CommonDialogData dialog;
  dialog.type = 2;
  dialog.title = "提示";
  dialog.yesTitle = "去";
  dialog.cancelTitle = "不去";
  dialog.content = "您的金豆已超过本房间最高要求，将进入" + engine::jsonString(room, "na") + "游戏";
  return dialog;
}

// Returns the first item in list order whose beans cover the amount, not the smallest such item.
// `trI` is a comma-separated list of id:count pairs: for 5000 beans, "10001:6000" fits and
// "10001:3000" does not.
std::optional<Json> GameManager::getChargeItem(double beans) const {
  const std::string beansId = std::to_string(kBeansItemId);
  const Json items = m_records.chargeList ? m_records.chargeList() : Json::array();
  for (const Json& item : items) {
    const std::string pairs = engine::jsonString(item, "trI");
    std::size_t start = 0;
    // Start may equal the size, so an empty last piece is still looked at; after the last piece
    // start becomes size + 1 and the loop ends.
    while (start <= pairs.size()) {
      std::size_t end = pairs.find(',', start);
      if (end == std::string::npos) end = pairs.size();
      const std::string pair = pairs.substr(start, end - start);
      const std::size_t colon = pair.find(':');
      if (colon != std::string::npos && pair.substr(0, colon) == beansId) {
        // Only the first beans pair counts.
        double count = 0;
        const std::string text = pair.substr(colon + 1);
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
        // The count must be a number to its last character; otherwise the item is passed over like
        // one that is too small.
        if (ec == std::errc() && p == text.data() + text.size() && beans <= count) return item;
        break;
      }
      start = end + 1;
    }
  }
  return std::nullopt;
}

void GameManager::sendGameStart(std::int64_t gameId, const Json& room) {
  Json body = {{"gaI", gameId}, {"ty", 0}};
  // The room's `ty` travels as `plT`; the message's own `ty` is fixed at 0.
  copyField(body, "plT", room, "ty");
  copyField(body, "roI", room, "id");
  send(CODE_TYPE_ROOM, HallSocketCmd::CODE_SEND_GAMESTART, body);
  LoadingView::getInstance().show(std::string("正在加载中，请稍后..."));
}

void GameManager::openChargePrompt(const Json& data) {
  if (!m_chargePromptOpener) {
    Log::i(kTag, "no charge prompt in this client");
    return;
  }
  m_chargePromptOpener(data);
}

// Checks in order that the game is listed, that its config loads and that its room list has
// arrived, then decides by beans. With a room id it judges that room alone; without one it lets
// getFastRoomInfo choose.
void GameManager::enterGame(std::int64_t gameId, std::optional<std::int64_t> roomId) {
  auto game = getGameInfo(gameId);
  if (!game) {
    Toast::getInstance().show(std::string("玩命开发中！"));
    return;
  }
  if (!loadsGameConfig(*game)) {
    Toast::getInstance().show(std::string("您的版本太低了，请升级更新！"));
    return;
  }
  if (!m_RoomListInfo->contains(std::to_string(gameId))) {
    // Only asks for the list and returns. Nothing here resumes the entry, so enterGame has to be
    // called again after setRoomListInfo.
    send(CODE_TYPE_ROOM, HallSocketCmd::CODE_SEND_ROOMLIST, Json{{"gaI", gameId}});
    return;
  }
  const double beans = playerBeans();
  // No subsidy service exists in this client, so the subsidy window never opens.
  if (roomId) {
    auto room = getRoomInfo(gameId, *roomId);
    if (!room) {
      Toast::getInstance().show(std::string("该房间不存在！"));
      return;
    }
    const double least = engine::jsonDouble(*room, "thM");
    const double most = engine::jsonDouble(*room, "thM0");
    // For a room of 1000 to 5000, 3000 beans start the game, 8000 lead to the offer of a fitting
    // room, and 500 to the charge prompt.
    if (beans >= least && (most == -1 || beans <= most)) {
      sendGameStart(gameId, *room);
    } else if (beans >= least) {  // above the room's upper bound
      if (auto best = getFastRoomInfo(gameId)) {
        CommonDialogData dialog = fittingRoomOffer(*best);
        // Captures the id alone and fetches the manager when pressed. The call has no room id, so
        // the room is chosen anew from the beans held at that moment.
        dialog.yesCallback = [gameId] { kGameManager().enterGame(gameId); };
        UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
      }
    } else if (auto item = getChargeItem(least)) {
      // The charge environment is recorded before the prompt opens, so the prompt can already rely
      // on this game and room.
      if (m_records.setFastChargeEnvironment) m_records.setFastChargeEnvironment(gameId, *roomId);
      openChargePrompt(Json{{"chargeId", item->value("Id", Json())},
                            {"chargeFirst", engine::jsonInt(*room, "ta") == 0}});
    } else {
      Toast::getInstance().show(std::string("金豆不足"));
    }
    return;
  }
  if (auto best = getFastRoomInfo(gameId)) {
    sendGameStart(gameId, *best);
    return;
  }
  const Json rooms = getRoomListInfo(gameId);
  // No room fits, so the first room's minimum sets the amount to charge. An empty list must not
  // reach front(); it skips the item search as well and ends in the toast.
  const double least = rooms.empty() ? 0.0 : engine::jsonDouble(rooms.front(), "thM");
  if (auto item = rooms.empty() ? std::nullopt : getChargeItem(least)) {
    // Room id 0 is passed because no particular room was asked for.
    if (m_records.setFastChargeEnvironment) m_records.setFastChargeEnvironment(gameId, 0);
    openChargePrompt(Json{{"landScape", true}, {"chargeId", item->value("Id", Json())}});
  } else {
    Toast::getInstance().show(std::string("金豆不足"));
  }
}

}  // namespace app
