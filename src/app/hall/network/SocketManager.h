#pragma once
// The one connection to the game server, for the whole run: it opens the TCP connection,
// sends framed messages, cuts the received bytes into packets and hands one packet per frame
// to the processors (PacketDispatcher), keeps the connection healthy with a heartbeat, retries
// and reconnects, and tells the newest processor of the chain what happened to the network.
// The program installs it as the shell's ISocketManager at start (src/main.cpp).
//
// Frame work. The TCP client is polled by the Director's I/O poller (step 1 of a frame), which
// delivers its events here; the per-frame dispatcher (a frame callback, step 2) dispatches at
// most one queued packet. Neither allocates while the connection is idle.
//
// Heartbeat. On every connected event a repeating 10 s timer starts. Each tick sends the
// heartbeat (code type 0, command 255, no body) and arms a 1.8 s weak timer and a 10 s
// exception timer, which take the place of those of the previous tick without cancelling them:
// since the exception delay equals the period, a tick followed by no data ends in the
// exception even when the next tick ran first in the same frame. Any received data cancels the
// two timers of the latest tick. Every one of these timers belongs to the connection it was
// armed on: ending that connection (exception, reconnection, a close by either side) cancels
// all of them, the previous tick's exception included, and one that falls due for a
// connection that is no longer current does nothing. A timer's handler clears only its own
// registration, never one that a later tick put in its place.
//
// Network events, raised on the newest processor only (the front of the chain):
//
//   situation                                   status  event                      then
//   connected, ordinary connect                 1       onNetWorkConnected         heartbeat
//   connected, reconnecting                     1       login request, then        flag cleared,
//                                                       onNetWorkReconnected       heartbeat
//   1.8 s without data after a heartbeat        -       onNetWorkConnectWeak       -
//   10 s without data after a heartbeat         0       onNetWorkConnectException  close, reconnect
//   connect failure, reconnecting, attempt < 3  -       -                          next attempt
//   connect failure, reconnecting, attempt 3    0       onNetWorkClosed            give up
//   connect failure, ordinary, try < 10         -       -                          close, next try
//   connect failure, ordinary, try 10           0       onNetWorkConnectFail       give up
//   closed by the peer                          0       onNetWorkClosed            no reconnection
//   connection object closed                    -       -                          heartbeat stopped
//
// The status follows the connection whether or not a processor is listening, and closeSocket
// sets it to NETWORK_EXCEPTION: a return from a game onto a closed connection then leads to the
// login window. A successful reconnection always sends the login request again (through the
// login service's hook) and ends the reconnection, even with an empty chain. Nothing is
// delivered for a connection the client closed itself: the TCP client raises no event after
// its own close, and a connection object is dropped on closeSocket.
//
// Bounds. The queue of received packets and the write queue are bounded (PacketDispatcher,
// TcpClient): 4096 packets or frames, or 8 MiB. A connection that passes either is faulty:
// one log line, then the road of a dead connection (closed, onNetWorkConnectException,
// reconnected and logged in again). Past the received bound the queued packets go with the
// connection: the login and resume that follow rebuild the state; and since such a server may
// flood every new connection too, the reconnection attempts then back off (1, 2, 4 s, ..., at most 30 s apart) and count toward the
// three attempts until a login succeeds (a 10021 with `su` 1 or 5), not only until a connect
// does; the fourth fault without one ends in onNetWorkClosed.
//
// Hold. A game-start (31001) or game-resume (31009) packet that arrives while the game entry is
// not complete stops the per-frame dispatcher while a game entry is under way; with none (the
// table was left) it is dropped with one line (see PacketDispatcher). reStartReceivePacket (the
// game scene, once entered) or releaseHold (the game entry failed) dispatches the held packet at
// once and resumes one packet per frame from the next frame on. Neither a close nor a
// reconnection ends a hold; the queue survives ordinary connection changes (not a faulty
// connection's, above). The reassembly buffer does not: a frame is never completed with bytes
// of another connection.
#include "app/common/Singletons.h"
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/hall/common/GameConst.h"
#include "app/hall/network/ISocketManager.h"
#include "app/hall/network/NetPacket.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/network/SocketProcesser.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Ticks.h"
#include "engine/scene/Director.h"

namespace engine {
class TcpClient;
}

namespace app {

class SocketManager : public ISocketManager {
 public:
  static constexpr engine::Ticks m_heartBeat_time = 10 * engine::kTicksPerSecond;
  static constexpr engine::Ticks m_network_weak_time = 1'800'000;  // 1.8 s
  static constexpr engine::Ticks m_network_exception_time = 10 * engine::kTicksPerSecond;
  static constexpr int m_maxReconnect_time = 3;
  static constexpr int m_maxTry_time = 10;
  // The longest wait between two reconnection attempts after a faulty connection.
  static constexpr engine::Ticks m_maxReconnectDelay = 30 * engine::kTicksPerSecond;

  // Created on first use; lives for the whole run.
  static SocketManager& getInstance();
  // Closes the connection and drops the manager with everything it holds, uninstalling it from
  // the shell if it was installed (the program's end; tests start afresh with it, before
  // resetting the Director).
  static void releaseInstance();

  SocketManager(const SocketManager&) = delete;
  SocketManager& operator=(const SocketManager&) = delete;

  // --- processors ---
  // Puts the processor at the front of the chain, unless it is in the chain already. The chain
  // holds it weakly: its owner keeps it alive and removes it when it closes.
  void addSocketProcesser(const std::shared_ptr<SocketProcesser>& processer);
  // Takes it out of the chain; nothing happens when it is not there.
  void removeSocketProcesser(const SocketProcesser* processer);
  // Installs the one processor of user-data sync packets (not part of the chain).
  void setUserDataProcesser(std::shared_ptr<SocketProcesser> processer) override;

  // --- hooks ---
  // The login service's `requestLogin`: sends the login request (10020) again with the
  // identity of the last login. Called on a successful reconnection, before the newest
  // processor hears of it.
  void setRequestLogin(std::function<void()> requestLogin);
  // The game manager's `isEntryComplete`; without one the entry counts as not complete.
  void setEntryCompleteQuery(std::function<bool()> isEntryComplete);
  // The game manager's `isEntryUnderWay`: only while an entry is under way is a game start
  // held (see PacketDispatcher).
  void setEntryUnderWayQuery(std::function<bool()> isEntryUnderWay);

  // --- connection ---
  // Starts a connection attempt to the build's SERVER_IP and SERVIER_PORT, creating the TCP
  // client when there is none. Counts one try.
  void openSocket();
  // The close by the client: try count 0, heartbeat stopped, any reconnection ended, the
  // connection object closed and dropped, status NETWORK_EXCEPTION. Nothing of that connection
  // reaches a processor afterwards.
  void closeSocket() override;
  // Drops the connection object, if any, and starts the next reconnection attempt.
  void reconnetSocket();
  // NETWORK_NORMAL (connected) or NETWORK_EXCEPTION.
  int getNetWorkStatus() override { return m_status; }
  // The system time in seconds (the TCP client keeps no clock of its own).
  double getSocketTime() const;

  // --- sending ---
  // One frame, written at once, without a body. Nothing is sent, and nothing is reported,
  // without a connected connection object: no queue, no resend.
  void send(std::int32_t code, std::int32_t subcode);
  // The same with the body written from a record ("{}" for a record without fields; no body
  // for a null record or one that cannot be written as JSON).
  void send(std::int32_t code, std::int32_t subcode, const nlohmann::json& record);

  // --- heartbeat ---
  // Stops any running heartbeat and both check timers, then starts the repeating heartbeat.
  void startHeartBeat();
  // Cancels the heartbeat timer and the check timers of its latest tick.
  void stopHeartBeat();
  // Cancels the exception and weak timers of the latest tick.
  void stopCheckNetWorkThread();

  // --- dispatch ---
  // Ends the hold: dispatches the held packet, if any, at once, then resumes one packet per
  // frame (from the next frame on).
  void reStartReceivePacket();
  // The game entry did not happen: releases the held packet the same way, so that the
  // dispatch never stops for good.
  void releaseHold();
  // The replay entry: removes the first packet of the list and dispatches it now, without the
  // queue and the hold.
  void onRecordReceivePacket(std::deque<NetPacket>& packets);

  // --- state, for the log and the tests ---
  bool isConnected() const;
  bool hasSocket() const { return m_socket != nullptr; }
  bool isReconnecting() const { return m_isReconnent; }
  // A backed-off reconnection attempt is waiting for its time.
  bool isReconnectPending() const { return m_reconnectDelay != engine::kNoTimer; }
  int getTryTime() const { return m_try_time; }
  int getReconnectTime() const { return m_reconnectTime; }
  // Connection attempts started since the manager was created.
  std::uint64_t getConnectAttemptCount() const { return m_connectAttempts; }
  bool isHeartBeating() const { return m_heatBeatThread != engine::kNoTimer; }
  // A heartbeat went out and no data has come since.
  bool isAwaitingAnswer() const { return m_checkNetWorkThread != engine::kNoTimer; }
  bool isDispatching() const { return m_msg_hander != engine::kNoTimer; }
  bool isHolding() const { return m_dispatcher.isHolding(); }
  std::size_t queuedCount() const { return m_dispatcher.queuedCount(); }
  std::size_t queuedBytes() const { return m_dispatcher.queuedBytes(); }
  // Frames waiting to be written, and their bytes (0 without a connection).
  std::size_t writeQueueFrames() const;
  std::size_t writeQueueBytes() const;
  std::size_t processerCount() { return m_dispatcher.processerCount(); }
  // The front of the chain: the processor that hears the connection events.
  std::shared_ptr<SocketProcesser> newestProcesser() { return m_dispatcher.newestProcesser(); }
  std::size_t bufferedBytes() const { return m_buf.bufferedBytes(); }

 private:
  friend class Singleton<SocketManager>;
  friend struct std::default_delete<SocketManager>;
  SocketManager();
  ~SocketManager() override;

  // Events of the TCP client.
  void onConnected();
  void onReceive(std::span<const std::uint8_t> bytes);
  void onClose();        // the connection object was closed
  void onClosed();       // the peer closed the connection
  void onConnectFail();
  // Run by a tick's exception timer, for the connection and the tick that armed it.
  void onConnectException(std::uint64_t connection, std::uint64_t tick);
  // A faulty connection (a queue over its bound): one line in every build, then the road of a
  // dead connection.
  void reconnectFaulty(const std::string& why);
  // The road of a dead connection: dropped, onNetWorkConnectException, reconnected.
  void reconnectNow();
  // The next reconnection attempt: at once, or backed off after a faulty connection; after
  // the third, the end of the reconnection.
  void nextReconnection();
  void giveUpReconnection();
  // A login reply that takes the client back ends a reconnection after a faulty connection.
  void noteLoginReply();
  void onConnectWeak(std::uint64_t connection, std::uint64_t tick);

  void heartBeatTick(std::uint64_t connection);
  void sendFrame(std::int32_t code, std::int32_t subcode, const std::optional<std::string>& body);
  void connectionLost();
  // closeSocket without ending a reconnection.
  void dropConnection();
  void endReconnection();
  // Registers or stops the per-frame dispatcher as the hold and the first connection say.
  void syncDispatcher();
  void ensureDispatcher();
  void stopDispatcher();
  void ensurePoller();
  void pollSocket();
  void dispatchFrame();
  // Raises one network event on the newest processor, if there is one. An event handler that
  // throws is logged; it must not take the connection's poller down with it.
  void raise(void (SocketProcesser::*event)(), const char* name);

  engine::Scheduler& scheduler();

  PacketBuffer m_buf;
  PacketDispatcher m_dispatcher;
  std::vector<NetPacket> m_parsed;  // reused for every data event
  std::unique_ptr<engine::TcpClient> m_socket;  // `_socket`
  std::function<void()> m_requestLogin;

  int m_status = NETWORK_EXCEPTION;
  int m_try_time = 0;
  bool m_isReconnent = false;
  int m_reconnectTime = 0;
  bool m_manual_close = false;
  // The reconnection under way follows a faulty connection: its attempts back off and count
  // until a login succeeds.
  bool m_faulty = false;
  engine::TimerHandle m_reconnectDelay = engine::kNoTimer;
  std::uint64_t m_connectAttempts = 0;
  // Changes with every new attempt and every close: an event handler that opened or closed the
  // connection ends the handling of the event that called it.
  std::uint64_t m_connection = 0;

  engine::TimerHandle m_heatBeatThread = engine::kNoTimer;
  engine::TimerHandle m_checkNetWorkThread = engine::kNoTimer;
  engine::TimerHandle m_checkNetWorkWeakThread = engine::kNoTimer;
  // The tick whose timers the two fields above hold (ticks are numbered from 1).
  std::uint64_t m_checkTick = 0;
  std::uint64_t m_ticks = 0;
  // The previous tick's exception timer, still armed while its tick had no answer: it falls
  // due in the frame of the next tick. Data leaves it (it cancels the latest tick's timers);
  // the end of the connection cancels it.
  engine::TimerHandle m_previousCheckNetWorkThread = engine::kNoTimer;
  std::uint64_t m_previousCheckTick = 0;
  engine::TimerHandle m_msg_hander = engine::kNoTimer;
  engine::PollerHandle m_poller = 0;
  // Set by the first connected event and by a restart: from then on the dispatcher runs
  // whenever the dispatch is not held.
  bool m_dispatchWanted = false;
  bool m_wasHolding = false;
  // The frame in which a hold ended: its held packet went out in it, so the next queued
  // packet waits for the frame after.
  std::uint64_t m_restartFrame = 0;
  bool m_restartedInFrame = false;
};

}  // namespace app
