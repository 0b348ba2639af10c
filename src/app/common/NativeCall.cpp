#include "app/common/NativeCall.h"

#include "app/hall/common/Log.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

#include <memory>

namespace app {
namespace {

std::unique_ptr<NativeCall>& slot() {
  static std::unique_ptr<NativeCall> instance;
  return instance;
}

}  // namespace

NativeCall& NativeCall::getInstance() {
  if (!slot()) slot().reset(new NativeCall());
  return *slot();
}

void NativeCall::releaseInstance() { slot().reset(); }

NativeCall::~NativeCall() {
  // A reply still waiting for its 0.1 s must not run on a bridge that is gone.
  auto& scheduler = engine::Director::getInstance().getScheduler();
  for (engine::TimerHandle handle : m_timers) scheduler.cancel(handle);
}

void NativeCall::callNative(const engine::Json& args, Callback callback) {
  const engine::Json record = args.is_object() ? args : engine::Json::object();
  const int cmd = engine::jsonInt(record, "cmd");
  if (callback) m_callbacks[cmd] = std::move(callback);
  m_sent.push_back(engine::encodeJson(record));
  Log::i("NativeCall", "callNative", m_sent.back());
}

void NativeCall::callReply(const std::string& replyText) {
  std::optional<engine::Json> reply = engine::decodeJson(replyText);
  if (!reply) {
    Log::i("NativeCall", "reply that does not decode dropped");
    return;
  }
  callReply(*reply);
}

void NativeCall::callReply(const engine::Json& reply) {
  if (!reply.is_object() || !engine::jsonHas(reply, "cmd")) return;
  const int cmd = engine::jsonInt(reply, "cmd");
  if (!m_callbacks.contains(cmd)) return;
  auto& scheduler = engine::Director::getInstance().getScheduler();
  std::erase_if(m_timers, [&scheduler](engine::TimerHandle h) { return !scheduler.isScheduled(h); });
  m_timers.push_back(scheduler.scheduleOnce(
      [this, cmd, reply] {
        auto it = m_callbacks.find(cmd);
        if (it == m_callbacks.end()) return;
        Callback callback = it->second;
        // The slot is emptied after the call, even when the callback registered anew.
        callback(reply);
        m_callbacks.erase(cmd);
      },
      engine::secondsToTicks(0.1)));
}

}  // namespace app
