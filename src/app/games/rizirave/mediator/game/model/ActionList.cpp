#include "app/games/rizirave/mediator/game/model/ActionList.h"

#include <utility>

namespace app::rizirave {

ActionList::ActionList(std::vector<int> actions, PlayCardData record)
    : m_actions(std::move(actions)), m_record(std::move(record)) {
  setName(kName);
}

std::shared_ptr<ActionList> ActionList::create(std::vector<int> actions, PlayCardData record) {
  return std::make_shared<ActionList>(std::move(actions), std::move(record));
}

}  // namespace app::rizirave
