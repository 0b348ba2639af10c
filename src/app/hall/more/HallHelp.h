#pragma once
// The help window: feedback to the service team, the service contacts and the FAQ.
//
// Feedback (Button_feedback): an empty title gives "请输入标题", an empty content "请输入内容";
// otherwise 50008 {ti, co} goes out with both texts as typed (a title of blanks is a title),
// "反馈成功" shows and both fields are emptied. Without a connection nothing is sent, the toast
// is "网络未连接，发送失败" and the fields keep their texts. No reply is awaited.
// FAQ (Button_question): the FAQ text in the tips dialog "客服问题" (DelayedTipsDialog).
// Contacts: "Label_qq" reads "QQ客服：" and the build setting SERVICE_QQ; "Label_phone" and
// "Label_weixin" keep their layout texts; "Image_weixin" shows the service account's WeChat code.
// On iOS the content field shows no placeholder. Labels are drawn with a shadow; buttons act on
// release without a sound. Button_back and the back key close the window.
//
// Its processor (HallMoreSocketProcesser) stands first in the chain while it is open, so the
// connection events reach this window (the window base's reactions).
#include <memory>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class EditBox;
}

namespace app {

class HallMoreSocketProcesser;

class HallHelp : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallHelp";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_more_help";
  static constexpr const char* kWeixinImage = "hall/Common/weixinerweima.png";
  static constexpr const char* kFaqTitle = "客服问题";

  HallHelp();
  ~HallHelp() override;

  void onInit() override;
  void onClose() override;

  void feedBack();
  void moreQuestion();

  engine::ui::EditBox* getTitleField() const { return m_title; }
  engine::ui::EditBox* getContentField() const { return m_content; }

 private:
  std::shared_ptr<HallMoreSocketProcesser> m_socketProcesser;
  engine::ui::EditBox* m_title = nullptr;
  engine::ui::EditBox* m_content = nullptr;
};

}  // namespace app
