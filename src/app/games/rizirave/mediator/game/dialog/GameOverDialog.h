#pragma once
// The result of a hand in a bean room: the four seats' outcome (the own seat's scoring list in
// its place, the opponents' summaries with a detail button each), the winning hand as a row of
// tiles, and three buttons: continue at this table, change table, leave. Before playing on it
// checks the player's beans against the room's limits and offers a fitting room or the charge
// prompt where they do not fit.
//
// A display layer over the layout "games/common/mj/gameover" (its root takes and swallows every
// touch), added to the running scene by its opener, outside the window stack, at z-order 0 so
// that the windows it opens (the offers' dialog, the charge prompt) stand above it; it closes by
// removing itself. Seat containers "Pan_bottom", "Pan_right", "Pan_top", "Pan_left" (seats 1 to
// 4); the own seat gets a detail panel (XZGameDetailPanel under the game's rule
// `longDetailLines`, GameDetailPanel otherwise) with its close button hidden, seats 2 to 4 a GameOverOtherPanel. The detail overlay
// "pan_detail" holds a detail panel per opponent in "pan_de_right", "pan_de_top", "pan_de_left";
// an opponent's detail button shows the overlay with that seat's panel alone, a panel's close
// button or any touch on the overlay hides it. The dialog listens for the two detail events on
// the table's bus from construction until it closes or leaves the scene.
//
// Winning hand ("pan_poker"), built only when the hand has one winner at a seat ("img_ypdx",
// the several-winners mark, shows for more than one): the winner's melds in the order laid (M
// tiles), then the hand's wild tiles, the other hand tiles, and last the winning tile W. A
// self-drawn W is taken once out of a copy of the hand (the store's record stays whole). Slots
// are 70 units (60 above 16 tiles), tile i at x = S(i - 1), 10 more after the melds when there
// are any, at half the strip's height; standing own-seat tiles scaled S/85. The last tile, when
// it is W, carries the win mark at (S/2 + 8, or + 10 for 60-unit slots; half the tile's height
// - 12) anchored at its top right; every wild tile carries the wild mark. Values that are no
// tile are skipped with a log line. Under the game's rule `winnerFlowersOnResult` the flowers the winner's flower display
// has shown follow, sorted, from (10, -20) a sprite's width apart; a flower without a frame is
// skipped with a log line.
//
// Buttons (touch end): continue -> reqNextGame(1), change -> reqNextGame(2), each then "anniu";
// exit -> the friend-room controller's leave confirmation in a friend room, else the
// mediator's requestExitRoom (20014, the leaving spinner), then "anniu". reqNextGame runs
// checkRoomLimit and, when the beans fit, removes the dialog and has the mediator play on
// (20011 {gaI, roI, ty}).
//
// checkRoomLimit, beans B against the room's `thM` (least, 0 when absent) and `thM0` (most, -1
// or absent for none): fits -> true. Above the most: a fitting room (GameManager's
// getFastRoomInfo) is offered in a two-button dialog (yes: the store takes that room and
// reqNextGame(0); cancel: leave the room); without one the game's toast says
// "金豆超出房间上限，请到大厅重新选择房间" and the dialog stays. Below the least: with a charge
// item for `thM` the charge environment becomes (3, game id, room id) and RoomChargeView opens
// {chargeId, notChargeExit, landScape} with this dialog as its delegate (closing it without
// charging calls requestExitRoom here); without one the player leaves the room.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/games/common/wnd/RoomChargeView.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/data/ScoreItem.h"
#include "app/hall/network/SocketProcesserDelegate.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "engine/util/JsonFwd.h"

namespace app {
class MJArmatureCSB;
}  // namespace app

namespace engine::ui {
class ImageView;
}

namespace app::rizirave {

class GameDetailPanel;
class GameOverOtherPanel;
class MjProxy;

class GameOverDialog : public engine::Node, public SocketProcesserDelegate, public RoomChargeTarget {
 public:
  static constexpr const char* kLayout = "games/common/mj/gameover";
  static constexpr const char* kHuMark = "games/common/mj/common/icon_hu.png";
  static constexpr const char* kArmatureFile = "games/common/mj/armature/dianpao.json";
  static constexpr const char* kTooManyBeansToast = "金豆超出房间上限，请到大厅重新选择房间";
  static constexpr float kSlot = 70;
  static constexpr float kNarrowSlot = 60;
  static constexpr float kMeldGap = 10;
  static constexpr float kTileWidth = 85;
  // More tiles than this take the narrow slots.
  static constexpr std::size_t kWideSlotTiles = 16;

  // `store`: the visit's state store (the hand result, the room), which outlives the dialog.
  static std::shared_ptr<GameOverDialog> create(MjProxy& store);
  explicit GameOverDialog(MjProxy& store);
  ~GameOverDialog() override;
  const char* getTypeName() const override { return "GameOverDialog"; }

  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  void reqNextGame(int ty);
  bool checkRoomLimit();
  void onEnvetRefresh(const MjCustomEvent& event);
  void onEnvetCloseRefresh(const MjCustomEvent& event);
  // Draws the flowers in the given order from `position` in the tile strip, a sprite's width
  // apart; a value without a frame is skipped with a log line.
  void gameOverFlower(const std::vector<int>& flowers, engine::Vec2 position);
  // The winner's flowers as the strip shows them: sorted, from (10, -20).
  void showWinnerFlowers(std::vector<int> flowers);
  static std::string getFlowerPng(int flower);
  void friendRoomRequestContinueGame();
  void requestExitRoom() override;
  bool showHead(engine::ui::ImageView& image, int seat) const;
  void setArmature();

  void onExit() override;

  // --- for the tests -----------------------------------------------------------------------
  engine::ui::Widget* getWidget(const std::string& name) const;
  engine::ui::Widget* getPoker() const { return pan_poker; }
  engine::ui::Widget* getDetailOverlay() const { return pan_detail; }
  GameDetailPanel* getDetailPanel(int seat) const;
  GameDetailPanel* getOwnPanel() const { return m_ownPanel.get(); }
  GameOverOtherPanel* getOtherPanel(int seat) const;
  std::size_t listenerCount() const { return handlers.size(); }
  MJArmatureCSB* getArmatureNode() const { return m_armature.get(); }

 private:
  void build();
  void buildHand(int winnerSeat);
  void removeListeners();
  void close();

  MjProxy* m_store;
  engine::ui::WidgetPtr m_root;
  std::map<int, ScoreItem> m_scoreitems;
  engine::ui::Widget* Btn_continue = nullptr;
  engine::ui::Widget* Btn_change = nullptr;
  engine::ui::Widget* Btn_exit = nullptr;
  engine::ui::Widget* btn_friendRoomContinue = nullptr;
  engine::ui::Widget* pan_detail = nullptr;
  engine::ui::Widget* pan_poker = nullptr;
  engine::ui::Widget* img_ypdx = nullptr;
  std::vector<VAViroru::ListenerPtr> handlers;
  std::map<int, engine::ui::Widget*> playerDetailPans;
  std::map<int, std::shared_ptr<GameDetailPanel>> m_detailPanels;
  std::shared_ptr<GameDetailPanel> m_ownPanel;
  std::map<int, std::shared_ptr<GameOverOtherPanel>> m_otherPanels;
  std::unique_ptr<MJArmatureCSB> m_armature;
  std::weak_ptr<UIWndBase> m_chargeView;
};

}  // namespace app::rizirave
