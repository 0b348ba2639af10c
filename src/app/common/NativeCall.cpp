/*
 * Carries numbered commands to the platform's host and brings the answers back. callNative
 * registers the callback before the host sees the record, since a host may answer from inside
 * send, as the desktop one does. An answer enters through NativeCallReply, is matched by command
 * number in callReply and runs from the scheduler in runEntry. The host's voice events are
 * deferred in a similar way and end at the chat sender or a speaking listener. Pending entries,
 * listeners and hosts live in the one NativeCall instance.
 */
#include "app/common/NativeCall.h"

#include "app/common/SecretMask.h"

#include "app/common/Singletons.h"

#include "app/common/AndroidNativeHost.h"
#include "app/common/DesktopNativeHost.h"
#include "app/common/DevicePlatform.h"
#include "app/common/IosNativeHost.h"
#include "app/common/config.h"
#include "app/common/Log.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace app {
namespace {

using engine::Json;

constexpr const char* kTag = "NativeCall";

Singleton<NativeCall>& instanceSlot() {
  static Singleton<NativeCall> instance;
  return instance;
}

// `cmd` as a whole number; absent when missing or of another type.
std::optional<int> commandOf(const Json& record) {
  if (!record.is_object() || !engine::jsonHas(record, "cmd")) return std::nullopt;
  auto cmd = engine::jsonAsInt64(record.at("cmd"));
  // Checked before narrowing: 4294968297 cut down to 32 bits would become 1001 and be taken for
  // another command.
  if (!cmd || *cmd < INT32_MIN || *cmd > INT32_MAX) return std::nullopt;
  return static_cast<int>(*cmd);
}

// A speaker's id as the host gives it: a number, or its decimal text.
std::optional<std::int64_t> userIdOf(const Json& value) {
  if (auto number = engine::jsonAsInt64(value)) return number;
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  std::int64_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text has to be consumed: "42" gives 42, while "42x" stops before the end and is
  // refused, as is a number too large for 64 bits.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return id;
}

// True for a weak pointer that was never given an object (as opposed to one whose object died).
bool isUnset(const NativeCall::Owner& owner) {
  // owner_before compares the control blocks, which an expired pointer still has and an empty one
  // lacks; expired() is true for both and could not tell them apart.
  const NativeCall::Owner empty;
  return !owner.owner_before(empty) && !empty.owner_before(owner);
}

}  // namespace

// --- NativeMessage ------------------------------------------------------------------------------

NativeMessage::NativeMessage(const Json& record) : m_record(std::make_unique<Json>(record)) {}
NativeMessage::NativeMessage(std::string_view text) : m_text(text) {}
NativeMessage::NativeMessage(const char* text) : m_text(text ? text : "") {}
NativeMessage::NativeMessage(const std::string& text) : m_text(text) {}
NativeMessage::~NativeMessage() = default;
// The unique_ptr member rules out a default copy, so the record is cloned. The deferred voice
// steps capture their message by value and depend on this.
NativeMessage::NativeMessage(const NativeMessage& other)
    : m_record(other.m_record ? std::make_unique<Json>(*other.m_record) : nullptr),
      m_text(other.m_text) {}
NativeMessage& NativeMessage::operator=(const NativeMessage& other) {
  if (this != &other) {
    m_record = other.m_record ? std::make_unique<Json>(*other.m_record) : nullptr;
    m_text = other.m_text;
  }
  return *this;
}

std::optional<Json> NativeMessage::record() const {
  // Anything but a string is returned as it is. Past this line m_record is therefore either null
  // or a string, which makes the get_ref below valid.
  if (m_record && !m_record->is_string()) return *m_record;
  const std::string& text = m_record ? m_record->get_ref<const std::string&>() : m_text;
  return engine::decodeJson(text);
}

std::string NativeMessage::logText() const {
  if (auto rec = record()) return engine::encodeJson(NativeCall::maskForLog(*rec));
  // record() fails only for text, so an m_record present here must be a string.
  const std::size_t size = m_record ? m_record->get_ref<const std::string&>().size() : m_text.size();
  return fmt::format("({} bytes, not JSON)", size);
}

// --- NativeCall ---------------------------------------------------------------------------------

NativeCall& NativeCall::getInstance() {
  return instanceSlot().get();
}

void NativeCall::releaseInstance() { instanceSlot().release(); }

NativeCall::NativeCall() = default;
NativeCall::~NativeCall() = default;

std::unique_ptr<NativeHost> NativeCall::makePlatformHost() {
  switch (devicePlatform()) {
    case DevicePlatform::Android:
      return std::make_unique<AndroidNativeHost>();
    case DevicePlatform::IOS:
      return std::make_unique<IosNativeHost>();
    case DevicePlatform::Windows:
    case DevicePlatform::Mac:
    case DevicePlatform::Linux:
      break;
  }
  return std::make_unique<DesktopNativeHost>();
}

void NativeCall::setHost(std::unique_ptr<NativeHost> host) { m_host = std::move(host); }

NativeHost& NativeCall::host() {
  // An installed host wins. The platform's own stays cached meanwhile and serves again after
  // setHost(nullptr).
  if (m_host) return *m_host;
  const int platform = static_cast<int>(devicePlatform());
  // The platform can change during a run, so the cached host is rebuilt when it was made for
  // another one; the initial -1 matches no platform. Rebuilding destroys the earlier host, so a
  // reference from host() must not be kept across a platform change.
  if (!m_platformHost || m_platformHostFor != platform) {
    m_platformHost = makePlatformHost();
    m_platformHostFor = platform;
  }
  return *m_platformHost;
}

void NativeCall::callNative(const Json& args) { callNative(args, Callback{}, Owner{}); }

void NativeCall::callNative(const Json& args, Callback callback) {
  callNative(args, std::move(callback), Owner{});
}

void NativeCall::callNative(const Json& args, Callback callback, Owner owner) {
  // Null becomes an empty object, which has no cmd and is therefore refused just below.
  const Json record = args.is_null() ? Json::object() : args;
  const auto cmd = commandOf(record);
  if (!cmd) {
    Log::i(kTag, "callNative: a command record without cmd is not sent");
    return;
  }
  // Read before the callback is moved into its entry, because the moved-from function no longer
  // tells whether one was given.
  const bool withReply = static_cast<bool>(callback);
  if (withReply) {
    // An owner that is already dead when passed still counts as named, so its callback is dropped
    // later instead of running as if it had no owner.
    const bool owned = !isUnset(owner);
    m_callbacks[*cmd] = Entry{std::move(callback), std::move(owner), owned, m_nextEntryId++};
  }
  m_sent.push_back(engine::encodeJson(record));
  // The 257th command pushes out the first, which keeps 256.
  if (m_sent.size() > kSentKept) m_sent.pop_front();
  host().send(record, withReply);
}

void NativeCall::callReply(const NativeMessage& reply) {
  auto record = reply.record();
  if (!record) return;
  // The answer is matched by number alone: it goes to whichever registration holds the slot at
  // this moment, even if an older request caused it.
  const auto cmd = commandOf(*record);
  if (!cmd) return;
  auto it = m_callbacks.find(*cmd);
  if (it == m_callbacks.end()) return;
  // The entry is taken now: a registration made during the delay does not run for this answer.
  later(kReplyDelay, [cmd = *cmd, entry = it->second, answer = std::move(*record)](NativeCall& self) {
    self.runEntry(cmd, entry, answer);
  });
}

void NativeCall::runEntry(int cmd, const Entry& entry, const Json& reply) {
  if (!entry.owned || !entry.owner.expired()) {
    engine::guardedCall(fmt::format("native answer {}", cmd), [&] { entry.func(reply); });
  } else {
    Log::i(kTag, "answer dropped, its owner has gone:", cmd);
  }
  // A registration made while the answer was on its way, or by the callback itself, stays.
  auto it = m_callbacks.find(cmd);
  // The slot is looked up after the call because the callback can change the map. If entry 7 ran
  // and registered entry 8 for the same command, the ids differ and 8 stays; if 7 is still there,
  // it is erased.
  if (it != m_callbacks.end() && it->second.id == entry.id) m_callbacks.erase(it);
}

void NativeCall::later(double seconds, std::function<void(NativeCall&)> fn) {
  // The bridge holds the only lasting reference to m_alive, so the token expires with it. The task
  // then finds lock() empty and never uses the dangling this.
  std::weak_ptr<int> alive = m_alive;
  engine::Director::getInstance().getScheduler().scheduleOnce(
      [this, alive, fn = std::move(fn)] {
        if (alive.lock()) fn(*this);
      },
      engine::secondsToTicks(seconds));
}

std::optional<Json> NativeCall::simulatedReply(const Json& args) {
  const auto cmd = commandOf(args);
  if (!cmd) return std::nullopt;
  const Config& g = G();
  Json reply;
  switch (*cmd) {
    case CMD_GET_PHONEINFO:
      reply = {{"imei", g.IMEI},       {"model", g.MODEL},     {"spid", g.SPID},
               {"version", g.VERSION}, {"netmode", g.NETMODE}};
      // Without the hall's records the phone names no province, and the client keeps its own.
      if (const HallContext& hall = getInstance().m_hallContext; hall.region) reply["pu"] = hall.region();
      break;
    case CMD_GETBATTERY:
      reply = {{"baPro", 80}};
      break;
    case CMD_WECHAT_SHARE:
      reply = {{"errCode", 0}};
      break;
    case CMD_WECHAT_SIGNAL:
      reply = {{"rssi", 0}, {"type", "Wi-Fi"}};
      break;
    case CMD_LOCATION:
      reply = {{"latitude", 0}, {"longitude", 0}};
      break;
    default:
      return std::nullopt;
  }
  // Set after the switch, because each case assigns the whole reply and would overwrite it.
  // callReply needs the number to find the waiting entry.
  reply["cmd"] = *cmd;
  return reply;
}

void NativeCall::windowsCallReply(const Json& args) {
  // Goes out as text through the same entry a real host uses, so logging, decoding and the reply
  // delay apply to simulated answers too.
  if (auto reply = simulatedReply(args)) NativeCallReply(engine::encodeJson(*reply));
}

bool NativeCall::hasPendingCallback(int cmd) const { return m_callbacks.count(cmd) != 0; }

// A record without a usable cmd is masked as command 0.
Json NativeCall::maskForLog(const Json& record) { return maskSecrets(commandOf(record).value_or(0), record); }

// --- the host's own calls -------------------------------------------------------------------

void NativeCall::setSayMsgSender(SayMsgSender sender) { m_sayMsgSender = std::move(sender); }

void NativeCall::setHallContext(HallContext context) { m_hallContext = std::move(context); }

void NativeCall::setSpeakingListener(SpeakingListener who, SpeakingCallback callback, Owner owner) {
  if (!callback) {
    removeSpeakingListener(who);
    return;
  }
  const bool owned = !isUnset(owner);
  m_speakingListeners[who] = Listener{std::move(callback), std::move(owner), owned};
}

void NativeCall::removeSpeakingListener(SpeakingListener who) { m_speakingListeners.erase(who); }

bool NativeCall::tellListener(SpeakingListener who, std::int64_t userId) {
  auto it = m_speakingListeners.find(who);
  if (it == m_speakingListeners.end()) return false;
  // A listener whose owner has gone is erased and counts as absent; the false result lets
  // onPlayerFinished go on to the game's listener.
  if (it->second.owned && it->second.owner.expired()) {
    m_speakingListeners.erase(it);
    return false;
  }
  SpeakingCallback fn = it->second.func;  // the listener may remove itself while it runs
  engine::guardedCall("native playback finished", [&] { fn(userId); });
  return true;
}

void NativeCall::onVoiceUploaded(const NativeMessage& data) {
  Log::i(kTag, "NativeActiveCallUpLoad", data.logText());
  auto record = data.record();
  if (!record || !engine::jsonHas(*record, "fileUrl")) return;
  // Asked when the deferred step runs, so the room is the one the player is in now, not at the
  // upload. Without a speaker function the body is null, and the next test drops the message.
  Json body = m_hallContext.speaker ? m_hallContext.speaker() : Json();
  if (!body.is_object() || !engine::jsonHas(body, "roI") || body.at("roI").is_null()) return;
  if (!m_sayMsgSender) {
    Log::i(kTag, "voice message uploaded, but no chat sender is installed");
    return;
  }
  body["ty"] = 1;
  body["co"] = record->at("fileUrl");
  m_sayMsgSender(body);
}

void NativeCall::onPlayerFinished(const NativeMessage& data) {
  Log::i(kTag, "NativeCallPlayerFinish", data.logText());
  auto record = data.record();
  if (!record || !record->is_object() || !engine::jsonHas(*record, "usI")) return;
  const auto userId = userIdOf(record->at("usI"));
  // An id that is neither a whole number nor its decimal text ends the step here, and no listener
  // is told.
  if (!userId) return;
  // The waiting room is registered only while the hall shows it; the game only while a table
  // runs, when the hall is off the window stack. With neither, nobody is speaking.
  if (tellListener(SpeakingListener::WaitingRoom, *userId)) return;
  tellListener(SpeakingListener::Game, *userId);
}

// --- global entries -------------------------------------------------------------------------

void NativeCallReply(const NativeMessage& reply) {
  Log::i(kTag, "NativeCallReply", reply.logText());
  NativeCall::getInstance().callReply(reply);
}

void NativeActiveCallUpLoad(const NativeMessage& data) {
  // The message is copied into the task, as the host's own may be gone when it runs. The bridge is
  // fetched at that time too, so no pointer to it is held across the delay.
  engine::Director::getInstance().getScheduler().scheduleOnce(
      [data] { NativeCall::getInstance().onVoiceUploaded(data); },
      engine::secondsToTicks(NativeCall::kUploadDelay));
}

void NativeCallPlayerFinish(const NativeMessage& data) {
  // Deferred in the same way, and the choice between waiting room and game is made only when the
  // task runs, by the listeners registered then.
  engine::Director::getInstance().getScheduler().scheduleOnce(
      [data] { NativeCall::getInstance().onPlayerFinished(data); },
      engine::secondsToTicks(NativeCall::kPlayerFinishDelay));
}

}  // namespace app
