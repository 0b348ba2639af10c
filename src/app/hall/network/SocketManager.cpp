#include "app/hall/network/SocketManager.h"

#include "app/common/Singletons.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "app/common/config.h"
#include "app/hall/network/JsonBody.h"
#include "app/common/Log.h"
#include "app/common/SecretMask.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/net/TcpClient.h"

namespace app {
namespace {

constexpr std::string_view kTag = "SocketManager";

Singleton<SocketManager>& instanceSlot() {
  static Singleton<SocketManager> instance;
  return instance;
}

// The port travels as the text the server team hands out. A text that is no port gives 0,
// which every connection attempt fails on, as on an unreachable server.
std::uint16_t serverPort() {
  const std::string& text = G().SERVIER_PORT;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) {
    Log::print(fmt::format("SocketManager: SERVIER_PORT \"{}\" is not a port", text));
    return 0;
  }
  return static_cast<std::uint16_t>(value);
}

void cancelTimer(engine::Scheduler& scheduler, engine::TimerHandle& handle) {
  if (handle == engine::kNoTimer) return;
  scheduler.cancel(handle);
  handle = engine::kNoTimer;
}

}  // namespace

SocketManager& SocketManager::getInstance() { return instanceSlot().get(); }

void SocketManager::releaseInstance() { instanceSlot().release(); }

SocketManager::SocketManager() = default;

SocketManager::~SocketManager() {
  if (&ISocketManager::current() == this) ISocketManager::install(nullptr);
  stopHeartBeat();
  cancelTimer(scheduler(), m_reconnectDelay);
  stopDispatcher();
  if (m_poller != 0) engine::Director::getInstance().removeIoPoller(m_poller);
  m_socket.reset();
}

engine::Scheduler& SocketManager::scheduler() {
  return engine::Director::getInstance().getScheduler();
}

// --- processors and hooks --------------------------------------------------------------------

void SocketManager::addSocketProcesser(const std::shared_ptr<SocketProcesser>& processer) {
  m_dispatcher.addSocketProcesser(processer);
}

void SocketManager::removeSocketProcesser(const SocketProcesser* processer) {
  m_dispatcher.removeSocketProcesser(processer);
}

void SocketManager::setUserDataProcesser(std::shared_ptr<SocketProcesser> processer) {
  m_dispatcher.setUserDataProcesser(std::move(processer));
}

void SocketManager::setRequestLogin(std::function<void()> requestLogin) {
  m_requestLogin = std::move(requestLogin);
}

void SocketManager::setEntryCompleteQuery(std::function<bool()> isEntryComplete) {
  m_dispatcher.setEntryCompleteQuery(std::move(isEntryComplete));
}

void SocketManager::setEntryUnderWayQuery(std::function<bool()> isEntryUnderWay) {
  m_dispatcher.setEntryUnderWayQuery(std::move(isEntryUnderWay));
}

// --- connection ------------------------------------------------------------------------------

bool SocketManager::isConnected() const { return m_socket && m_socket->isConnected(); }

std::size_t SocketManager::writeQueueFrames() const { return m_socket ? m_socket->queuedWrites() : 0; }

std::size_t SocketManager::writeQueueBytes() const { return m_socket ? m_socket->queuedBytes() : 0; }

double SocketManager::getSocketTime() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SocketManager::openSocket() {
  // This attempt takes the place of a backed-off one still waiting.
  cancelTimer(scheduler(), m_reconnectDelay);
  m_manual_close = false;
  ++m_try_time;
  ++m_connectAttempts;
  ++m_connection;
  if (!m_socket) {
    m_socket = std::make_unique<engine::TcpClient>(G().SERVER_IP, serverPort());
    m_socket->setOnConnected([this] { onConnected(); });
    m_socket->setOnData([this](std::span<const std::uint8_t> bytes) { onReceive(bytes); });
    m_socket->setOnClosed([this] { onClose(); });
    m_socket->setOnPeerClosed([this] { onClosed(); });
    m_socket->setOnConnectFailed([this] { onConnectFail(); });
  }
  // A new attempt on a connected object drops that connection first.
  m_status = NETWORK_EXCEPTION;
  ensurePoller();
  if (Log::enabled()) {
    Log::text(kTag, fmt::format("connecting to {}:{}, try {}, reconnection {}",
                                    m_socket->host(), m_socket->port(), m_try_time,
                                    m_reconnectTime));
  }
  m_socket->connect();
}

void SocketManager::dropConnection() {
  m_try_time = 0;
  stopHeartBeat();
  m_manual_close = true;
  if (m_socket) {
    m_socket->close();
    // Safe from inside the client's own callback: it stops delivering once destroyed.
    m_socket.reset();
  }
  m_status = NETWORK_EXCEPTION;
  ++m_connection;
}

void SocketManager::endReconnection() {
  m_isReconnent = false;
  m_reconnectTime = 0;
  m_faulty = false;
  cancelTimer(scheduler(), m_reconnectDelay);
}

void SocketManager::closeSocket() {
  Log::text(kTag, "closed by the client");
  // A close by the client also ends a reconnection under way: the next openSocket is an
  // ordinary connect again, announced as connected, not as reconnected.
  endReconnection();
  dropConnection();
}

void SocketManager::reconnetSocket() {
  if (m_socket) dropConnection();
  m_isReconnent = true;
  ++m_reconnectTime;
  openSocket();
}

void SocketManager::onConnected() {
  if (m_manual_close) return;
  const std::uint64_t connection = m_connection;
  // Bytes of a frame cut off with an earlier connection must not be completed by this one.
  m_buf.reset();
  m_status = NETWORK_NORMAL;
  m_try_time = 0;
  m_dispatchWanted = true;
  syncDispatcher();
  if (m_isReconnent) {
    if (m_faulty) {
      // After a faulty connection the attempts count on until a login succeeds: a server that
      // accepts connections and floods each of them must not cost a reconnection for ever.
      m_isReconnent = false;
    } else {
      endReconnection();
    }
    Log::text(kTag, "reconnected: sending the login request again");
    if (m_requestLogin) {
      try {
        m_requestLogin();
      } catch (const std::exception& e) {
        Log::print(fmt::format("SocketManager: login request failed: {}", e.what()));
      }
    }
    if (connection != m_connection) return;
    raise(&SocketProcesser::onNetWorkReconnected, "onNetWorkReconnected");
  } else {
    raise(&SocketProcesser::onNetWorkConnected, "onNetWorkConnected");
  }
  if (connection != m_connection) return;
  startHeartBeat();
}

void SocketManager::onReceive(std::span<const std::uint8_t> bytes) {
  if (m_manual_close) return;
  // Any data is a sign of life, the answer to the latest heartbeat.
  stopCheckNetWorkThread();
  m_buf.parseMessage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     m_parsed);
  if (m_faulty) noteLoginReply();
  if (!m_dispatcher.receivePackets(m_parsed)) {
    // The packets of a faulty connection go with it: the login and the resume that follow
    // rebuild the state, and the new connection's packets must not queue behind them.
    const std::size_t packets = m_dispatcher.queuedCount();
    const std::size_t bytesQueued = m_dispatcher.queuedBytes();
    m_dispatcher.clearQueue();
    m_faulty = true;
    reconnectFaulty(fmt::format("received packets over the queue's bound ({} packets, {} bytes, dropped)",
                                packets, bytesQueued));
    return;
  }
  syncDispatcher();
}

void SocketManager::onClose() {
  if (m_manual_close) return;
  stopHeartBeat();
}

void SocketManager::onClosed() {
  if (m_manual_close) return;
  // Closed by the server: told at once and not reconnected.
  connectionLost();
}

void SocketManager::connectionLost() {
  m_status = NETWORK_EXCEPTION;
  stopHeartBeat();
  raise(&SocketProcesser::onNetWorkClosed, "onNetWorkClosed");
}

void SocketManager::onConnectFail() {
  if (m_manual_close) return;
  if (m_isReconnent) {
    nextReconnection();
    return;
  }
  // An ordinary connect: a fresh connection object for each try, the try count kept.
  const int tries = m_try_time;
  dropConnection();
  m_try_time = tries;
  if (m_try_time >= m_maxTry_time) {
    if (Log::enabled()) Log::text(kTag, fmt::format("connect failed {} times", m_try_time));
    raise(&SocketProcesser::onNetWorkConnectFail, "onNetWorkConnectFail");
    return;
  }
  openSocket();
}

// --- sending ---------------------------------------------------------------------------------

void SocketManager::send(std::int32_t code, std::int32_t subcode) {
  sendFrame(code, subcode, std::nullopt);
}

void SocketManager::send(std::int32_t code, std::int32_t subcode, const nlohmann::json& record) {
  if (!isConnected()) return;
  sendFrame(code, subcode, encodeBody(record));
}

void SocketManager::sendFrame(std::int32_t code, std::int32_t subcode,
                              const std::optional<std::string>& body) {
  // Without a connection the message is lost: there is no queue and no resend.
  if (!isConnected()) return;
  if (code > 0 && Log::enabled()) {
    Log::text(kTag, fmt::format("send code={} cmd={} body={}", code, subcode,
                                    maskedBodyText(subcode, body)));
  }
  const std::string frame = PacketBuffer::createMessage(
      code, subcode, body ? std::optional<std::string_view>(*body) : std::nullopt);
  if (frame.empty()) return;
  const std::size_t waitingFrames = m_socket->queuedWrites();
  const std::size_t waitingBytes = m_socket->queuedBytes();
  if (!m_socket->send(frame) && m_socket->lostToWriteBound()) {
    reconnectFaulty(fmt::format("the server takes no data: {} frames, {} bytes were waiting to be written",
                                waitingFrames, waitingBytes));
  }
}

// --- heartbeat -------------------------------------------------------------------------------

void SocketManager::startHeartBeat() {
  stopHeartBeat();
  const std::uint64_t connection = m_connection;
  m_heatBeatThread =
      scheduler().scheduleRepeat([this, connection] { heartBeatTick(connection); }, m_heartBeat_time);
}

void SocketManager::stopHeartBeat() {
  cancelTimer(scheduler(), m_heatBeatThread);
  stopCheckNetWorkThread();
  // The previous tick's exception goes with the heartbeat: both belong to the connection.
  cancelTimer(scheduler(), m_previousCheckNetWorkThread);
}

void SocketManager::stopCheckNetWorkThread() {
  engine::Scheduler& s = scheduler();
  cancelTimer(s, m_checkNetWorkThread);
  cancelTimer(s, m_checkNetWorkWeakThread);
}

void SocketManager::heartBeatTick(std::uint64_t connection) {
  if (connection != m_connection) return;
  send(CODE_TYPE_SYS, CODE_HEARTBEAT);
  engine::Scheduler& s = scheduler();
  // The previous tick's exception timer stays armed: with no data since, it falls due in this
  // very frame, before or after this tick, and ends the connection. Its weak timer fell due
  // long ago. Anything older has run or been cancelled.
  cancelTimer(s, m_previousCheckNetWorkThread);
  cancelTimer(s, m_checkNetWorkWeakThread);
  m_previousCheckNetWorkThread = m_checkNetWorkThread;
  m_previousCheckTick = m_checkTick;
  const std::uint64_t tick = ++m_ticks;
  m_checkTick = tick;
  m_checkNetWorkThread = s.scheduleOnce([this, connection, tick] { onConnectException(connection, tick); },
                                        m_network_exception_time);
  m_checkNetWorkWeakThread =
      s.scheduleOnce([this, connection, tick] { onConnectWeak(connection, tick); }, m_network_weak_time);
}

void SocketManager::onConnectWeak(std::uint64_t connection, std::uint64_t tick) {
  if (tick == m_checkTick) m_checkNetWorkWeakThread = engine::kNoTimer;
  if (connection != m_connection) return;
  raise(&SocketProcesser::onNetWorkConnectWeak, "onNetWorkConnectWeak");
}

void SocketManager::onConnectException(std::uint64_t connection, std::uint64_t tick) {
  // Only this timer's own registration is cleared: a later tick's stays, so that the close
  // below cancels it.
  if (tick == m_checkTick) m_checkNetWorkThread = engine::kNoTimer;
  if (tick == m_previousCheckTick) m_previousCheckNetWorkThread = engine::kNoTimer;
  if (connection != m_connection) return;
  Log::text(kTag, "no answer to the heartbeat: reconnecting");
  reconnectNow();
}

void SocketManager::reconnectFaulty(const std::string& why) {
  if (m_faulty && m_reconnectTime >= m_maxReconnect_time) {
    Log::print(fmt::format("SocketManager: {}: the connection is closed", why));
    dropConnection();
    giveUpReconnection();
    return;
  }
  Log::print(fmt::format("SocketManager: {}: the connection is closed and made again", why));
  reconnectNow();
}

void SocketManager::reconnectNow() {
  dropConnection();
  const std::uint64_t connection = m_connection;
  raise(&SocketProcesser::onNetWorkConnectException, "onNetWorkConnectException");
  // A handler that closed or opened the connection itself has decided.
  if (connection != m_connection) return;
  stopHeartBeat();
  nextReconnection();
}

void SocketManager::nextReconnection() {
  if (m_reconnectTime >= m_maxReconnect_time) {
    giveUpReconnection();
    return;
  }
  if (!m_faulty) {
    reconnetSocket();
    return;
  }
  // 1, 2, 4, ... s, at most m_maxReconnectDelay, from the end of the faulty connection.
  engine::Ticks delay = engine::kTicksPerSecond;
  for (int i = 0; i < m_reconnectTime && delay < m_maxReconnectDelay; ++i) delay *= 2;
  delay = std::min(delay, m_maxReconnectDelay);
  if (m_socket) dropConnection();
  m_isReconnent = true;
  if (Log::enabled()) {
    Log::text(kTag, fmt::format("next reconnection in {} s", engine::ticksToSeconds(delay)));
  }
  cancelTimer(scheduler(), m_reconnectDelay);
  const std::uint64_t connection = m_connection;
  m_reconnectDelay = scheduler().scheduleOnce(
      [this, connection] {
        // The field holds this timer alone: every other arming cancels it first.
        m_reconnectDelay = engine::kNoTimer;
        if (connection != m_connection) return;
        reconnetSocket();
      },
      delay);
}

void SocketManager::giveUpReconnection() {
  // The connection object of the last attempt stays; a later openSocket tries on it.
  if (Log::enabled()) Log::text(kTag, fmt::format("reconnection failed {} times", m_reconnectTime));
  m_manual_close = false;
  endReconnection();
  connectionLost();
}

void SocketManager::noteLoginReply() {
  for (const NetPacket& packet : m_parsed) {
    if (packet.subcode != HallSocketCmd::CODE_REC_LOGIN) continue;
    const nlohmann::json body = decodeBody(packet.content);
    const int su = body.is_object() && body.contains("su") && body["su"].is_number_integer() ? body["su"].get<int>() : 0;
    if (su == 1 || su == 5) {
      // The server has taken the client back: a later fault starts a fresh count.
      Log::text(kTag, "logged in again: the reconnection is over");
      endReconnection();
      return;
    }
  }
}

// --- dispatch --------------------------------------------------------------------------------

void SocketManager::reStartReceivePacket() {
  m_dispatcher.reStartReceivePacket();
  m_dispatchWanted = true;
  syncDispatcher();
}

void SocketManager::releaseHold() {
  m_dispatcher.releaseHold();
  m_dispatchWanted = true;
  syncDispatcher();
}

void SocketManager::onRecordReceivePacket(std::deque<NetPacket>& packets) {
  m_dispatcher.onRecordReceivePacket(packets);
}

void SocketManager::syncDispatcher() {
  const bool holding = m_dispatcher.isHolding();
  if (m_wasHolding && !holding) {
    engine::Director& director = engine::Director::getInstance();
    m_restartedInFrame = director.isInFrame();
    m_restartFrame = director.getTotalFrames();
  }
  m_wasHolding = holding;
  if (holding) {
    stopDispatcher();
  } else if (m_dispatchWanted) {
    ensureDispatcher();
  }
}

void SocketManager::ensureDispatcher() {
  if (m_msg_hander != engine::kNoTimer) return;
  m_msg_hander = scheduler().addFrameCallback([this](engine::Ticks) { dispatchFrame(); });
}

void SocketManager::stopDispatcher() {
  if (m_msg_hander == engine::kNoTimer) return;
  scheduler().cancel(m_msg_hander);
  m_msg_hander = engine::kNoTimer;
}

void SocketManager::dispatchFrame() {
  if (m_restartedInFrame) {
    m_restartedInFrame = false;
    if (engine::Director::getInstance().getTotalFrames() == m_restartFrame) return;
  }
  m_dispatcher.dispatchOne();
}

void SocketManager::ensurePoller() {
  if (m_poller != 0) return;
  m_poller = engine::Director::getInstance().addIoPoller([this] { pollSocket(); });
}

void SocketManager::pollSocket() {
  if (m_socket) m_socket->poll();
}

void SocketManager::raise(void (SocketProcesser::*event)(), const char* name) {
  const std::shared_ptr<SocketProcesser> newest = m_dispatcher.newestProcesser();
  if (!newest) {
    if (Log::enabled()) Log::text(kTag, fmt::format("{}: no processor to tell", name));
    return;
  }
  Log::text(kTag, name);
  try {
    ((*newest).*event)();
  } catch (const std::exception& e) {
    Log::print(fmt::format("SocketManager: {} failed: {}", name, e.what()));
  }
}

}  // namespace app
