#pragma once
// Pages side by side, one view wide each, turned by a horizontal swipe or by scrollToPage.
//
// Every page is sized to the view and placed at its index times the view's width. A drag
// follows the finger; on release the view settles on the next or previous page when the finger
// travelled more than kTurnFraction of the view's width that way, else back on the current one.
// TURNING fires once when a turn (a swipe or scrollToPage) has settled on another page;
// setCurrentPageIndex jumps without an event.
#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine::ui {

class PageView;
using PageViewPtr = std::shared_ptr<PageView>;

class PageView : public ScrollView {
 public:
  enum class EventType { TURNING };
  using PageEventCallback = std::function<void(PageView* sender, EventType type)>;

  static constexpr float kTurnFraction = 0.25f;
  static constexpr double kTurnSeconds = 0.3;

  PageView();
  ~PageView() override;
  static PageViewPtr create();

  const char* getTypeName() const override { return "PageView"; }
  static constexpr WidgetKind kKind = WidgetKind::PageView;
  WidgetKind getKind() const override { return WidgetKind::PageView; }

  void addPage(const WidgetPtr& page);
  void insertPage(const WidgetPtr& page, std::ptrdiff_t index);
  void removePage(Widget* page);
  void removePageAtIndex(std::ptrdiff_t index);
  void removeAllPages();
  const std::vector<WidgetPtr>& getPages() const { return m_pages; }
  // Null when out of range.
  Widget* getPage(std::ptrdiff_t index) const;
  Widget* getItem(std::ptrdiff_t index) const { return getPage(index); }

  std::ptrdiff_t getCurrentPageIndex() const { return m_currentPage; }
  // Jumps there at once, no event. Clamped to the pages.
  void setCurrentPageIndex(std::ptrdiff_t index);
  // Turns there over kTurnSeconds (or `seconds`), then fires TURNING if the page changed.
  void scrollToPage(std::ptrdiff_t index);
  void scrollToPage(std::ptrdiff_t index, double seconds);
  void scrollToItem(std::ptrdiff_t index) { scrollToPage(index); }

  using ScrollView::addEventListener;
  void addEventListener(PageEventCallback callback) { m_pageCallback = std::move(callback); }

  void doLayout() override;
  NodePtr clone() const override;

 protected:
  PageView(const PageView& other);
  void onSizeChanged() override;
  void handleReleaseLogic(const Touch& touch) override;
  void handlePressLogic(const Touch& touch) override;
  void onAutoScrollFinished() override;

 private:
  void settleOn(std::ptrdiff_t index, double seconds);
  void turnSettled();
  std::ptrdiff_t clampIndex(std::ptrdiff_t index) const;

  std::vector<WidgetPtr> m_pages;
  std::ptrdiff_t m_currentPage = 0;
  std::ptrdiff_t m_turnFrom = -1;  // the page a turn started from, while one runs
  Vec2 m_pressAt;
  bool m_inLayout = false;
  PageEventCallback m_pageCallback;
};

}  // namespace engine::ui
