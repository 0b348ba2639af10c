#pragma once
// An opponent's summary in the bean-room result dialog: head, nickname, dealer and broke marks,
// beans won or lost, and a detail button whose tap raises GAME_OVER_PANEL_DETAIL_BTN with the
// panel's seat (the dialog then opens that seat's details).
//
// A widget anchored at its centre, as large as its layout "games/common/mj/over_item" (widgets
// "Lab_nick", "Lab_bean", "Img_pochan", "img_zhuang", "Img_head", "btn_detail"). The marks stay
// as the layout has them unless onShow shows them; beans above 0 read "+<beans>".
#include <memory>

#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

namespace app::rizirave {

class MjProxy;

class GameOverOtherPanel : public engine::ui::Widget {
 public:
  static constexpr const char* kLayout = "games/common/mj/over_item";

  // `store`: the visit's state store (the hand result), which outlives the panel.
  static std::shared_ptr<GameOverOtherPanel> create(const MjProxy& store);
  explicit GameOverOtherPanel(const MjProxy& store) : m_store(&store) {}
  const char* getTypeName() const override { return "GameOverOtherPanel"; }

  // Fills the panel for a seat (2 right, 3 opposite, 4 left) from the table's store.
  void onShow(int seat);
  void onClickDetailButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  bool showImgHead(engine::ui::ImageView& image, int seat) const;
  void onClose() {}

  int getSite() const { return site; }
  engine::ui::Widget* getDetailButton() const { return m_btnDetail; }

 private:
  void build();

  const MjProxy* m_store;
  int site = 1;
  engine::ui::WidgetPtr m_root;
  engine::ui::Widget* m_btnDetail = nullptr;
};

}  // namespace app::rizirave
