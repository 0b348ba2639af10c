/*
 * Shows the FAQ as a scrolling list built from one row of the layout. onInit finds the scroll view
 * and the pattern row and must run first; setQuestionContent then turns the entries of a type into
 * JSON rows and gives them to the list, whose callback writes each row's texts and background.
 */
#include "app/hall/more/HallMoreHelpQuestion.h"

#include "app/hall/common/ClientScrollview.h"
#include "app/hall/common/ReleaseAction.h"
#include "app/hall/more/HallMoreQuestionContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app {

HallMoreHelpQuestion::HallMoreHelpQuestion() : UIWndBase(kLayout) {}

HallMoreHelpQuestion::~HallMoreHelpQuestion() = default;

void HallMoreHelpQuestion::onInit() {
  if (bindWidget<engine::ui::Text>("Label_title")) getWidget(nullptr, "Label_title", WidgetOptions{.shadow = true});
  onRelease(*this, bindWidget<engine::ui::Button>("Button_back"), [this] { keyBack(); });
  m_scroll = bindWidget<engine::ui::ScrollView>("ScrollView_content");
  m_row = bindWidget<engine::ui::Widget>("Panel_content_one");
  for (const char* name : {"Image_content_bg", "Label_one_question", "Label_one_question_content", "Label_one_service",
                           "Label_one_service_content"}) {
    bindWidget<engine::ui::Widget>(std::string("Panel_content_one/") + name);
  }
  // The layout's own row serves as the pattern for the list, so it is hidden itself.
  if (m_row) m_row->setVisible(false);
}

void HallMoreHelpQuestion::setQuestionContent(int type) {
  // Before onInit, or with a layout lacking either widget, the call changes nothing and the list
  // stays as it was.
  if (!m_scroll || !m_row) return;
  engine::Json rows = engine::Json::array();
  for (const HallMoreQuestionContent::Entry& entry : HallMoreQuestionContent::questionList(type)) {
    rows.push_back(engine::Json{{"question", entry.question}, {"answer", entry.answer}});
  }
  m_list = new_cScrollView(
      m_scroll, m_row, rows,
      [](const engine::Json& row, engine::ui::Widget* widget, int index) {
        // Children are looked up under the widget passed in, because one callback serves all rows;
        // index 1 gives 1 % 2 = 1 and so kOddRow.
        if (auto* bg = engine::ui::findWidget<engine::ui::ImageView>(widget, "Image_content_bg")) {
          bg->loadTexture(index % 2 == 0 ? kEvenRow : kOddRow);
        }
        if (auto* q = engine::ui::findWidget<engine::ui::Text>(widget, "Label_one_question_content")) {
          q->setString(engine::jsonString(row, "question"));
        }
        if (auto* a = engine::ui::findWidget<engine::ui::Text>(widget, "Label_one_service_content")) {
          a->setString(engine::jsonString(row, "answer"));
        }
      },
      5, 20);
}

}  // namespace app
