#pragma once
// The own trusteeship overlay, as a stand-in until the overlay itself is built: a plain node
// the size of the visible table, anchored at its centre. The own seat puts it on the play layer
// at z 6 (`Define::e_zorder_player_layer_substitute`) while trusteeship is on.
#include <memory>

#include "engine/scene/Node.h"

namespace app::rizirave {

class Robot : public engine::Node {
 public:
  static constexpr const char* kName = "robot";

  Robot();
  static std::shared_ptr<Robot> create();
  const char* getTypeName() const override { return "Robot"; }
};

}  // namespace app::rizirave
