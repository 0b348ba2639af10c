/*
 * Keeps one full-screen panel that swallows touches, built on first use and hung on the running
 * scene. Showing and hiding only toggle its visibility, while releasing the singleton destroys the
 * object and takes the panel off its scene.
 */
#include "app/hall/common/TouchCaptureView.h"

#include "app/common/Singletons.h"

#include "app/common/Display.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/UIManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"

#include <memory>

namespace app {
namespace {

Singleton<TouchCaptureView>& slot() {
  static Singleton<TouchCaptureView> instance;
  return instance;
}

}  // namespace

TouchCaptureView& TouchCaptureView::getInstance() {
  return slot().get();
}

bool TouchCaptureView::hasInstance() { return slot().has(); }

void TouchCaptureView::release() { slot().release(); }

TouchCaptureView::TouchCaptureView() {
  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load("hall/null_layer");
  // Without its layout the layer is an empty panel: the capture must work all the same.
  m_pWidget = loaded ? loaded.root : engine::ui::Layout::create();
  // The size is read from the display once, at creation; show() does not measure again.
  m_pWidget->setContentSize(engine::Size{display().width, display().height});
  m_pWidget->setTouchEnabled(true);
  m_pWidget->setSwallowTouches(true);
  // addToRoot returns nothing: when no scene runs, it logs a warning and the panel stays without a
  // parent.
  UIManager::getInstance().addToRoot(m_pWidget, WND_ZORDER_TOUCHCAPTURE);
}

TouchCaptureView::~TouchCaptureView() {
  if (m_pWidget) m_pWidget->removeFromParent(true);
}

void TouchCaptureView::show() { m_pWidget->setVisible(true); }
void TouchCaptureView::hide() { m_pWidget->setVisible(false); }
bool TouchCaptureView::isVisible() const { return m_pWidget->isVisible(); }

}  // namespace app
