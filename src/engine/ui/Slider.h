#pragma once
// A horizontal slider: a bar, the filled part of it (the progress bar) and a ball. The percent
// is a whole number from 0 to 100. A touch that begins on the bar or the ball sets the percent
// from the finger's x and follows the finger; ON_PERCENTAGE_CHANGED fires once for each change
// of the percent a touch makes (not while the finger moves without changing it, and never for
// setPercent).
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSkin.h"

namespace engine::ui {

class Slider;
using SliderPtr = std::shared_ptr<Slider>;

class Slider : public Widget {
 public:
  enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
  using EventCallback = std::function<void(Slider* sender, EventType type)>;

  Slider();
  ~Slider() override;
  static SliderPtr create();
  static SliderPtr create(const std::string& bar, const std::string& ball,
                          TextureResType type = TextureResType::LOCAL);

  const char* getTypeName() const override { return "Slider"; }
  static constexpr WidgetKind kKind = WidgetKind::Slider;
  WidgetKind getKind() const override { return WidgetKind::Slider; }

  void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "",
                            TextureResType type = TextureResType::LOCAL);

  // Clamped to 0..100.
  void setPercent(int percent);
  int getPercent() const { return m_percent; }
  void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

  // The bar, or the ball too: a touch on the ball's overhang counts.
  bool hitTest(const Vec2& worldPoint) const override;
  std::string getShownImage() const override { return m_bar.getRefText(); }
  Node* getSlidBallRenderer() const;
  NodePtr clone() const override;

 protected:
  Slider(const Slider& other);
  void onSizeChanged() override;
  void onPressStateChanged() override;
  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;

 private:
  void init();
  void followFinger(const Vec2& worldPoint);
  void fire(EventType type);
  Rect ballRect() const;

  detail::ImagePart m_bar;
  detail::ImagePart m_progress;
  detail::ImagePart m_ballNormal;
  detail::ImagePart m_ballPressed;
  detail::ImagePart m_ballDisabled;
  int m_percent = 0;
  EventCallback m_eventCallback;
};

}  // namespace engine::ui
