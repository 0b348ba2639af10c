#pragma once
// The changzhou mediator: the rizirave one with twelve bus listeners (the replay's action badge
// is not heard), its own leaving of the loading views (the hall's view hidden, the hall's toast
// and view released; the game scene's view left alone), the wild tile's indicator, and its own
// table root and game processor.
//
// It owns the table's pacer (RecordPacer), one for the visit, and hands it to the processor and
// to each table root it makes (and the root to its play layer). A replaced root ends the old
// root's pacing (the pacer's pending clears go); the root still standing goes from the scene
// when this mediator goes, so nothing it made asks a pacer that is gone.
#include "app/games/doziriruzid/mediator/RecordPacer.h"
#include "app/games/rizirave/mediator/MjMediator.h"

#include <optional>

namespace app::doziriruzid {

class MjMediator : public rizirave::MjMediator {
 public:
  MjMediator();
  ~MjMediator() override;

  // The indicator of the current wild tile (see MjTool::fanZiOf); absent without a store.
  std::optional<int> getFanZi() const;
  RecordPacer& pacer() { return m_pacer; }

 protected:
  void registerListeners() override;
  void releaseLoadingViews() override;
  std::shared_ptr<rizirave::GameLayer> makeGameLayer(bool isResume, bool isContinue) override;
  std::shared_ptr<rizirave::MjGameSocketProcesser> makeSocketProcesser() override;
  void tableReplaced() override;

 private:
  RecordPacer m_pacer;
};

}  // namespace app::doziriruzid
