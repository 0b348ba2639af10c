/*
 * Packs the feedback title and content into one JSON record and passes on whether
 * UserServiceRequest could send it.
 */
#include "app/hall/more/HallMoreSocketProcesser.h"

#include <nlohmann/json.hpp>

#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/socket/HallSocketCmd.h"

namespace app {

bool HallMoreSocketProcesser::sendHelp(const std::string& title, const std::string& content) {
  return UserServiceRequest::send(HallSocketCmd::CODE_REC_FEEDBACK, nlohmann::json{{"ti", title}, {"co", content}});
}

}  // namespace app
