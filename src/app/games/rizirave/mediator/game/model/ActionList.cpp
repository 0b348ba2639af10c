#include "app/games/rizirave/mediator/game/model/ActionList.h"

#include <utility>

namespace app::rizirave {

std::shared_ptr<ActionList> ActionList::create(std::vector<int> actions, const MjGameStartData& record) {
  return std::make_shared<ActionList>(std::move(actions), record);
}

ActionList::ActionList(std::vector<int> actions, const MjGameStartData& record)
    : m_actions(std::move(actions)), m_record(record) {
  setName(kName);
}

}  // namespace app::rizirave
