#pragma once
// One seat panel of the waiting room: the head picture, the name, the away mark and the
// speaking animation of a seated player.
//
// Speaking animation: the image `speaking` shows frame 1 ("hall/friendRoom/speaking_1.png");
// 0.1 s later it steps to the next frame, and then every 0.2 s (after 3 comes 1), until
// `hideSpeaking`. The steps are actions of the image, so they end with it.
#include <string>

#include "engine/util/JsonFwd.h"

namespace engine::ui {
class ImageView;
class Text;
class Widget;
}  // namespace engine::ui

namespace app {

class UIWndBase;

class FriendRoomPlayerHead {
 public:
  static constexpr int kSpeakingTag = 0x5e47;
  static constexpr double kFirstStep = 0.1;
  static constexpr double kStep = 0.2;

  // Binds the panel's widgets through the window's binding and hides the head, the name and
  // the away mark.
  FriendRoomPlayerHead(UIWndBase* window, engine::ui::Widget* panel, const engine::Json* data = nullptr);
  FriendRoomPlayerHead(const FriendRoomPlayerHead&) = delete;
  FriendRoomPlayerHead& operator=(const FriendRoomPlayerHead&) = delete;

  engine::ui::ImageView* getHeadImg() const { return m_headImg; }
  engine::ui::Text* getPlayerName() const { return m_playerName; }
  engine::ui::ImageView* getLeaveImg() const { return m_leaveImg; }
  engine::ui::ImageView* getSpeakingImg() const { return m_speaking; }
  engine::ui::Widget* getPanel() const { return m_panel; }

  void showSpeaking();
  void hideSpeaking();
  bool isSpeaking() const;
  int getFrame() const { return m_frame; }

  static std::string speakingFrame(int frame);
  void dtor() {}

 private:
  void step();

  UIWndBase* m_window;
  engine::ui::Widget* m_panel;
  engine::ui::ImageView* m_headImg = nullptr;
  engine::ui::ImageView* m_leaveImg = nullptr;
  engine::ui::ImageView* m_speaking = nullptr;
  engine::ui::Text* m_playerName = nullptr;
  int m_frame = 1;
};

}  // namespace app
