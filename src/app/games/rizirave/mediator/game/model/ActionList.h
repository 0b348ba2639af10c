#pragma once
// The own action bar: the strip of buttons the own seat shows whenever the server offers the
// player actions (chi, peng, gangs, ting, hu), always with a pass button at its right end. A tap
// answers with one 31004 (the table root's `sendAction`), opens a row of chi options or gang
// choices, or hands the ting discard to the own hand. Written once for every tree: the trees
// differ in one step of the pass (`TingGangPass`, from the tree's `SeatRules` unless the opener names it).
//
// Its opener adds it to the play layer at z 5 (`Define::e_zorder_player_layer_action`) with tag
// 22 (`Define::e_tag_player_layer_action`) and decides the own-hand touch itself; the play layer
// removes it by that tag. Its parent must be the play layer (`SeatPlayLayer`), whose table root
// sends its answers: the taps turn the own touch on, lower a lifted tile, show the cancel-ting button and, after ting, have the own
// seat discard its drawn tile.
//
//   auto bar = ActionList::create(store, {Define::action_peng}, ActionListParam::ofDiscard(record));
//   playLayer.addChild(bar, Define::e_zorder_player_layer_action, Define::e_tag_player_layer_action);
//
// Geometry (play-layer pixels, W the visible width): the bar node stands at (0, 185), 1280 x 200;
// its backing `_bg` covers y 85-285 and holds the menu `_menu`. Every button is anchored at its
// left middle, so an x is a left edge. Rows: y 185 (the row line), 345 (the upper row of a bar of
// four offers), 170 (chi options and gang choices). The pass button stands at W - 240 and the
// buttons run leftwards 190 apart in the order of the offers; with exactly four offers the
// second one goes right above the pass button and the later ones run left from it.
//
// Driver names: "action_" + action id (pass "action_101"), a chi option "chi_" + its run's first
// tile, a gang choice "gang_" + its tile. Menu tags: the action id (pass 101; gang buttons carry
// none), chi options 110-112, concealed-gang choices 200 + tile, added-gang choices 300 + tile.
//
// Not shown: an id without a picture (23, 29, 103, ...) and a candidate tile that is no tile,
// each with a log line; an id from 14 to 21 ends the building there.
#include <memory>
#include <optional>
#include <vector>

#include "app/games/rizirave/mediator/game/model/SeatRules.h"
#include "app/games/rizirave/proxy/MjRecords.h"
#include "engine/input/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace app::rizirave {

class MjProxy;
class Player;
class SeatPlayLayer;

// What the bar is opened with; every field may be absent in the server's records.
struct ActionListParam {
  std::optional<int> playCard;    // the discard on offer; -1 asks for the pass button alone
  int doorcard = 0;               // the tile just drawn, 0 when none
  std::vector<int> addGangCards;  // added-gang candidates
  std::vector<int> anGangCards;   // concealed-gang candidates
  std::vector<int> tingCards;     // tiles whose discard leaves a ready hand
  bool isGameStart = false;       // the hand's start or an own flower: hu and ting without a tile

  // A discard record (a claim, or the own turn after a draw).
  static ActionListParam ofDiscard(const PlayCardData& record);
  // The hand record: the opening actions, or the offers pending at a resume.
  static ActionListParam ofGameStart(const GameStartData& record);
  // The follow-up offers of an own flower replacement.
  static ActionListParam ofFlower(const MjActionButtonData& record);
};


class ActionList : public engine::Node {
 public:
  static constexpr const char* kName = "action_list";
  static constexpr const char* kChiPrefix = "chi_";
  static constexpr const char* kGangPrefix = "gang_";
  static constexpr float kWidth = 1280;
  static constexpr float kHeight = 200;
  static constexpr float kY = 185;
  // In `_bg`: the row line, the upper row and the option row.
  static constexpr float kRowY = 100;
  static constexpr float kUpperY = 260;
  static constexpr float kOptionY = 85;
  static constexpr float kPassFromRight = 240;
  static constexpr float kStep = 190;
  static constexpr float kChiStep = 220;
  static constexpr float kGangStep = 160;
  static constexpr float kOptionRight = 550;
  static constexpr float kOptionRightOfThree = 450;
  static constexpr int e_chiItemTag_one = 110;
  static constexpr int e_chiItemTag_two = 111;
  static constexpr int e_chiItemTag_three = 112;
  static constexpr int kAnGangChoiceTag = 200;
  static constexpr int kJiaGangChoiceTag = 300;

  // `store`: the visit's state store (the own hand and the wild tile), which outlives the bar.
  ActionList(MjProxy& store, std::vector<int> actions, ActionListParam param, TingGangPass rule);
  static std::shared_ptr<ActionList> create(MjProxy& store, std::vector<int> actions, ActionListParam param,
                                            TingGangPass rule = SeatRules::current().tingGangPass);
  // A discard record's bar.
  static std::shared_ptr<ActionList> create(MjProxy& store, std::vector<int> actions, const PlayCardData& record,
                                            TingGangPass rule = SeatRules::current().tingGangPass);
  const char* getTypeName() const override { return "ActionList"; }

  // The chi runs the own hand allows with the discard `c`, in the order (c-2, c-1, c),
  // (c-1, c, c+1), (c, c+1, c+2). Wild tiles never take part; in the xuzhou game a 47 (in the
  // hand or as the discard) counts as the wild tile's value and every wild value of a run is
  // written back as 47.
  static std::vector<std::vector<int>> getChiOptions(const MjProxy& store, int c);

  // The taps (public so the table's tests can press what the driver presses).
  void actionMenuCallback(int tag, engine::MenuItem& item);
  void actionChiMenuCallback(int tag);
  void actionGangMenuCallback(int tag);
  void showChiActionsItem(const std::vector<std::vector<int>>& options);
  void showGangActionsItem(int actionId, const std::vector<int>& tiles);

  // The offered action ids, in the order shown.
  const std::vector<int>& getActions() const { return _m_actions; }
  const ActionListParam& getParam() const { return _param; }
  engine::Menu* getMenu() const { return _menu.get(); }

  ActionListParam _param;
  std::vector<int> _m_actions;
  std::optional<int> _chiCard;
  std::vector<engine::MenuItemPtr> gangItems;
  engine::SpritePtr _bg;
  std::shared_ptr<engine::Menu> _menu;

 private:
  void build();
  // Adds a button at (x, y) of `_bg`, anchored at its left middle.
  void place(const engine::MenuItemPtr& item, float x, float y);
  void onGangButton(int actionId, int tile, const std::vector<int>& candidates, engine::MenuItem& button);
  void onTing(engine::MenuItem& item);
  void onPass();
  void send(int actionId, int result, std::optional<int> tile, std::optional<std::vector<int>> tiles = {});
  void close();
  // The tile a hu or a pass names: the drawn tile, else the discard (absent when neither).
  std::optional<int> answerTile() const;
  SeatPlayLayer* host() const;
  void touchOn() const;

  // The own seat's record in the store, or null.
  Player* ownPlayer() const;

  MjProxy* m_store;
  TingGangPass m_rule;
};

}  // namespace app::rizirave
