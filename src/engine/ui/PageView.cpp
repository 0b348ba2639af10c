/*
 * Lays pages side by side in a scroll container, each as large as the view, and shows one by
 * moving the container left by whole view widths. A programmed scroll and the end of a drag both
 * go through settleOn(), which picks the target page and starts the scroll. When the scroll is
 * over, turnSettled() tells the listener if the page changed. The current index and the page a
 * turn started from are the state these steps share.
 */
#include "engine/ui/PageView.h"

#include "engine/core/Log.h"
#include "engine/ui/UiLog.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::ui {

PageView::PageView() { ScrollView::setDirection(Direction::HORIZONTAL); }

PageView::PageView(const PageView& other) : ScrollView(other), m_currentPage(other.m_currentPage) {
  // Pages are the container's content, cloned by the scroll view in draw order, which is the
  // order they were added in; rebuild the list from the source's order to be sure.
  getInnerContainer()->removeAllChildren(true);
  for (const auto& page : other.m_pages) {
    m_pages.push_back(std::static_pointer_cast<Widget>(page->clone()));
    getInnerContainer()->Node::addChild(m_pages.back());
  }
  // The current page was copied in the initializer list, so this layout also moves the copy to the
  // page the source shows.
  doLayout();
}

PageView::~PageView() = default;

PageViewPtr PageView::create() { return std::make_shared<PageView>(); }

NodePtr PageView::clone() const {
  return completeWidgetClone(std::shared_ptr<PageView>(new PageView(*this)), *this);
}

void PageView::addPage(const WidgetPtr& page) {
  insertPage(page, static_cast<std::ptrdiff_t>(m_pages.size()));
}

void PageView::insertPage(const WidgetPtr& page, std::ptrdiff_t index) {
  if (!page) return;
  // A page already in the view is left where it is; adding it again does not move it.
  if (std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
  if (page->getParent()) page->removeFromParent(false);
  index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_pages.size()));
  m_pages.insert(m_pages.begin() + index, page);
  getInnerContainer()->Node::addChild(page);
  doLayout();
}

void PageView::removePage(Widget* page) {
  for (std::size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i].get() == page) return removePageAtIndex(static_cast<std::ptrdiff_t>(i));
}

void PageView::removePageAtIndex(std::ptrdiff_t index) {
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_pages.size())) {
    uiLog(fmt::format("PageView \"{}\": no page {} to remove", getName(), index));
    return;
  }
  WidgetPtr page = m_pages[static_cast<std::size_t>(index)];
  m_pages.erase(m_pages.begin() + index);
  getInnerContainer()->Node::removeChild(page.get(), true);
  // Removing the last of 3 pages while it is shown brings the current index from 2 to 1; an
  // emptied view goes to 0.
  m_currentPage = clampIndex(m_currentPage);
  doLayout();
}

void PageView::removeAllPages() {
  for (const auto& page : m_pages) getInnerContainer()->Node::removeChild(page.get(), true);
  m_pages.clear();
  m_currentPage = 0;
  doLayout();
}

Widget* PageView::getPage(std::ptrdiff_t index) const {
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_pages.size())) return nullptr;
  return m_pages[static_cast<std::size_t>(index)].get();
}

std::ptrdiff_t PageView::clampIndex(std::ptrdiff_t index) const {
  if (m_pages.empty()) return 0;
  return std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_pages.size()) - 1);
}

void PageView::onSizeChanged() {
  ScrollView::onSizeChanged();
  doLayout();
}

void PageView::doLayout() {
  // Resizing the container or a page can lead back here through the size hooks, so a nested call
  // returns at once.
  if (m_inLayout || !getInnerContainer()) return;
  m_inLayout = true;
  const Size view = getContentSize();
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    auto& page = m_pages[i];
    page->setContentSize(view);
    const Vec2 a = page->getAnchorPoint();
    // With a view 400 wide and an anchor of 0.5, page 2 is placed at x = 800 + 200 = 1000.
    page->setPosition(static_cast<float>(i) * view.width + a.x * view.width, a.y * view.height);
  }
  setInnerContainerSize(Size{view.width * static_cast<float>(m_pages.size()), view.height});
  m_currentPage = clampIndex(m_currentPage);
  // Set after the resize, which can itself move the container. For page 2 of a view 400 wide the
  // container goes to x = -800.
  setInnerContainerPosition(Vec2{-static_cast<float>(m_currentPage) * view.width, 0});
  m_inLayout = false;
}

void PageView::setCurrentPageIndex(std::ptrdiff_t index) {
  m_currentPage = clampIndex(index);
  // Jumping drops any turn in progress, so the listener is not called for it.
  m_turnFrom = -1;
  setInnerContainerPosition(Vec2{-static_cast<float>(m_currentPage) * getContentSize().width, 0});
}

void PageView::scrollToPage(std::ptrdiff_t index) { scrollToPage(index, kTurnSeconds); }

void PageView::scrollToPage(std::ptrdiff_t index, double seconds) { settleOn(index, seconds); }

void PageView::settleOn(std::ptrdiff_t index, double seconds) {
  if (m_pages.empty()) return;
  // A turn begun before the last one settled keeps the first starting page: going from 0 to 1 and
  // then on to 2 is reported once, and going back to 0 is not reported.
  if (m_turnFrom < 0) m_turnFrom = m_currentPage;
  m_currentPage = clampIndex(index);
  startAutoScroll(Vec2{-static_cast<float>(m_currentPage) * getContentSize().width, 0}, seconds,
                  true);
  // A turn that needed no animation (already there, or no time given) settles at once.
  if (!isAutoScrolling()) turnSettled();
}

void PageView::onAutoScrollFinished() { turnSettled(); }

void PageView::turnSettled() {
  if (m_turnFrom < 0) return;
  const bool turned = m_turnFrom != m_currentPage;
  // Cleared before the callback, so a listener that starts another turn records a new starting
  // page and a second call for the same turn does nothing.
  m_turnFrom = -1;
  if (!turned || !m_pageCallback) return;
  auto callback = m_pageCallback;
  guardedCall("page view listener", [&] { callback(this, EventType::TURNING); });
}

void PageView::handlePressLogic(const Touch& touch) {
  ScrollView::handlePressLogic(touch);
  m_pressAt = touch.getLocation();
}

void PageView::handleReleaseLogic(const Touch& touch) {
  // The drag state is read before the base class handles the release, since that may end the drag.
  // A release without a drag turns no page.
  if (!isDragging()) {
    ScrollView::handleReleaseLogic(touch);
    return;
  }
  ScrollView::handleReleaseLogic(touch);
  const float travelled = touch.getLocation().x - m_pressAt.x;
  const float threshold = getContentSize().width * kTurnFraction;
  std::ptrdiff_t target = m_currentPage;
  // Moving the finger left gives a negative distance and leads to the next page, one page at most
  // however long the drag. At either end settleOn() clamps the target, so the page slides back and
  // no turn is reported.
  if (travelled < -threshold) target = m_currentPage + 1;
  if (travelled > threshold) target = m_currentPage - 1;
  settleOn(target, kTurnSeconds);
}

}  // namespace engine::ui
