#pragma once
// The game's processor: it turns the game's messages into the state store's records and calls
// the mediator, its delegate, which the connection events reach too while this processor
// stands first in the chain. The mediator registers it when it is made and removes it when it
// is released.
//
// Checked where read (MjMessages.h), never asserted; what is dropped is logged:
// - a round start (31001) whose player list cannot be seated is dropped and a snapshot (30005)
//   asked, once per hand; a snapshot (31009) that cannot be seated is dropped;
// - once seats exist, a discard, action, flower or draw of a user who is not seated is dropped
//   and a snapshot asked (once per hand); a hand-over without a tile and an action 0 name
//   nobody who must be seated;
// - while the own hand is dealt, discards, actions and draws wait in the store's cache and the
//   table replays them when the deal ends (MjProxy::popAllMsgCache).
// Every mapped command is consumed, whatever its handler does.
//
// The changzhou processor (src/app/games/doziriruzid/proxy/) derives from this one: its choices
// are the Rules below, its different steps the hooks marked "variant".
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/games/rizirave/proxy/MjRecords.h"
#include "app/hall/network/SocketProcesser.h"

namespace app::rizirave {

class MjMediator;
class MjProxy;

class MjGameSocketProcesser : public SocketProcesser {
 public:
  static constexpr int CODE_REC_ExitRoom = 20014;

  // What a variant reads differently.
  struct Rules {
    // The snapshot's drawn tile (`DoC`) is also the hand record's `doorcard`.
    bool snapshotDoorCard = true;
    // A snapshot of a hand without a pao stage finds the betting over.
    bool noPaoStageEndsBetting = true;
    // A result row's winning tile (`laC` above 0) becomes the hand's winning tile.
    bool huTileFromResult = true;
    // A result row's flowers (`flC`) are kept in its score record.
    bool resultFlowers = false;
  };

  explicit MjGameSocketProcesser(MjMediator* mediator);
  MjGameSocketProcesser(MjMediator* mediator, Rules rules);

 protected:
  MjMediator* mediator() const { return m_mediator; }

  void handle_gameStart(int cmd, const nlohmann::json& body);
  void handle_playCard(int cmd, const nlohmann::json& body);
  void handle_mjAction(int cmd, const nlohmann::json& body);
  void handle_gameOver(int cmd, const nlohmann::json& body);
  void handle_substitute(int cmd, const nlohmann::json& body);
  void handle_gameResume(int cmd, const nlohmann::json& body);
  void handle_exitRoom(int cmd, const nlohmann::json& body);
  void handle_roomStart(int cmd, const nlohmann::json& body);
  void handle_roomResume(int cmd, const nlohmann::json& body);
  void handle_dispenseCard(int cmd, const nlohmann::json& body);
  void handle_reqSendPoker(int cmd, const nlohmann::json& body);
  void handle_reqContinue(int cmd, const nlohmann::json& body);
  void handle_repPaoMaDeng(int cmd, const nlohmann::json& body);
  void handle_chat(int cmd, const nlohmann::json& body);
  void handle_defaultChar(int cmd, const nlohmann::json& body);
  void handle_repUpdateTakenCash(int cmd, const nlohmann::json& body);
  void handle_leaveStatus(int cmd, const nlohmann::json& body);
  void handle_dismissDesk(int cmd, const nlohmann::json& body);
  void handle_flowerAction(int cmd, const nlohmann::json& body);
  void recOrder(int cmd, const nlohmann::json& body);
  void recChargeResult(int cmd, const nlohmann::json& body);
  void repBrocast(int cmd, const nlohmann::json& body);

  // Seats exist and the own hand is still being dealt: the message waits in the cache.
  static bool dealing(const MjProxy& store);
  // Seats exist and none holds `userId`: the message is dropped and a snapshot asked.
  bool unseated(const MjProxy& store, std::int64_t userId, std::string_view what);
  // Asks the server for a snapshot, once per hand.
  void askResync(std::string_view why);
  // Builds the seats from a checked player list; false (nothing changed) when it is not.
  bool seatPlayers(const nlohmann::json& body, bool resume);

  // variant: a discard, action or draw that was read and checked, before it is shown. True
  // when it was held (here: in the cache while the own hand is dealt); false: shown at once.
  virtual bool hold(MjProxy& store, MjCachedMessage entry);
  // variant: the server refused an action (31004 `opS` -1): here the reconnecting spinner and
  // a snapshot asked through the mediator.
  virtual void actionRefused();
  // variant: a 31008 joined the flower queue; here the head is shown when it is the only one,
  // seats and their widgets exist and the own hand is dealt.
  virtual void flowerQueued(MjProxy& store, const FlowActionData& record);
  // variant: the hand result is read; here the mediator shows it at once.
  virtual void deliverGameOver();

  const Rules& rules() const { return m_rules; }

 private:
  // A strong hold of the mediator while a handler ends the game: the mediator owns this processor.
  std::shared_ptr<MjMediator> keepMediator() const;

  MjMediator* m_mediator;
  Rules m_rules;
  bool m_resyncAsked = false;
};

}  // namespace app::rizirave
