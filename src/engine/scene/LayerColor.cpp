/*
 * Fills a rectangle the size of the node with one colour. Colour, opacity and size are stored in
 * Node, so the factories only set them there, and draw() takes the displayed values from the tree
 * walk, which is how a cascading parent can fade or tint the layer.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor::LayerColor() {
  setContentSize(Director::getInstance().getWinSize());
  setColor(Color3B::BLACK);
  setOpacity(0);
  // A dimming layer's black and its partial opacity must not tint or fade the dialog on it.
  setCascadeOpacityEnabled(false);
  setCascadeColorEnabled(false);
}

LayerColorPtr LayerColor::create() { return std::make_shared<LayerColor>(); }

LayerColorPtr LayerColor::create(const Color4B& color) {
  auto layer = create();
  layer->setColor4B(color);
  return layer;
}

LayerColorPtr LayerColor::create(const Color4B& color, float width, float height) {
  auto layer = create(color);
  layer->setContentSize(Size(width, height));
  return layer;
}

void LayerColor::setColor4B(const Color4B& color) {
  setColor(color.rgb());
  setOpacity(color.a);
}

void LayerColor::draw(RenderContext& context, const Transform& world, const DrawState& state) const {
  const Size& size = getContentSize();
  context.fillRect(Rect(0, 0, size.width, size.height), world, Color4B(state.color, state.opacity));
}

// Uses new because the copy constructor is protected and std::make_shared could not reach it.
NodePtr LayerColor::clone() const {
  return completeClone(std::shared_ptr<LayerColor>(new LayerColor(*this)), *this);
}

}  // namespace engine
