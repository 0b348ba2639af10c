#pragma once
// The changzhou state store: the rizirave store, building changzhou seat records.
#include "app/games/doziriruzid/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjProxy.h"

namespace app::doziriruzid {

class MjProxy : public rizirave::MjProxy {
 public:
  std::shared_ptr<rizirave::Player> newPlayer() const override { return std::make_shared<Player>(); }
  // The changzhou voices read "dialect_status" at each clip: the setting is only stored.
  void setDialectPlaying(bool on) override;
};

}  // namespace app::doziriruzid
