#pragma once
// What the two create windows share: the owner's name, the round counts with their diamond
// fees as a radio group, the fee check, the create request (22004) and its answers, and the
// hand-over to the waiting room when the room arrives (22006).
//
// Rounds. The panel `juShunPanel` holds four rows "selectPanel_1".."selectPanel_4", each a box
// "selectCheckBox_<i>" and its label `Label_10`. Row i shows round count R[i] of the room
// configuration with fee F[i] as "R(F钻)"; rows beyond the configuration's counts are hidden,
// and counts beyond the fourth row are not offered. Box 1 starts ticked.
//
// Create. The request is refused on the client, with a toast saying why, when there is no
// round count to choose, when the chosen fee is not a number, or when the rooms cost diamonds
// and the player has fewer than the fee (an equal number passes). Otherwise it goes out with
// the game id and the loading view shows. A refusal by the server (-1 not enough diamonds, -2
// no free room) hides the loading view and shows its toast; success waits for the room.
//
// The variants fill the rule part of the request (`wa`, and `ji` for the base score) through
// `initRules` and `addRuleFields`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class CheckBox;
class Text;
class Widget;
}  // namespace engine::ui

namespace app {

class FriendRoomSocketProcesser;

// Boxes of which exactly one is ticked: a tap on a box ticks it and unticks the others, a tap
// on the ticked box keeps it ticked. Each box carries its position (1-based) to the callback.
class FriendRoomRadioGroup {
 public:
  using Choice = std::function<void(int position)>;
  void add(engine::ui::CheckBox* box, int position);
  void setOnChoice(Choice choice) { m_choice = std::move(choice); }
  // Ticks box `position` (and no other) without calling back.
  void select(int position);
  // The ticked box's position, 0 when none is.
  int selected() const;
  std::size_t size() const { return m_boxes.size(); }

 private:
  void tapped(int position);
  std::vector<std::pair<engine::ui::CheckBox*, int>> m_boxes;
  Choice m_choice;
};

class FriendRoomCreateBase : public UIWndBase {
 public:
  static constexpr int kRows = 4;
  static constexpr const char* kCreatingText = "正在创建房间,请稍后...";
  static constexpr const char* kNoRoundText = "暂无可选局数,请稍后再试";
  static constexpr const char* kBadFeeText = "房间费用有误,请稍后再试";
  static constexpr const char* kNotEnoughText = "您的钻石不足";

  FriendRoomCreateBase(std::string layout, const engine::Json* data);
  ~FriendRoomCreateBase() override;

  void onInit() override;
  void onClose() override;

  // The create button's action.
  void onCreate();

  // The request being built (roS, RoFS, wa, ji, gaI), as it would be sent now.
  engine::Json getSetData() const;
  // The label text of round row i (1-based): "%s(%s钻)".
  static std::string roundLabel(const std::string& rounds, const std::string& fee);

 protected:
  // Binds and fills the rule boxes; called at the end of onInit.
  virtual void initRules() = 0;
  // Adds the rule fields to the request.
  virtual void addRuleFields(engine::Json& request) const = 0;

  // The row widgets of panel `panel` ("selectPanel_<i>" with its box and label), i 1..count.
  struct Row {
    engine::ui::Widget* panel = nullptr;
    engine::ui::CheckBox* box = nullptr;
    engine::ui::Text* label = nullptr;
  };
  std::vector<Row> bindRows(const std::string& panel, int count);
  // Hides every row, then shows and labels rows 1..labels.size() (at most the rows there are).
  static void fillRows(std::vector<Row>& rows, const std::vector<std::string>& labels);
  // The display name of a rule title; a title the option table lacks shows as it is.
  static std::string ruleName(const std::string& title);

 private:
  void recvRoomCreate(const engine::Json& body);
  void recvRoomSceneInfo(const engine::Json& body);

  std::shared_ptr<FriendRoomSocketProcesser> m_socketProcesser;
  std::vector<std::string> m_rounds;  // R
  std::vector<std::string> m_fees;    // F
  std::optional<std::string> m_roS;
  std::optional<std::string> m_RoFS;
  std::vector<Row> m_roundRows;
  FriendRoomRadioGroup m_roundGroup;
};

}  // namespace app
