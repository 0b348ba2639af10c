/*
 * Messages enter through push, wait in a deque, and are started by playNext, which hands them one
 * by one to play. m_speakingUser is the only record of whether something is playing. The end comes
 * back through ended, either from the host's report or from the give-up timer, and that call frees
 * the queue and starts the next message.
 */
#include "app/common/VoiceQueue.h"

#include "app/common/NativeCall.h"
#include "app/common/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <utility>

namespace app {

namespace {

constexpr const char* kTag = "VoiceQueue";
constexpr const char* kTimeoutKey = "voice_timeout";

}  // namespace

VoiceQueue::VoiceQueue(ShowSpeaker show, HideSpeaker hide) : m_show(std::move(show)), m_hide(std::move(hide)) {}

bool VoiceQueue::isVoiceAddress(const std::string& address) {
  if (address.size() > kMaxAddress) return false;
  auto starts = [&](std::string_view prefix) {
    if (address.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = address[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

void VoiceQueue::push(std::int64_t sender, std::string address) {
  m_waiting.push_back({sender, std::move(address)});
  playNext();
}

void VoiceQueue::playNext() {
  // play sets m_speakingUser only when a message really starts, so after a skipped one the loop
  // goes on. With three waiting and the first unplayable, the second starts and the third stays
  // queued.
  while (!m_speakingUser && !m_waiting.empty()) {
    Message message = std::move(m_waiting.front());
    m_waiting.pop_front();
    play(message);
  }
}

bool VoiceQueue::play(const Message& message) {
  if (!isVoiceAddress(message.address)) {
    Log::i(kTag, "voice message without an http address is skipped");
    return false;
  }
  if (m_show && !m_show(message.sender)) {
    Log::i(kTag, "voice message of a player without a seat is skipped", message.sender);
    return false;
  }
  m_speakingUser = message.sender;
  engine::AudioEngine::getInstance().pauseBackgroundMusic();
  NativeCall::getInstance().callNative(
      nlohmann::json{{"cmd", NativeCall::CMD_VOICE_PLAY}, {"fileUrl", message.address}, {"usI", message.sender}});
  if (m_host) {
    // The id is copied because message is a local of playNext and is gone by the time the timer
    // fires.
    const std::int64_t user = message.sender;
    m_host->unschedule(kTimeoutKey);
    m_host->scheduleOnce(
        [this, user] {
          Log::i(kTag, "voice playback not reported ended; given up", user);
          ended(user);
        },
        kTimeout, kTimeoutKey);
  }
  return true;
}

void VoiceQueue::ended(std::int64_t userId) {
  if (m_hide) m_hide(userId);
  // While user 7 plays, a report for user 5 hides that indicator and stops here.
  if (m_speakingUser && *m_speakingUser != userId) return;
  // This must come before playNext, whose loop does not run while a speaker is set.
  m_speakingUser.reset();
  if (m_host) m_host->unschedule(kTimeoutKey);
  playNext();
}

}  // namespace app
