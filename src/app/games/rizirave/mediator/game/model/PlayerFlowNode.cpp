/*
 * Shows a seat's flower tiles in ascending order, in two lines, and rearranges them as more
 * arrive. showFlow receives the seat's whole list each time and passes on just the part beyond
 * m_taken. placeFlowers merges new values with those in _flowerCardNumber, and slotPosition turns
 * each rank into a point. A sprite's tag is its tile value, which ties the sorted values to the
 * child nodes.
 */
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"

#include "app/games/common/mj/MjFace.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/common/Log.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>

namespace app::rizirave {
namespace {

constexpr const char* kTag = "PlayerFlowNode";
constexpr int kMoveTag = 0x464c;  // a flower's slide to its new slot

}  // namespace

std::shared_ptr<PlayerFlowNode> PlayerFlowNode::create(int site) {
  auto node = std::make_shared<PlayerFlowNode>(site);
  node->setName(fmt::format("flower_display_{}", site));
  return node;
}

PlayerFlowNode::PlayerFlowNode(int site) : m_site(site) {}

std::string PlayerFlowNode::getFlowerPng(int value) {
  const char* frame = mjFlowerFrame(value);
  return frame != nullptr ? frame : "";
}

// The list must stay sorted, because a flower's index in it is its slot. Duplicates are not
// checked here; placeFlowers drops them beforehand.
void PlayerFlowNode::setFlowerIndex(int value) {
  _flowerCardNumber.push_back(value);
  std::sort(_flowerCardNumber.begin(), _flowerCardNumber.end());
}

engine::Sprite* PlayerFlowNode::flowerSprite(int value) const {
  return static_cast<engine::Sprite*>(getChildByTag(value));
}

void PlayerFlowNode::showFlow(const std::vector<int>& flowers) {
  // With m_taken at 2, a list of three passes on only its third entry, while a list of two or
  // fewer is ignored.
  if (flowers.size() <= m_taken) return;
  std::vector<int> fresh(flowers.begin() + static_cast<std::ptrdiff_t>(m_taken), flowers.end());
  // Counts list entries, not sprites, so a value that placeFlowers skips is not offered again.
  m_taken = flowers.size();
  switch (m_site) {
    case 1: myFlowAction(fresh); break;
    case 2: rightFlow(fresh); break;
    case 3: otherFlow(fresh); break;
    case 4: leftFlow(fresh); break;
    default: Log::i(kTag, "showFlow: no such seat", m_site); break;
  }
}

// k is the zero-based rank among count flowers and must be below count; then count - kPerLine
// cannot wrap for the second line.
engine::Vec2 PlayerFlowNode::slotPosition(int seat, std::size_t k, std::size_t count, const engine::Size& flower) {
  const Define& define = kDefine();
  const float W = define.visibleWidth;
  const float H = define.visibleHeight;
  const float w = flower.width;
  const float h = flower.height;
  const bool firstLine = k < kPerLine;
  const std::size_t inLine = firstLine ? std::min<std::size_t>(count, kPerLine) : count - kPerLine;
  const float j = static_cast<float>(firstLine ? k : k - kPerLine) + 1.0f;  // 1 for the smallest
  const float m = static_cast<float>(inLine);
  switch (seat) {
    case 1: return {(w + kGap) * j, firstLine ? 0.0f : h + kGap};
    case 2: {
      const float x = -20.0f - W / 18.0f - (firstLine ? 0.0f : w + kGap);
      // The largest flower of a line stays at -H / 8 and smaller ones stack above it: with m = 3
      // the smallest is two steps up. A longer line therefore moves the earlier flowers. Seat 3
      // does the same leftwards from x = -80.
      return {x, (h + kGap) * (m - j) - H / 8.0f};
    }
    case 3: return {-80.0f - (w + kGap) * (m - j), firstLine ? 0.0f : -(h + kGap)};
    case 4: {
      const float x = w / 2.0f + W / 15.0f + (firstLine ? 0.0f : w + kGap);
      return {x, H / 5.0f - (h + kGap) * (j - 1.0f)};
    }
    default: return {};
  }
}

void PlayerFlowNode::placeFlowers(const std::vector<int>& values, int seat) {
  // A working copy that also takes the new values, so a value repeated within one call is caught
  // as well.
  std::vector<int> shown = _flowerCardNumber;
  std::vector<engine::SpritePtr> added;
  for (int value : values) {
    if (!isFlower(value)) {
      Log::i(kTag, "not a flower, skipped:", value);
      continue;
    }
    if (std::find(shown.begin(), shown.end(), value) != shown.end()) {
      Log::i(kTag, "flower shown already, skipped:", value);
      continue;
    }
    shown.push_back(value);
    auto sprite = engine::Sprite::createWithSpriteFrameName(getFlowerPng(value));
    sprite->setName(fmt::format("flower_{}", value));
    sprite->setTag(value);
    sprite->setOpacity(0);
    sprite->runAction(engine::FadeIn::create(kFadeSeconds));
    added.push_back(std::move(sprite));
  }
  if (added.empty()) return;
  std::sort(shown.begin(), shown.end());
  // One size spaces every slot, old and new, so the flower frames are expected to match in size.
  const engine::Size size = added.front()->getContentSize();

  // The flowers shown before slide to their new slots; the new ones stand there at once.
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const engine::Vec2 target = slotPosition(seat, k, shown.size(), size);
    // New sprites are not children yet, so a null result marks a flower as new. They must
    // therefore be added after this loop.
    engine::Sprite* other = flowerSprite(shown[k]);
    if (!other) {
      for (const auto& sprite : added) {
        if (sprite->getTag() == shown[k]) sprite->setPosition(target);
      }
      continue;
    }
    // Stops only an unfinished slide, by its tag, so a running fade-in continues and two moves
    // never compete.
    other->stopAllActionsByTag(kMoveTag);
    if (other->getPosition() == target) continue;
    auto move = engine::MoveTo::create(kMoveSeconds, target);
    move->setTag(kMoveTag);
    other->runAction(move);
  }
  for (const auto& sprite : added) {
    const int value = sprite->getTag();
    addChild(sprite, 0, value);
    // Recorded together with the child, so the next call finds a sprite for each listed value.
    setFlowerIndex(value);
  }
}

}  // namespace app::rizirave
