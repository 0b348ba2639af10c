#pragma once
// The message dialog: a text with a close button only (type absent or 1), or with yes and
// cancel (any other type). It sits at z-order 1000 and pops in over 0.2 s, during which no
// touch and no back key reaches it.
//
// A button closes the dialog first and then runs its action, so an action that opens another
// dialog puts it on top of the window below. The back key closes it without running any action
// (unless `canKeyBack` is false, which keeps it open).
#include <functional>
#include <optional>
#include <string>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Button;
class Text;
class Widget;
}  // namespace engine::ui

namespace app {

// The dialog's data record; every field is optional.
struct CommonDialogData {
  std::optional<int> type;
  std::optional<std::string> content;  // "提示内容" when absent
  // COMNONDIALOG_TYPE_NETWORK or COMNONDIALOG_TYPE_KICKED, read back by getContentType.
  std::optional<int> contentType;
  std::optional<bool> canKeyBack;
  std::function<void()> closeCallback;
  std::function<void()> yesCallback;
  std::function<void()> cancalCallback;
  // Callers name these too; the dialog shows its layout's own title and captions.
  std::optional<std::string> title;
  std::optional<std::string> yesTitle;
  std::optional<std::string> cancelTitle;
  std::optional<std::string> closeTitle;
};

class CommonDialog : public UIWndBase {
 public:
  static constexpr const char* kClassName = "CommonDialog";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/common_dialog";
  static constexpr const char* kDefaultContent = "提示内容";

  explicit CommonDialog(CommonDialogData data = {});

  // The back key's question on the hall's first screens, "确定要退出游戏吗？" with 退出 and
  // 取消; `onQuit` runs after the dialog has closed when the player confirms.
  static void askToQuit(std::function<void()> onQuit);

  std::optional<int> getContentType() const { return m_info.contentType; }
  const CommonDialogData& getInfo() const { return m_info; }

  void onInit() override;
  void onShow() override;
  void keyBack() override;
  void onClickButton(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);

 private:
  CommonDialogData m_info;
  engine::ui::Button* m_btnClose = nullptr;
  engine::ui::Button* m_btnCancal = nullptr;
  engine::ui::Button* m_btnYes = nullptr;
  engine::ui::Text* m_txtContent = nullptr;
  engine::ui::Widget* m_content = nullptr;
};

}  // namespace app
