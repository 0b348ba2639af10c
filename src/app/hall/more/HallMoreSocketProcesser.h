#pragma once
// The help window's processor: it takes no reply (its table is empty) and sends the feedback.
//
//   50008 (CODE_REC_FEEDBACK, code type 5)  {ti: the title, co: the content}, both as typed
//
// The send goes out only while the connection is up and says whether it did.
#include <string>

#include "app/hall/network/SocketProcesser.h"

namespace app {

class HallMoreSocketProcesser : public SocketProcesser {
 public:
  using SocketProcesser::SocketProcesser;

  bool sendHelp(const std::string& title, const std::string& content);
};

}  // namespace app
