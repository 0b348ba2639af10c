/*
 * Shows a long list of records by binding a small pool of cloned widgets to whichever records are
 * in view. The constructor measures the view, builds the pool and gives each record a fixed place
 * and pool entry; start() then hooks the scroll events and shows the first screen. Scroll events
 * and refresh() lead to showPosition(), which turns a scroll distance into a range of rows or
 * columns and fills the entries whose record changed. Programmatic scrolls all pass through
 * sclPercent().
 */
#include "app/hall/common/ClientScrollview.h"

#include "app/common/Log.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/util/Json.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr const char* kTag = "ClientScrollview";
constexpr double kStopSeconds = 0.1;

// Rounds up: 7 records in 3 columns need (7 + 2) / 3 = 3 rows. No records give 0, and so does a
// divisor of 0 or less.
int ceilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

// Both pointers must be non-null; new_cScrollView checks them first. The records are copied, so
// later changes to the caller's list do not show. The grid, the content size and the places are
// computed once from the record count, so getDatas() may be used to change records but not how
// many there are.
ClientScrollview::ClientScrollview(engine::ui::ScrollView* scrollView, engine::ui::Widget* item,
                                   const engine::Json& records, Fill fill, float spaceX, float spaceY)
    : m_pFrame(std::dynamic_pointer_cast<engine::ui::ScrollView>(scrollView->shared_from_this())),
      m_type(scrollView->getDirection() == engine::ui::ScrollView::Direction::VERTICAL ? 1 : 2),
      m_pInnerContainer(scrollView->getInnerContainer()),
      m_pItem(item),
      m_itemHold(std::dynamic_pointer_cast<engine::ui::Widget>(item->shared_from_this())),
      m_pDatas(std::make_unique<engine::Json>(records.is_array() ? records : engine::Json::array())),
      m_funcRefresh(std::move(fill)),
      m_szFrame(scrollView->getContentSize()),
      m_spaceX(spaceX),
      m_spaceY(spaceY) {
  // 1. The list answers the scroll events itself, and the old clones go.
  scrollView->addEventListener([](engine::ui::ScrollView*, engine::ui::ScrollView::EventType) {});
  // The template may be among these children; m_itemHold already shares ownership of it, so it
  // survives to be cloned below.
  scrollView->removeAllChildren();
  m_pItem->setVisible(false);

  // 2. The cell.
  const engine::Size itemSize = m_pItem->getContentSize();
  m_szItem = {itemSize.width + m_spaceX, itemSize.height + m_spaceY};

  // 3. What fits, plus two rows (columns) of margin along the list.
  auto fits = [](float view, float cell) {
    // A cell without a positive size fits 0 times, which avoids a division by zero.
    return cell > 0 ? static_cast<int>(std::floor(view / cell)) : 0;
  };
  int columnsFit = fits(m_szFrame.width, m_szItem.width);
  int rowsFit = fits(m_szFrame.height, m_szItem.height);
  // Narrower than one cell across the list: one cell all the same, so the grid stays defined.
  if (isVertical() && columnsFit < 1) columnsFit = 1;
  if (!isVertical() && rowsFit < 1) rowsFit = 1;
  const int rowsInGrid = rowsFit;
  if (isVertical()) {
    // Two extra rows cover a view that cuts a row at both ends. With a 500 point view and 120
    // point cells 4 rows fit, yet at position 100 the rows 0 to 5 are in view: six rows, just what
    // the pool holds.
    rowsFit += 2;
  } else {
    columnsFit += 2;
  }
  m_numItemPool = columnsFit * rowsFit;

  // 4. The pool.
  m_aItemPool.reserve(static_cast<std::size_t>(m_numItemPool));
  for (int i = 0; i < m_numItemPool; ++i) {
    auto clone = std::dynamic_pointer_cast<engine::ui::Widget>(m_pItem->clone());
    clone->setTouchEnabled(true);
    clone->setVisible(false);
    scrollView->addChild(clone);
    m_aItemPool.push_back({clone, 0});
  }

  // 5. The grid and the content.
  m_num = static_cast<int>(m_pDatas->size());
  if (isVertical()) {
    m_column = columnsFit;
    m_row = ceilDiv(m_num, m_column);
    m_szCont = {m_szFrame.width, std::max(static_cast<float>(m_row) * m_szItem.height, m_szFrame.height)};
  } else {
    m_row = rowsInGrid;
    m_column = ceilDiv(m_num, m_row);
    m_szCont = {std::max(static_cast<float>(m_column) * m_szItem.width, m_szFrame.width), m_szFrame.height};
  }
  scrollView->setInnerContainerSize(m_szCont);

  // 6. The start, and the container offset that stands for position 0.
  if (isVertical()) {
    scrollView->jumpToTop();
    // Remembers where the container rests at the start, so getPos() can measure from there. If it
    // rests at y = -600, m_pos is 600; at y = -400 the position is then -400 + 600 = 200.
    m_pos = -m_pInnerContainer->getPositionY();
  } else {
    scrollView->jumpToLeft();
    m_pos = -m_pInnerContainer->getPositionX();
  }

  // 7. Each record's clone and place.
  const engine::Vec2 anchor = m_pItem->getAnchorPoint();
  // The y axis points up, so the first row is at the top of the content: with content height 1000,
  // cell height 120 and anchor 0.5, y is 1000 - 120 + 60 = 940, and the next row is at 820.
  const engine::Vec2 start{anchor.x * m_szItem.width,
                           m_szCont.height - m_szItem.height + anchor.y * m_szItem.height};
  engine::Vec2 point = start;
  m_dataItem.reserve(static_cast<std::size_t>(m_num));
  for (int i = 1; i <= m_num; ++i) {
    // Pool entries are handed out in turn: with a pool of 8, records 1 and 9 both use entry 1.
    m_dataItem.push_back({(i - 1) % m_numItemPool + 1, point});
    if (isVertical()) {
      point.x += m_szItem.width;
      if (i % m_column == 0) {
        point.x = start.x;
        point.y -= m_szItem.height;
      }
    } else {
      point.y -= m_szItem.height;
      if (i % m_row == 0) {
        point.y = start.y;
        point.x += m_szItem.width;
      }
    }
  }
}

// Defined here because the header includes only JsonFwd.h, while deleting m_pDatas needs the full
// Json type.
ClientScrollview::~ClientScrollview() = default;

std::shared_ptr<ClientScrollview> new_cScrollView(engine::ui::ScrollView* scrollView, engine::ui::Widget* item,
                                                  const engine::Json& records, ClientScrollview::Fill fill,
                                                  float spaceX, float spaceY) {
  if (!scrollView || !item) {
    Log::i(kTag, "new_cScrollView: no scroll view or no item template");
    return nullptr;
  }
  auto list = std::shared_ptr<ClientScrollview>(
      new ClientScrollview(scrollView, item, records, std::move(fill), spaceX, spaceY));
  // Has to follow the construction of the shared pointer: weak_from_this() yields an empty pointer
  // inside the constructor, and the scroll listener would then never find the list.
  list->start();
  return list;
}

void ClientScrollview::start() {
  // 8. Every scroll event shows the position the list has come to.
  std::weak_ptr<ClientScrollview> weak = weak_from_this();
  if (auto* view = frame()) {
    // Replaces the constructor's empty listener. The weak capture keeps the view from owning the
    // list; once the list is gone, events do nothing.
    view->addEventListener([weak](engine::ui::ScrollView*, engine::ui::ScrollView::EventType) {
      if (auto self = weak.lock()) self->showPosition(self->getPos(), false);
    });
  }
  showPosition(0, false);
}

engine::ui::ScrollView* ClientScrollview::frame() const { return m_pFrame.lock().get(); }

float ClientScrollview::getLen() const {
  const float len = isVertical() ? m_szCont.height - m_szFrame.height : m_szCont.width - m_szFrame.width;
  return std::max(0.0f, len);
}

float ClientScrollview::getPos() const {
  const engine::Vec2& container = m_pInnerContainer->getPosition();
  return isVertical() ? container.y + m_pos : -container.x - m_pos;
}

int ClientScrollview::getSegmentCount() const { return isVertical() ? m_row : m_column; }

engine::ui::Widget* ClientScrollview::getPoolWidget(int entry) const {
  if (entry < 1 || entry > m_numItemPool) return nullptr;
  return m_aItemPool[static_cast<std::size_t>(entry - 1)].widget.get();
}

int ClientScrollview::getPoolIndex(int entry) const {
  if (entry < 1 || entry > m_numItemPool) return 0;
  return m_aItemPool[static_cast<std::size_t>(entry - 1)].index;
}

engine::Vec2 ClientScrollview::getItemPosition(int index) const {
  if (index < 1 || index > m_num) return {};
  return m_dataItem[static_cast<std::size_t>(index - 1)].position;
}

// Binds pool entries to the records visible at this position. Without force, an entry that already
// shows its record is not filled again, which keeps frequent scroll events cheap.
void ClientScrollview::showPosition(float position, bool force) {
  const float p = std::clamp(position, 0.0f, getLen());
  const float cell = isVertical() ? m_szItem.height : m_szItem.width;
  const float view = isVertical() ? m_szFrame.height : m_szFrame.width;
  const int segments = getSegmentCount();
  const int perSegment = isVertical() ? m_column : m_row;
  if (force) {
    // No record has index -1, so each visible entry is filled below, and one out of view is filled
    // when its record next appears.
    for (PoolEntry& entry : m_aItemPool) entry.index = -1;
  }
  if (segments <= 0 || cell <= 0) return;
  const int first = std::clamp(static_cast<int>(std::floor(p / cell)), 0, segments - 1);
  // At the very end p + view can reach the content's edge: 1200 / 120 gives row 10 where the last
  // is 9, hence the clamp.
  const int last = std::clamp(static_cast<int>(std::floor((p + view) / cell)), 0, segments - 1);
  for (int s = first; s <= last; ++s) {
    for (int k = 1; k <= perSegment; ++k) {
      const int index = s * perSegment + k;
      // The last row or column may be only partly filled.
      if (index > m_num) break;
      const DataItem& item = m_dataItem[static_cast<std::size_t>(index - 1)];
      PoolEntry& entry = m_aItemPool[static_cast<std::size_t>(item.pool - 1)];
      // Half the horizontal spacing goes on each side of the item. getItemPosition() returns the
      // place without this shift.
      entry.widget->setPosition(item.position.x + m_spaceX / 2.0f, item.position.y);
      if (entry.index == index) continue;
      entry.widget->setVisible(true);
      // Recorded before the callback runs, so a fill that leads back here finds the entry bound
      // and does not fill it twice.
      entry.index = index;
      if (m_funcRefresh) {
        const engine::Json& record = (*m_pDatas)[static_cast<std::size_t>(index - 1)];
        engine::ui::Widget* widget = entry.widget.get();
        engine::guardedCall("scroll list fill", [&] { m_funcRefresh(record, widget, index); });
      }
    }
  }
}

void ClientScrollview::refresh() { showPosition(getPos(), true); }

void ClientScrollview::sclPercent(float percent, double seconds) {
  if (getLen() <= 0) return;
  engine::ui::ScrollView* view = frame();
  if (!view) return;
  percent = std::clamp(percent, 0.0f, 100.0f);
  if (seconds <= 0) {
    if (isVertical()) {
      view->jumpToPercentVertical(percent);
    } else {
      view->jumpToPercentHorizontal(percent);
    }
    refresh();
    return;
  }
  if (isVertical()) {
    view->scrollToPercentVertical(percent, seconds, false);
  } else {
    view->scrollToPercentHorizontal(percent, seconds, false);
  }
  std::weak_ptr<ClientScrollview> weak = weak_from_this();
  // Scroll events fill entries on the way; this forced refresh comes once the time is up. An
  // earlier call's refresh is not cancelled, and simply refills whatever is in view then.
  view->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                           engine::CallFunc::create([weak] {
                                             if (auto self = weak.lock()) self->refresh();
                                           })));
}

void ClientScrollview::sclSegment(int segment, double seconds) {
  const float len = getLen();
  if (len <= 0) return;
  segment = std::clamp(segment, 0, std::max(0, getSegmentCount() - 1));
  const float cell = isVertical() ? m_szItem.height : m_szItem.width;
  // With cells of 120 and a scroll length of 500, segment 2 is 240 / 500 = 48 percent. Segment 5
  // would be 120 percent, which sclPercent() cuts to 100, so late segments stop at the end of the
  // list.
  sclPercent(static_cast<float>(segment) * cell / len * 100.0f, seconds);
}

void ClientScrollview::sclItem(int index, double seconds) {
  const int perSegment = isVertical() ? m_column : m_row;
  // In 3 columns record 7 is in row 3 - 1 = 2, counted from 0. Index 0 gives -1, which
  // sclSegment() raises to 0.
  sclSegment(ceilDiv(index, perSegment) - 1, seconds);
}

void ClientScrollview::sclBeginAdd() {
  if (getLen() <= 0) return;
  double seconds = (getLen() - getPos()) / m_speed;
  // At the end already, the time is 0, which sclPercent() would take as a jump. The negated test
  // also catches NaN, which a plain seconds <= 0 would let through.
  if (!(seconds > 0)) seconds = kStopSeconds;
  sclPercent(100, seconds);
}

void ClientScrollview::sclBeginSub() {
  if (getLen() <= 0) return;
  double seconds = getPos() / m_speed;
  if (!(seconds > 0)) seconds = kStopSeconds;
  sclPercent(0, seconds);
}

void ClientScrollview::sclStop() {
  const float len = getLen();
  if (len <= 0) return;
  // Stopping is a short scroll to where the list already is: position 200 of 800 is 25 percent.
  sclPercent(getPos() / len * 100.0f, kStopSeconds);
}

}  // namespace app
