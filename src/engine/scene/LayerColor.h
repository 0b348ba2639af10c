#pragma once
// A plain rectangle of colour, full-screen by default (dim backgrounds behind dialogs, table
// felts). Its colour and opacity are the node's own, so fades and tints act on it directly.
// Anchored at its bottom-left corner, so its position is its bottom-left.
#include "engine/scene/Node.h"

namespace engine {

class LayerColor;
using LayerColorPtr = std::shared_ptr<LayerColor>;

class LayerColor : public Node {
 public:
  LayerColor();

  // Transparent black, the size of the design area.
  static LayerColorPtr create();
  // The colour and opacity of `color`, the size of the design area.
  static LayerColorPtr create(const Color4B& color);
  static LayerColorPtr create(const Color4B& color, float width, float height);

  const char* getTypeName() const override { return "LayerColor"; }

  void setColor4B(const Color4B& color);
  void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
  void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
  void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

  void draw(RenderContext& context, const Transform& world, const DrawState& state) const override;
  NodePtr clone() const override;

 protected:
  LayerColor(const LayerColor& other) = default;
};

}  // namespace engine
