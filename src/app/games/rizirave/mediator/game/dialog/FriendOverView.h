#pragma once
// The result of one hand in a friend room: a row per player with the hand's score, the
// winner's scoring text, the hand laid out with its melds and winning tile, the banker, pao and
// flower marks; the room's rule line and the wild tile above; one button that deals the next
// hand or, once the room has ended, opens the final standings. Layout "games/common/mj/mj_over",
// rows from "games/common/mj/mj_over_item". One copy serves every table; what differs per game
// is the game's record (`HandResultRules`, installed by its loader).
//
// The game layer pushes it after the hand's end (31006), with the hand's result: the store's
// score rows by seat and win type, the banker and the winning tile. The wild tile, the game id
// and the seats (melds, pao bets) come from the table's store, the owner, rule names, `ji` and
// the room-ended flag from the friend-room record. It draws the table's own tile widget and reads
// the table's store, so it stands with the table's dialogs, not with the in-room windows below
// the table.
//
// Title: the own total above 0 keeps the layout's win picture, below 0 shows "text_fail.png",
// 0 shows "text_bureau.png" when every total is 0 and hides the title otherwise.
// Rule line: the rule names (each begins with two blanks); with the rule `ruleLineWithJi`
// "<names> 胡牌加<ji>底", the names alone without `ji`. The wild tile stands right of its label
// (the rule's `wildLabel`, "配子:" / "原子:", else the layout's) at
// the rule line's height, the label at x 300, 400, 500 for one, two, three rule names (300
// without any, 500 above three); with no real wild tile the label hides and no tile is drawn.
// Scoring text (the first positive row in seat order is the winner; every positive row shows
// it): " <name> <value><unit>" per item, the unit "倍底注" for 自摸 and 点炮, else "番"; with the
// rule `olderScoringText` the older form (see scoringText), where 自摸 and 普通自摸 drop out
// with their value. The rule `paoMarks` shows each seat's pao bets on its row.
// Rows start at the owner's seat and follow the play order (seat 1 first without an owner).
// Tiles (every tile a meld-kind tile of the own side, 50 px apart, at the panel's middle): the
// seat's melds from x 0 with 10 px between melds; then the wild tiles of the hand, the other
// hand tiles and last the winner's winning tile (badged, 10 px further), 60 px right of the
// last meld tile. A self-drawn winner's winning tile is taken once out of the hand list (a
// copy: the score row stays whole). Values that are no tile are skipped with a log line.
//
// Button (touch end), deciding on the room-ended flag at the tap: ended -> the standings open
// over this window from the controller's cache; else the window closes and the next hand is
// asked for (continue 1). Its caption reads "text_total_point.png" when the room had ended at
// opening. The back key does nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/games/common/wnd/mj/HandResultRules.h"
#include "app/games/rizirave/mediator/game/dialog/FriendHandResult.h"
#include "app/games/rizirave/mediator/game/data/ScoreItem.h"
#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Button;
class ImageView;
class ListView;
class Text;
}  // namespace engine::ui

namespace app {

class FriendOverView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "FriendOverView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "games/common/mj/mj_over";
  static constexpr const char* kRowLayout = "games/common/mj/mj_over_item";
  static constexpr const char* kFailTitle = "games/common/mj/friendRoom/mjOver/text_fail.png";
  static constexpr const char* kBureauTitle = "games/common/mj/friendRoom/mjOver/text_bureau.png";
  static constexpr const char* kFangpaoMark = "games/common/mj/friendRoom/mjOver/text_fangpao.png";
  static constexpr const char* kTotalCaption = "games/common/mj/friendRoom/mjOver/text_total_point.png";
  static constexpr const char* kHuBadge = "games/common/mj/common/icon_hu.png";
  static constexpr float kTileStep = 50;
  static constexpr float kTileGap = 10;
  static constexpr float kMarkWidth = 50;

  // What the hand's end tells the window (FriendHandResult.h).
  using HandResult = FriendHandResult;

  explicit FriendOverView(HandResult result);

  void onInit() override;
  void keyBack() override {}
  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

  // Computes the winner's scoring text and fills the four rows.
  void addPlayers();
  // Lays out the tiles of row `row` (1..4) in its tile panel.
  void addPlayerMjs(int row, engine::ui::Widget& panel);

  // --- the rules, for the tests ---------------------------------------------------------------
  // The scoring text of a winner's row under a game's rules (names may be rewritten, see above).
  static std::string scoringText(rizirave::ScoreItem& winner, const HandResultRules& rules);
  // The seats in row order: the owner's first.
  static std::vector<int> rowSeats(const std::map<int, rizirave::ScoreItem>& scoreItems,
                                   std::optional<std::int64_t> ownerId);
  // The rule line under a game's rules.
  static std::string ruleLine(const std::vector<std::string>& ruleNames, const HandResultRules& rules,
                              std::optional<std::int64_t> ji);
  // The wild tile label's x for a number of rule names.
  static float laiziLabelX(std::size_t ruleNames);
  // A total as the row shows it: "+3", "0", "-8".
  static std::string pointText(const std::string& total);
  // The sign of a total's text: 1, 0 or -1 (text that is no number counts as 0).
  static int sign(const std::string& total);

  const std::vector<rizirave::ScoreItem>& getSortScoreitems() const { return m_sortScoreitems; }
  const std::string& getScoringText() const { return m_scoringText; }

 private:
  void setTitle();
  void setRuleAndLaizi();
  void fillRow(engine::ui::Widget& item, int row, const rizirave::ScoreItem& entry);

  HandResult m_result;
  const HandResultRules* m_rules = &HandResultRules::none();
  int m_laizi = 1;
  std::vector<rizirave::ScoreItem> m_scoreitems;      // seat order
  std::vector<int> m_rowSeats;                        // the seat of each row
  std::vector<rizirave::ScoreItem> m_sortScoreitems;  // row order
  std::optional<int> m_winnerSeat;
  std::string m_scoringText;
  engine::ui::Button* btn_start = nullptr;
  engine::ui::ImageView* img_start = nullptr;
  engine::ui::Text* lab_rule = nullptr;
  engine::ui::ListView* lv_player = nullptr;
};

}  // namespace app
