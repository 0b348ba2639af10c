/*
 * Fills a three-tab ranking list from the record cache and asks the server only for lists that
 * have not arrived. A tap marks its tab, asks the cache about that order type, then either refills
 * at once or sends a request and opens the loading view. The kind, fixed to 1 or 2 by the
 * constructor, picks the header texts, the cache getters and the request command, so the three
 * have to stay in step. Order types run from 1 to 3, one above the tab's array index.
 */
#include "app/hall/playerInfo/BrokeNumWnd.h"

#include <nlohmann/json.hpp>

#include "app/hall/common/LoadingView.h"
#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/RecordText.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr const char* kTabNames[3] = {"btn_time", "btn_bean", "btn_num"};
constexpr const char* kCaptionNames[3] = {"img_time", "img_bean", "img_num"};
constexpr const char* kCaptionStems[3] = {"time", "bean", "num"};

// Static, because cached() returns a reference that must outlive the call.
const engine::Json& emptyList() {
  static const engine::Json empty = engine::Json::array();
  return empty;
}

}  // namespace

// Only the number 2 selects kind 2; a record without a usable brokeType, or with another number
// such as 3, gets kind 1.
BrokeNumWnd::BrokeNumWnd(const engine::Json& data)
    : RankListWnd("hall/brokeNum", "hall/broke_rank_item", &data),
      m_brokeType(RecordText::integer(data, "brokeType").value_or(1) == 2 ? 2 : 1) {}

void BrokeNumWnd::onInit() {
  const bool other = m_brokeType == 1;
  if (auto* title = bindWidget<engine::ui::Text>("lab_title")) title->setString(other ? "使对手破产次数" : "被破产次数");
  if (auto* bean = bindWidget<engine::ui::Text>("lab_bean")) bean->setString(other ? "赢金豆" : "输金豆");
  if (auto* count = bindWidget<engine::ui::Text>("lab_num2")) count->setString(other ? "赢次数" : "输次数");
  for (int i = 0; i < 3; ++i) {
    m_tabs[i] = bindButton(kTabNames[i], [this, i] { chooseTab(i + 1); });
    m_captions[i] = bindWidget<engine::ui::ImageView>(kCaptionNames[i]);
  }
  // Comes after the loop because it works on the widgets bound there. rows() supplies order type
  // 1, so the first list agrees with this mark.
  markTab(1);
  RankListWnd::onInit();
}

// A null from the cache becomes the shared empty array, so callers can fill from the result
// without a check.
const engine::Json& BrokeNumWnd::cached(int orderType) const {
  PlayerInfoDataManger& cache = kPlayerInfoDataManger();
  const engine::Json* list =
      m_brokeType == 1 ? cache.otherBrokeRankRecord(orderType) : cache.selfBrokeRankRecord(orderType);
  return list ? *list : emptyList();
}

const engine::Json& BrokeNumWnd::rows() const { return cached(1); }

void BrokeNumWnd::resetListView(int orderType) { fillList(cached(orderType)); }

void BrokeNumWnd::chooseTab(int orderType) {
  markTab(orderType);
  PlayerInfoDataManger& cache = kPlayerInfoDataManger();
  const bool arrived = m_brokeType == 1 ? cache.reqOtherBrokeRankRecord(orderType)
                                        : cache.reqSelfBrokeRankRecord(orderType);
  // Tab 1 refills even when its list has not arrived, and is then simply empty; it never sends a
  // request from here.
  if (orderType == 1 || arrived) {
    resetListView(orderType);
    return;
  }
  const int cmd = m_brokeType == 1 ? HallSocketCmd::CODE_SEND_BROKEOTHER : HallSocketCmd::CODE_SEND_BROKESELF;
  // When this returns false the loading view stays closed, since no reply would come to end it.
  // The tapped tab is already marked by then, over the rows of the former one.
  if (!sendRequest(cmd, engine::Json{{"orT", orderType}})) return;
  LoadingView::getInstance().show();
}

// Order type 2 matches i = 1: that tab gets the chosen button and "text_rank_bean1.png", while the
// other two captions end in "2.png".
void BrokeNumWnd::markTab(int orderType) {
  m_marked = orderType;
  for (int i = 0; i < 3; ++i) {
    const bool chosen = i + 1 == orderType;
    if (m_tabs[i]) m_tabs[i]->loadTextureNormal(chosen ? kChosen : kUnchosen);
    if (m_captions[i]) {
      m_captions[i]->loadTexture(std::string("hall/playerInfo/text_rank_") + kCaptionStems[i] + (chosen ? "1" : "2") +
                                 ".png");
    }
  }
}

void BrokeNumWnd::fillRow(engine::ui::Widget& row, const engine::Json& data, int position) {
  setLabel(row, "lab_num", std::to_string(position));
  setLabel(row, "lab_nick", RecordText::field(data, "niN"));
  setLabel(row, "lab_game", RecordText::field(data, "gaN"));
  setLabel(row, "lab_bean", RecordText::field(data, "ca"));
  setLabel(row, "lab_win_num", RecordText::field(data, "nu"));
  setLabel(row, "lab_time", RecordText::field(data, "onD"));
}

}  // namespace app
