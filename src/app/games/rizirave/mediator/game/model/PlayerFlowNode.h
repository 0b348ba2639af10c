#pragma once
// One seat's flower display: the flower tiles (51 to 58) the seat's player has laid aside, in
// ascending order, in two lines of up to four beside the seat.
//
// Use from the game layer (one display per seat, a child of the game layer, made anew with it
// for every hand and every resume; none in a hand with a pao stage):
//   auto flowers = PlayerFlowNode::create(seat);     // 1 own, 2 right, 3 opposite, 4 left
//   flowers->setPosition(...);                       // (120, 190), (W - 150, 350), ...
//   gameLayer->addChild(flowers);
//   flowers->showFlow(player.m_flowerCardsTwo);     // the seat's whole list so far
//
// showFlow takes the seat's whole flower list each time: the display remembers how many entries
// of it were taken and shows only the entries after them. The first call may bring several (a
// resume); later callers add one entry per call.
//
// Layout, relative to the node (w x h the size of one flower picture, W x H the visible size
// from `Define`): the first line holds the four smallest values, the second the others, on the
// table-centre side of the first; in the j-th slot of a line holding m values:
//   seat 1  rows y 0 and h + 5,            x = (w + 5) j            (grows right)
//   seat 2  columns x -20 - W/18 and one   y = (h + 5)(m - j) - H/8 (grows up; the lower end
//           more w + 5 to the left                                    is fixed)
//   seat 3  rows y 0 and -(h + 5),         x = -80 - (w + 5)(m - j) (grows left; the right end
//                                                                     is fixed)
//   seat 4  columns x w/2 + W/15 and one   y = H/5 - (h + 5)(j - 1) (grows down)
//           more w + 5 to the right
// A new flower fades in over 1 s at its place; the flowers that the new one displaces slide to
// their new places in 0.1 s.
//
// Values outside 51 to 58, and values shown already, are skipped with a log line; they still
// count as taken, so the next call does not take them again.
//
// Names for the driver's dump: the node "flower_display_<seat>", each flower "flower_<value>".
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace app::rizirave {

class PlayerFlowNode : public engine::Node {
 public:
  static constexpr int kFirstFlower = 51;
  static constexpr int kLastFlower = 58;
  static constexpr int kPerLine = 4;
  static constexpr float kGap = 5.0f;
  static constexpr double kFadeSeconds = 1.0;
  static constexpr double kMoveSeconds = 0.1;

  static std::shared_ptr<PlayerFlowNode> create(int site);
  explicit PlayerFlowNode(int site);

  const char* getTypeName() const override { return "PlayerFlowNode"; }

  // Shows the entries of `flowers` after the ones taken by earlier calls. On the first call
  // with several entries they are shown in ascending order (the caller's list is not changed).
  void showFlow(const std::vector<int>& flowers);

  // The values shown, ascending.
  const std::vector<int>& getFlowerIndex() const { return _flowerCardNumber; }
  // Records a shown value and keeps the list ascending.
  void setFlowerIndex(int value);
  // The picture of a flower value: "chun.png" .. "zhu.png" for 51 .. 58, "" for any other.
  static std::string getFlowerPng(int value);

  // Place new values in the layout of seat 1, 2, 3 or 4 and record them; showFlow picks the
  // one of `m_site`. New values stand at once where the layout of all shown values puts them;
  // only the flowers shown before slide.
  void myFlowAction(const std::vector<int>& values) { placeFlowers(values, 1); }
  void rightFlow(const std::vector<int>& values) { placeFlowers(values, 2); }
  void otherFlow(const std::vector<int>& values) { placeFlowers(values, 3); }
  void leftFlow(const std::vector<int>& values) { placeFlowers(values, 4); }

  // Where, in a seat's layout, the k-th smallest (0-based) of `count` shown values stands, for
  // flowers of `flower` size (W and H from `Define`).
  static engine::Vec2 slotPosition(int seat, std::size_t k, std::size_t count, const engine::Size& flower);
  // The flower sprite of a shown value, or null.
  engine::Sprite* flowerSprite(int value) const;
  // How many entries of the seat's list have been taken (shown or skipped).
  std::size_t takenCount() const { return m_taken; }

  int m_site;
  std::vector<int> _flowerCardNumber;

 private:
  void placeFlowers(const std::vector<int>& values, int seat);

  std::size_t m_taken = 0;
};

}  // namespace app::rizirave
