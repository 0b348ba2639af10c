#pragma once
// A progress bar: a sprite's picture shown in part, by percent. The bar type grows from its
// midpoint along the axes its change rate names: midpoint (0, y) with rate (1, 0), the usual
// setting, fills from the left. Anchored at its centre; its size is the sprite's.
//
// The sprite is held, not a child: changes go through the timer's own setters (a new sprite
// is set again), which draw the next frame.
//
// Only the bar type is drawn in part; a radial timer (which the client does not use) shows its
// whole picture.
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer;
using ProgressTimerPtr = std::shared_ptr<ProgressTimer>;

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  ProgressTimer();

  static ProgressTimerPtr create(const SpritePtr& sprite);

  const char* getTypeName() const override { return "ProgressTimer"; }

  void setSprite(const SpritePtr& sprite);
  const SpritePtr& getSprite() const { return m_sprite; }
  void setType(Type type);
  Type getType() const { return m_type; }
  // 0 to 100; values outside are clamped.
  void setPercentage(float percentage);
  float getPercentage() const { return m_percentage; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return m_midpoint; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return m_barChangeRate; }

  // The part of the picture shown now, in the node's unit square (0..1 on both axes, y up).
  Rect getShownFraction() const;

  void draw(RenderContext& context, const Transform& world, const DrawState& state) const override;
  NodePtr clone() const override;

 protected:
  ProgressTimer(const ProgressTimer& other);

 private:
  SpritePtr m_sprite;
  Type m_type = Type::BAR;
  float m_percentage = 0;
  Vec2 m_midpoint{0.0f, 0.5f};
  Vec2 m_barChangeRate{1.0f, 0.0f};
};

}  // namespace engine
