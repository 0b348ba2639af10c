#pragma once
// The voice messages of a room, played one at a time in arrival order: the waiting room and the
// table each keep one.
//
// A message names its sender and the address of the recorded file. When nothing plays it
// starts at once: the owner is asked to show the sender speaking (false: the sender holds no
// seat now, and the message is skipped), the background music pauses and the host is told to
// play the file (native command 1018 {fileUrl, usI}). The host reports the end with the
// sender's id (`ended`); only the report of the one playing ends it (a late report of a playback
// already given up must not cut the next one), and the next message starts. A message that
// cannot be played (no http or https address of at most 1024 characters, a sender without a
// seat) is skipped and the next taken at once; a playback whose end is never reported is given
// up after kTimeout, so the queue never stalls.
//
// The give-up timer runs on the host node given by the owner; it goes with that node.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace app {

class VoiceQueue {
 public:
  // A voice message lasts a minute at most.
  static constexpr double kTimeout = 65;
  static constexpr std::size_t kMaxAddress = 1024;

  // Shows that the sender speaks; false when the sender has no seat (the message is skipped).
  using ShowSpeaker = std::function<bool(std::int64_t sender)>;
  // Hides the indicator of that user (whoever reported the end).
  using HideSpeaker = std::function<void(std::int64_t userId)>;

  VoiceQueue(ShowSpeaker show, HideSpeaker hide);
  // The node whose scheduler runs the give-up timer (none: no timer).
  void setHost(engine::Node* host) { m_host = host; }

  // A new message: queued while one plays, else started at once.
  void push(std::int64_t sender, std::string address);
  // The host reports the end of the playback of `userId`.
  void ended(std::int64_t userId);

  bool isSpeaking() const { return m_speakingUser.has_value(); }
  std::optional<std::int64_t> speakingUser() const { return m_speakingUser; }
  std::size_t waiting() const { return m_waiting.size(); }

  // An http or https address (letters of the scheme in either case) of at most kMaxAddress.
  static bool isVoiceAddress(const std::string& address);

 private:
  struct Message {
    std::int64_t sender;
    std::string address;
  };
  void playNext();
  bool play(const Message& message);

  ShowSpeaker m_show;
  HideSpeaker m_hide;
  engine::Node* m_host = nullptr;
  std::deque<Message> m_waiting;
  std::optional<std::int64_t> m_speakingUser;
};

}  // namespace app
