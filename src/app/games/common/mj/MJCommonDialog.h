#pragma once
// The game scene's message box: a message over a dimmed screen with one or two buttons, put on
// the running scene directly (never on the window stack) and removing itself.
//
//   MJCommonDialog::show({.tipStr = "金豆不够，速配失败！", .btnNum = 1, .confirmStr = "确定",
//                         .confirmCallBack = [] { ... }});
//
// Every field of the settings is optional: the message "提示", two buttons, the captions
// "确 定" and "取 消" (a plain space between the two characters), no actions. `btnNum` 1 is the
// confirm button alone, centred; 2 confirm on the left and cancel on the right; any other
// number no button. A tap on a button with an action runs the action and then removes the box;
// a button without one does nothing and the box stays. The box swallows every other touch and
// stays: its one user's confirm leaves the room and must not be skipped by a stray tap.
//
// Look: a black layer at opacity 100 over the visible screen, the panel
// "games/common/mj/games/tip_bg.png" centred on it with the message in its upper part (one
// line, no wrapping), the buttons "games/common/mj/common/btn_dilog.png" along its lower edge;
// every text "hall/font/bold.ttf" at 35, white.
//
// Names for the driver: the box "MJCommonDialog", its message "lab_tip", the buttons
// "btn_confirm" and "btn_cancel".
#include <functional>
#include <memory>
#include <string>

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Button;
}
namespace engine {
class Label;
}

namespace app {

class MJCommonDialog : public engine::Node {
 public:
  static constexpr const char* kName = "MJCommonDialog";
  static constexpr const char* kBackground = "games/common/mj/games/tip_bg.png";
  static constexpr const char* kButton = "games/common/mj/common/btn_dilog.png";
  static constexpr const char* kFont = "hall/font/bold.ttf";
  static constexpr float kFontSize = 35;
  static constexpr int kDimOpacity = 100;

  struct Desc {
    std::string tipStr = "提示";
    int btnNum = 2;
    std::string confirmStr = "确 定";
    std::string cancelStr = "取 消";
    std::function<void()> confirmCallBack = nullptr;
    std::function<void()> cancelCallBack = nullptr;
  };

  // An absent settings record counts as an empty one.
  static std::shared_ptr<MJCommonDialog> create();
  static std::shared_ptr<MJCommonDialog> create(Desc desc);
  // Builds a box and adds it to the running scene at the default z order.
  static std::shared_ptr<MJCommonDialog> show(Desc desc);

  explicit MJCommonDialog(Desc desc);
  const char* getTypeName() const override { return "MJCommonDialog"; }

  const Desc& getDesc() const { return m_desc; }
  engine::ui::Button* getConfirmButton() const { return m_confirm.get(); }
  engine::ui::Button* getCancelButton() const { return m_cancel.get(); }
  const std::string& getTipText() const;

 private:
  void build();
  std::shared_ptr<engine::ui::Button> makeButton(const std::string& name, const std::string& caption,
                                                 std::function<void()> action);

  Desc m_desc;
  std::shared_ptr<engine::Label> m_tip;
  std::shared_ptr<engine::ui::Button> m_confirm;
  std::shared_ptr<engine::ui::Button> m_cancel;
  std::shared_ptr<engine::EventListenerTouchOneByOne> m_swallow;
};

}  // namespace app
