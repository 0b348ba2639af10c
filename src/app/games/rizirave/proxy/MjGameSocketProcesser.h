#pragma once
// The game's processor: it turns the game's messages into the state store's records and calls
// the mediator, its delegate, which the connection events reach too while this processor
// stands first in the chain. The mediator registers it when it is made and removes it when it
// is released.
//
// Commands:
//   20014  handle_exitRoom   leave answer: the table is left (exitGame); the body is not read
#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesser.h"

namespace app::rizirave {

class MjMediator;

class MjGameSocketProcesser : public SocketProcesser {
 public:
  static constexpr int CODE_REC_ExitRoom = 20014;

  explicit MjGameSocketProcesser(MjMediator* mediator);

 protected:
  MjMediator* mediator() const { return m_mediator; }

  void handle_exitRoom(int cmd, const nlohmann::json& body);

 private:
  MjMediator* m_mediator;
};

}  // namespace app::rizirave
