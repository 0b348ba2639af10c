/*
 * Builds a modal message box as a small node tree: the touch listener and the dim layer belong to
 * the box, the panel lies above the layer, and the message and buttons are children of the panel.
 * show goes through create, which constructs the box and then calls build, and finally attaches it
 * to the running scene. A tapped button runs its action and then takes the box off its parent.
 */
#include "app/games/common/mj/MJCommonDialog.h"

#include "app/common/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace app {

using engine::ui::Widget;

std::shared_ptr<MJCommonDialog> MJCommonDialog::create() { return create(Desc{}); }

std::shared_ptr<MJCommonDialog> MJCommonDialog::create(Desc desc) {
  auto box = std::make_shared<MJCommonDialog>(std::move(desc));
  // build cannot move into the constructor: makeButton calls weak_from_this, which is still empty
  // until make_shared has finished.
  box->build();
  return box;
}

std::shared_ptr<MJCommonDialog> MJCommonDialog::show(Desc desc) {
  auto box = create(std::move(desc));
  if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
    scene->addChild(box);
  } else {
    // The box is returned all the same, but without a parent it is not drawn, and the parent test
    // in makeButton keeps its buttons idle until a caller adds it.
    Log::i("MJCommonDialog", "no running scene for", box->getTipText());
  }
  return box;
}

MJCommonDialog::MJCommonDialog(Desc desc) : m_desc(std::move(desc)) { setName(kName); }

// The label exists only after build, so this needs a box that came from create or show.
const std::string& MJCommonDialog::getTipText() const { return m_tip->getString(); }

void MJCommonDialog::build() {
  engine::Director& director = engine::Director::getInstance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  setContentSize(visible);

  // Every touch that the buttons do not take ends here.
  m_swallow = engine::EventListenerTouchOneByOne::create();
  m_swallow->setSwallowTouches(true);
  m_swallow->onTouchBegan = [](const engine::Touch&, engine::Event&) { return true; };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(m_swallow, this);

  auto dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, static_cast<std::uint8_t>(kDimOpacity)}, visible.width,
                                        visible.height);
  dim->setName("dim");
  dim->setPosition(origin);
  // The negative order puts the layer behind the panel, which is added at the default order.
  addChild(dim, -1);

  auto panel = engine::Sprite::create(kBackground);
  panel->setName("tip_bg");
  panel->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  addChild(panel);
  // Positions from here on are in the panel's own coordinates, as shares of its size, so they
  // follow the picture and not the screen.
  const engine::Size size = panel->getContentSize();

  m_tip = engine::Label::createWithTTF(m_desc.tipStr, kFont, kFontSize);
  m_tip->setName("lab_tip");
  m_tip->setTextColor(engine::Color4B{255, 255, 255, 255});
  m_tip->setPosition(size.width / 2, size.height * 0.62f);
  panel->addChild(m_tip);

  const float buttonY = size.height * 0.2f;
  // With a number other than 1 or 2 both button pointers stay null, and so do the results of
  // getConfirmButton and getCancelButton.
  if (m_desc.btnNum == 1) {
    m_confirm = makeButton("btn_confirm", m_desc.confirmStr, m_desc.confirmCallBack);
    m_confirm->setPosition(size.width / 2, buttonY);
    panel->addChild(m_confirm);
  } else if (m_desc.btnNum == 2) {
    m_confirm = makeButton("btn_confirm", m_desc.confirmStr, m_desc.confirmCallBack);
    // The two shares lie evenly about the middle: on a panel 600 wide the buttons stand at 168 and
    // 432.
    m_confirm->setPosition(size.width * 0.28f, buttonY);
    panel->addChild(m_confirm);
    m_cancel = makeButton("btn_cancel", m_desc.cancelStr, m_desc.cancelCallBack);
    m_cancel->setPosition(size.width * 0.72f, buttonY);
    panel->addChild(m_cancel);
  }
}

std::shared_ptr<engine::ui::Button> MJCommonDialog::makeButton(const std::string& name, const std::string& caption,
                                                               std::function<void()> action) {
  auto button = engine::ui::Button::create(kButton);
  button->setName(name);
  button->setTitleText(caption);
  button->setTitleFontName(kFont);
  button->setTitleFontSize(kFontSize);
  button->setTitleColor(engine::Color3B{255, 255, 255});
  button->setPressedActionEnabled(true);
  // The button is held by the box, so a strong pointer in its listener would keep the box alive
  // for good.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  button->addTouchEventListener([weak, action = std::move(action)](Widget*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || !action) return;
    // The locked pointer keeps the box alive while the action runs, even if the action itself
    // drops the scene that held it.
    auto self = weak.lock();
    if (!self || !self->getParent()) return;
    action();
    self->removeFromParent();
  });
  return button;
}

}  // namespace app
