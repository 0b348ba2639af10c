#pragma once
// What the two windows of past games share: the list of past rooms (RecordDialog) and the
// rounds of one room (MatchRecordDialog).
//
// Each has a hall processor of its own, made with the window as delegate and put at the front
// of the processor chain when the window is made (so the window's request goes out before its
// layout is looked up), and taken out when it closes; while the window is open its processor
// takes every hall command and hands the window only those it handles. The layout holds the
// list ("scrollView"), a hidden row template ("scrollViewItem") and "close_btn", which (with the
// click effect) and the back key close the window. A reply builds the rows again from its `li`
// through the recycling list (new_cScrollView): each time a pooled row shows a row, the window
// fills it. A reply without `li`, or with an empty one, shows an empty list and, in its middle,
// the label "empty_text" with kEmptyText, so an empty panel does not read as one still loading.
//
// Rows show their texts as they came: a text as it is, a number in its decimal form. The
// players of a row fill the labels "player_name_%d" and "player_score_%d" from 1 in the order of
// `usL` (`niN`, `ca`); the labels of seats the row does not have are emptied, since a pooled row
// may have shown a fuller one before.
#include <memory>
#include <string>

#include "app/hall/common/ClientScrollview.h"
#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Button;
class ScrollView;
class Text;
}  // namespace engine::ui

namespace app {

class HallSocketProcesser;

class RecordListWnd : public UIWndBase {
 public:
  ~RecordListWnd() override;

  static constexpr const char* kEmptyText = "暂无战绩，打完一局好友房后可在这里回放";

  void onInit() override;
  void onClose() override;

  // A value as a row shows it: a text as it is, a whole number or a number in decimal form,
  // "" for anything else.
  static std::string cellText(const engine::Json& value);
  // The field of a row record; null when the row is no record or lacks it.
  static const engine::Json& field(const engine::Json& record, const char* key);
  // The players' names and scores of a row.
  static void fillPlayers(engine::ui::Widget* row, const engine::Json& players);
  // Sets the text of the row's label of that name, when the row has one.
  static void setRowText(engine::ui::Widget* row, const std::string& name, const std::string& text);

  const std::shared_ptr<HallSocketProcesser>& getSocketProcesser() const { return m_socketProcesser; }
  // The list built from the last reply; null before the first.
  const std::shared_ptr<ClientScrollview>& getList() const { return m_list; }

 protected:
  RecordListWnd(std::string layout, const engine::Json* data);

  // Builds the rows of `reply`'s `li` with vertical gap `gapY` (the horizontal gap is 0).
  void showRows(const engine::Json& reply, float gapY, ClientScrollview::Fill fill);

 private:
  std::shared_ptr<HallSocketProcesser> m_socketProcesser;
  std::shared_ptr<ClientScrollview> m_list;
  engine::ui::ScrollView* m_scrollView = nullptr;
  // Kept alive apart from the layout: the recycling list empties the scroll view it is built on.
  engine::ui::WidgetPtr m_item;
  engine::ui::Button* m_btnClose = nullptr;
  engine::ui::Text* m_emptyText = nullptr;  // made with the first empty reply, a child of the layout
};

}  // namespace app
