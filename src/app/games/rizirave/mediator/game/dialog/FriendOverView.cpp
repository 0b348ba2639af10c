/*
 * Shows the result of one friend-room hand and leads on to the next hand or, once the game has
 * ended, to the standings. onInit takes the rules and the wild tile from the table, then sets the
 * title, the rule line and the player list. addPlayers must settle the winner, the scoring text
 * and the row order first, since fillRow and addPlayerMjs read them from members. Without a table
 * the window shows no melds, pao marks or scoring text.
 */
#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/common/wnd/InRoomWindowHost.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/common/ToolKit.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

using engine::ui::Widget;
using rizirave::isTile;
using rizirave::Mj;
using rizirave::ScoreItem;

namespace {


// A value as the texts write it: 2 -> "2", 2.5 -> "2.5".
std::string number(double value) { return fmt::format("{}", value); }

// Marks a tile as the wild tile, the mark 50 px wide.
void markWild(engine::Node& tile) {
  // Looked up before markLaizi runs, so a mark already on the tile keeps its scale and only a new
  // one is fitted. A width of 0 is left unscaled, as it cannot be divided by.
  const bool marked = tile.getChildByName(kLaiziMarkName) != nullptr;
  engine::Node& mark = markLaizi(tile);
  if (marked) return;
  const float width = mark.getContentSize().width;
  if (width > 0) mark.setScale(FriendOverView::kMarkWidth / width);
}

template <class T>
T* find(Widget& parent, const std::string& name) {
  return dynamic_cast<T*>(parent.findByName(name));
}

}  // namespace

FriendOverView::FriendOverView(HandResult result) : UIWndBase(kLayout), m_result(std::move(result)) {}

// Gives 1, -1 or 0 for a total held as text. from_chars takes no leading plus, so one is stepped
// over: "+12" gives 1. The whole text must be a finite number; "", "12a" and "inf" give 0, the
// same as an even hand.
int FriendOverView::sign(const std::string& total) {
  double value = 0;
  const char* begin = total.data();
  if (!total.empty() && *begin == '+') ++begin;
  auto [end, error] = std::from_chars(begin, total.data() + total.size(), value);
  if (error != std::errc() || end != total.data() + total.size() || !std::isfinite(value)) return 0;
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

std::string FriendOverView::pointText(const std::string& total) { return sign(total) > 0 ? "+" + total : total; }

// Builds the winner's item line in one of two forms. `winner` is not const because the older form
// renames an item inside it; addPlayers calls this before it copies the rows, so the copies carry
// the new name.
std::string FriendOverView::scoringText(ScoreItem& winner, const HandResultRules& rules) {
  std::string text;
  auto valueOf = [](const std::vector<double>& values, std::size_t i) -> std::optional<double> {
    if (i < values.size()) return values[i];
    return std::nullopt;
  };
  if (!rules.olderScoringText) {
    for (std::size_t i = 0; i < winner.policyName.size(); ++i) {
      const std::string& name = winner.policyName[i];
      const std::optional<double> value = valueOf(winner.policyScore, i);
      // With value 2, 自摸 and 点炮 end in 2倍底注, other items in 2番. An item with no value beside it
      // still shows its name and unit.
      const char* unit = name == "自摸" || name == "点炮" ? "倍底注" : "番";
      text += " " + name + " " + (value ? number(*value) : std::string()) + unit;
    }
    return text;
  }

  for (std::size_t i = 0; i < winner.policyName.size(); ++i) {
    std::string& name = winner.policyName[i];
    const std::optional<double> value = valueOf(winner.policyScore, i);
    if (name == "花") {
      text += (text.empty() ? "" : "  ") + std::string("花X") + (value ? number(*value) : std::string());
      continue;
    }
    // Self-drawn wins are told elsewhere in this game: name and value both drop out.
    if (name == "普通自摸" || name == "自摸") continue;
    if (name == "四癞子") name = "四原子";
    text += (text.empty() ? "" : "   ") + name;
    if (!value) continue;
    // The size of the value picks the unit: 200 reads 200倍底注, 8 reads 8番, and 0 or less leaves the
    // bare name.
    if (*value >= 100) {
      text += (text.empty() ? "" : " ") + number(*value) + "倍底注";
    } else if (*value > 0) {
      text += (text.empty() ? "" : " ") + number(*value) + "番";
    }
  }
  for (std::size_t i = 0; i < winner.addPolicyName.size(); ++i) {
    // Taken before the append, because it decides the space between name and value: an extra item
    // worth 2 has a space before 2倍 after earlier text, but none when it opens the line.
    const bool hadText = !text.empty();
    const std::optional<double> value = valueOf(winner.addPolicyScore, i);
    text += "  " + winner.addPolicyName[i] + (hadText ? " " : "") + (value ? number(*value) : std::string()) + "倍";
  }
  return text;
}

// Lists the seats from the room owner's on, round the table: an owner at seat 3 gives 3, 4, 1, 2.
// With no owner id, or an owner without a row, the order is 1, 2, 3, 4. Seats without a row are
// listed too; addPlayers drops them.
std::vector<int> FriendOverView::rowSeats(const std::map<int, ScoreItem>& scoreItems,
                                          std::optional<std::int64_t> ownerId) {
  int ownerSeat = 1;
  for (int seat = 1; seat <= 4; ++seat) {
    auto it = scoreItems.find(seat);
    if (ownerId && it != scoreItems.end() && it->second.getUserId() == *ownerId) {
      ownerSeat = seat;
      break;
    }
  }
  std::vector<int> seats;
  for (int r = 1; r <= 4; ++r) seats.push_back((ownerSeat - 1 + r - 1) % 4 + 1);
  return seats;
}

std::string FriendOverView::ruleLine(const std::vector<std::string>& ruleNames, const HandResultRules& rules,
                                     std::optional<std::int64_t> ji) {
  std::string names;
  for (const std::string& name : ruleNames) names += name;
  if (rules.ruleLineWithJi && ji) return fmt::format("{} 胡牌加{}底", names, *ji);
  return names;
}

float FriendOverView::laiziLabelX(std::size_t ruleNames) {
  if (ruleNames <= 1) return 300;
  if (ruleNames == 2) return 400;
  return 500;
}

void FriendOverView::onInit() {
  if (const rizirave::MjProxy* proxy = m_result.table) {
    m_rules = &HandResultRules::current();
    m_laizi = proxy->getLaizi();
  }
  btn_start = bindWidget<engine::ui::Button>("btn_start");
  img_start = bindWidget<engine::ui::ImageView>("img_start");
  lab_rule = bindWidget<engine::ui::Text>("lab_rule");
  lv_player = bindWidget<engine::ui::ListView>("lv_player");
  bindWidget<engine::ui::ImageView>("img_title");
  bindWidget<Widget>("pan_top");
  bindWidget<engine::ui::Text>("pan_top/lab_laizi");
  if (btn_start) {
    btn_start->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); });
  }

  // Built before setTitle, which looks for the own row in it and compares all totals.
  for (int seat = 1; seat <= 4; ++seat) {
    auto it = m_result.scoreItems.find(seat);
    if (it != m_result.scoreItems.end()) m_scoreitems.push_back(it->second);
  }
  setTitle();
  setRuleAndLaizi();
  addPlayers();
  if (img_start && kFriendRoomInfo().isGameEnd()) img_start->loadTexture(kTotalCaption);
}

// The picture follows the own row. A win, or no own row at all, keeps the picture the layout came
// with. An own total of 0 gets kBureauTitle only when every row is 0; with others at 8 and -8 the
// title is hidden.
void FriendOverView::setTitle() {
  auto* title = bindWidget<engine::ui::ImageView>("img_title");
  if (!title) return;
  title->setVisible(true);
  const std::int64_t me = kUserInfo().getUserId();
  auto own = std::find_if(m_scoreitems.begin(), m_scoreitems.end(), [&](const ScoreItem& s) { return s.getUserId() == me; });
  if (own == m_scoreitems.end()) return;
  const int s = sign(own->getTotalGold());
  if (s > 0) return;
  if (s < 0) {
    title->loadTexture(kFailTitle);
    return;
  }
  const bool allEven =
      std::all_of(m_scoreitems.begin(), m_scoreitems.end(), [](const ScoreItem& e) { return sign(e.getTotalGold()) == 0; });
  if (allEven) {
    title->loadTexture(kBureauTitle);
  } else {
    title->setVisible(false);
  }
}

void FriendOverView::setRuleAndLaizi() {
  const std::vector<std::string> names = kFriendRoomInfo().getPlayingInfo();
  std::optional<std::int64_t> ji;
  if (const auto& options = kFriendRoomInfo().getSelectRoomInfo()) {
    const engine::Json& value = options->ji();
    ji = engine::jsonAsInt64(value);
    // ji may come as a number or as text. Text counts only when all of it is an integer: "5" gives
    // 5, while "5x" leaves ji absent and the rule line without its 胡牌加 part.
    if (!ji && value.is_string()) {
      std::int64_t parsed = 0;
      const std::string& text = value.get_ref<const std::string&>();
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      if (error == std::errc() && end == text.data() + text.size()) ji = parsed;
    }
  }
  if (lab_rule) lab_rule->setString(ruleLine(names, *m_rules, ji));

  auto* panTop = bindWidget<Widget>("pan_top");
  auto* label = bindWidget<engine::ui::Text>("pan_top/lab_laizi");
  if (!label || !panTop) return;
  if (m_rules->wildLabel != nullptr) label->setString(m_rules->wildLabel);
  const float y = lab_rule ? lab_rule->getPositionY() : label->getPositionY();
  // The label takes the rule line's height and the tile stands 80 to its right: two rule names put
  // them at x 400 and 480.
  label->setPosition(laiziLabelX(names.size()), y);
  if (!isTile(m_laizi)) {
    // No wild tile this hand (1), or a value no tile has.
    label->setVisible(false);
    return;
  }
  auto tile = Mj::create(m_laizi, Mj::e_type_action, Mj::e_side_self);
  tile->setName("laizi_tile");
  tile->setPosition(label->getPositionX() + 80, y);
  panTop->addChild(tile);
  markWild(*tile);
}

void FriendOverView::addPlayers() {
  // The winner: the first positive row in seat order.
  const ScoreItem* winner = nullptr;
  for (int seat = 1; seat <= 4 && !winner; ++seat) {
    auto it = m_result.scoreItems.find(seat);
    if (it != m_result.scoreItems.end() && sign(it->second.getTotalGold()) > 0) {
      m_winnerSeat = seat;
      winner = &it->second;
    }
  }
  m_scoringText.clear();
  if (winner) {
    const rizirave::MjProxy* proxy = m_result.table;
    const int seat = proxy ? proxy->getPlayerIndexById(winner->getUserId()) : 0;
    // Built only when the table finds a seat for the winner's user id. The map entry is passed
    // because `winner` points to const and scoringText may edit the item.
    if (seat != 0) m_scoringText = scoringText(m_result.scoreItems[*m_winnerSeat], *m_rules);
  }

  m_rowSeats.clear();
  m_sortScoreitems.clear();
  for (int seat : rowSeats(m_result.scoreItems, kFriendRoomInfo().getRoomMainID())) {
    // m_rowSeats and m_sortScoreitems grow together, so index row - 1 means the same player in
    // both; addPlayerMjs relies on it.
    if (m_result.scoreItems.count(seat)) {
      m_rowSeats.push_back(seat);
      m_sortScoreitems.push_back(m_result.scoreItems[seat]);
    }
  }
  if (!lv_player) return;
  lv_player->removeAllItems();
  engine::ui::LayoutLoad row = engine::ui::LayoutLoader::load(kRowLayout);
  if (!row) {
    Log::i("FriendOverView", "no row layout", kRowLayout, row.reason);
    return;
  }
  for (std::size_t i = 0; i < m_sortScoreitems.size(); ++i) {
    auto item = std::dynamic_pointer_cast<Widget>(row.root->clone());
    if (!item) continue;
    lv_player->pushBackCustomItem(item);
    fillRow(*item, static_cast<int>(i) + 1, m_sortScoreitems[i]);
  }
  lv_player->refreshView();
}

void FriendOverView::fillRow(Widget& item, int row, const ScoreItem& entry) {
  const int s = sign(entry.getTotalGold());
  if (auto* zhuang = find<engine::ui::ImageView>(item, "img_zhuang")) {
    zhuang->setVisible(entry.getUserId() == m_result.bankerId);
  }
  if (auto* nick = find<engine::ui::Text>(item, "lab_nick")) {
    nick->setString(ToolKit::subUtfStrByCn(entry.getNickName(), 0, 5, ""));
    if (s > 0) nick->setTextColor(engine::Color3B{255, 255, 255});
  }
  if (auto* point = find<engine::ui::Text>(item, "lab_point")) point->setString(pointText(entry.getTotalGold()));
  auto* hu = find<engine::ui::ImageView>(item, "img_hu");
  auto* fan = find<engine::ui::Text>(item, "lab_fan");
  if (hu) hu->setVisible(s > 0);
  if (fan) fan->setString(s > 0 ? m_scoringText : std::string());
  // The winner's mark widget is reused: on a discard win a row below zero gets the other picture,
  // 50 further left. Each row is a fresh clone, so the shift is applied once.
  if (m_result.winType == 2 && s < 0 && hu) {
    hu->setVisible(true);
    hu->loadTexture(kFangpaoMark);
    hu->setPositionX(hu->getPositionX() - 50);
  }
  if (auto* panel = find<Widget>(item, "pan_mj")) addPlayerMjs(row, *panel);

  for (int flower : entry.flowerCards) {
    if (flower < 51 || flower > 58) continue;
    if (auto* label = find<engine::ui::Text>(item, "lab_hua" + std::to_string(flower))) label->setVisible(true);
  }

  auto* zui1 = find<engine::ui::ImageView>(item, "zuizi_1");
  auto* zui2 = find<engine::ui::ImageView>(item, "zuizi_2");
  if (zui1) zui1->setVisible(false);
  if (zui2) zui2->setVisible(false);
  // Both marks start hidden; a bet of 1 shows zuizi_1 and 2 shows both. A bet of 0, or -1 for not
  // chosen, shows none.
  if (m_rules->paoMarks) {
    int pao = 0;
    if (const rizirave::MjProxy* proxy = m_result.table) {
      if (const rizirave::Player* player = proxy->getPlayer(proxy->getPlayerIndexById(entry.getUserId()))) {
        pao = player->getPaoNum();
      }
    }
    if (pao >= 1 && zui1) zui1->setVisible(true);
    if (pao >= 2 && zui2) zui2->setVisible(true);
  }
}

void FriendOverView::addPlayerMjs(int row, Widget& panel) {
  if (row < 1 || static_cast<std::size_t>(row) > m_sortScoreitems.size()) return;
  const ScoreItem& entry = m_sortScoreitems[static_cast<std::size_t>(row) - 1];
  const bool isWinner = m_winnerSeat && m_rowSeats[static_cast<std::size_t>(row) - 1] == *m_winnerSeat;
  const int huMj = m_result.huMj;
  const float y = panel.getContentSize().height / 2;

  // Values that are no tile are left out before anything is placed, so they leave no gap.
  auto tilesOnly = [row](const std::vector<int>& values) {
    std::vector<int> kept;
    for (int v : values) {
      if (isTile(v)) {
        kept.push_back(v);
      } else {
        Log::i("FriendOverView", "row", row, "skips a value that is no tile:", v);
      }
    }
    return kept;
  };
  std::vector<int> hand = tilesOnly(entry.closeCards);
  // closeCards may hold the winning tile of a self-drawn win. One copy is taken out because the
  // tile is added again at the end: 11, 13, 13 with huMj 13 becomes 11, 13 and then 13 last. On a
  // discard win nothing is taken out.
  if (m_result.winType == 1 && isWinner && huMj != 0) {
    auto first = std::find(hand.begin(), hand.end(), huMj);
    if (first != hand.end()) hand.erase(first);
  }

  std::vector<std::vector<int>> melds;
  if (const rizirave::MjProxy* proxy = m_result.table) {
    int seat = proxy->getPlayerIndexById(entry.getUserId());
    if (seat == 0) seat = 1;
    if (const rizirave::Player* player = proxy->getPlayer(seat)) {
      for (const std::vector<int>& meld : player->m_arrMyActionMj) melds.push_back(tilesOnly(meld));
    }
  }

  std::vector<int> shown;
  for (int v : hand) {
    if (v == m_laizi) shown.push_back(v);
  }
  for (int v : hand) {
    if (v != m_laizi) shown.push_back(v);
  }
  // Added after the wild tiles were moved to the front, so it stays last even when it is wild
  // itself; the badge below depends on that place.
  if (huMj != 0 && isWinner && isTile(huMj)) shown.push_back(huMj);

  auto place = [&](int value, float x) {
    auto tile = Mj::create(value, Mj::e_type_action, Mj::e_side_self);
    tile->setPosition(x, y);
    panel.addChild(tile);
    return tile;
  };

  // `laid` counts tiles over all melds, since they differ in length: after a kong of four the
  // second meld starts at 4 * kTileStep + kTileGap. lastMeldX ends on the last tile laid, where
  // the hand continues.
  int laid = 0;
  float lastMeldX = 0;
  for (std::size_t j = 0; j < melds.size(); ++j) {
    for (int value : melds[j]) {
      const float x = static_cast<float>(laid) * kTileStep + static_cast<float>(j) * kTileGap;
      place(value, x);
      lastMeldX = x;
      ++laid;
    }
  }
  const bool hasMelds = laid > 0;

  for (std::size_t k = 0; k < shown.size(); ++k) {
    const float i = static_cast<float>(k + 1);
    const int value = shown[k];
    // Place and value are not enough, as a losing hand can end in the same tile; the total must be
    // positive too.
    const bool badge = huMj != 0 && k + 1 == shown.size() && value == huMj && sign(entry.getTotalGold()) > 0;
    float x = 0;
    if (badge) {
      // The winning tile stands one kTileGap further off than the rest of the hand. With no melds
      // and 14 tiles shown, it is at 13 * kTileStep + kTileGap.
      x = hasMelds ? lastMeldX + i * kTileStep + 2 * kTileGap : (i - 1) * kTileStep + kTileGap;
    } else {
      x = hasMelds ? lastMeldX + i * kTileStep + kTileGap : (i - 1) * kTileStep;
    }
    std::shared_ptr<Mj> tile = place(value, x);
    if (badge) {
      auto icon = engine::Sprite::create(kHuBadge);
      icon->setName("icon_hu");
      icon->setAnchorPoint(engine::Vec2{1, 1});
      icon->setScale(0.8f);
      icon->setPosition(25, tile->getContentSize().height / 2);
      tile->addChild(icon);
    }
    if (value == m_laizi) markWild(*tile);
  }
}

void FriendOverView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED || sender != btn_start || !isOpen()) return;
  if (kFriendRoomInfo().isGameEnd()) {
    if (InRoomWindowHost* host = InRoomWindowHost::forCall("open the standings from the hand result")) {
      host->gameOverUICallBack();
    }
    return;
  }
  // Keeps the window alive until the method returns: popWnd may release the last other reference
  // while the button's listener, which captured `this`, is still running.
  auto self = shared_from_this();
  UIManager::getInstance().popWnd(*this);
  if (InRoomWindowHost* host = InRoomWindowHost::forCall("deal the next hand")) host->continueGame(1);
}

}  // namespace app
