/*
 * Carries the common life of the record windows: it joins the socket chain when constructed, binds
 * the layout in onInit, builds rows from each reply in showRows and leaves the chain on closing.
 * The static helpers turn loosely typed JSON into label texts, so a missing or oddly typed field
 * gives an empty label instead of an exception. Derived windows supply the layout name and the
 * function that fills a row.
 */
#include "app/hall/wnds/record/RecordListWnd.h"

#include <fmt/format.h>

#include "app/hall/common/SoundManager.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

using engine::Json;

namespace {

constexpr float kEmptyFontSize = 30;
constexpr engine::Color3B kEmptyColor{120, 96, 70};

}  // namespace

RecordListWnd::RecordListWnd(std::string layout, const Json* data)
    : UIWndBase(std::move(layout), data), m_socketProcesser(std::make_shared<HallSocketProcesser>(this)) {
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
}

RecordListWnd::~RecordListWnd() {
  // onClose removes the processor too; the destructor covers a window destroyed without that call,
  // since the processor was made with a pointer to this window.
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void RecordListWnd::onInit() {
  m_scrollView = bindWidget<engine::ui::ScrollView>("scrollView");
  if (auto* item = bindWidget<engine::ui::Widget>("scrollViewItem")) {
    m_item = std::dynamic_pointer_cast<engine::ui::Widget>(item->shared_from_this());
    m_item->setVisible(false);
  }
  m_btnClose = bindWidget<engine::ui::Button>("close_btn");
  if (m_btnClose) {
    m_btnClose->addClickEventListener([this](engine::ui::Widget*) {
      SoundManager::playEffect("btn", "hall");
      UIManager::getInstance().popWnd(*this);
    });
  }
}

void RecordListWnd::onClose() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void RecordListWnd::showRows(const Json& reply, float gapY, ClientScrollview::Fill fill) {
  // A reply that comes before onInit has bound the layout, or a layout without the list or its
  // template, is dropped here.
  if (!m_scrollView || !m_item) return;
  const engine::Json& rows = engine::jsonArray(reply, "li");
  m_list = new_cScrollView(m_scrollView, m_item.get(), rows, std::move(fill), 0, gapY);
  // The label is made once and then only shown or hidden, so repeated empty replies do not stack
  // labels. It is added to the scroll view's parent, not to the scroll view, whose children the
  // list clears.
  if (rows.empty() && !m_emptyText && m_scrollView->getParent()) {
    auto text = engine::ui::Text::create(kEmptyText, "", kEmptyFontSize);
    text->setName("empty_text");
    text->setTextColor(kEmptyColor);
    // The bounding box is in the parent's coordinates, the same space the label is placed in.
    const engine::Rect box = m_scrollView->getBoundingBox();
    text->setPosition(box.getMidX(), box.getMidY());
    m_emptyText = text.get();
    m_scrollView->getParent()->addChild(text);
  }
  if (m_emptyText) m_emptyText->setVisible(rows.empty());
}

std::string RecordListWnd::cellText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    // A float that converts to a whole number is printed as an integer, so 12.0 reads "12", while
    // 1.5 takes the next line and stays "1.5".
    if (const auto whole = engine::jsonAsInt64(value)) return std::to_string(*whole);
    return fmt::format("{}", value.get<double>());
  }
  return {};
}

namespace {

// A label of the row; quietly null when the row has none (the player labels are counted by
// looking for the next one).
engine::ui::Text* rowLabel(engine::ui::Widget* row, const std::string& name) {
  return dynamic_cast<engine::ui::Text*>(engine::ui::findNodeByName(row, name));
}

}  // namespace

const Json& RecordListWnd::field(const Json& record, const char* key) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const Json none;
  return engine::jsonHas(record, key) ? record.at(key) : none;
}

void RecordListWnd::setRowText(engine::ui::Widget* row, const std::string& name, const std::string& text) {
  if (auto* label = rowLabel(row, name)) label->setString(text);
}

void RecordListWnd::fillPlayers(engine::ui::Widget* row, const Json& players) {
  static const Json noPlayers = Json::array();
  static const Json noPlayer = Json::object();
  const Json& list = players.is_array() ? players : noPlayers;
  // The row's labels end the loop, not the player list. With four label pairs and two players,
  // passes 3 and 4 use the empty record and blank their labels, and pass 5 finds no label and
  // stops. Label numbers must therefore run without a gap.
  for (std::size_t n = 1;; ++n) {
    engine::ui::Text* name = rowLabel(row, fmt::format("player_name_{}", n));
    engine::ui::Text* score = rowLabel(row, fmt::format("player_score_{}", n));
    if (!name && !score) break;
    const Json& player = n <= list.size() ? list[n - 1] : noPlayer;
    if (name) name->setString(cellText(field(player, "niN")));
    if (score) score->setString(cellText(field(player, "ca")));
  }
}

}  // namespace app
