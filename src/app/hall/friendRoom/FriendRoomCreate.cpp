#include "app/hall/friendRoom/FriendRoomCreate.h"

#include <nlohmann/json.hpp>

#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/ui/CheckBox.h"

namespace app {

using engine::ui::CheckBox;

FriendRoomCreate::FriendRoomCreate(const engine::Json* data) : FriendRoomCreateBase(kLayout, data) {}

std::string FriendRoomCreate::ruleFlagsToWa(const std::array<int, kRuleBoxes>& flags) {
  std::string wa;
  for (int i = 0; i < kRuleBoxes; ++i) {
    if (flags[static_cast<std::size_t>(i)] != 1) continue;
    if (!wa.empty()) wa += "|";
    wa += kRuleTitles[static_cast<std::size_t>(i)];
  }
  return wa;
}

void FriendRoomCreate::initRules() {
  const FriendRoomBaseInfo& config = kFriendRoomInfo().getRoomBaseInfo();
  const std::vector<std::string> titles = config.wanfa();
  m_ruleRows = bindRows("wanfanPanel", kRuleBoxes);
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < titles.size() && i < kRuleBoxes; ++i) labels.push_back(ruleName(titles[i]));
  fillRows(m_ruleRows, labels);
  for (std::size_t i = 0; i < m_ruleRows.size(); ++i) {
    if (CheckBox* box = m_ruleRows[i].box) {
      const int position = static_cast<int>(i + 1);
      box->addEventListener([this, position](CheckBox*, CheckBox::EventType) { onRuleBox(position); });
    }
  }
  m_flags = {1, 0, 0};
  if (m_ruleRows[0].box) m_ruleRows[0].box->setSelected(true);

  m_bases = config.jiadi();
  m_baseRows = bindRows("boomPanel", kRows);
  std::vector<std::string> baseLabels;
  for (std::size_t i = 0; i < m_bases.size() && i < kRows; ++i) baseLabels.push_back(m_bases[i] + "底");
  fillRows(m_baseRows, baseLabels);
  for (std::size_t i = 0; i < baseLabels.size(); ++i) m_baseGroup.add(m_baseRows[i].box, static_cast<int>(i + 1));
  m_baseGroup.setOnChoice([this](int position) { m_ji = m_bases[static_cast<std::size_t>(position - 1)]; });
  if (!baseLabels.empty()) {
    m_baseGroup.select(1);
    m_ji = m_bases[0];
  }
}

void FriendRoomCreate::onRuleBox(int position) {
  auto box = [this](int p) -> CheckBox* { return m_ruleRows[static_cast<std::size_t>(p - 1)].box; };
  auto& s = m_flags;
  // The flags decide; the boxes are set to match them, whatever the tap did to the box.
  switch (position) {
    case 1:
      if (s[0] == 1) {
        s[0] = 0;
      } else {
        s[0] = 1;
        s[1] = 0;
      }
      break;
    case 2:
      if (s[1] == 1) {
        s[1] = 0;
      } else {
        s[1] = 1;
        s[0] = 0;
      }
      break;
    case 3:
      s[2] = s[2] == 1 ? 0 : 1;
      break;
    default:
      return;
  }
  for (int p = 1; p <= kRuleBoxes; ++p)
    if (CheckBox* b = box(p)) b->setSelected(s[static_cast<std::size_t>(p - 1)] == 1);
}

void FriendRoomCreate::addRuleFields(engine::Json& request) const {
  request["wa"] = ruleFlagsToWa(m_flags);
  if (m_ji) request["ji"] = *m_ji;
}

}  // namespace app
