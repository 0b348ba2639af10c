#pragma once
// The changzhou mediator: the rizirave one with twelve bus listeners (the replay's action badge
// is not heard), its own leaving of the loading views (the hall's view hidden, the hall's toast
// and view released; the game scene's view left alone), the wild tile's indicator, and its own
// table root and game processor.
#include "app/games/rizirave/mediator/MjMediator.h"

#include <optional>

namespace app::doziriruzid {

class MjMediator : public rizirave::MjMediator {
 public:
  // The indicator of the current wild tile (see MjTool::fanZiOf); absent without a store.
  std::optional<int> getFanZi() const;

 protected:
  void registerListeners() override;
  void releaseLoadingViews() override;
  std::shared_ptr<rizirave::GameLayer> makeGameLayer(bool isResume, bool isContinue) override;
  std::shared_ptr<rizirave::MjGameSocketProcesser> makeSocketProcesser() override;
};

}  // namespace app::doziriruzid
