#pragma once
// What the table's chat window (RoomChatView.h) asks of its delegate, apart from the window so
// that the delegate's header need not include it.
#include <string>

namespace app {

// What the chat window's delegate offers.
class RoomChatTarget {
 public:
  virtual ~RoomChatTarget() = default;
  // The typed text, as typed.
  virtual void sendUserChat(const std::string& text) = 0;
  // kind 1: face `number` (1..24); kind 2: quick phrase `number` (1..11).
  virtual void sendDefaultChat(int kind, int number) = 0;
};

}  // namespace app
