#pragma once
// One seat of a finished bean-room hand, with the lines that explain its score: the header (head,
// nickname, dealer and broke marks, beans) over a scrolling list of text lines. The result dialog
// puts one in the own seat's place (close button hidden) and one per opponent in its detail
// overlay (close button shown; a tap raises GAME_CLOSE_DETAIL_PANEL_BTN with the seat).
//
// A widget anchored at its centre, as large as its layout "games/common/mj/over_item_detail"
// (widgets "Lab_nick", "Lab_bean", "Img_pochan", "img_zhuang", "Img_head", "btn_close",
// "pan_ScrollView", "lab_detail"). The lines go into the scroll view through the pooled list
// with "lab_detail" as the line template (5 units apart across, 3 down); a line's label is
// widened to 20 units per byte of its text when it is narrower.
//
// This class holds the general rule; XZGameDetailPanel the long one (a game's rule
// `longDetailLines`).
// General rule, for the shown seat, when the hand has a winner: each of the winner's scoring
// items gives a line: "花" gives "<value>花"; "普通自摸" and "自摸" give "自摸", or nothing at
// all (value dropped too) under a game's rule `detailDropsSelfDrawn`; any other item its name ("四癞子" shown
// as "四原子"). A line other than the flower line takes " <v>倍底注" for a value of 100 or more,
// " <v>番" above 0, nothing for 0 or less. Then the seat's own extra items, "<name> <v>倍".
// Without a winner the list is empty. A missing value (a shorter value list) adds nothing but
// the name; the store reads a value that is no number as 0.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/games/rizirave/mediator/game/data/ScoreItem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class ScrollView;
class Text;
}  // namespace engine::ui

namespace app {
class ClientScrollview;
}

namespace app::rizirave {

class MjProxy;

class GameDetailPanel : public engine::ui::Widget {
 public:
  static constexpr const char* kLayout = "games/common/mj/over_item_detail";
  // Horizontal and vertical spacing of the list's lines, and the least width per byte.
  static constexpr float kLineSpaceX = 5;
  static constexpr float kLineSpaceY = 3;
  static constexpr float kWidthPerByte = 20;

  // What the lines are made of.
  struct LineInput {
    const ScoreItem* winner = nullptr;  // null: the hand has no winner
    const ScoreItem* shown = nullptr;   // the shown seat's row (may be null)
    bool dropsSelfDrawn = false;  // the game's rule `detailDropsSelfDrawn`
    int paoNum = -1;  // the shown seat's pao bet: -1 not chosen, 0 none, else the bet
  };

  // `store`: the visit's state store (the hand result, the seats), which outlives the panel.
  static std::shared_ptr<GameDetailPanel> create(const MjProxy& store);
  explicit GameDetailPanel(const MjProxy& store);
  ~GameDetailPanel() override;
  const char* getTypeName() const override { return "GameDetailPanel"; }

  // Fills the panel for a seat (1 own, 2 right, 3 opposite, 4 left) from the table's store.
  void onShow(int seat);
  void enableCloseBtn(bool enable);
  void onClickCloseButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  bool showImgHead(engine::ui::ImageView& image, int seat) const;
  void onClose() {}

  int getSite() const { return site; }
  const std::vector<std::string>& getLines() const { return m_lines; }
  ClientScrollview* getListView() const { return m_scollView.get(); }

  // The rules, for either class's lines.
  static std::vector<std::string> generalLines(const LineInput& in);
  static std::vector<std::string> xuzhouLines(const LineInput& in);
  // A value as the lines write it: 2 -> "2", 2.5 -> "2.5".
  static std::string number(double value);

 protected:
  virtual std::vector<std::string> detailLines(const LineInput& in) const { return generalLines(in); }
  void build();

 private:
  void showLines(std::vector<std::string> lines);

  const MjProxy* m_store;
  int site = 1;
  std::map<int, ScoreItem> m_scoreitems;
  std::vector<std::string> m_lines;
  engine::ui::WidgetPtr m_root;
  engine::ui::Widget* m_btnClose = nullptr;
  engine::ui::ScrollView* m_scrollView = nullptr;
  engine::ui::Text* m_lineTemplate = nullptr;
  std::shared_ptr<ClientScrollview> m_scollView;
};

}  // namespace app::rizirave
