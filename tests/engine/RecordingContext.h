#pragma once
// A render context that records what a drawable asks for, in world coordinates, so tests can
// check geometry exactly without comparing pixels.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"

namespace engine::testing {

struct DrawCall {
  enum class Kind { Texture, Fill } kind;
  std::shared_ptr<Texture> texture;
  Rect source;
  Rect dest;
  std::array<Vec2, 4> corners;  // dest mapped by world: bottom-left, bottom-right, top-right, top-left
  Color4B color;
  bool flipX = false;
  bool flipY = false;
};

class RecordingContext : public RenderContext {
 public:
  using RenderContext::drawTexture;
  void drawTexture(const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& dest,
                   const Transform& world, Color4B tint, bool flipX, bool flipY) override {
    calls.push_back({DrawCall::Kind::Texture, texture, source, dest, map(dest, world), tint, flipX, flipY});
  }
  void fillRect(const Rect& dest, const Transform& world, Color4B color) override {
    calls.push_back({DrawCall::Kind::Fill, nullptr, Rect::ZERO, dest, map(dest, world), color});
  }

  std::size_t count(DrawCall::Kind kind) const {
    std::size_t n = 0;
    for (const DrawCall& c : calls) n += c.kind == kind ? 1 : 0;
    return n;
  }

  std::vector<DrawCall> calls;

 private:
  static std::array<Vec2, 4> map(const Rect& r, const Transform& world) {
    return {world.apply(Vec2{r.getMinX(), r.getMinY()}), world.apply(Vec2{r.getMaxX(), r.getMinY()}),
            world.apply(Vec2{r.getMaxX(), r.getMaxY()}), world.apply(Vec2{r.getMinX(), r.getMaxY()})};
  }
};

}  // namespace engine::testing
