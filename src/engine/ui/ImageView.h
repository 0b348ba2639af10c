#pragma once
// A picture from a file or a sprite frame. Like a button it takes its picture's size until it
// is given one of its own; it takes no touches unless told to.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSkin.h"

namespace engine::ui {

class ImageView;
using ImageViewPtr = std::shared_ptr<ImageView>;

class ImageView : public Widget {
 public:
  ImageView();
  ~ImageView() override;
  static ImageViewPtr create();
  static ImageViewPtr create(const std::string& name, TextureResType type = TextureResType::LOCAL);

  const char* getTypeName() const override { return "ImageView"; }
  static constexpr WidgetKind kKind = WidgetKind::ImageView;
  WidgetKind getKind() const override { return WidgetKind::ImageView; }

  // An empty name shows nothing.
  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  // "#name" for a frame, the path for a file, "" for none.
  std::string getTextureName() const { return m_image.getRefText(); }
  Size getImageSize() const { return m_image.getImageSize(); }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& capInsets);
  void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }

  std::string getShownImage() const override { return getTextureName(); }
  NodePtr clone() const override;

 protected:
  ImageView(const ImageView& other);
  void onSizeChanged() override;

 private:
  void adaptSize();

  detail::ImagePart m_image;
  bool m_scale9 = false;
  Rect m_capInsets;
  bool m_ignoreSize = true;
};

}  // namespace engine::ui
