#pragma once
// The own seat (seat 1, the bottom of the table): builds the own hand from the round record,
// decides what the own turn opens (the action bar, an automatic pass or, after ting, an
// automatic discard), switches trusteeship, and applies the server's results of the own
// actions to the hand. Everything it draws goes through its view `_ui` (PlayerMyUI).
//
// The play layer makes one per hand and per resume, hands it the play layer and the table root
// it calls (it never looks for them up its parent chain), and adds it at its origin:
//   auto seat = PlayerMy::create(isResume, playLayer, tableRoot);
//   playLayer->addChild(seat, 0);
//   seat->distrMj();                 // the deal, or seat->_ui->ui_recoveryMj() on a resume
//
// Construction (`create`): the round record's own tiles (`t_closeCards`, sorted in place) become
// one row tile each, sorted by key (the wild tile first) into the own `Player.cards`; on a
// resume the tile of the record's `dispenseCard` becomes the waiting drawn tile (the last made
// of that value). A missing record or player, or a value that is no tile, is logged, asks for a
// resync (30005) and builds what it can.
//
// Own melds take their tiles out by value after a count check: chi one of each meld value other
// than the taken tile, peng two, exposed gang exactly three, concealed gang four, added gang
// one. On a shortfall the voice and the clip still play, nothing leaves the hand, no meld is
// drawn and a resync is asked.
//
// Requests go to the table root (`SeatTableRoot::sendAction` and the like), which has the
// mediator send them; during a replay the bar is not opened (the seat asks the replay player at the moment of each call).
//
// The other trees override the hooks marked so; `setAutoPlay` is shared.
#include <memory>
#include <optional>
#include <vector>

#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/PlayerSeat.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/scene/Node.h"

namespace app::rizirave {

class Player;
class PlayerMyUI;

class PlayerMy : public engine::Node, public OwnSeat {
 public:
  static constexpr const char* kName = "player_my";
  static constexpr double kAutoPlayDelay = 0.3;
  static constexpr int kAutoPlayTag = 0x5a1;

  // `store`: the visit's state store (it outlives the seat); the view is made with it.
  PlayerMy(MjProxy& store, std::weak_ptr<SeatPlayLayer> playLayer, std::weak_ptr<SeatTableRoot> table);
  // A seat of this tree, built (its view made and its hand built from the round record).
  static std::shared_ptr<PlayerMy> create(MjProxy& store, bool isResume, const std::shared_ptr<SeatPlayLayer>& playLayer,
                                          const std::shared_ptr<SeatTableRoot>& table);
  const char* getTypeName() const override { return "PlayerMy"; }

  // The construction's steps; `create` runs them once, right after the seat is made.
  void init(bool isResume);

  // --- the seat protocol of the own seat (PlayerSeat.h) ----------------------------------------
  engine::Node& seatNode() override { return *this; }
  PlayerMyUI& ui() override { return *_ui; }
  bool isAutoPlay() const override { return _m_bIsAutoPlay; }
  void distrMj() override;
  void getTheNewMj(int tile) override;
  void playMjAction(int tile) override;
  void autoPlayMj(int tile) override;
  void gameEndMingPai(const std::vector<int>& closeCards, int lastCard) override;
  // The own turn after a discard that names the own player next with a door tile `door`.
  void onJiaoPaiEnd(int door, const PlayCardData& record) override;
  void showHuaReflash(const FlowActionData& entry) override;
  void setAutoPlay(bool on) override;
  void handleMyAction(const ActionData& action) override;
  // handleMyAction without its replay test.
  virtual void handleVideoMyAction(const ActionData& action);

  std::shared_ptr<PlayerMyUI> _ui;
  bool _m_bIsAutoPlay = false;

 protected:
  // [hook] The view of this tree.
  virtual std::shared_ptr<PlayerMyUI> makeView();
  // [hook] While the hand is built: whether `tile` becomes the waiting drawn tile. Here, on a
  // resume, every tile of the record's `dispenseCard` does in turn, so the last one made wins.
  virtual void pickDrawnTile(const MjPtr& tile, bool isResume, const GameStartData& record);
  // [hook] Takes a meld's tiles out of the hand (off the view too) for the action: false, with
  // nothing taken, when the hand falls short.
  virtual bool takeMeldTilesOut(int actionId, int tile, const std::vector<int>& meld);

  // [hook] Whether the own turn after ting starts at the own draw being shown (its automatic
  // discard then waits for the draw) rather than at the discard record naming the seat next.
  virtual bool turnStartsAtDraw() const { return false; }
  // The automatic discard after ting with nothing offered: due `delay` seconds from now, one at
  // a time (a new one replaces one pending). Never while trusteeship is on or in a replay: the
  // server, or the record, discards for the seat then; both are asked again when it falls due.
  void scheduleAutoPlay(int door, double delay);
  bool mayAutoPlay() const;
  // The door tile of an own turn after ting whose automatic discard waits for the draw.
  std::optional<int> m_autoPlayOnDraw;

  // Passes the first offered action of a record (31004 {action, 0, door or discarded tile}).
  void sendPass(const PlayCardData& record) const;
  // Opens the action bar with the offers on the play layer (at z 5, tag 22).
  void openActionList(std::vector<int> actions, const PlayCardData& record);
  void askResume(const char* why);
  static bool isPlayingVideo();

  MjProxy* m_store;
  std::weak_ptr<SeatPlayLayer> m_playLayer;
  std::weak_ptr<SeatTableRoot> m_table;
};

}  // namespace app::rizirave
