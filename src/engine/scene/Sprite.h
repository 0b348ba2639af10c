#pragma once
// A picture in the tree: an image file, a sprite frame, or nothing (an empty sprite with a
// size, used as a container). Anchored at its centre.
//
// The picture can be swapped in place (setSpriteFrame, setTexture, or setDisplayFrameName from a
// frame animation); the content size then follows the new picture. A picture that cannot be
// found never fails the caller: the sprite shows a labelled placeholder instead, at the frame's
// size when the frame is known, else at kPlaceholderSize, and the log names what is missing.
#include <memory>
#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite : public Node {
 public:
  Sprite();

  // An empty sprite: no picture, content size zero until set.
  static SpritePtr create();
  // An empty sprite of a size.
  static SpritePtr createWithSize(const Size& size);
  // From an image path, or from a sprite frame when the name starts with '#' ("#btn_ok.png").
  static SpritePtr create(const std::string& filename);
  static SpritePtr createWithSpriteFrameName(const std::string& frameName);
  static SpritePtr createWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame);
  static SpritePtr createWithTexture(const std::shared_ptr<Texture>& texture);

  const char* getTypeName() const override { return "Sprite"; }

  // Swaps the picture; the content size becomes the new picture's size.
  void setSpriteFrame(const std::shared_ptr<SpriteFrame>& frame);
  // By name through the frame cache; an unknown name shows a placeholder at the current size.
  void setSpriteFrame(const std::string& frameName);
  // An image file as the whole picture.
  void setTexture(const std::string& filename);
  void setTexture(const std::shared_ptr<Texture>& texture);
  // Shows only part of the current texture (in texture pixels, top-left origin).
  void setTextureRect(const Rect& rect);

  const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return m_frame; }
  std::shared_ptr<Texture> getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
  // Whether the sprite shows real pixels (not empty, not a placeholder).
  bool hasPicture() const { return m_frame && m_frame->hasPixels(); }
  // What the sprite shows, for dumps: the frame name, or the image path it was made from.
  const std::string& getImageName() const { return m_imageName; }

  // Frame animations: a frame name from the cache, or the image path the sprite showed.
  void setDisplayFrameName(const std::string& frameName) override;
  std::string getDisplayFrameName() const override { return m_imageName; }

  void draw(RenderContext& context, const Transform& world, const DrawState& state) const override;
  NodePtr clone() const override;

 protected:
  Sprite(const Sprite& other) = default;
  // The content size a new picture gives the node; a nine-slice sprite keeps its own size.
  virtual Size contentSizeForPicture(const SpriteFrame& frame) const;
  void showFrame(std::shared_ptr<SpriteFrame> frame, std::string imageName, bool fromFile);

  std::shared_ptr<SpriteFrame> m_frame;  // null for an empty sprite
  std::string m_imageName;
  bool m_fromFile = false;  // m_imageName is an image path, not a frame name
};

}  // namespace engine
