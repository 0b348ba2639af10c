/*
 * Fills a list widget from a JSON array: onInit binds the list and hands the subclass's rows() to
 * fillList, which clones one row layout per entry and lets the subclass's fillRow write it before
 * it joins the list.
 */
#include "app/hall/playerInfo/RankListWnd.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app {

RankListWnd::RankListWnd(std::string layout, std::string rowLayout, const engine::Json* data)
    : AccountWndBase(std::move(layout), data, nullptr), m_rowLayout(std::move(rowLayout)) {}

void RankListWnd::onInit() {
  bindBack();
  m_list = bindWidget<engine::ui::ListView>("lv_content");
  fillList(rows());
}

engine::ui::WidgetPtr RankListWnd::makeRow() {
  // The layout is loaded on first need and kept; a failed load leaves the template null, so the
  // next call tries again.
  if (!m_rowTemplate) {
    engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(m_rowLayout);
    if (!loaded) {
      Log::i(getClassName(), "no row layout", m_rowLayout, loaded.reason);
      return nullptr;
    }
    m_rowTemplate = loaded.root;
  }
  return std::dynamic_pointer_cast<engine::ui::Widget>(m_rowTemplate->clone());
}

void RankListWnd::fillList(const engine::Json& rows) {
  if (!m_list) return;
  m_list->removeAllItems();
  // The old rows are already gone here, so a non-array leaves an empty list.
  if (!rows.is_array()) return;
  int position = 0;
  for (const engine::Json& data : rows) {
    engine::ui::WidgetPtr row = makeRow();
    if (!row) return;
    // The increment comes first, so the first entry gets position 1.
    fillRow(*row, data, ++position);
    m_list->pushBackCustomItem(row);
  }
  m_list->refreshView();
}

engine::ui::Text* RankListWnd::label(engine::ui::Widget& row, const char* name) {
  auto* text = dynamic_cast<engine::ui::Text*>(row.findByName(name));
  if (text) text->enableShadow(true);
  return text;
}

void RankListWnd::setLabel(engine::ui::Widget& row, const char* name, const std::string& text) {
  if (engine::ui::Text* found = label(row, name)) found->setString(text);
}

}  // namespace app
