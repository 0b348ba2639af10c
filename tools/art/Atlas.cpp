/*
 * Collects frames by name and lays them out in rows on one sheet no wider than 1024 pixels. The
 * map keeps names sorted and the sort by height is stable, so equal heights stay in name order and
 * the same frames give the same sheet.
 */
#include "art/Atlas.h"

#include <algorithm>
#include <stdexcept>

namespace art {

namespace {
constexpr int kGap = 2;
constexpr int kMaxWidth = 1024;
}  // namespace

void Atlas::add(const std::string& name, Canvas picture) {
  if (!m_frames.emplace(name, std::move(picture)).second) {
    throw std::logic_error("frame \"" + name + "\" drawn twice");
  }
}

Canvas Atlas::pack(std::vector<Placed>& placed) const {
  std::vector<const std::pair<const std::string, Canvas>*> order;
  for (const auto& entry : m_frames) order.push_back(&entry);
  // Tallest first, then by name, so the layout does not depend on the order of drawing.
  std::stable_sort(order.begin(), order.end(),
                   [](auto* a, auto* b) { return a->second.height() > b->second.height(); });

  placed.clear();
  int x = kGap, y = kGap, rowHeight = 0, width = 0;
  for (const auto* entry : order) {
    const Canvas& picture = entry->second;
    if (picture.width() + 2 * kGap > kMaxWidth) throw std::logic_error("frame \"" + entry->first + "\" too wide");
    // Starts a new row when the frame and its right gap do not fit. Two frames 600 wide: the first
    // sits at x 2, the second would end at 604 + 600 + 2 = 1206, so it moves down.
    if (x + picture.width() + kGap > kMaxWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({entry->first, x, y, picture.width(), picture.height()});
    x += picture.width() + kGap;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, picture.height());
  }
  Canvas sheet(std::max(1, width), std::max(1, y + rowHeight + kGap));
  // Must run before the sort by name below, while `placed[i]` still belongs to `order[i]`.
  for (std::size_t i = 0; i < placed.size(); ++i) sheet.paste(order[i]->second, placed[i].x, placed[i].y);
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.name < b.name; });
  return sheet;
}

}  // namespace art
