#pragma once
// The hall's purchase processor: 90002 (the payment order), made a record and forwarded to
// its delegate (`recOrder`). Nothing creates one today; during a game the game processor
// takes 90002.
#include <nlohmann/json_fwd.hpp>

#include "app/hall/network/SocketProcesser.h"

namespace app {

class HallChargeProcesser : public SocketProcesser {
 public:
  explicit HallChargeProcesser(SocketProcesserDelegate* delegate);

 private:
  void recOrder(int cmd, const nlohmann::json& body);
};

}  // namespace app
