/*
 * Draws a background behind the children and, for the linear types, sets the children's positions.
 * Colour and picture are two parts that onSizeChanged places for the panel's size, while doLayout
 * walks arrangedChildren once, moving a cursor along. A size change places only the background;
 * stacked children move when doLayout next runs.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {
// Backgrounds draw under every child, whatever z the children use.
constexpr int kColorZ = std::numeric_limits<int>::min() + 2;
// One above the colour, so the picture draws over it where both are shown.
constexpr int kImageZ = std::numeric_limits<int>::min() + 3;
}  // namespace

Layout::Layout() {
  setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  initBackground();
}

Layout::Layout(const Layout& other)
    : Widget(other),
      m_colorType(other.m_colorType),
      m_bgColor(other.m_bgColor),
      m_bgOpacity(other.m_bgOpacity),
      m_bgScale9(other.m_bgScale9),
      m_bgCapInsets(other.m_bgCapInsets),
      m_clipping(other.m_clipping),
      m_layoutType(other.m_layoutType) {
  initBackground();
  m_bgImage.setScale9(m_bgScale9, m_bgCapInsets);
  m_bgImage.setImage(other.m_bgImage.getName(), other.m_bgImage.getType());
  // Comes last: it hands the copied colour, opacity and visibility to the new layer, and its
  // onSizeChanged also places the picture set just above. Inside a constructor that call reaches
  // Layout's own version, even when a derived panel is being built.
  setBackGroundColorType(m_colorType);
}

Layout::~Layout() = default;

void Layout::initBackground() {
  m_colorLayer.attach(*this, kColorZ);
  m_colorLayer.setVisible(false);
  m_bgImage.attach(*this, kImageZ);
}

LayoutPtr Layout::create() { return std::make_shared<Layout>(); }

NodePtr Layout::clone() const {
  return completeWidgetClone(std::shared_ptr<Layout>(new Layout(*this)), *this);
}

void Layout::onEnter() {
  Widget::onEnter();
  if (m_layoutType != Type::ABSOLUTE) doLayout();
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
  m_colorType = type;
  m_colorLayer.setVisible(type == BackGroundColorType::SOLID);
  m_colorLayer.setColor(m_bgColor, m_bgOpacity);
  onSizeChanged();
}

void Layout::setBackGroundColor(const Color3B& color) {
  m_bgColor = color;
  m_colorLayer.setColor(m_bgColor, m_bgOpacity);
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity) {
  m_bgOpacity = opacity;
  m_colorLayer.setColor(m_bgColor, m_bgOpacity);
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
  m_bgImage.setImage(name, type);
  onSizeChanged();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  m_bgScale9 = enabled;
  m_bgImage.setScale9(enabled, m_bgCapInsets);
  onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
  m_bgCapInsets = capInsets;
  m_bgImage.setScale9(m_bgScale9, capInsets);
  onSizeChanged();
}

void Layout::onSizeChanged() {
  const Size size = getContentSize();
  m_colorLayer.setSize(size);
  // A background picture that is not nine-sliced keeps its own size, centred, as the layout
  // tool shows it; a nine-sliced one covers the panel.
  m_bgImage.place(m_bgScale9 ? size : Size(), Vec2{size.width / 2, size.height / 2});
}

void Layout::setLayoutType(Type type) {
  m_layoutType = type;
  doLayout();
}

std::vector<Node*> Layout::arrangedChildren() const {
  std::vector<Node*> out;
  // Visibility is not looked at, so hidden children still take up room in a stack.
  for (const auto& child : getChildren())
    if (!isRendererChild(child.get()) && !isStructuralChild(child.get())) out.push_back(child.get());
  return out;
}

// Each child is placed by its scaled box, with the anchor's offset added. In a vertical panel 100
// high, a first child 20 high with anchor y 0.5 goes to y = 100 - 20 + 10 = 90, and the cursor
// drops to 80. Children that do not fit run on past the panel's edge. Under ABSOLUTE, positions
// stay as they are.
void Layout::doLayout() {
  if (m_layoutType == Type::ABSOLUTE) return;
  const Size size = getContentSize();
  float cursor = m_layoutType == Type::VERTICAL ? size.height : 0.0f;
  for (Node* child : arrangedChildren()) {
    const Size cs = child->getContentSize();
    // A mirrored child has a negative scale but takes up as much room as an unmirrored one.
    const float w = cs.width * std::fabs(child->getScaleX());
    const float h = cs.height * std::fabs(child->getScaleY());
    const Vec2 anchor = child->getAnchorPoint();
    if (m_layoutType == Type::VERTICAL) {
      child->setPosition(anchor.x * w, cursor - h + anchor.y * h);
      cursor -= h;
    } else {
      child->setPosition(cursor + anchor.x * w, size.height - h + anchor.y * h);
      cursor += w;
    }
  }
}

}  // namespace engine::ui
