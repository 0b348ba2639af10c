#pragma once
// A check box: a background and a cross (the tick) over it, each with a disabled face, and a
// selected background. A tap toggles it: the touch listener hears ENDED first, then the box
// changes state and fires SELECTED or UNSELECTED, once per change. setSelected changes the
// state without any event, so a window can set its initial ticks freely.
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSkin.h"

namespace engine::ui {

class CheckBox;
using CheckBoxPtr = std::shared_ptr<CheckBox>;

class CheckBox : public Widget {
 public:
  enum class EventType { SELECTED, UNSELECTED };
  using EventCallback = std::function<void(CheckBox* sender, EventType type)>;

  CheckBox();
  ~CheckBox() override;
  static CheckBoxPtr create();
  static CheckBoxPtr create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);

  const char* getTypeName() const override { return "CheckBox"; }
  static constexpr WidgetKind kKind = WidgetKind::CheckBox;
  WidgetKind getKind() const override { return WidgetKind::CheckBox; }

  void loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundSelected(const std::string& name,
                                     TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundDisabled(const std::string& name,
                                     TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCrossDisabled(const std::string& name,
                                     TextureResType type = TextureResType::LOCAL);

  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

  // The cross when ticked, else the background.
  std::string getShownImage() const override;
  NodePtr clone() const override;

 protected:
  CheckBox(const CheckBox& other);
  void onSizeChanged() override;
  void onPressStateChanged() override;
  void onTouchEnded(const Touch& touch) override;

 private:
  void init();
  void refreshFaces();

  detail::ImagePart m_background;
  detail::ImagePart m_backgroundSelected;
  detail::ImagePart m_backgroundDisabled;
  detail::ImagePart m_cross;
  detail::ImagePart m_crossDisabled;
  bool m_selected = false;
  EventCallback m_eventCallback;
};

}  // namespace engine::ui
