/*
 * Turns a finished hand's score rows into text lines for one seat and shows them under the result
 * header in a scrolling list. create runs build, which looks up the widgets; onShow then copies
 * the score rows, gathers a LineInput from the store and the game's rules, and passes it to the
 * virtual detailLines, whose result showLines keeps and draws. The line rules are static functions
 * over LineInput, so they need no widgets. A tap on the close button raises an event with the seat
 * last shown and leaves the hiding to the listener.
 */
#include "app/games/rizirave/mediator/game/dialog/GameDetailPanel.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/event/VAViroru.h"
#include "app/games/rizirave/mediator/game/dialog/ResultHead.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/ClientScrollview.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app::rizirave {

using engine::ui::Widget;

namespace {


// The name and score lists are matched by index and may differ in length, so a missing score comes
// back empty instead of reading past the end.
std::optional<double> valueAt(const std::vector<double>& values, std::size_t i) {
  if (i < values.size()) return values[i];
  return std::nullopt;
}

// The sign of a bean text: 1, 0 or -1; text that is no number counts as 0.
int signOf(const std::string& beans) {
  double value = 0;
  const char* begin = beans.data();
  const char* end = beans.data() + beans.size();
  // from_chars takes no leading plus, so "+12" would otherwise fail to parse and count as 0.
  if (begin != end && *begin == '+') ++begin;
  auto [stop, error] = std::from_chars(begin, end, value);
  // The whole text must be a number: "12x" stops early and gives 0. from_chars also accepts "inf"
  // and "nan", which the finite check turns into 0.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return 0;
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

std::string paoLine(int bet) { return "下" + std::to_string(bet) + "嘴"; }

}  // namespace

std::shared_ptr<GameDetailPanel> GameDetailPanel::create(const MjProxy& store) {
  auto panel = std::make_shared<GameDetailPanel>(store);
  panel->build();
  return panel;
}

GameDetailPanel::GameDetailPanel(const MjProxy& store) : m_store(&store) {}
GameDetailPanel::~GameDetailPanel() = default;

// The shortest form that reads back as the same value; std::to_string would write 2 as "2.000000".
std::string GameDetailPanel::number(double value) { return fmt::format("{}", value); }


std::vector<std::string> GameDetailPanel::generalLines(const LineInput& in) {
  std::vector<std::string> lines;
  // Without a winner the seat's own extra items are left out too, as they are added further down.
  if (!in.winner) return lines;
  const ScoreItem& winner = *in.winner;
  for (std::size_t i = 0; i < winner.policyName.size(); ++i) {
    const std::string& name = winner.policyName[i];
    const std::optional<double> value = valueAt(winner.policyScore, i);
    if (name == "花") {
      lines.push_back((value ? number(*value) : std::string()) + "花");
      continue;
    }
    std::string line;
    if (name == "普通自摸" || name == "自摸") {
      // A game that tells a self-drawn win elsewhere: no line, and its value goes too.
      if (in.dropsSelfDrawn) continue;
      line = "自摸";
    } else {
      line = name == "四癞子" ? "四原子" : name;
    }
    // The size of the value picks the unit, not the item's name: 100 gives " 100倍底注", 99 gives "
    // 99番", and 0 or a missing value leaves the name alone.
    if (value && *value >= 100) {
      line += " " + number(*value) + "倍底注";
    } else if (value && *value > 0) {
      line += " " + number(*value) + "番";
    }
    lines.push_back(std::move(line));
  }
  // Extra items have no threshold, so a value of 0 is still written as "<name> 0倍".
  if (in.shown) {
    for (std::size_t i = 0; i < in.shown->addPolicyName.size(); ++i) {
      const std::optional<double> value = valueAt(in.shown->addPolicyScore, i);
      const std::string& name = in.shown->addPolicyName[i];
      lines.push_back(value ? name + " " + number(*value) + "倍" : name);
    }
  }
  return lines;
}

// Here the unit follows the item's name, and a value of 0 is written out. The winner's items show
// just for a seat whose total is not even: with a bet of 2, a total of "-8" gives "下2嘴 " and then
// the items, a total of "0" gives the single line "下2嘴".
std::vector<std::string> GameDetailPanel::xuzhouLines(const LineInput& in) {
  std::vector<std::string> lines;
  if (in.winner) {
    const ScoreItem& winner = *in.winner;
    for (std::size_t i = 0; i < winner.policyName.size(); ++i) {
      const std::string& name = winner.policyName[i];
      const std::optional<double> value = valueAt(winner.policyScore, i);
      if (!value) {
        lines.push_back(name);
        continue;
      }
      const char* unit = name == "自摸" || name == "点炮" ? "倍底注" : "番";
      lines.push_back(name + " " + number(*value) + unit);
    }
  }
  const bool even = !in.shown || signOf(in.shown->getTotalGold()) == 0;
  // Drops the lines built so far. Without a bet the result is one empty line, not an empty list.
  if (even) return {in.paoNum > 0 ? paoLine(in.paoNum) : std::string()};
  if (in.paoNum > 0) lines.insert(lines.begin(), paoLine(in.paoNum) + " ");
  return lines;
}

void GameDetailPanel::build() {
  m_root = loadResultPanel(*this, "GameDetailPanel", kLayout);
  // Without the layout the widget pointers stay null; onShow then still computes the lines but
  // draws nothing.
  if (!m_root) return;
  m_btnClose = engine::ui::findWidget<Widget>(m_root.get(), "btn_close");
  m_scrollView = engine::ui::findWidget<engine::ui::ScrollView>(m_root.get(), "pan_ScrollView");
  m_lineTemplate = engine::ui::findWidget<engine::ui::Text>(m_root.get(), "lab_detail");
  if (m_btnClose) {
    m_btnClose->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickCloseButton(sender, type); });
  }
}

void GameDetailPanel::onShow(int seat) {
  site = seat;
  const MjProxy* store = m_store;
  // The rows are copied into the member because LineInput points into them; they must stay
  // unchanged until detailLines has returned.
  m_scoreitems.clear();
  if (store->_gameOverData) m_scoreitems = store->_gameOverData->scoreItems;
  auto row = m_scoreitems.find(seat);
  const ScoreItem* shown = row == m_scoreitems.end() ? nullptr : &row->second;
  if (m_root) showResultHeader(*m_store, *m_root, seat);

  LineInput in;
  in.shown = shown;
  if (store) {
    in.dropsSelfDrawn = TableRules::current().detailDropsSelfDrawn;
    const int winnerSeat = store->_gameOverData ? store->getPlayerIndexById(store->_gameOverData->winnerId) : 0;
    auto winner = m_scoreitems.find(winnerSeat);
    // Seat 0 stands for no winner, which leaves in.winner null.
    if (winnerSeat != 0 && winner != m_scoreitems.end()) in.winner = &winner->second;
    if (const Player* player = store->getPlayer(seat)) in.paoNum = player->getPaoNum();
  }
  showLines(detailLines(in));
}

void GameDetailPanel::showLines(std::vector<std::string> lines) {
  // Kept before the widget check, so getLines answers even when there is nothing to draw on.
  m_lines = std::move(lines);
  if (!m_scrollView || !m_lineTemplate) return;
  engine::Json records = engine::Json::array();
  for (const std::string& line : m_lines) records.push_back(line);
  m_scollView = new_cScrollView(
      m_scrollView, m_lineTemplate, records,
      [](const engine::Json& record, Widget* widget, int) {
        auto* label = dynamic_cast<engine::ui::Text*>(widget);
        if (!label) return;
        const std::string text = record.is_string() ? record.get<std::string>() : std::string();
        label->setString(text);
        // Counts bytes, not characters: "自摸" is 6 bytes in UTF-8 and gets at least 120 units. The
        // text is set first so that the size compared below belongs to this line.
        const float least = kWidthPerByte * static_cast<float>(text.size());
        const engine::Size size = label->getContentSize();
        if (size.width < least) label->setTextAreaSize(engine::Size{least, size.height});
      },
      kLineSpaceX, kLineSpaceY);
}

void GameDetailPanel::enableCloseBtn(bool enable) {
  if (m_btnClose) m_btnClose->setVisible(enable);
}

void GameDetailPanel::onClickCloseButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || sender != m_btnClose) return;
  kVAViroru().dispatchCustomEvent(enMjEventUi::GAME_CLOSE_DETAIL_PANEL_BTN, {MjEventValue{std::int64_t{site}}});
}

bool GameDetailPanel::showImgHead(engine::ui::ImageView& image, int seat) const { return showResultHead(*m_store, image, seat); }


}  // namespace app::rizirave
