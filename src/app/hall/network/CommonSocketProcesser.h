#pragma once
// A processor with an empty table: it takes no command. Nothing creates one today.
#include "app/hall/network/SocketProcesser.h"

namespace app {

class CommonSocketProcesser : public SocketProcesser {
 public:
  using SocketProcesser::SocketProcesser;
};

}  // namespace app
