/*
 * Draws part of a held sprite's picture by cutting the same fraction out of the picture and out of
 * the node. The setters clamp their input, store it and mark the node for drawing; draw() then
 * asks getShownFraction() for a part of the unit square and scales it twice, to the node's size
 * and to the frame's pixel region. Scaling both alike reveals the picture instead of squashing it.
 * The sprite's own draw() is not used: its frame, colour, opacity and flips are read at draw time.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/render/RenderContext.h"

namespace engine {

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

// The held sprite is cloned, so a copied timer can change its picture without touching the
// original's; a timer without a sprite copies as one without.
ProgressTimer::ProgressTimer(const ProgressTimer& other)
    : Node(other),
      m_sprite(other.m_sprite ? std::static_pointer_cast<Sprite>(other.m_sprite->clone()) : nullptr),
      m_type(other.m_type),
      m_percentage(other.m_percentage),
      m_midpoint(other.m_midpoint),
      m_barChangeRate(other.m_barChangeRate) {}

ProgressTimerPtr ProgressTimer::create(const SpritePtr& sprite) {
  auto timer = std::make_shared<ProgressTimer>();
  timer->setSprite(sprite);
  return timer;
}

// The size is taken once, here. A sprite resized later must be set again for the timer to follow;
// null empties the timer and gives it size zero.
void ProgressTimer::setSprite(const SpritePtr& sprite) {
  m_sprite = sprite;
  markNeedsDraw();
  setContentSize(m_sprite ? m_sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setType(Type type) {
  if (type != m_type) markNeedsDraw();
  m_type = type;
}

void ProgressTimer::setPercentage(float percentage) {
  // Clamping comes before the comparison, so asking for 120 while already at 100 requests no new
  // drawing.
  const float clamped = std::clamp(percentage, 0.0f, 100.0f);
  if (clamped != m_percentage) markNeedsDraw();
  m_percentage = clamped;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  m_midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
  markNeedsDraw();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  m_barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
  markNeedsDraw();
}

// With midpoint (0, 0.5), rate (1, 0) and 25 percent, x starts as -0.125..0.125 and is pushed to
// 0..0.25, while y stays 0..1: the left quarter.
Rect ProgressTimer::getShownFraction() const {
  if (m_type != Type::BAR) return Rect(0, 0, 1, 1);
  const float alpha = m_percentage / 100.0f;
  // Along an axis with rate 1 the shown extent is the percentage, with rate 0 the whole; it
  // grows from the midpoint and is pushed back inside the unit square at the edges.
  auto axis = [alpha](float mid, float rate, float& lo, float& hi) {
    // Rates between 0 and 1 blend the two cases: rate 0.5 at 0 percent still leaves half of the
    // axis shown.
    const float half = ((1.0f - rate) + alpha * rate) * 0.5f;
    lo = mid - half;
    hi = mid + half;
    if (lo < 0) {
      hi -= lo;
      lo = 0;
    }
    if (hi > 1) {
      lo -= hi - 1;
      hi = 1;
    }
    // The extent is at most 1, so only rounding in the shift above can leave lo just below zero.
    lo = std::max(lo, 0.0f);
  };
  float x0, x1, y0, y1;
  axis(m_midpoint.x, m_barChangeRate.x, x0, x1);
  axis(m_midpoint.y, m_barChangeRate.y, y0, y1);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(RenderContext& context, const Transform& world, const DrawState& state) const {
  if (!m_sprite || state.opacity == 0) return;
  const auto& frame = m_sprite->getSpriteFrame();
  if (!frame) return;
  const Size& size = getContentSize();
  const Rect shown = getShownFraction();
  // A bar at 0 percent with rate 1 on an axis has no extent there and draws nothing.
  if (shown.size.width <= 0 || shown.size.height <= 0) return;
  const Rect dest(shown.getMinX() * size.width, shown.getMinY() * size.height, shown.size.width * size.width,
                  shown.size.height * size.height);
  const Color3B& own = m_sprite->getColor();
  // Node and sprite tints multiply, with 255 as the neutral value: 128 with 255 stays 128.
  const Color4B tint(static_cast<std::uint8_t>(state.color.r * own.r / 255),
                     static_cast<std::uint8_t>(state.color.g * own.g / 255),
                     static_cast<std::uint8_t>(state.color.b * own.b / 255),
                     static_cast<std::uint8_t>(state.opacity * m_sprite->getOpacity() / 255));
  // The placeholder gets the cut rectangle too, so progress is visible even without the picture.
  if (!frame->hasPixels()) {
    context.drawPlaceholder(dest, world, m_sprite->getImageName(), tint.a);
    return;
  }
  // The texture's rows run downwards, so the shown part's top (the fraction's max y) comes first.
  const PixelRect& region = frame->getRect();
  const float rw = static_cast<float>(region.width);
  const float rh = static_cast<float>(region.height);
  // For a region 40 rows high and a shown y of 0..0.25, the source starts 30 rows down and takes
  // 10.
  const Rect source(static_cast<float>(region.x) + shown.getMinX() * rw,
                    static_cast<float>(region.y) + (1.0f - shown.getMaxY()) * rh, shown.size.width * rw,
                    shown.size.height * rh);
  context.drawTexture(frame->getTexture(), source, dest, world, tint, m_sprite->isFlippedX(),
                      m_sprite->isFlippedY());
}

NodePtr ProgressTimer::clone() const {
  // The copy constructor is protected, so std::make_shared could not reach it.
  return completeClone(std::shared_ptr<ProgressTimer>(new ProgressTimer(*this)), *this);
}

}  // namespace engine
