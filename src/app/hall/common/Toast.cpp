#include "app/hall/common/Toast.h"

#include "app/common/Singletons.h"

#include "app/common/Display.h"
#include "app/hall/common/GameConst.h"
#include "app/common/Log.h"
#include "app/hall/common/OverlayScene.h"
#include "app/hall/common/UIManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

Singleton<Toast>& slot() {
  static Singleton<Toast> instance;
  return instance;
}

// Every toast on the layer, not the layer's own drawables (a background, if it has one).
void removeToasts(engine::ui::Widget& layer) {
  const std::vector<engine::NodePtr> children = layer.getChildren();
  for (const engine::NodePtr& child : children) {
    if (!layer.isRendererChild(child.get())) layer.removeChild(child, true);
  }
}

}  // namespace

Toast& Toast::getInstance() {
  return slot().get();
}

bool Toast::hasInstance() { return slot().has(); }

void Toast::releaseInstance() { slot().release(); }

Toast::Toast() : Toast(WND_ZORDER_TOAST) {}

Toast::Toast(int zOrder) : m_zOrder(zOrder) {
  engine::ui::LayoutLoad layer = engine::ui::LayoutLoader::load("hall/null_layer");
  m_pWidget = layer ? layer.root : engine::ui::Layout::create();
  m_pWidget->setTouchEnabled(false);
  attach();
}

void Toast::attach() {
  engine::Scene* scene = overlayScene();
  if (scene == nullptr || m_pWidget->getParent() == scene) return;
  // The layer hosts nothing but the toasts, which each show replaces: it moves as it is.
  m_pWidget->removeFromParent(true);
  scene->addChild(m_pWidget, m_zOrder);
}

Toast::~Toast() {
  if (m_pWidget) m_pWidget->removeFromParent(true);
}

void Toast::show(std::optional<std::string> text) {
  using namespace engine::ui;
  LayoutLoad loaded = LayoutLoader::load("hall/toast");
  if (!loaded) return;
  WidgetPtr panel = loaded.root;
  panel->setTouchEnabled(false);
  if (auto* txt = findWidget<Text>(panel.get(), "txt")) txt->setString(text.value_or(kDefaultText));
  const engine::Size size = panel->getContentSize();
  panel->setPosition((display().width - size.width) / 2, display().height * 0.4f);

  attach();
  // The toast on screen, if any, goes at once, and its action with it.
  removeToasts(*m_pWidget);
  m_pWidget->addChild(panel);
  Widget* layer = m_pWidget.get();
  // A soak through the desktop program checks each shown toast against the running scene.
  Log::i("Toast", "shown", text.value_or(kDefaultText));
  panel->runAction(engine::Sequence::create(
      engine::MoveBy::create(kRiseSeconds, engine::Vec2{0, display().height * 0.2f}),
      engine::CallFunc::create([layer] { removeToasts(*layer); })));
}

std::optional<std::string> Toast::getShownText() const {
  for (const engine::NodePtr& child : m_pWidget->getChildren()) {
    if (m_pWidget->isRendererChild(child.get())) continue;
    if (auto* txt = engine::ui::findWidget<engine::ui::Text>(child.get(), "txt")) return txt->getString();
  }
  return std::nullopt;
}

}  // namespace app
