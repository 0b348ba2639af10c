/*
 * Fills the rule panel from the room configuration and keeps the ticked rule's title in `m_wa`,
 * which `addRuleFields` later copies into the create request.
 */
#include "app/hall/friendRoom/FriendRoomCreate_VuVidi.h"

#include <nlohmann/json.hpp>

#include "app/hall/friendRoom/FriendRoomInfo.h"

namespace app {

FriendRoomCreate_VuVidi::FriendRoomCreate_VuVidi(const engine::Json* data) : FriendRoomCreateBase(kLayout, data) {}

void FriendRoomCreate_VuVidi::initRules() {
  m_titles = kFriendRoomInfo().getRoomBaseInfo().wanfa();
  m_ruleRows = bindRows("wanfanPanel", kRows);
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < m_titles.size() && i < kRows; ++i) labels.push_back(ruleName(m_titles[i]));
  fillRows(m_ruleRows, labels);
  for (std::size_t i = 0; i < labels.size(); ++i) m_ruleGroup.add(m_ruleRows[i].box, static_cast<int>(i + 1));
  // Positions count from 1 and titles from 0, so a tap on box 2 stores `m_titles[1]`.
  m_ruleGroup.setOnChoice([this](int position) { m_wa = m_titles[static_cast<std::size_t>(position - 1)]; });
  if (!labels.empty()) {
    m_ruleGroup.select(1);
    // `select` does not call back, so the title of the first box is stored by hand.
    m_wa = m_titles[0];
  }
}

void FriendRoomCreate_VuVidi::addRuleFields(engine::Json& request) const {
  if (m_wa) request["wa"] = *m_wa;
}

}  // namespace app
