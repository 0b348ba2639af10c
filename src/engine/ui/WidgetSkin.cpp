/*
 * Keeps the wanted state of a widget's picture, text and colour rectangle, and pushes it to the
 * scene nodes that draw them. Setters store their value even while no node exists. A picture's
 * node is replaced when its name, type or scale9 mode changes, and the stored placement is then
 * applied to the new one. A text's node is made once in attach, a colour's when it is first shown.
 * Attach comes first, since nodes are added to the owner it supplies.
 */
#include "engine/ui/WidgetSkin.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui::detail {

std::string defaultFontName() { return Label::getDefaultFont(); }

std::string imageRefText(const std::string& name, Widget::TextureResType type) {
  return type == Widget::TextureResType::PLIST ? "#" + name : name;
}

// --- ImagePart --------------------------------------------------------------------------------

ImagePart::ImagePart() = default;
ImagePart::~ImagePart() = default;

void ImagePart::attach(Widget& owner, int z) {
  m_owner = &owner;
  m_z = z;
}

// An unchanged name is skipped only if its node exists. A name set before attach is just stored,
// and repeating the call after attach builds the picture.
void ImagePart::setImage(const std::string& name, Widget::TextureResType type) {
  if (name == m_name && type == m_type && (m_node || name.empty())) return;
  m_name = name;
  m_type = type;
  rebuild();
}

// Switching the mode needs a node of the other class, so the picture is rebuilt. New insets alone
// go to the existing nine-slice, and a plain sprite leaves them stored for later.
void ImagePart::setScale9(bool enabled, const Rect& capInsets) {
  const bool rebuildNeeded = enabled != m_scale9;
  m_scale9 = enabled;
  m_capInsets = capInsets;
  if (rebuildNeeded) {
    rebuild();
  } else if (auto* nine = dynamic_cast<Scale9Sprite*>(m_node.get())) {
    nine->setCapInsets(capInsets);
  }
}

void ImagePart::rebuild() {
  // The owner must let go of the old node while the pointer to it is still held.
  if (m_owner && m_node) m_owner->removeRendererChild(m_node.get());
  m_node.reset();
  m_frame.reset();
  m_cropped = false;
  if (m_name.empty() || !m_owner) return;

  const bool frame = m_type == Widget::TextureResType::PLIST;
  SpritePtr sprite;
  if (m_scale9)
    sprite = frame ? Scale9Sprite::createWithSpriteFrameName(m_name, m_capInsets)
                   : Scale9Sprite::create(m_name, m_capInsets);
  else
    sprite = frame ? Sprite::createWithSpriteFrameName(m_name) : Sprite::create(m_name);
  // Read before any placement, because a nine-slice's preferred size and a bar's crop change what
  // the node covers. Later scaling is computed from this size.
  m_naturalSize = sprite->getContentSize();
  m_frame = sprite->getSpriteFrame();
  m_node = sprite;
  m_node->setVisible(m_visible);
  m_owner->addRendererChild(m_node, m_z);
  applyPlacement();
}

Size ImagePart::getImageSize() const { return m_node ? m_naturalSize : Size(); }

void ImagePart::restoreFrame() {
  if (!m_cropped) return;
  m_cropped = false;
  if (auto* sprite = dynamic_cast<Sprite*>(m_node.get()); sprite && m_frame)
    sprite->setSpriteFrame(m_frame);
}

void ImagePart::place(const Size& size, const Vec2& centre) {
  m_placement = Placement{false, size, centre, 0, true};
  applyPlacement();
}

void ImagePart::placeFill(const Size& size, const Vec2& origin, float percent, bool fromLeft) {
  m_placement = Placement{true, size, origin, std::clamp(percent, 0.0f, 100.0f), fromLeft};
  applyPlacement();
}

void ImagePart::applyPlacement() {
  if (!m_node) return;
  const Placement& p = m_placement;
  const Size natural = m_naturalSize;
  // One zero side is enough to fall back to the natural size on both axes: 100x0 does not keep the
  // 100.
  const Size target = (p.size.width > 0 && p.size.height > 0) ? p.size : natural;
  auto* nine = dynamic_cast<Scale9Sprite*>(m_node.get());
  auto* sprite = dynamic_cast<Sprite*>(m_node.get());

  if (!p.fill) {
    restoreFrame();
    m_node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_node->setPosition(p.at);
    if (nine) {
      // The preferred size alone sets the extent; a leftover scale would multiply it.
      nine->setScale(1.0f);
      nine->setPreferredSize(target);
    } else {
      // A 50x20 picture with a 100x30 target gets scales 2 and 1.5. A natural side of zero keeps
      // scale 1 instead of dividing by zero.
      m_node->setScale(natural.width > 0 ? target.width / natural.width : 1.0f,
                       natural.height > 0 ? target.height / natural.height : 1.0f);
    }
    m_node->setVisible(m_visible);
    return;
  }

  // A bar: the picture covers `target` from one side up to the percent of its width.
  const float fraction = p.percent / 100.0f;
  // The anchor sits on the edge the bar grows from, so that edge stays put as the percent changes.
  m_node->setAnchorPoint(Vec2{p.fromLeft ? 0.0f : 1.0f, 0.5f});
  m_node->setPosition(Vec2{p.fromLeft ? p.at.x : p.at.x + target.width, p.at.y + target.height / 2});
  // Less than half a unit of width counts as empty: 1% of a 40 wide bar is 0.4 and is hidden.
  const bool empty = fraction <= 0.0f || target.width * fraction < 0.5f;
  m_node->setVisible(m_visible && !empty);
  if (empty) return;
  if (nine) {
    nine->setScale(1.0f);
    nine->setPreferredSize(Size{target.width * fraction, target.height});
    return;
  }
  if (!sprite || !m_frame || natural.width <= 0 || natural.height <= 0) return;
  // Crop the picture rather than squeeze it, so a bar's rounded end keeps its shape.
  const PixelRect& whole = m_frame->getRect();
  // At least one pixel is kept. A frame 80 pixels wide at 25% shows 20; filling from the right
  // skips the first 60.
  const float shownPixels = std::max(1.0f, std::round(static_cast<float>(whole.width) * fraction));
  const float skipped = p.fromLeft ? 0.0f : static_cast<float>(whole.width) - shownPixels;
  if (fraction >= 1.0f) {
    restoreFrame();
  } else if (m_frame->hasPixels()) {
    sprite->setTextureRect(Rect(static_cast<float>(whole.x) + skipped, static_cast<float>(whole.y),
                                shownPixels, static_cast<float>(whole.height)));
    m_cropped = true;
  } else {
    sprite->setTextureRect(Rect(0, 0, std::max(1.0f, natural.width * fraction), natural.height));
    m_cropped = true;
  }
  // The scale comes from the whole picture, as the crop already carries the percent. With a
  // natural width of 80 and a target of 160, a 20 wide crop is drawn at scale 2, giving 40, which
  // is 25% of the target.
  m_node->setScale(target.width / natural.width, target.height / natural.height);
}

// Goes through the placement rather than straight to the node, so that showing a bar at zero
// percent leaves it hidden.
void ImagePart::setVisible(bool visible) {
  m_visible = visible;
  if (m_node) applyPlacement();
}

bool ImagePart::isVisible() const { return m_node && m_node->isVisible(); }

// --- TextPart ---------------------------------------------------------------------------------

namespace {

TextHAlignment toLabel(HAlign a) {
  switch (a) {
    case HAlign::Center:
      return TextHAlignment::CENTER;
    case HAlign::Right:
      return TextHAlignment::RIGHT;
    default:
      return TextHAlignment::LEFT;
  }
}

TextVAlignment toLabel(VAlign a) {
  switch (a) {
    case VAlign::Center:
      return TextVAlignment::CENTER;
    case VAlign::Bottom:
      return TextVAlignment::BOTTOM;
    default:
      return TextVAlignment::TOP;
  }
}

}  // namespace

TextPart::TextPart() = default;
TextPart::~TextPart() = default;

// Values set earlier reach the new label through apply. Position and visibility are not stored, so
// place and setVisible only work after this call.
void TextPart::attach(Widget& owner, int z) {
  auto label = Label::createWithTTF("", "", m_fontSize);
  m_node = label;
  owner.addRendererChild(m_node, z);
  apply();
}

void TextPart::apply() {
  auto* label = static_cast<Label*>(m_node.get());
  if (!label) return;
  label->setFontName(m_font);
  label->setFontSize(m_fontSize);
  label->setTextColor(Color4B(m_color, 255));
  label->setDimensions(m_area.width, m_area.height);
  label->setAlignment(toLabel(m_hAlign), toLabel(m_vAlign));
  if (m_shadow)
    label->enableShadow();
  else
    label->disableShadow();
  label->setString(m_text);
}

void TextPart::setString(const std::string& text) {
  m_text = text;
  if (auto* label = static_cast<Label*>(m_node.get())) label->setString(text);
}

void TextPart::setFontName(const std::string& font) {
  m_font = font;
  if (auto* label = static_cast<Label*>(m_node.get())) label->setFontName(font);
}

void TextPart::setFontSize(float size) {
  // A size of zero or less is ignored and the previous one stays.
  if (size <= 0) return;
  m_fontSize = size;
  if (auto* label = static_cast<Label*>(m_node.get())) label->setFontSize(size);
}

void TextPart::setColor(const Color3B& color) {
  m_color = color;
  if (auto* label = static_cast<Label*>(m_node.get())) label->setTextColor(Color4B(color, 255));
}

void TextPart::setArea(const Size& area) {
  m_area = area;
  if (auto* label = static_cast<Label*>(m_node.get())) label->setDimensions(area.width, area.height);
}

void TextPart::setAlignment(HAlign h, VAlign v) {
  m_hAlign = h;
  m_vAlign = v;
  if (auto* label = static_cast<Label*>(m_node.get())) label->setAlignment(toLabel(h), toLabel(v));
}

void TextPart::enableShadow(bool on) {
  m_shadow = on;
  if (auto* label = static_cast<Label*>(m_node.get())) {
    if (on)
      label->enableShadow();
    else
      label->disableShadow();
  }
}

Size TextPart::getSize() const { return m_node ? m_node->getContentSize() : Size(); }

void TextPart::place(const Vec2& position, const Vec2& anchor) {
  if (!m_node) return;
  m_node->setAnchorPoint(anchor);
  m_node->setPosition(position);
}

void TextPart::setVisible(bool visible) {
  if (m_node) m_node->setVisible(visible);
}

// --- ColorPart --------------------------------------------------------------------------------

ColorPart::ColorPart() = default;
ColorPart::~ColorPart() = default;

void ColorPart::attach(Widget& owner, int z) {
  m_owner = &owner;
  m_z = z;
}

// Does nothing once the node exists or before attach. Colour and size set earlier are used here.
void ColorPart::make() {
  if (m_node || !m_owner) return;
  m_node = LayerColor::create(m_color, m_size.width, m_size.height);
  m_node->setPosition(Vec2::ZERO);
  m_owner->addRendererChild(m_node, m_z);
}

void ColorPart::setColor(const Color3B& color, std::uint8_t opacity) {
  m_color = Color4B(color, opacity);
  if (auto* layer = static_cast<LayerColor*>(m_node.get())) layer->setColor4B(m_color);
}

void ColorPart::setSize(const Size& size) {
  m_size = size;
  if (m_node) m_node->setContentSize(size);
}

void ColorPart::setVisible(bool visible) {
  // Hiding never creates the node; only showing does.
  if (visible) make();
  if (m_node) m_node->setVisible(visible);
}

}  // namespace engine::ui::detail
