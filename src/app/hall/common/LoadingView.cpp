/*
 * Shows a spinner panel on a touch-swallowing layer over the current scene, and hides it by call,
 * timer or tap. Each show first makes sure the widgets stand on the right scene, then resets text,
 * position, spin and timer. Hiding only turns the layer invisible, so the same widgets serve the
 * next show. The shared instance lives in one slot, while a derived view builds its own layer
 * through the z-order constructor.
 */
#include "app/hall/common/LoadingView.h"

#include "app/common/Singletons.h"

#include "app/common/Display.h"
#include "app/hall/common/GameConst.h"
#include "app/common/Log.h"
#include "app/hall/common/OverlayScene.h"
#include "app/hall/common/UIManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

Singleton<LoadingView>& slot() {
  static Singleton<LoadingView> instance;
  return instance;
}

}  // namespace

LoadingView& LoadingView::getInstance() {
  return slot().get();
}

bool LoadingView::hasInstance() { return slot().has(); }

void LoadingView::releaseInstance() { slot().release(); }

LoadingView::LoadingView() : LoadingView(WND_ZORDER_LOADINGVIEW) {}

LoadingView::LoadingView(int zOrder) : m_zOrder(zOrder) { attach(); }

void LoadingView::attach() {
  using namespace engine::ui;
  engine::Scene* scene = overlayScene();
  // Without a scene an existing view is kept as it is. A view first built without one has no
  // parent, so the next call that finds a scene builds it again there.
  if (m_pWidget && (scene == nullptr || m_pWidget->getParent() == scene)) return;
  if (m_pWidget) m_pWidget->removeFromParent(true);
  LayoutLoad layer = LayoutLoader::load("hall/null_layer");
  m_pWidget = layer ? layer.root : Layout::create();
  m_pWidget->setContentSize(engine::Size{display().width, display().height});
  m_pWidget->setVisible(false);
  m_pWidget->setTouchEnabled(true);
  m_pWidget->setSwallowTouches(true);
  if (scene) scene->addChild(m_pWidget, m_zOrder);

  root = findWidget<Widget>(m_pWidget.get(), "root");
  if (root) {
    root->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
      // The flag is read at the tap, not at binding, so each show can change it without a new
      // listener.
      if (type == Widget::TouchEventType::ENDED && isTouchable_) hide();
    });
  }

  LayoutLoad panel = LayoutLoader::load("hall/loading");
  m_loadingView = panel ? panel.root : Layout::create();
  m_pWidget->addChild(m_loadingView);
  m_imgLoad = findWidget<ImageView>(m_loadingView.get(), "img_load");
  m_txtLoad = findWidget<Text>(m_loadingView.get(), "txt_load");
}

LoadingView::~LoadingView() {
  // The tap listener and the timed hide hold a bare `this`, so the layer has to leave the scene
  // together with this object.
  if (m_pWidget) m_pWidget->removeFromParent(true);
}

void LoadingView::show(std::optional<std::string> text, std::optional<double> seconds, bool touchable) {
  // This must come first: it may replace every widget used below.
  attach();
  isTouchable_ = touchable;
  const double delay = seconds.value_or(kDefaultSeconds);

  // The screen may have turned since the view was made.
  m_pWidget->setVisible(true);
  m_pWidget->setContentSize(engine::Size{display().width, display().height});

  const engine::Size panel = m_loadingView->getContentSize();
  m_loadingView->setPosition((display().width - panel.width) / 2, display().height * 0.5f);
  // Cancels the automatic hide of an earlier show.
  m_loadingView->stopAllActions();

  if (m_imgLoad) {
    // Without this, each show would add another rotation to the one still running. One turn takes
    // 2 seconds.
    m_imgLoad->stopAllActions();
    m_imgLoad->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
  }
  if (m_txtLoad) m_txtLoad->setString(text.value_or(kDefaultText));
  // A soak through the desktop program checks each shown spinner against the running scene.
  Log::i("LoadingView", "shown", text.value_or(kDefaultText));

  // Leaving out the seconds gives 10, while an explicit 0 sets no timer.
  if (delay > 0) {
    m_loadingView->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                      engine::CallFunc::create([this] { hide(); })));
  }
}

void LoadingView::hide() {
  if (m_pWidget->isVisible()) Log::i("LoadingView", "hidden");
  // A pending timed hide is not cancelled here; if it fires later it finds the layer hidden
  // already, and a new show cancels it first.
  m_pWidget->setVisible(false);
}

bool LoadingView::getVisible() const { return m_pWidget->isVisible(); }

std::string LoadingView::getText() const { return m_txtLoad ? m_txtLoad->getString() : std::string(); }

}  // namespace app
