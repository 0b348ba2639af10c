#pragma once
// A list of any length in a scroll view, made of only as many item widgets as can be seen at
// once plus a margin (the pool).
//
// The items are clones of one template widget from the window's layout, laid out in a grid:
// a vertical list fills row by row from the top left, a horizontal one column by column. When
// the view scrolls, clones whose records have left the view are moved to the records that enter
// it and filled again through the user's callback, fill(record, widget, index), with index
// counting records from 1. Record i always uses clone ((i - 1) mod pool size) + 1, so records
// that share a clone are never visible together; a clone whose record has left the view is
// neither hidden nor moved until it is bound again (the view clips it).
//
// Geometry, with cell = template size + spacing:
//   vertical:   columns = floor(view width / cell width), pool = columns x (rows that fit + 2),
//               content = (view width, rows x cell height, but at least the view height)
//   horizontal: rows = floor(view height / cell height), pool = (columns that fit + 2) x rows,
//               content = (columns x cell width, but at least the view width, view height)
// A view narrower than one cell across its list is taken as one cell wide.
//
// Scroll position: the distance scrolled from the start (top or left), from 0 to the scroll
// length (content minus view along the list; 0 when the content fits). The programmatic scrolls
// do nothing while the scroll length is 0.
//
//   auto list = new_cScrollView(scroll, itemTemplate, records, fill, 0, 20);
//
// The list belongs to its window: keep the returned pointer as long as the window lives. A new
// record list needs a new list on the same scroll view, which removes the old clones.
#include "engine/ui/ScrollView.h"
#include "engine/util/JsonFwd.h"

#include <functional>
#include <memory>
#include <vector>

namespace app {

class ClientScrollview : public std::enable_shared_from_this<ClientScrollview> {
 public:
  using Fill = std::function<void(const engine::Json& record, engine::ui::Widget* widget, int index)>;

  static constexpr float kDefaultSpeed = 400.0f;

  // Use new_cScrollView, which also shows the first screen.
  ClientScrollview(engine::ui::ScrollView* scrollView, engine::ui::Widget* item,
                   const engine::Json& records, Fill fill, float spaceX, float spaceY);
  ~ClientScrollview();
  ClientScrollview(const ClientScrollview&) = delete;
  ClientScrollview& operator=(const ClientScrollview&) = delete;

  // Fills every visible clone again (after the records' contents were changed in getDatas()).
  void refresh();
  // Scrolls to percent (0 to 100) of the scroll length: at once when seconds is 0 or less, else
  // evenly over seconds, then refreshes.
  void sclPercent(float percent, double seconds);
  // The number of rows (vertical) or columns (horizontal).
  int getSegmentCount() const;
  // Scrolls so that row (column) `segment`, from 0, is at the start.
  void sclSegment(int segment, double seconds);
  // Scrolls to the row (column) that holds record `index` (from 1).
  void sclItem(int index, double seconds);
  void setSclSpeed(float speed) { m_speed = speed; }
  // Slow scrolls to the end or to the start at the set speed, and a stop where the list is.
  void sclBeginAdd();
  void sclBeginSub();
  void sclStop();
  float getLen() const;
  float getPos() const;

  // The records, to change their contents before a refresh.
  engine::Json& getDatas() { return *m_pDatas; }
  int getPoolSize() const { return m_numItemPool; }
  // The clone of pool entry `entry` (from 1), and the record it shows: 0 none yet, -1 stale.
  engine::ui::Widget* getPoolWidget(int entry) const;
  int getPoolIndex(int entry) const;
  // Where record `index` (from 1) sits in the inner container.
  engine::Vec2 getItemPosition(int index) const;
  bool isVertical() const { return m_type == 1; }

 private:
  friend std::shared_ptr<ClientScrollview> new_cScrollView(engine::ui::ScrollView*, engine::ui::Widget*,
                                                           const engine::Json&, Fill, float, float);
  struct PoolEntry {
    engine::ui::WidgetPtr widget;
    int index = 0;  // the record it shows: 0 none yet, -1 stale
  };
  struct DataItem {
    int pool = 0;  // pool entry, from 1
    engine::Vec2 position;
  };

  void start();
  void showPosition(float position, bool force);
  engine::ui::ScrollView* frame() const;

  std::weak_ptr<engine::ui::ScrollView> m_pFrame;
  int m_type = 1;  // 1 vertical; anything else is laid out horizontally
  engine::ui::Layout* m_pInnerContainer = nullptr;
  engine::ui::Widget* m_pItem = nullptr;
  // The template is often a child of the scroll view, which the list empties: held here, it
  // outlives that.
  engine::ui::WidgetPtr m_itemHold;
  std::unique_ptr<engine::Json> m_pDatas;
  Fill m_funcRefresh;
  engine::Size m_szFrame;
  engine::Size m_szItem;  // the cell: template plus spacing
  float m_spaceX = 0;
  float m_spaceY = 0;
  int m_numItemPool = 0;
  std::vector<PoolEntry> m_aItemPool;
  int m_num = 0;
  int m_column = 0;
  int m_row = 0;
  engine::Size m_szCont;
  float m_pos = 0;
  std::vector<DataItem> m_dataItem;
  float m_speed = kDefaultSpeed;
};

// Builds the list over `scrollView` from clones of `item` and shows its first screen.
// `records` is a JSON list (anything else counts as empty).
std::shared_ptr<ClientScrollview> new_cScrollView(engine::ui::ScrollView* scrollView,
                                                  engine::ui::Widget* item, const engine::Json& records,
                                                  ClientScrollview::Fill fill, float spaceX = 0,
                                                  float spaceY = 0);

}  // namespace app
