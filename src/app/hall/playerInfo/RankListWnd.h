#pragma once
// What the statistics and ranking windows share: their layout with a list `lv_content` filled
// with one copy of a row layout per row, in the server's order (nothing is sorted), labels
// drawn with a shadow, and `btn_back` and the back key (with the click sound) closing the
// window. The rows come from the ranking cache (PlayerInfoDataManger) that the centre filled.
#include <string>

#include "app/hall/playerInfo/AccountWndBase.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class ListView;
class Text;
}  // namespace engine::ui

namespace app {

class RankListWnd : public AccountWndBase {
 public:
  engine::ui::ListView* getList() const { return m_list; }

 protected:
  RankListWnd(std::string layout, std::string rowLayout, const engine::Json* data = nullptr);

  void onInit() override;

  // The rows this window shows when it opens.
  virtual const engine::Json& rows() const = 0;
  // Fills one copy of the row layout with a row; `position` counts from 1.
  virtual void fillRow(engine::ui::Widget& row, const engine::Json& data, int position) = 0;

  // Empties the list and adds one row per entry of `rows` (an array; anything else adds none).
  void fillList(const engine::Json& rows);
  // A fresh copy of the row layout, or null when it could not be loaded.
  engine::ui::WidgetPtr makeRow();

  // A label of a row, with its shadow on; null when the row lacks it.
  static engine::ui::Text* label(engine::ui::Widget& row, const char* name);
  static void setLabel(engine::ui::Widget& row, const char* name, const std::string& text);

 private:
  std::string m_rowLayout;
  engine::ui::ListView* m_list = nullptr;
  engine::ui::WidgetPtr m_rowTemplate;
};

}  // namespace app
