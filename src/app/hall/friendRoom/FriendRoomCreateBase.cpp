#include "app/hall/friendRoom/FriendRoomCreateBase.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/ToolKit.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/friendRoom/FriendRoomSocketProcesser.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace app {

using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

// A fee as the configuration writes it: a plain decimal number ("3", "2.5"). Anything else,
// a blank or a sign included, is not a fee.
std::optional<double> feeValue(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  double value = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || value < 0) return std::nullopt;
  return value;
}

}  // namespace

// --- radio group ------------------------------------------------------------------------------

void FriendRoomRadioGroup::add(CheckBox* box, int position) {
  if (!box) return;
  m_boxes.emplace_back(box, position);
  box->addEventListener([this, position](CheckBox*, CheckBox::EventType) { tapped(position); });
}

void FriendRoomRadioGroup::select(int position) {
  for (auto& [box, pos] : m_boxes) box->setSelected(pos == position);
}

int FriendRoomRadioGroup::selected() const {
  for (const auto& [box, pos] : m_boxes)
    if (box->isSelected()) return pos;
  return 0;
}

void FriendRoomRadioGroup::tapped(int position) {
  // The box has toggled itself already; the group puts the one tick back where it belongs.
  select(position);
  if (m_choice) m_choice(position);
}

// --- window -----------------------------------------------------------------------------------

FriendRoomCreateBase::FriendRoomCreateBase(std::string layout, const engine::Json* data)
    : UIWndBase(std::move(layout), data) {
  m_socketProcesser = std::make_shared<FriendRoomSocketProcesser>(this);
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
  bindSocketCmd(HallSocketCmd::CODE_FRIEND_ROOM_CREATE, [this](const engine::Json& b) { recvRoomCreate(b); });
  bindSocketCmd(HallSocketCmd::CODE_RECV_FRIEND_ROOM_INFO,
                [this](const engine::Json& b) { recvRoomSceneInfo(b); });
}

FriendRoomCreateBase::~FriendRoomCreateBase() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void FriendRoomCreateBase::onInit() {
  if (auto* cancel = bindWidget<Button>("cancleBtn"))
    cancel->addClickEventListener([this](Widget*) { UIManager::getInstance().popWnd(*this); });
  if (auto* sure = bindWidget<Button>("btn_sure")) sure->addClickEventListener([this](Widget*) { onCreate(); });
  if (auto* name = bindWidget<Text>("nameLabel")) {
    const std::string nick = ToolKit::subUtfStrByCn(kUserInfo().getUserName(), 0, 5, "");
    name->setString(nick + "的牌局");
  }

  const FriendRoomBaseInfo& config = kFriendRoomInfo().getRoomBaseInfo();
  m_rounds = config.roundSum();
  m_fees = config.RoomFeeSum();
  if (m_rounds.size() > kRows)
    Log::i("FriendRoomCreate", "the configuration offers more round counts than rows", m_rounds.size());

  m_roundRows = bindRows("juShunPanel", kRows);
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < m_rounds.size() && i < kRows; ++i)
    labels.push_back(roundLabel(m_rounds[i], i < m_fees.size() ? m_fees[i] : std::string()));
  fillRows(m_roundRows, labels);
  for (std::size_t i = 0; i < labels.size(); ++i) m_roundGroup.add(m_roundRows[i].box, static_cast<int>(i + 1));
  m_roundGroup.setOnChoice([this](int position) {
    const auto i = static_cast<std::size_t>(position - 1);
    m_roS = m_rounds[i];
    m_RoFS = i < m_fees.size() ? std::optional<std::string>(m_fees[i]) : std::nullopt;
  });
  if (!labels.empty()) {
    m_roundGroup.select(1);
    m_roS = m_rounds[0];
    if (!m_fees.empty()) m_RoFS = m_fees[0];
  }
  initRules();
}

void FriendRoomCreateBase::onClose() {
  if (m_socketProcesser) {
    SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
    m_socketProcesser.reset();
  }
}

std::string FriendRoomCreateBase::roundLabel(const std::string& rounds, const std::string& fee) {
  return rounds + "(" + fee + "钻)";
}

std::vector<FriendRoomCreateBase::Row> FriendRoomCreateBase::bindRows(const std::string& panel, int count) {
  std::vector<Row> rows;
  for (int i = 1; i <= count; ++i) {
    const std::string row = panel + "/selectPanel_" + std::to_string(i);
    Row r;
    r.panel = bindWidget<Widget>(row);
    r.box = bindWidget<CheckBox>(row + "/selectCheckBox_" + std::to_string(i));
    r.label = bindWidget<Text>(row + "/Label_10");
    rows.push_back(r);
  }
  return rows;
}

void FriendRoomCreateBase::fillRows(std::vector<Row>& rows, const std::vector<std::string>& labels) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const bool shown = i < labels.size();
    if (r.panel) r.panel->setVisible(shown);
    if (r.box) r.box->setSelected(false);
    if (shown && r.label) r.label->setString(labels[i]);
  }
}

std::string FriendRoomCreateBase::ruleName(const std::string& title) {
  if (const auto* row = FriendRoomInfo::getPlayingInfoByTitle(title)) return std::string(row->ch);
  return title;
}

engine::Json FriendRoomCreateBase::getSetData() const {
  nlohmann::json request = nlohmann::json::object();
  if (m_roS) request["roS"] = *m_roS;
  // A configuration that names no fee (free rooms) sends none.
  if (m_RoFS && !m_RoFS->empty()) request["RoFS"] = *m_RoFS;
  addRuleFields(request);
  if (auto id = kFriendRoomInfo().getGameID()) request["gaI"] = *id;
  return request;
}

void FriendRoomCreateBase::onCreate() {
  if (!m_roS) {
    Toast::getInstance().show(std::string(kNoRoundText));
    return;
  }
  // Free rooms skip the fee whatever it says, and so does a configuration that names none (the
  // request then carries none); a fee that is named must be a number to be checked.
  const bool feeNamed = m_RoFS && !m_RoFS->empty();
  if (feeNamed && !kFriendRoomInfo().isFreeActivities()) {
    const auto fee = feeValue(m_RoFS);
    if (!fee) {
      Toast::getInstance().show(std::string(kBadFeeText));
      return;
    }
    if (kUserInfo().getPrivateRoomDiamond() < *fee) {
      Toast::getInstance().show(std::string(kNotEnoughText));
      return;
    }
  }
  FriendRoomSocketProcesser::sendRoomCreate(getSetData());
  LoadingView::getInstance().show(std::string(kCreatingText));
}

void FriendRoomCreateBase::recvRoomCreate(const engine::Json& body) {
  const std::int64_t re = engine::jsonInt64(body, "re", 0);
  if (re == -1) {
    LoadingView::getInstance().hide();
    Toast::getInstance().show(std::string("您的钻石不足,请充值!"));
  } else if (re == -2) {
    LoadingView::getInstance().hide();
    Toast::getInstance().show(std::string("无可用房间!"));
  }
}

void FriendRoomCreateBase::recvRoomSceneInfo(const engine::Json&) {
  LoadingView::getInstance().hide();
  auto self = shared_from_this();
  UIManager::getInstance().popWnd(*this);
  UIManager::getInstance().pushWnd<FriendRoomScene>();
}

}  // namespace app
