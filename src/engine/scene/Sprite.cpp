/*
 * Turns an image file, a frame name, a frame or a texture into one SpriteFrame, or a placeholder
 * frame when nothing is found, and hands it to showFrame(). That method is the one place where the
 * setters change the frame, its name and its origin together, and it resizes the node to match.
 * draw() then has just three cases: no frame, a frame with pixels and a placeholder.
 */
#include "engine/scene/Sprite.h"

#include <unordered_set>

#include "engine/render/RenderContext.h"
#include "engine/render/RenderLog.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Rounds to the nearest whole for values from zero up: 10.4 gives 10 and 10.5 gives 11.
int wholePixels(float points) { return static_cast<int>(points + 0.5f); }

std::shared_ptr<SpriteFrame> placeholderFrame(const std::string& name, const Size& size) {
  return SpriteFrame::createPlaceholder(name, wholePixels(size.width), wholePixels(size.height));
}

std::shared_ptr<SpriteFrame> frameForImage(const std::string& filename) {
  if (auto texture = TextureCache::getInstance().addImage(filename)) {
    return SpriteFrame::createWithTexture(filename, std::move(texture));
  }
  return placeholderFrame(filename, kPlaceholderSize);
}

std::shared_ptr<SpriteFrame> frameByName(const std::string& frameName) {
  if (auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) return frame;
  // Once a name: a frame animation over frames nobody loaded would otherwise log every swap.
  static std::unordered_set<std::string> reported;
  // insert() reports true just for a name not seen before; the set lasts for the whole run and is
  // shared by all sprites.
  if (reported.insert(frameName).second) detail::renderLog("sprite frame not found: {}", frameName);
  return nullptr;
}

}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

SpritePtr Sprite::create() { return std::make_shared<Sprite>(); }

SpritePtr Sprite::createWithSize(const Size& size) {
  auto sprite = create();
  sprite->setContentSize(size);
  return sprite;
}

SpritePtr Sprite::create(const std::string& filename) {
  if (!filename.empty() && filename.front() == '#') return createWithSpriteFrameName(filename.substr(1));
  auto sprite = create();
  sprite->setTexture(filename);
  return sprite;
}

SpritePtr Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto sprite = create();
  auto frame = frameByName(frameName);
  sprite->showFrame(frame ? frame : placeholderFrame(frameName, kPlaceholderSize), frameName, false);
  return sprite;
}

SpritePtr Sprite::createWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame) {
  auto sprite = create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

SpritePtr Sprite::createWithTexture(const std::shared_ptr<Texture>& texture) {
  auto sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

// Both arguments are taken by value because setTextureRect() passes m_imageName itself. A null
// frame would leave the node's size as it is.
void Sprite::showFrame(std::shared_ptr<SpriteFrame> frame, std::string imageName, bool fromFile) {
  m_frame = std::move(frame);
  m_imageName = std::move(imageName);
  m_fromFile = fromFile;
  markNeedsDraw();
  // Not the virtual setter: a nine-slice sprite tells a size given by its caller from this one.
  if (m_frame) Node::setContentSize(contentSizeForPicture(*m_frame));
}

Size Sprite::contentSizeForPicture(const SpriteFrame& frame) const {
  return Size(static_cast<float>(frame.getWidth()), static_cast<float>(frame.getHeight()));
}

void Sprite::setSpriteFrame(const std::shared_ptr<SpriteFrame>& frame) {
  // Null is ignored and the current picture stays, so this cannot be used to empty a sprite.
  if (!frame) return;
  showFrame(frame, frame->getName(), false);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  if (auto frame = frameByName(frameName)) {
    showFrame(std::move(frame), frameName, false);
  } else {
    // The layout keeps its geometry; only the picture becomes the stand-in.
    Size size = getContentSize();
    // A sprite of 80 by 40 gets an 80 by 40 placeholder. Both sides must be positive, otherwise
    // the default size is used, as for a sprite that never had a picture.
    showFrame(placeholderFrame(frameName, size.width > 0 && size.height > 0 ? size : kPlaceholderSize),
              frameName, false);
  }
}

void Sprite::setTexture(const std::string& filename) {
  if (filename.empty()) return;
  showFrame(frameForImage(filename), filename, true);
}

void Sprite::setTexture(const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  // The texture's key serves as the image name, and the sprite counts as made from a file.
  showFrame(SpriteFrame::createWithTexture(texture->getKey(), texture), texture->getKey(), true);
}

// The rectangle is measured on the whole texture, not on the part shown now, so repeated calls do
// not nest. Without a texture the placeholder takes the rectangle's size. The name and origin stay
// as they were.
void Sprite::setTextureRect(const Rect& rect) {
  auto texture = getTexture();
  PixelRect pixels{wholePixels(rect.getMinX()), wholePixels(rect.getMinY()),
                   wholePixels(rect.size.width), wholePixels(rect.size.height)};
  auto frame = texture ? SpriteFrame::create(m_imageName, texture, pixels)
                       : SpriteFrame::createPlaceholder(m_imageName, pixels.width, pixels.height);
  showFrame(std::move(frame), m_imageName, m_fromFile);
}

void Sprite::setDisplayFrameName(const std::string& frameName) {
  // A repeated name does no work. This covers missing names too, since the placeholder stored the
  // name as well.
  if (frameName.empty() || frameName == m_imageName) return;
  // The cache is asked first, so a name that is both a frame and a file shows the frame. The last
  // branch is a known miss, taken for its placeholder and its log line.
  if (SpriteFrameCache::getInstance().hasSpriteFrame(frameName)) {
    setSpriteFrame(frameName);
  } else if (!resolveResourcePath(frameName).empty()) {
    // Restoring a sprite made from an image file after a frame animation.
    setTexture(frameName);
  } else {
    setSpriteFrame(frameName);
  }
}

void Sprite::draw(RenderContext& context, const Transform& world, const DrawState& state) const {
  if (!m_frame || state.opacity == 0) return;
  const Size& size = getContentSize();
  // The picture is stretched over the node's size, so a size set after the picture scales it.
  const Rect dest(0, 0, size.width, size.height);
  if (m_frame->hasPixels()) {
    context.drawTexture(m_frame->getTexture(), m_frame->getRect(), dest, world,
                        Color4B(state.color, state.opacity), isFlippedX(), isFlippedY());
  } else {
    context.drawPlaceholder(dest, world, m_imageName, state.opacity);
  }
}

// The clone shares the frame object with the original; swapping a picture replaces just the
// sprite's own pointer to it.
NodePtr Sprite::clone() const { return completeClone(std::shared_ptr<Sprite>(new Sprite(*this)), *this); }

}  // namespace engine
