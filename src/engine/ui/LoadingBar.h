/*
 * Holds one image part together with the percent, side and scale9 settings needed to place its
 * fill again after a change.
 */
#pragma once
// A progress bar: its picture shown from one side up to the percent (0..100) of its width.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSkin.h"

namespace engine::ui {

class LoadingBar;
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

class LoadingBar : public Widget {
 public:
  enum class Direction { LEFT, RIGHT };  // the side the bar fills from

  LoadingBar();
  ~LoadingBar() override;
  static LoadingBarPtr create();
  // Without a percent this starts the bar empty at 0, whereas the plain create() leaves it full at
  // 100.
  static LoadingBarPtr create(const std::string& name, float percent = 0,
                              TextureResType type = TextureResType::LOCAL);

  const char* getTypeName() const override { return "LoadingBar"; }
  static constexpr WidgetKind kKind = WidgetKind::LoadingBar;
  WidgetKind getKind() const override { return WidgetKind::LoadingBar; }

  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  std::string getTextureName() const { return m_bar.getRefText(); }
  // Clamped to 0..100.
  void setPercent(float percent);
  float getPercent() const { return m_percent; }
  void setDirection(Direction direction);
  Direction getDirection() const { return m_direction; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& capInsets);
  void ignoreContentAdaptWithSize(bool ignore);

  std::string getShownImage() const override { return getTextureName(); }
  NodePtr clone() const override;

 protected:
  LoadingBar(const LoadingBar& other);
  // Places the fill again from the current size; the setters also call it directly when the size
  // itself has not changed.
  void onSizeChanged() override;

 private:
  detail::ImagePart m_bar;
  float m_percent = 100;
  Direction m_direction = Direction::LEFT;
  bool m_scale9 = false;
  Rect m_capInsets;
  // While true, a newly loaded picture sets the bar's size. Enabling scale9 clears it, so that a
  // stretched bar keeps the size it was given.
  bool m_ignoreSize = true;
};

}  // namespace engine::ui
