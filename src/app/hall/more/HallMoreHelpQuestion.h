#pragma once
// The FAQ as a list window: one row per question and answer of a FAQ type, in a recycling list
// (gaps 5 across, 20 down). A row's background is "hall/Common/text_bg1.png" when its number
// (from 1) is even and "hall/Common/text_bg2.png" when it is odd; "Label_one_question_content"
// shows the question and "Label_one_service_content" the answer, under their layout captions.
// Button_back and the back key close it. Nothing in this build opens it.
#include <memory>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace app {

class ClientScrollview;

class HallMoreHelpQuestion : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallMoreHelpQuestion";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall_more_help_question";
  static constexpr const char* kEvenRow = "hall/Common/text_bg1.png";
  static constexpr const char* kOddRow = "hall/Common/text_bg2.png";

  HallMoreHelpQuestion();
  ~HallMoreHelpQuestion() override;

  void onInit() override;
  // Empties the list and fills it with the FAQ list of that type (HallMoreQuestionContent).
  void setQuestionContent(int type);

  const std::shared_ptr<ClientScrollview>& getList() const { return m_list; }

 private:
  engine::ui::ScrollView* m_scroll = nullptr;
  engine::ui::Widget* m_row = nullptr;
  std::shared_ptr<ClientScrollview> m_list;
};

}  // namespace app
