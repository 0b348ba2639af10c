/*
 * Turns the server's messages into store state and calls on the table. The constructor ties each
 * command to a handler; a handler reads the JSON into a record, writes it to the `MjProxy` store
 * and then tells the mediator, which finds the store already up to date. Discards, actions and
 * draws that come during the deal are held in the store, and draws behind queued flowers are
 * delayed, so the order of checks, holding and flushing matters. A game start or a snapshot drops
 * what is pending and seats the players anew. Messages that do not fit the seats lead to a resync.
 */
#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"

#include "app/games/common/mj/MJCommonDialog.h"
#include "app/games/rizirave/custom/MJLoadingView.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjMessages.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/GameManager.h"
#include "app/common/Log.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

namespace app::rizirave {

using engine::Json;

namespace {

constexpr const char* kTag = "MjGameSocketProcesser";

// Joins command and user id without a separator: command 12 and id 345 give "12345". Held discards
// and draws carry this name, held actions the bare command number.
std::string withId(int cmd, std::int64_t id) { return fmt::format("{}{}", cmd, id); }

}  // namespace

MjGameSocketProcesser::MjGameSocketProcesser(MjMediator* mediator) : MjGameSocketProcesser(mediator, Rules{}) {}

// The mediator is kept as a plain pointer and is not owned; it may be null, which is why the
// handlers test it before each use.
MjGameSocketProcesser::MjGameSocketProcesser(MjMediator* mediator, Rules rules)
    : SocketProcesser(mediator), m_mediator(mediator), m_rules(rules) {
  using P = MjGameSocketProcesser;
  bindCmd(msgReadId::msgRead_gameStart, &P::handle_gameStart);
  bindCmd(msgReadId::msgRead_playCard, &P::handle_playCard);
  bindCmd(msgReadId::msgRead_mjAction, &P::handle_mjAction);
  bindCmd(msgReadId::msgRead_gameOver, &P::handle_gameOver);
  bindCmd(msgReadId::msgRead_substitute, &P::handle_substitute);
  bindCmd(msgReadId::msgRead_gameResume, &P::handle_gameResume);
  bindCmd(CODE_REC_ExitRoom, &P::handle_exitRoom);
  bindCmd(CODE_REC_GAMESTART, &P::handle_roomStart);
  bindCmd(CODE_REC_RESUMEGAME, &P::handle_roomResume);
  bindCmd(msgReadId::msgRead_dispenseCard, &P::handle_dispenseCard);
  bindCmd(msgReadId::msgRead_turnOut, &P::handle_reqSendPoker);
  bindCmd(msgReadId::msgRead_continue, &P::handle_reqContinue);
  bindCmd(CODE_REC_PAOMADENG, &P::handle_repPaoMaDeng);
  bindCmd(msgReadId::msgRead_user_chat, &P::handle_chat);
  bindCmd(msgReadId::msgRead_default_char, &P::handle_defaultChar);
  bindCmd(msgReadId::msgRead_update_taken_cash, &P::handle_repUpdateTakenCash);
  bindCmd(msgReadId::msgRead_leaveStatus, &P::handle_leaveStatus);
  bindCmd(msgReadId::msgRead_dismissDesk, &P::handle_dismissDesk);
  bindCmd(msgReadId::msgRead_flower, &P::handle_flowerAction);
  bindCmd(CODE_REC_GETORDER, &P::recOrder);
  bindCmd(CODE_REC_CHARGERESULT, &P::recChargeResult);
  bindCmd(CODE_REC_BROCAST, &P::repBrocast);
}

// --- helpers --------------------------------------------------------------------------------------

bool MjGameSocketProcesser::dealing(const MjProxy& store) {
  // Without players there is no deal to wait for. With players but no own seat (seat 1) the deal
  // counts as still running, so messages are held.
  if (store._players.empty()) return false;
  const Player* own = store.getPlayer(1);
  return !own || !own->getFapaiFished();
}

bool MjGameSocketProcesser::unseated(const MjProxy& store, std::int64_t userId, std::string_view what) {
  // Index 0 means the id has no seat. An empty table answers false, so callers must deal with
  // missing players themselves, as the action and draw handlers do.
  if (store._players.empty() || store.getPlayerIndexById(userId) != 0) return false;
  Log::i(kTag, what, "of a user who is not seated; dropped", userId);
  askResync(what);
  return true;
}

void MjGameSocketProcesser::askResync(std::string_view why) {
  // One request covers a whole run of misfit messages; the flag is cleared only when a game start
  // or a snapshot passes its check.
  if (m_resyncAsked) return;
  m_resyncAsked = true;
  Log::i(kTag, "asking for a snapshot after", why);
  if (m_mediator) m_mediator->requestResumeGame();
}

// True means the entry now waits in the store and the caller must stop; false means the message is
// to be handled at once.
bool MjGameSocketProcesser::hold(MjProxy& store, MjCachedMessage entry) {
  if (!dealing(store)) return false;
  store._msgCache.push_back(std::move(entry));
  return true;
}

void MjGameSocketProcesser::actionRefused() {
  // Goes past the `m_resyncAsked` flag, so every refused action asks for a snapshot, even with one
  // already requested.
  if (m_mediator) m_mediator->requestResumeGame();
}

void MjGameSocketProcesser::flowerQueued(MjProxy& store, const FlowActionData& record) {
  // The record is in the queue by now, so a size of 1 means it is the first; a later one only
  // joins the queue and starts nothing.
  if (store._flowActionData.size() > 1) return;
  if (store._players.empty() || !m_mediator || !m_mediator->hasSeatWidgets()) return;
  // During the deal the flower just stays in the queue.
  if (dealing(store)) return;
  const Player* own = store.getPlayer(1);
  if (own && own->getUserId() == record.userid) {
    m_mediator->on_flower();
  } else {
    m_mediator->on_otherFlower();
  }
}

void MjGameSocketProcesser::deliverGameOver() {
  if (m_mediator) m_mediator->on_msgGameOver();
}

bool MjGameSocketProcesser::seatPlayers(const Json& body, bool resume) {
  MjProxy& store = MjProxy::getInstance();
  // Runs parallel to "usII": `seats[i]` is the seat of row i. Both callers run `checkPlayers`
  // first, and this indexing depends on it.
  const std::vector<int> seats = seatsOf(body, store.getMyUserId());
  const Json& list = engine::jsonArray(body, "usII");
  store._players.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int seat = seats[i];
    auto player = store.newPlayer();
    readPlayer(list[i], *player, resume);
    store._players[seat] = player;
    store._userIds[seat] = player->getUserId();
  }
  // Only a game start takes the flowers from the separate "flC" list here.
  if (!resume && engine::jsonHas(body, "flC")) {
    const Json& flowers = engine::jsonArray(body, "flC");
    for (std::size_t i = 0; i < list.size(); ++i) {
      Player* player = store.getPlayer(seats[i]);
      if (!player) continue;
      // The inner list is wrapped in an object because `readTiles` reads by key. With four players
      // and three lists in "flC", the fourth player gets an empty list.
      player->m_flowerCardsTwo = i < flowers.size() ? readTiles(Json{{"flC", flowers[i]}}, "flC") : std::vector<int>{};
    }
  }
  return true;
}

// --- the hand -------------------------------------------------------------------------------------

void MjGameSocketProcesser::handle_gameStart(int, const Json& body) {
  // Checked before anything is written, so a bad start leaves the seats and the pending messages
  // as they were.
  if (auto fault = checkPlayers(body)) {
    Log::i(kTag, "a game start that cannot be seated; dropped:", *fault);
    askResync("a bad game start");
    return;
  }
  // The new hand replaces the state that was in doubt, so the next misfit may ask for a snapshot
  // again.
  m_resyncAsked = false;
  if (m_mediator) m_mediator->on_removeContinueReady();
  MjProxy& store = MjProxy::getInstance();
  // Has to precede the seating: messages still waiting belong to the earlier hand and must not
  // reach the new players.
  store.dropPending();
  seatPlayers(body, false);
  if (!store._gameStartData) store._gameStartData = MjGameStartData{};
  readGameStart(body, *store._gameStartData);
  store.setLaizi(readLaizi(body, "la1"));
  store.setBankerId(store._gameStartData->bankPlay);
  store.setPlayId(store._gameStartData->gamePlayID);
  store.setPlayerCount(engine::jsonInt(body, "plN"));
  // A list of pao choices in the start is what announces a betting stage; an empty list means
  // there is none.
  store.setNeedXiaPao(!store._gameStartData->xiaPaoList.empty());
  store.setDeskDismiss(false);
  if (m_mediator) m_mediator->on_gameStart();
}

void MjGameSocketProcesser::handle_playCard(int cmd, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  // Nothing is stored while the app is in the background; `handle_roomResume` ends that state.
  if (store.getIsEnterBackground()) return;
  MjPlayCardData record = readPlayCard(body);
  // A hand-over (no tile) needs no discarder: it only passes the turn on.
  if (record.playCard != 0 && unseated(store, record.playedbyID, "a discard")) return;
  // A held discard leaves `_playCardData` untouched, so readers do not see a tile that the table
  // has not been shown yet.
  if (hold(store, {withId(cmd, record.playedbyID), record})) return;
  // Draws still waiting behind flowers came earlier and must reach the table first, or a tile
  // could be discarded before it was drawn.
  store.flushDelayedDraws();
  // Kept for the later readers (the own seat's turn and pass); the table gets its own copy.
  store._playCardData = record;
  if (m_mediator) m_mediator->on_playCard(record);
}

void MjGameSocketProcesser::handle_mjAction(int, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  if (store.getIsEnterBackground()) return;
  // A status of -1 marks a refused action; a missing status reads as 0 and goes on.
  if (engine::jsonInt(body, "opS", 0) == -1) {
    actionRefused();
    return;
  }
  // Reading the action needs the wild tile, which the game start or the snapshot has set.
  MjActionData record = readAction(body, TableRules::current().whiteStandsInForWild, store.getLaizi());
  // Action 0 has nothing to show, and so no actor to check.
  if (record.actionID == 0) {
    store._actionData = record;
    return;
  }
  if (unseated(store, record.userid, "an action")) return;
  store._actionData = record;

  if (record.actionID == Define::action_xiaPao) {
    // A pao count of -1 means not bet yet, while 0 is a bet. Counts 1, 0, 2 and -1 leave this
    // false; once the last turns to 0 it is true. The bet returns below without being held for the
    // deal.
    bool allBet = true;
    for (auto& [seat, player] : store._players) {
      if (!player) continue;
      if (player->getUserId() == record.userid) {
        player->setPaoNum(record.actionCard);
        if (record.actionCard > 0 && record.userid == store.getMyUserId()) {
          Sound::effectXiaZui(record.actionCard, player->getSex());
        }
      }
      if (player->getPaoNum() == -1) allBet = false;
    }
    store.setAllPlayerHasXiaPao(allBet);
    if (m_mediator) m_mediator->on_xiaPao(record);
    return;
  }
  if (!store._gameOverData) store._gameOverData = MjGameOverData{};
  // Each action that gets this far clears the winner, so only a win that is the latest such action
  // leaves one. It is set before `hold`, so the winner is known even while the action waits in the
  // cache.
  store._gameOverData->winnerId = 0;
  if (record.actionResult == 1 &&
      (record.actionID == Define::action_dianPaoHu || record.actionID == Define::action_ziMoHu)) {
    store.setHuMj(record.actionCard);
    store._gameOverData->winnerId = record.userid;
  }
  if (store._players.empty()) return;
  if (hold(store, {std::to_string(msgReadId::msgRead_mjAction), record})) return;
  store.flushDelayedDraws();
  if (record.actionID == Define::action_buhua) {
    // After a flower the last discard no longer counts, so the stored one is emptied.
    store._playCardData = MjPlayCardData{};
    store.setBuHuaAction(record);
    // This path adds nothing to the flower queue, so an empty queue passes as well as one with a
    // single record.
    if (store._flowActionData.size() <= 1 && m_mediator) m_mediator->on_flower();
    // The choices that follow the replacement are offered to the own user only, and not when the
    // first of them is another flower, which comes as its own action.
    const std::vector<int> follow = readActions(body, "ac1");
    if (!follow.empty() && follow.front() != Define::action_buhua && record.userid == store.getMyUserId() &&
        m_mediator) {
      m_mediator->showActionButton(follow, {readTiles(body, "anGC"), readTiles(body, "adGC"), true});
    }
  }
  if (m_mediator) m_mediator->on_action(record);
}

void MjGameSocketProcesser::handle_flowerAction(int, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  if (store.getIsEnterBackground()) return;
  FlowActionData record = readFlower(body);
  if (unseated(store, record.userid, "a flower")) return;
  // Flushed before the new flower is queued: the draws delayed so far belong ahead of it.
  store.flushDelayedDraws();
  store._flowActionData.push_back(record);
  flowerQueued(store, record);
}

void MjGameSocketProcesser::handle_dispenseCard(int cmd, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  if (store.getIsEnterBackground()) return;
  MjDispenseData record = readDispense(body);
  if (store._players.empty()) {
    Log::i(kTag, "a draw before any seat; dropped");
    return;
  }
  if (unseated(store, record.userId, "a draw")) return;
  // Comes before the flower check, so a draw during the deal waits in the message cache and not in
  // the delayed draws.
  if (hold(store, {withId(cmd, record.userId), record})) return;
  // The delay grows with the queue: one flower gives 0.1, three give 2.1.
  const std::size_t queued = store._flowActionData.size();
  if (queued > 0) {
    // Room for the queued flower replacements to show first; a draw without a play id is
    // delivered all the same (dropping it would leave the hand one tile short).
    store.delayDraw(record, static_cast<double>(queued) - 0.9);
    return;
  }
  // The flower queue is empty here, but an earlier draw may still be waiting out its delay; it
  // goes first to keep the order of arrival.
  store.flushDelayedDraws();
  if (m_mediator) m_mediator->on_dispenseCard(record);
}

void MjGameSocketProcesser::handle_gameOver(int, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  if (store.getIsEnterBackground()) return;
  // Tested before the game-over flag is set, so a result without rows does not end the hand.
  if (!engine::jsonHas(body, "scI") || !body["scI"].is_array()) {
    Log::i(kTag, "a hand result without rows; dropped");
    return;
  }
  store.setGameOver(true);
  if (!store._gameOverData) store._gameOverData = MjGameOverData{};
  MjGameOverData& over = *store._gameOverData;
  over.scoreItems.clear();
  const Json& rows = body["scI"];
  // Walks the local seats and looks each one up by user id, so the order of the server's rows does
  // not matter.
  for (int seat = 1; seat <= 4; ++seat) {
    auto id = store._userIds.find(seat);
    if (id == store._userIds.end() || !store.getPlayer(seat)) continue;
    const Json* row = nullptr;
    for (const Json& r : rows) {
      // A row without "usID" reads as -1, which keeps it from matching a seated user.
      if (r.is_object() && engine::jsonInt64(r, "usID", -1) == id->second) {
        row = &r;
        break;
      }
    }
    ScoreItem item;
    if (row) {
      item.readRow(*row);
      // Each row with a last tile above 0 overwrites the one before, so the highest such seat
      // decides the winning tile.
      if (m_rules.huTileFromResult && item.getLastCard() > 0) store.setHuMj(item.getLastCard());
      if (m_rules.resultFlowers) item.flowerCards = readTiles(*row, "flC");
    } else {
      // The seat still gets its row, so the result window shows four players.
      Log::i(kTag, "a hand result without the row of seat", seat);
      item.setUserId(id->second);
      if (const auto& nick = store.getPlayer(seat)->getNickName()) item.setNickName(*nick);
    }
    over.scoreItems[seat] = std::move(item);
  }
  // The winner's id is not set here; it stays as the latest action left it.
  over.winType = engine::jsonInt(body, "wi");
  over.huCount = engine::jsonInt(body, "haHC");
  deliverGameOver();
}

void MjGameSocketProcesser::handle_gameResume(int, const Json& body) {
  // A bad snapshot is dropped without a new request, so one that keeps coming back bad cannot set
  // off an endless exchange.
  if (auto fault = checkPlayers(body)) {
    Log::i(kTag, "a snapshot that cannot be seated; dropped:", *fault);
    return;
  }
  m_resyncAsked = false;
  MjProxy& store = MjProxy::getInstance();
  store.dropPending();
  seatPlayers(body, true);
  bool unbet = false;
  for (const Json& object : engine::jsonArray(body, "usII")) {
    // Only an explicit -1 counts as a bet still open; a player without "xiN" does not.
    if (engine::jsonHas(object, "xiN") && engine::jsonInt(object, "xiN", 0) == -1) unbet = true;
  }
  if (unbet) store.setXiaPaoFinished(false);
  // The whole start record is replaced, so no field of an earlier hand survives a resume.
  store._gameStartData = readGameResume(body);
  if (!m_rules.snapshotDoorCard) store._gameStartData->doorcard = 0;
  store.setLaizi(readLaizi(body, "la"));
  store.setBankerId(store._gameStartData->bankPlay);
  store.setPlayId(store._gameStartData->gamePlayID);
  store.setNeedXiaPao(!store._gameStartData->xiaPaoList.empty());
  // Needs the value set just above. Under the rule, a snapshot without pao choices ends the
  // betting even if players read -1, and this overrides the false set earlier.
  if (!unbet || (m_rules.noPaoStageEndsBetting && !store.getNeedXiaPao())) {
    store.setXiaPaoFinished(true);
    store.setAllPlayerHasXiaPao(true);
  }
  store.setDeskDismiss(false);
  if (m_mediator) m_mediator->on_msgResume();
}

void MjGameSocketProcesser::handle_reqSendPoker(int, const Json& body) {
  // A refused discard is answered like a refused action: the table is rebuilt from a snapshot,
  // again without regard to the flag.
  if (engine::jsonInt(body, "opS", 0) == -1 && m_mediator) m_mediator->requestResumeGame();
}

// --- the room and the rest --------------------------------------------------------------------------

std::shared_ptr<MjMediator> MjGameSocketProcesser::keepMediator() const {
  std::shared_ptr<MjMediator> mediator = MjMediator::weakInstance().lock();
  // Gives an owning pointer only if the registered mediator is the one this processor works for;
  // otherwise null, and nothing is kept alive.
  return mediator.get() == m_mediator ? mediator : nullptr;
}

void MjGameSocketProcesser::handle_roomResume(int, const Json& body) {
  if (MJLoadingView::hasInstance()) MJLoadingView::getInstance().hide();
  MjProxy& store = MjProxy::getInstance();
  // Done whatever the answer is, so the snapshot and the messages after it are no longer turned
  // away.
  store.setIsEnterBackground(false);
  store.dropPending();
  // Only 1 means the game goes on; any other value, or none, leads to leaving the room.
  if (engine::jsonInt(body, "re", 0) == 1) {
    MJToast::getInstance().show("重连成功");
    return;
  }
  if (!m_mediator) return;
  // Leaving releases the mediator, and with it this processor; both live to the end of the call.
  const std::shared_ptr<MjMediator> keep = keepMediator();
  m_mediator->requestExitRoom();
  m_mediator->exitGame();
  m_mediator->showEndedToast();
}

void MjGameSocketProcesser::handle_substitute(int, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  if (store.getIsEnterBackground()) return;
  store._substituteData = readSubstitute(body);
  // The own flag follows only messages about the own user, but the table is told of every seat's
  // change.
  if (store._substituteData->maPI == store.getMyUserId()) store.setSubstitute(store._substituteData->isM == 1);
  if (m_mediator) m_mediator->on_substitute();
}

void MjGameSocketProcesser::handle_chat(int, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  if (store.getIsEnterBackground()) return;
  store._chatData = readChat(body);
  if (m_mediator) m_mediator->on_msgChat();
}

void MjGameSocketProcesser::handle_defaultChar(int, const Json& body) {
  MjProxy& store = MjProxy::getInstance();
  if (store.getIsEnterBackground()) return;
  store._defaultChar = readDefaultChar(body);
  if (m_mediator) m_mediator->on_msgDefaultChar();
}

void MjGameSocketProcesser::handle_reqContinue(int, const Json& body) {
  if (!engine::jsonHas(body, "usI") || !m_mediator) return;
  std::vector<std::int64_t> ids;
  const Json& value = body["usI"];
  // The ids come as one value or as a list; entries that do not convert are skipped, and an empty
  // result is still passed on.
  if (value.is_array()) {
    for (const Json& item : value) {
      if (auto id = engine::jsonAsInt64(item)) ids.push_back(*id);
    }
  } else if (auto id = engine::jsonAsInt64(value)) {
    ids.push_back(*id);
  }
  m_mediator->on_continueReady(ids);
}

void MjGameSocketProcesser::handle_repPaoMaDeng(int, const Json& body) {
  if (engine::jsonHas(body, "co") && m_mediator) m_mediator->on_showPaoMaDeng(engine::jsonString(body, "co"));
}

void MjGameSocketProcesser::handle_repUpdateTakenCash(int, const Json& body) {
  if (m_mediator) m_mediator->on_updateTakenCash(body);
}

void MjGameSocketProcesser::handle_leaveStatus(int, const Json& body) {
  if (engine::jsonHas(body, "leS") && m_mediator) m_mediator->handleLeaveStatus(body);
}

void MjGameSocketProcesser::handle_dismissDesk(int, const Json& body) {
  if (!engine::jsonHas(body, "deI")) return;
  // There may be no store at this point; the table gets the message either way.
  if (MjProxy* store = MjProxy::current()) store->setDeskDismiss(true);
  if (m_mediator) m_mediator->on_dismissDesk(body);
}

void MjGameSocketProcesser::handle_exitRoom(int, const Json&) {
  Log::i(kTag, "handle_exitRoom");
  // Held to the end of the call because `exitGame` can release the mediator and this processor
  // along with it.
  const std::shared_ptr<MjMediator> keep = keepMediator();
  if (m_mediator) m_mediator->exitGame();
}

void MjGameSocketProcesser::handle_roomStart(int, const Json& body) {
  // Friend rooms never show these matching failures.
  if (kFriendRoomInfo().isFriendRoom()) return;
  const int re = engine::jsonInt(body, "re", 0);
  // Of the results, only 3 (too many beans for the room) and 4 (too few) are shown to the player.
  if (re != 3 && re != 4) return;
  MJCommonDialog::Desc desc;
  desc.tipStr = re == 4 ? "金豆不够，速配失败！" : "金豆超出房间上限，请到大厅重新选择房间";
  desc.btnNum = 1;
  desc.confirmStr = "确定";
  // Captures nothing and looks the mediator up at the press, since the dialog may still be open
  // after this processor is gone.
  desc.confirmCallBack = [] {
    if (MjMediator* mediator = MjMediator::current()) mediator->requestExitRoom();
  };
  MJCommonDialog::show(std::move(desc));
}

void MjGameSocketProcesser::recOrder(int, const Json& body) {
  if (MJLoadingView::hasInstance()) MJLoadingView::getInstance().hide();
  kGameManager().reCharge(body);
}

void MjGameSocketProcesser::recChargeResult(int, const Json& body) {
  if (m_mediator) m_mediator->on_recChargeResult(body);
}

void MjGameSocketProcesser::repBrocast(int, const Json& body) {
  if (m_mediator) m_mediator->repBrocast(body);
}

}  // namespace app::rizirave
