#pragma once
// The tips dialog: a title, a scrolling text and a close button.
#include <optional>
#include <string>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Button;
class ListView;
class Text;
}  // namespace engine::ui

namespace app {

struct CommonTipsDialogData {
  std::optional<std::string> title;    // "提示" when absent
  std::optional<std::string> content;  // "提示内容" when absent
  bool isUserAgreement = false;        // true: the text list is hidden
};

class CommonTipsDialog : public UIWndBase {
 public:
  static constexpr const char* kClassName = "CommonTipsDialog";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/tips_dialog";
  static constexpr const char* kDefaultTitle = "提示";
  static constexpr const char* kDefaultContent = "提示内容";
  // The text item: 600 points wide, its height following the text.
  static constexpr float kTextWidth = 600;
  static constexpr float kFontSize = 26;
  // The bold face (the renderer's bold style; see UIWndBase::kBoldFont).
  static constexpr const char* kFont = "font/bold.ttf";

  explicit CommonTipsDialog(CommonTipsDialogData data = {});

  void onInit() override;
  void onShow() override;
  void onClickButton(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);

  engine::ui::ListView* getContentList() const { return m_lisContent; }

 private:
  CommonTipsDialogData m_info;
  engine::ui::Text* m_title = nullptr;
  engine::ui::Button* m_btnClose = nullptr;
  engine::ui::ListView* m_lisContent = nullptr;
};

}  // namespace app
