#pragma once
// A plain window for the hall's windows whose own screens are still to come: a titled panel
// with one line of text and a close button, on the layout `hall/standin_window`. Each such
// window is a class of its own name (the window stack keys windows by class), deriving from
// this one; the real window replaces its class file when it is built.
//
// The close button (with the click effect) and the back key pop the window.
#include <string>

#include "app/hall/common/UIWndBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app {

class StandInWnd : public UIWndBase {
 public:
  static constexpr const char* kLayout = "hall/standin_window";

  StandInWnd(std::string title, std::string content, const engine::Json* data = nullptr);

  void onInit() override;
  // The texts the panel shows (tests and the driver's dump read them too).
  const std::string& getTitle() const { return m_title; }
  const std::string& getContent() const { return m_content; }

 protected:
  // Replaces the line of text, on screen as well once the window is shown.
  void setContent(std::string content);

 private:
  std::string m_title;
  std::string m_content;
  engine::ui::Text* m_txtTitle = nullptr;
  engine::ui::Text* m_txtContent = nullptr;
};

}  // namespace app
