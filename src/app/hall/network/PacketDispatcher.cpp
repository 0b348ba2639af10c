/*
 * Queues received packets and hands them one at a time to the processors. receivePacket() fills
 * m_msgs, dispatchOne() takes its front, and dispatchPacket() decodes the body and offers it along
 * the chain, newest processor first, until one takes it. A game start or resume packet that comes
 * before the entry is complete sets m_holding: dispatchOne() then stands still while later packets
 * queue up. reStartReceivePacket() ends the hold and dispatches the held packet ahead of them. The
 * chain holds weak pointers, so it keeps no processor alive, whereas the sync processor is owned.
 */
#include "app/hall/network/PacketDispatcher.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "app/hall/network/JsonBody.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/common/Log.h"
#include "app/hall/network/socketCmd.h"

namespace app {

using Json = nlohmann::json;

PacketDispatcher::PacketDispatcher() = default;
PacketDispatcher::~PacketDispatcher() = default;

void PacketDispatcher::addSocketProcesser(const std::shared_ptr<SocketProcesser>& processer) {
  if (!processer) return;
  pruneExpired();
  const bool present =
      std::any_of(m_socketProcessers.begin(), m_socketProcessers.end(),
                  [&](const std::weak_ptr<SocketProcesser>& p) { return p.lock() == processer; });
  // Front insertion makes the newest processor the first one asked; one already present keeps its
  // place.
  if (!present) m_socketProcessers.insert(m_socketProcessers.begin(), processer);
}

void PacketDispatcher::removeSocketProcesser(const SocketProcesser* processer) {
  std::erase_if(m_socketProcessers, [&](const std::weak_ptr<SocketProcesser>& p) {
    // An entry that no longer locks is erased as well, so a call from the processor's own
    // destructor still removes it.
    const auto live = p.lock();
    return !live || live.get() == processer;
  });
}

void PacketDispatcher::setUserDataProcesser(std::shared_ptr<SocketProcesser> processer) {
  m_userDataProcessers = std::move(processer);
}

std::shared_ptr<SocketProcesser> PacketDispatcher::newestProcesser() {
  pruneExpired();
  return m_socketProcessers.empty() ? nullptr : m_socketProcessers.front().lock();
}

std::size_t PacketDispatcher::processerCount() {
  pruneExpired();
  return m_socketProcessers.size();
}

void PacketDispatcher::setEntryCompleteQuery(std::function<bool()> isEntryComplete) {
  m_isEntryComplete = std::move(isEntryComplete);
}

void PacketDispatcher::setEntryUnderWayQuery(std::function<bool()> isEntryUnderWay) {
  m_isEntryUnderWay = std::move(isEntryUnderWay);
}

bool PacketDispatcher::isEntryComplete() const {
  return m_isEntryComplete && m_isEntryComplete();
}

// Without queries an entry counts as under way but not complete, so a start or resume packet is
// held, not dropped.
bool PacketDispatcher::isEntryUnderWay() const {
  return !m_isEntryUnderWay || m_isEntryUnderWay();
}

namespace {

// The header is counted too, so packets without a body also use up the byte limit. Adding and
// subtracting through this one function keeps m_queuedBytes in step with m_msgs.
std::size_t frameBytes(const NetPacket& packet) {
  return PacketBuffer::HEAD_LEN + (packet.content ? packet.content->size() : 0);
}

}  // namespace

bool PacketDispatcher::receivePacket(NetPacket packet) {
  const bool holdCmd = packet.subcode == kGameStartCmd || packet.subcode == kGameResumeCmd;
  // During a hold a second start or resume packet is queued like the rest, so it cannot overwrite
  // m_resumeMsg.
  if (!holdCmd || m_holding || isEntryComplete()) {
    const std::size_t bytes = frameBytes(packet);
    if (m_msgs.size() >= kMaxQueuedPackets || m_queuedBytes + bytes > kMaxQueuedBytes) return false;
    m_msgs.push_back(std::move(packet));
    m_queuedBytes += bytes;
    return true;
  }
  // The hold begins: what came before the held packet is dispatched now, in order.
  m_holding = true;
  m_flushing = true;
  std::deque<NetPacket> before;
  // The handlers run over a local deque. Packets they cause to be received land in the emptied
  // m_msgs and, with m_holding already set, wait behind the held one.
  before.swap(m_msgs);
  m_queuedBytes = 0;
  for (const NetPacket& p : before) dispatchPacket(p);
  m_flushing = false;
  if (!isEntryUnderWay() && !isEntryComplete()) {
    // No game is being entered, and none was started by what came before: nobody would ever
    // restart the dispatch.
    m_holding = false;
    m_restartPending = false;
    Log::print(fmt::format("SocketManager: game {} {} with no game being entered: dropped",
                           packet.subcode == kGameStartCmd ? "start" : "resume", packet.subcode));
    return true;
  }
  m_resumeMsg = std::move(packet);
  // A restart asked for during the flush was only noted. By now m_flushing is false and the packet
  // is stored, so this call dispatches it at once.
  if (m_restartPending) {
    m_restartPending = false;
    reStartReceivePacket();
  }
  return true;
}

bool PacketDispatcher::receivePackets(std::vector<NetPacket>& packets) {
  bool queued = true;
  for (NetPacket& p : packets) {
    if (!receivePacket(std::move(p))) {
      queued = false;
      break;
    }
  }
  // After a refusal this also discards the rest of the batch, so no later packet of it is queued
  // past the gap.
  packets.clear();
  return queued;
}

// Touches the queue alone: a hold and its held packet stay in force.
std::size_t PacketDispatcher::clearQueue() {
  const std::size_t dropped = m_msgs.size();
  m_msgs.clear();
  m_queuedBytes = 0;
  return dropped;
}

bool PacketDispatcher::dispatchOne() {
  if (m_holding || m_msgs.empty()) return false;
  // Taken out and uncounted before the handler runs, because the handler may itself clear or fill
  // the queue.
  const NetPacket packet = std::move(m_msgs.front());
  m_msgs.pop_front();
  m_queuedBytes -= frameBytes(packet);
  dispatchPacket(packet);
  return true;
}

void PacketDispatcher::dispatchPacket(const NetPacket& packet) {
  Json body = decodeBody(packet.content);
  try {
    if (isSyncCodeType(packet.code)) {
      // Kept alive across the call, should its handler replace it.
      if (const std::shared_ptr<SocketProcesser> sync = m_userDataProcessers) {
        // Must come before the body is moved into the record below. If this call throws, the chain
        // is not offered the packet.
        sync->onSyncData(packet.subcode, packet.code, body);
      }
      Json data = Json::object();
      data["code"] = packet.code;
      data["content"] = std::move(body);
      offerToChain(packet.subcode, data);
    } else {
      offerToChain(packet.subcode, body);
    }
  } catch (const std::exception& e) {
    // A failing handler loses its packet, not the dispatch of the packets after it.
    Log::print(fmt::format("packet handler failed: code={} cmd={}: {}", packet.code,
                               packet.subcode, e.what()));
  }
}

void PacketDispatcher::offerToChain(int cmd, const Json& data) {
  // Nothing runs between two offers but table lookups, so the chain cannot change under the
  // walk; the taker's handler may change it, and the walk ends with that handler.
  for (std::size_t i = 0; i < m_socketProcessers.size(); ++i) {
    // The lock keeps the processor alive until its handler returns, even if that handler drops the
    // last other owner.
    const std::shared_ptr<SocketProcesser> processer = m_socketProcessers[i].lock();
    if (processer && processer->onReceivePacket(cmd, data)) return;
  }
}

// Dispatches from the caller's deque, past m_msgs and m_holding, so a start or resume packet is
// not held here.
void PacketDispatcher::onRecordReceivePacket(std::deque<NetPacket>& packets) {
  if (packets.empty()) return;
  const NetPacket packet = std::move(packets.front());
  packets.pop_front();
  dispatchPacket(packet);
}

void PacketDispatcher::reStartReceivePacket() {
  if (m_flushing) {
    // Entered while the packets before the held one are still being dispatched: the held
    // packet must not overtake them.
    m_restartPending = true;
    return;
  }
  m_holding = false;
  if (m_resumeMsg) {
    // The hold and m_resumeMsg are cleared before the dispatch, so a handler that calls this
    // method again cannot dispatch the packet twice.
    const NetPacket held = std::move(*m_resumeMsg);
    m_resumeMsg.reset();
    dispatchPacket(held);
  }
}

// The held packet is still dispatched here, not discarded, and the queue moves again.
void PacketDispatcher::releaseHold() {
  if (m_holding) Log::text("SocketManager", "game entry failed: held packet released");
  reStartReceivePacket();
}

void PacketDispatcher::pruneExpired() {
  std::erase_if(m_socketProcessers,
                [](const std::weak_ptr<SocketProcesser>& p) { return p.expired(); });
}

}  // namespace app
