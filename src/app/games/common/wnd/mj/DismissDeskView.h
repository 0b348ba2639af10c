#pragma once
// The dismiss vote of a friend room: the four players with a mark for each vote cast, who
// started the vote, a countdown, and the buttons to agree or refuse. Layout
// "games/common/mj/dismiss_desk", z-order 100.
//
// The room controller pushes it at a vote's first broadcast (22020) and hands it every
// broadcast of the vote through `updateUI`, which in order:
//   1. starts the countdown on the first broadcast with a usable `CoD` (a number of seconds,
//      0 or more): `lab_time` shows the seconds left, whole, on the engine's clock (0.2 s
//      steps); once more than `CoD` seconds have gone it shows "0", the buttons go and the
//      countdown stops. Later broadcasts never restart it. Nothing is sent when time runs out.
//   2. titles the vote "玩家<niN>发起解散牌桌";
//   3. hides both buttons when the broadcast reports the own vote (`usI` the own id, `re`
//      neither 0 nor -1);
//   4. shows the vote mark of `usI`'s seat; the player is named by the room's player list,
//      else by the table's record of that user, else by the id;
//   5. `re` 1: the mark reads "同意". The fourth distinct player to agree dissolves the room:
//      the window closes and the dialog "全部玩家同意解散房间,房间已解散" opens; closing it asks
//      the controller to open the final standings, at once from the ranking it holds or as
//      soon as the ranking arrives. A repeated broadcast of one player counts once.
//   6. `re` 2: the mark reads "不同意", the window closes, and every player but the refuser
//      sees "玩家<name>不同意解散房间". The game goes on.
// A tap on `btn_agree` or `btn_disagree` sends 22020 {usI, re 1 or 2, niN, isF 1}. The buttons
// stay until the broadcast of the own vote hides them (or the time runs out), so a second tap
// sends the vote again: a vote the server dropped can still be cast before the time-out.
//
// However the window closes, its countdown stops and the controller forgets it, so the next
// vote opens a fresh window. The back key leaves it open: a window closed in the middle of a
// vote would lose the agreements counted so far.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/hall/common/UIWndBase.h"
#include "app/hall/network/HttpManager.h"
#include "engine/core/Scheduler.h"
#include "engine/util/JsonFwd.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app {

class DismissDeskView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "DismissDeskView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "games/common/mj/dismiss_desk";
  static constexpr int kZOrder = 100;
  static constexpr double kTimeStep = 0.2;
  static constexpr std::size_t kAgreementsToDissolve = 4;
  static constexpr const char* kAgreeText = "同意";
  static constexpr const char* kRefuseText = "不同意";
  static constexpr const char* kDissolvedText = "全部玩家同意解散房间,房间已解散";

  DismissDeskView();

  void onInit() override;
  void onClose() override;
  void keyBack() override {}

  // One broadcast of the vote (22020): {usI, niN, re, CoD}.
  void updateUI(const engine::Json& body);
  // Starts the countdown on the first broadcast that carries a usable `CoD`.
  void updateTime(const engine::Json& body);
  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

  // --- what the window shows (tests and the driver) -----------------------------------------
  // The vote mark of a seated user; null for anyone else and once the window has closed.
  engine::ui::Text* getTip(std::int64_t userId) const;
  const std::vector<std::string>& getAgreedNames() const { return m_playerNameList; }
  bool isCounting() const { return m_refreshTimeSchedule != engine::kNoTimer; }
  std::optional<double> getTime() const { return m_time; }

  // "玩家<name>不同意解散房间".
  static std::string refusalText(const std::string& name);

 private:
  void refreshTime();
  void stopTimer();
  void hideButtons();
  // The name the vote's texts give the player.
  static std::string voterName(std::int64_t userId);

  std::vector<std::string> m_playerNameList;
  std::set<std::int64_t> m_agreed;
  std::map<std::string, engine::ui::Text*> labTips;  // by user id as text
  std::optional<double> m_time;
  engine::Ticks m_startTime = 0;
  engine::TimerHandle m_refreshTimeSchedule = engine::kNoTimer;
  engine::ui::Button* btn_agree = nullptr;
  engine::ui::Button* btn_disagree = nullptr;
  engine::ui::Text* lab_title = nullptr;
  engine::ui::Text* lab_time = nullptr;
  // The heads' downloads, held while the window lives.
  std::vector<HttpManager::HeadRequest> m_headRequests;
};

}  // namespace app
