#include "app/games/rizirave/proxy/MjGameSocketProcesser.h"

#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/hall/common/Log.h"

namespace app::rizirave {

MjGameSocketProcesser::MjGameSocketProcesser(MjMediator* mediator) : SocketProcesser(mediator), m_mediator(mediator) {
  bindCmd(CODE_REC_ExitRoom, &MjGameSocketProcesser::handle_exitRoom);
}

void MjGameSocketProcesser::handle_exitRoom(int, const nlohmann::json&) {
  Log::i("MjGameSocketProcesser", "handle_exitRoom");
  // The mediator owns this processor; the dispatch keeps the processor alive through the call.
  if (m_mediator) m_mediator->exitGame();
}

}  // namespace app::rizirave
