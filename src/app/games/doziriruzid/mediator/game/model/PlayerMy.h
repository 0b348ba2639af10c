#pragma once
// The changzhou own seat: the xuzhou one (rizirave::PlayerMy) with the changzhou view, no
// drawn tile picked when a resume builds the hand, and draws handed to the view's
// `ui_drawNewMj`. The own turn starts when its draw is shown (the queue shows the discard
// record naming the seat a second before): after ting the drawn tile leaves 0.3 s after it
// has joined the hand. Melds, flowers and trusteeship are the shared ones.
#include "app/games/rizirave/mediator/game/model/PlayerMy.h"

namespace app::doziriruzid {

class PlayerMyUI;

class PlayerMy : public rizirave::PlayerMy {
 public:
  using rizirave::PlayerMy::PlayerMy;
  static std::shared_ptr<PlayerMy> create(rizirave::MjProxy& store, bool isResume, const std::shared_ptr<rizirave::SeatPlayLayer>& playLayer,
                                          const std::shared_ptr<rizirave::SeatTableRoot>& table);

  void getTheNewMj(int tile) override;

 protected:
  std::shared_ptr<rizirave::PlayerMyUI> makeView() override;
  bool turnStartsAtDraw() const override { return true; }
  void pickDrawnTile(const rizirave::MjPtr&, bool, const rizirave::GameStartData&) override {}
};

}  // namespace app::doziriruzid
