#pragma once
// The dispatch core of the socket manager: the queue of received packets, the processor
// chain, the sync processor, and the hold of game-start and game-resume packets while a game
// is being entered. It knows nothing of sockets: the socket manager feeds it the packets the
// reassembler cuts and calls dispatchOne() from its per-frame callback.
//
// Dispatch of one packet:
//  1. The body is decoded as JSON; no body, or text that is not JSON, gives null.
//  2. A sync packet (code types 20-22) goes first to the sync processor as (command, code
//     type, decoded list); the chain then gets the record {"code": code type, "content": list}.
//     Any other packet offers the chain the decoded body itself.
//  3. The chain is walked from the newest processor to the oldest; the first whose table
//     holds the command takes the packet and the walk ends there. So a handler that adds or
//     removes processors (a window opening or closing) changes routing from the next packet
//     on. A packet nobody takes is dropped.
//
// The chain holds processors weakly: their owner (a window, the mediator) keeps them alive
// and removes them when it closes; one destroyed without being removed is skipped. A
// processor is kept alive while its own handler runs, so a window may close itself from it.
//
// Hold: a game-start (31001) or game-resume (31009) packet that arrives while the game entry
// is not complete stops the dispatch while a game entry is under way. The packets queued
// before it are dispatched at once (one of them may be the hall's start that begins the
// entry); then, with an entry under way, it is kept aside, and those arriving after it wait in
// the queue. reStartReceivePacket() (the game scene, once entered) dispatches the held packet
// and resumes one packet per frame. If the game entry does not happen, releaseHold() (the game
// manager's failure path) does the same, so the dispatch never stops for good. With no entry
// under way (the table was left, or no game was started) no entry can follow: the packet is
// dropped with one log line and the dispatch goes on.
//
// Bound: the queue holds at most kMaxQueuedPackets packets and kMaxQueuedBytes bytes of
// frames (header and body), enough for a held game start and a whole resume burst. A packet
// that would pass either is refused and not queued; the socket manager then treats the
// connection as faulty. What is queued already stays, in order.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/NetPacket.h"
#include "app/hall/network/SocketProcesser.h"

namespace app {

class PacketDispatcher {
 public:
  // The game module's start and resume messages, held while a game is being entered.
  static constexpr int kGameStartCmd = 31001;
  static constexpr int kGameResumeCmd = 31009;
  static constexpr std::size_t kMaxQueuedPackets = 4096;
  static constexpr std::size_t kMaxQueuedBytes = 8 * 1024 * 1024;

  PacketDispatcher();
  ~PacketDispatcher();
  PacketDispatcher(const PacketDispatcher&) = delete;
  PacketDispatcher& operator=(const PacketDispatcher&) = delete;

  // --- processors ---
  // Puts the processor at the front of the chain, unless it is in the chain already.
  void addSocketProcesser(const std::shared_ptr<SocketProcesser>& processer);
  // Takes it out of the chain; nothing happens when it is not there.
  void removeSocketProcesser(const SocketProcesser* processer);
  // Installs the one sync processor (kept for the whole run; not part of the chain).
  void setUserDataProcesser(std::shared_ptr<SocketProcesser> processer);
  // The front of the chain, which alone hears connection events; null when the chain is empty.
  std::shared_ptr<SocketProcesser> newestProcesser();
  // Live processors in the chain.
  std::size_t processerCount();

  // --- receiving ---
  // The game manager's `isEntryComplete`; without one the entry counts as not complete.
  void setEntryCompleteQuery(std::function<bool()> isEntryComplete);
  // The game manager's `isEntryUnderWay`; without one an entry counts as under way (a game
  // start is held until the restart).
  void setEntryUnderWayQuery(std::function<bool()> isEntryUnderWay);
  // Queues a received packet, or starts the hold (see above). False when the queue is at its
  // bound: the packet is refused.
  bool receivePacket(NetPacket packet);
  // Moves them out, in order, and empties the list. False when one was refused: it and the
  // ones after it are dropped.
  bool receivePackets(std::vector<NetPacket>& packets);
  // Drops every queued packet (not a held one, which its game entry still needs); returns how
  // many went.
  std::size_t clearQueue();

  // --- dispatching ---
  // The per-frame step: dispatches the packet at the head of the queue, unless the dispatch
  // is held or the queue is empty. True when a packet was dispatched.
  bool dispatchOne();
  // Dispatches one packet now, without the queue and the hold test (the replay entry).
  void dispatchPacket(const NetPacket& packet);
  // The replay entry: removes the first packet of the list and dispatches it now.
  void onRecordReceivePacket(std::deque<NetPacket>& packets);

  // --- hold ---
  // The game scene has been entered: dispatches the held packet, if any, and resumes.
  void reStartReceivePacket();
  // The game entry did not happen: the same as reStartReceivePacket.
  void releaseHold();
  bool isHolding() const { return m_holding; }
  const std::optional<NetPacket>& heldPacket() const { return m_resumeMsg; }
  std::size_t queuedCount() const { return m_msgs.size(); }
  // Frame bytes (12 header bytes and the body) of the queued packets.
  std::size_t queuedBytes() const { return m_queuedBytes; }

 private:
  bool isEntryComplete() const;
  bool isEntryUnderWay() const;
  void offerToChain(int cmd, const nlohmann::json& data);
  void pruneExpired();

  std::deque<NetPacket> m_msgs;
  std::size_t m_queuedBytes = 0;
  std::vector<std::weak_ptr<SocketProcesser>> m_socketProcessers;  // newest first
  std::shared_ptr<SocketProcesser> m_userDataProcessers;
  std::function<bool()> m_isEntryComplete;
  std::function<bool()> m_isEntryUnderWay;
  std::optional<NetPacket> m_resumeMsg;
  bool m_holding = false;
  bool m_flushing = false;         // dispatching the queue as a hold begins
  bool m_restartPending = false;   // a restart asked for during that flush
};

}  // namespace app
