#pragma once
// The own seat's action bar, as a stand-in until the own seat's bar is built: a node that keeps
// the actions it was opened with and the record they belong to, and shows nothing. The table
// opens it on the play layer at z `Define::e_zorder_player_layer_action` with the tag
// `Define::e_tag_player_layer_action`, where the play layer's removeActionNode finds it.
//
// Driver name: "ActionList".
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace app::rizirave {

class ActionList : public engine::Node {
 public:
  static constexpr const char* kName = "ActionList";

  // The opening actions of a hand, with its hand record.
  static std::shared_ptr<ActionList> create(std::vector<int> actions, const MjGameStartData& record);
  ActionList(std::vector<int> actions, const MjGameStartData& record);
  const char* getTypeName() const override { return "ActionList"; }

  const std::vector<int>& getActions() const { return m_actions; }
  const MjGameStartData& getRecord() const { return m_record; }

 private:
  std::vector<int> m_actions;
  MjGameStartData m_record;
};

}  // namespace app::rizirave
