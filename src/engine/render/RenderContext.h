#pragma once
// What a drawable draws with. Node::draw receives the context, its world transform and its
// displayed opacity and colour, and describes itself in its own space: points with the origin at
// the bottom-left of its content box and y up. The context maps those points through `world`
// (which already holds the design-to-screen map the renderer passed at the root of the walk)
// and draws textured or plain quads; rotation, negative scale and shear all come from `world`.
//
// Drawing never changes the tree. A context lives for one walk of one scene.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderContext {
 public:
  virtual ~RenderContext() = default;

  // Draws the region `source` of `texture` (in texture pixels from its top-left corner,
  // fractions allowed) stretched over the local rectangle `dest`, the texture's top edge along
  // dest's top edge. `tint` multiplies the pixels (white, 255: as is). flipX and flipY mirror the
  // picture inside dest.
  virtual void drawTexture(const std::shared_ptr<Texture>& texture, const Rect& source,
                           const Rect& dest, const Transform& world, Color4B tint,
                           bool flipX = false, bool flipY = false) = 0;
  void drawTexture(const std::shared_ptr<Texture>& texture, const PixelRect& source,
                   const Rect& dest, const Transform& world, Color4B tint, bool flipX = false,
                   bool flipY = false) {
    drawTexture(texture,
                Rect(static_cast<float>(source.x), static_cast<float>(source.y),
                     static_cast<float>(source.width), static_cast<float>(source.height)),
                dest, world, tint, flipX, flipY);
  }

  // Fills the local rectangle `dest` with a colour (its alpha blends).
  virtual void fillRect(const Rect& dest, const Transform& world, Color4B color) = 0;

  // The stand-in for a picture that cannot be found: a tinted box with an outline, labelled with
  // the missing frame's or image's name in small text, so a screenshot shows what is missing.
  void drawPlaceholder(const Rect& dest, const Transform& world, const std::string& name,
                       std::uint8_t opacity);

  // Keeps what is drawn until the matching popClip inside the local rectangle `local` (its
  // bounding box on the target, for a turned node), intersected with any clip already in force.
  // A context that cannot clip ignores both calls.
  virtual void pushClip(const Rect& local, const Transform& world) {}
  virtual void popClip() {}
};

// The look of a placeholder, and the size of a sprite whose picture is missing and gives none.
inline constexpr Color4B kPlaceholderFill{255, 0, 200, 70};
inline constexpr Color4B kPlaceholderEdge{255, 0, 200, 230};
inline constexpr Color4B kPlaceholderText{255, 255, 255, 255};
inline constexpr float kPlaceholderTextSize = 12.0f;
inline constexpr Size kPlaceholderSize{64.0f, 64.0f};

}  // namespace engine
