/*
 * Shows one picture placed at the centre of its widget. Changes to the texture or the size mode go
 * through adaptSize, which either resizes the widget to the picture or only places the picture
 * again.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView::ImageView() { m_image.attach(*this, -1); }

ImageView::ImageView(const ImageView& other)
    : Widget(other),
      m_scale9(other.m_scale9),
      m_capInsets(other.m_capInsets),
      m_ignoreSize(other.m_ignoreSize) {
  m_image.attach(*this, -1);
  m_image.setScale9(m_scale9, m_capInsets);
  loadTexture(other.m_image.getName(), other.m_image.getType());
}

ImageView::~ImageView() = default;

ImageViewPtr ImageView::create() { return std::make_shared<ImageView>(); }

ImageViewPtr ImageView::create(const std::string& name, TextureResType type) {
  auto view = create();
  view->loadTexture(name, type);
  return view;
}

NodePtr ImageView::clone() const {
  return completeWidgetClone(std::shared_ptr<ImageView>(new ImageView(*this)), *this);
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
  m_image.setImage(name, type);
  adaptSize();
}

void ImageView::setScale9Enabled(bool enabled) {
  m_scale9 = enabled;
  // A nine-sliced picture fills the widget's own size, so the widget stops following the picture.
  // Switching nine-slicing off leaves m_ignoreSize false until ignoreContentAdaptWithSize(true).
  if (enabled) m_ignoreSize = false;
  m_image.setScale9(enabled, m_capInsets);
  adaptSize();
}

void ImageView::setCapInsets(const Rect& capInsets) {
  m_capInsets = capInsets;
  m_image.setScale9(m_scale9, capInsets);
  onSizeChanged();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  adaptSize();
}

// With a 64x32 picture, a widget that follows its picture becomes 64x32; one already 100x50 with
// m_ignoreSize false stays so, and the picture is placed for that size.
void ImageView::adaptSize() {
  // A widget given no size yet takes its picture's, even once it keeps a size of its own.
  if ((m_ignoreSize || getContentSize() == Size::ZERO) && m_image.hasImage())
    setContentSize(m_image.getImageSize());
  else
    onSizeChanged();
}

void ImageView::onSizeChanged() {
  const Size size = getContentSize();
  m_image.place(size, Vec2{size.width / 2, size.height / 2});
}

}  // namespace engine::ui
