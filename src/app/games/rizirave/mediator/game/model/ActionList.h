#pragma once
// The own action bar, as a stand-in until the bar itself is built: a plain node that keeps the
// offered actions and the record it was opened with, so the own seat's choices can be followed
// and tested. Its opener puts it on the play layer at z 5 (`Define::e_zorder_player_layer_action`)
// with tag 22 (`Define::e_tag_player_layer_action`), where the table finds and removes it.
#include <memory>
#include <vector>

#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/scene/Node.h"

namespace app::rizirave {

class ActionList : public engine::Node {
 public:
  static constexpr const char* kName = "action_list";

  ActionList(std::vector<int> actions, PlayCardData record);
  static std::shared_ptr<ActionList> create(std::vector<int> actions, PlayCardData record);
  const char* getTypeName() const override { return "ActionList"; }

  // The offered action ids, in the order shown.
  const std::vector<int>& getActions() const { return m_actions; }
  const PlayCardData& getRecord() const { return m_record; }

 private:
  std::vector<int> m_actions;
  PlayCardData m_record;
};

}  // namespace app::rizirave
