/*
 * Turns each broadcast of a dismissal vote into labels, hidden buttons and, at the end, a dialog.
 * onInit reads the seats once and fills labTips from them, so a player seated later gets no mark
 * in this window. From then on updateUI drives the vote: it starts the countdown through
 * updateTime, writes the mark, and either adds to m_agreed or closes the window. Between
 * broadcasts the repeating timer runs refreshTime until stopTimer, which onClose calls as well. A
 * button tap only sends the vote; the window changes when the broadcast comes back.
 */
#include "app/games/common/wnd/mj/DismissDeskView.h"

#include <charconv>
#include <cmath>

#include "app/games/common/wnd/InRoomWindowHost.h"
#include "app/games/common/wnd/TableSeats.h"
#include "app/games/common/wnd/mj/RoomHead.h"
#include "app/hall/common/CommonDialog.h"
#include "app/common/Log.h"
#include "app/hall/common/ToolKit.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

using engine::ui::Widget;

namespace {

constexpr int kAgree = 1;
constexpr int kRefuse = 2;

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

// The vote's time in seconds: a number, or a text that is one, of 0 or more.
std::optional<double> allowedSeconds(const engine::Json& body) {
  if (!body.is_object() || !body.contains("CoD")) return std::nullopt;
  const engine::Json& value = body["CoD"];
  std::optional<double> seconds = engine::jsonAsDouble(value);
  // Both 60 and "60" give 60.0. A text such as "60s" is turned down, because from_chars must reach
  // the end of the text and not merely find a number at its start.
  if (!seconds && value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    double parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc() && end == text.data() + text.size()) seconds = parsed;
  }
  // from_chars also reads "inf" and "nan", so a parsed text can still be no usable time. An
  // endless one would never run out, and refreshTime could not turn it into a whole number.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return std::nullopt;
  return seconds;
}

}  // namespace

DismissDeskView::DismissDeskView() : UIWndBase(kLayout, nullptr, kZOrder) {}

std::string DismissDeskView::refusalText(const std::string& name) { return "玩家" + name + "不同意解散房间"; }

void DismissDeskView::onInit() {
  btn_agree = bindWidget<engine::ui::Button>("btn_agree");
  btn_disagree = bindWidget<engine::ui::Button>("btn_disagree");
  lab_title = bindWidget<engine::ui::Text>("lab_title");
  lab_time = bindWidget<engine::ui::Text>("lab_time");
  for (engine::ui::Button* button : {btn_agree, btn_disagree}) {
    if (button) {
      button->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); });
    }
  }

  const TableSeats* seats = TableSeats::current();
  m_headRequests.clear();
  for (int seat = 1; seat <= 4; ++seat) {
    const std::string panelName = "pan_head" + std::to_string(seat);
    auto* panel = bindWidget<Widget>(panelName);
    auto* head = bindWidget<engine::ui::ImageView>(panelName + "/img_head");
    auto* nick = bindWidget<engine::ui::Text>(panelName + "/lab_nick");
    auto* tip = bindWidget<engine::ui::Text>(panelName + "/lab_tip");
    // Without its panel a seat is skipped whole: its player gets no entry in labTips, and getTip
    // later returns null for them.
    if (!panel) continue;
    const std::optional<SeatedPlayer> player = seats ? seats->playerAt(seat) : std::nullopt;
    if (tip) {
      tip->setVisible(false);
      tip->setString("");
    }
    if (!player) {
      // An empty seat keeps the default head and no name.
      if (head) m_headRequests.push_back(RoomHead::show(*head, 0, ""));
      if (nick) nick->setString("");
      continue;
    }
    // A player the server has not named yet gets a blank label here, while voterName goes on to
    // the id.
    if (nick) nick->setString(ToolKit::subUtfStrByCn(player->nickName.value_or(""), 0, 5, ""));
    // The map holds plain pointers to widgets of this window, so they are good only as long as the
    // window's widgets are; getTip refuses to hand one out once the window is closed.
    if (tip) labTips[std::to_string(player->userId)] = tip;
    if (head) m_headRequests.push_back(RoomHead::show(*head, player->userId, player->iconId));
  }
}

engine::ui::Text* DismissDeskView::getTip(std::int64_t userId) const {
  if (!isOpen()) return nullptr;
  auto it = labTips.find(std::to_string(userId));
  return it == labTips.end() ? nullptr : it->second;
}

std::string DismissDeskView::voterName(std::int64_t userId) {
  // An entry in the room's list wins even if its name is empty; the seat record and the id are
  // tried only when there is no entry at all.
  if (auto entry = kFriendRoomInfo().getRoomPlayerListInfo(userId)) return entry->niN;
  if (const TableSeats* seats = TableSeats::current()) {
    // seatOf gives 0 for a player without a seat, so playerAt must accept 0 and answer with
    // nothing for the id to be used.
    if (const std::optional<SeatedPlayer> player = seats->playerAt(seats->seatOf(userId))) {
      if (player->nickName) return *player->nickName;
    }
  }
  return std::to_string(userId);
}

void DismissDeskView::updateTime(const engine::Json& body) {
  // m_time doubles as the "already started" flag. It is never cleared, so even after the time has
  // run out a later broadcast cannot start a second countdown; a time of 0 counts as started too.
  if (m_time) return;
  std::optional<double> seconds = allowedSeconds(body);
  if (!seconds) {
    Log::i("DismissDeskView", "no usable vote time (CoD) in", body);
    return;
  }
  m_time = *seconds;
  m_startTime = scheduler().now();
  std::weak_ptr<UIWndBase> weak = weak_from_this();
  // The callback must be able to cancel its own timer, but the handle is known only once
  // scheduleRepeat has returned. The shared box is captured first and filled afterwards. The weak
  // pointer keeps the timer from holding the window alive.
  auto handle = std::make_shared<engine::TimerHandle>(engine::kNoTimer);
  *handle = scheduler().scheduleRepeat(
      [weak, handle] {
        auto self = std::static_pointer_cast<DismissDeskView>(weak.lock());
        if (!self) {
          // The window went without closing (its stack was dropped): the timer goes with it.
          scheduler().cancel(*handle);
          return;
        }
        self->refreshTime();
      },
      engine::secondsToTicks(kTimeStep));
  m_refreshTimeSchedule = *handle;
  // Shows the starting time at once instead of one timer step later.
  refreshTime();
}

void DismissDeskView::refreshTime() {
  if (!m_time || !isOpen()) return;
  const engine::Ticks gone = scheduler().now() - m_startTime;
  const double elapsed = std::floor(engine::ticksToSeconds(gone));
  // With a time of 10, 0.9 s gone counts as 0 and shows 10; 10.5 s counts as 10 and shows 0 with
  // the buttons still there; at 11 s the countdown ends. A clock that reads earlier than the start
  // ends it too.
  if (elapsed > *m_time || gone < 0) {
    if (lab_time) lab_time->setString("0");
    hideButtons();
    stopTimer();
    return;
  }
  // The fraction is dropped after the subtraction: a time of 10.5 with 3 s gone shows 7.
  const double left = std::max(0.0, std::floor(*m_time - elapsed));
  if (lab_time) lab_time->setString(std::to_string(static_cast<long long>(left)));
}

void DismissDeskView::stopTimer() {
  if (m_refreshTimeSchedule != engine::kNoTimer) scheduler().cancel(m_refreshTimeSchedule);
  // Clearing the handle makes isCounting false and lets onClose follow an expired countdown
  // without cancelling the same timer twice.
  m_refreshTimeSchedule = engine::kNoTimer;
}

void DismissDeskView::hideButtons() {
  if (btn_agree) btn_agree->setVisible(false);
  if (btn_disagree) btn_disagree->setVisible(false);
}

void DismissDeskView::updateUI(const engine::Json& body) {
  // A broadcast that arrives after closing is dropped whole, so it neither counts a vote nor opens
  // another dialog.
  if (!isOpen()) return;
  // Closing below may drop the controller's hold on this window.
  auto self = shared_from_this();
  updateTime(body);

  // A body that is no object is read as an empty one, giving user 0 and result 0, which counts as
  // neither vote below.
  const engine::Json& record = body.is_object() ? body : engine::Json::object();
  const std::int64_t userId = engine::jsonInt64(record, "usI", 0);
  const int result = engine::jsonInt(record, "re", 0);
  if (lab_title) lab_title->setString("玩家" + engine::jsonString(record, "niN") + "发起解散牌桌");

  const std::int64_t me = kUserInfo().getUserId();
  if (userId == me && result != -1 && result != 0) hideButtons();

  engine::ui::Text* tip = getTip(userId);
  // The mark is shown for every result, but only results 1 and 2 write a text; until then it holds
  // the blank from onInit.
  if (tip) tip->setVisible(true);
  const std::string name = voterName(userId);

  if (result == kAgree) {
    if (tip) tip->setString(kAgreeText);
    // The set decides whether the vote is new, and the name list grows in step with it. Agreements
    // from users 7, 8, 7, 9 and 5 bring the size to 1, 2, 2, 3 and 4, so the fifth broadcast
    // dissolves the room.
    if (m_agreed.insert(userId).second) m_playerNameList.push_back(name);
    if (m_agreed.size() >= kAgreementsToDissolve) {
      // The window is popped before the dialog is pushed, so the dialog does not lie on top of a
      // finished vote. The dialog's callback captures nothing and can therefore run long after
      // this window is gone.
      UIManager::getInstance().popWnd(*this);
      CommonDialogData dialog;
      dialog.type = 1;
      dialog.content = kDissolvedText;
      // The standings are the only way on from a dissolved room: only the button closes it.
      dialog.canKeyBack = false;
      dialog.closeCallback = [] {
        // The controller is looked up when the dialog closes, since it may have changed or gone by
        // then. The flag is raised before the call so that a ranking still on its way can open the
        // standings later.
        if (InRoomWindowHost* host = InRoomWindowHost::forCall("open the standings after a dismissal")) {
          host->setShowGameOverUI(true);
          host->gameOverUICallBack();
        }
      };
      UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
    }
  } else if (result == kRefuse) {
    // One refusal ends the vote whatever m_agreed holds.
    if (tip) tip->setString(kRefuseText);
    UIManager::getInstance().popWnd(*this);
    if (userId != me) {
      CommonDialogData dialog;
      dialog.type = 1;
      dialog.content = refusalText(name);
      UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
    }
  }
}

void DismissDeskView::onClickButton(Widget* sender, Widget::TouchEventType type) {
  // The null check matters beyond the event itself: a button missing from the layout is null too,
  // and a null sender would compare equal to it and cast a vote.
  if (type != Widget::TouchEventType::ENDED || !sender) return;
  int vote = 0;
  if (sender == btn_agree) vote = kAgree;
  if (sender == btn_disagree) vote = kRefuse;
  if (vote == 0) return;
  // The buttons stay until the broadcast of the own vote hides them (or the time runs out): a
  // vote the server dropped can be cast again.
  SocketManager::getInstance().send(CODE_TYPE_ROOM, HallSocketCmd::CODE_FRIEND_ROOM_LEAVE,
                                    engine::Json{{"usI", kUserInfo().getUserId()},
                                                 {"re", vote},
                                                 {"niN", kUserInfo().getUserName()},
                                                 {"isF", 1}});
}

void DismissDeskView::onClose() {
  stopTimer();
  if (InRoomWindowHost* host = InRoomWindowHost::current()) host->onDismissDeskClosed();
}

}  // namespace app
