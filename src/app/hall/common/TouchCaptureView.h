#pragma once
// A full-screen layer at z-order 1010 that swallows every touch while windows slide or pop in.
// Created on first use in the scene running then, visible at creation; the window base shows
// and hides it around its transitions, the message dialog around its pop-in.
#include "app/common/Singletons.h"
#include "engine/ui/Widget.h"

namespace app {

class TouchCaptureView {
 public:
  static TouchCaptureView& getInstance();
  static bool hasInstance();
  // Removes the layer from its scene and drops the singleton.
  static void release();

  ~TouchCaptureView();
  TouchCaptureView(const TouchCaptureView&) = delete;
  TouchCaptureView& operator=(const TouchCaptureView&) = delete;

  void show();
  void hide();
  bool isVisible() const;
  const engine::ui::WidgetPtr& getWidget() const { return m_pWidget; }

 private:
  friend class Singleton<TouchCaptureView>;
  TouchCaptureView();

  engine::ui::WidgetPtr m_pWidget;
};

}  // namespace app
