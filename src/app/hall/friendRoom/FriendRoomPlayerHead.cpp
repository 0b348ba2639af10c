/*
 * Wraps the widgets of one seat panel and runs its speaking animation as a chain of delayed steps.
 * Each step shows a frame and queues the next one under the same tag, so stopping that tag ends
 * the chain. The widgets are owned elsewhere and may be null, so the methods test them before use.
 */
#include "app/hall/friendRoom/FriendRoomPlayerHead.h"

#include "app/hall/common/UIWndBase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using engine::ui::ImageView;
using engine::ui::Text;

FriendRoomPlayerHead::FriendRoomPlayerHead(UIWndBase* window, engine::ui::Widget* panel, const engine::Json*)
    : m_window(window), m_panel(panel) {
  // Through the window's binding, so that a seat panel missing a widget is the window's fault
  // and the test that opens every window sees it.
  m_headImg = window->bindWidgetIn<ImageView>(panel, "headImg");
  m_leaveImg = window->bindWidgetIn<ImageView>(panel, "leaveImg");
  m_speaking = window->bindWidgetIn<ImageView>(panel, "speaking");
  m_playerName = window->bindWidgetIn<Text>(panel, "playerName");
  if (m_headImg) m_headImg->setVisible(false);
  if (m_playerName) m_playerName->setVisible(false);
  if (m_leaveImg) m_leaveImg->setVisible(false);
}

std::string FriendRoomPlayerHead::speakingFrame(int frame) {
  return "hall/friendRoom/speaking_" + std::to_string(frame) + ".png";
}

void FriendRoomPlayerHead::showSpeaking() {
  if (!m_speaking) return;
  // Without this stop, a second call while the animation runs would leave two chains advancing
  // m_frame.
  m_speaking->stopActionByTag(kSpeakingTag);
  m_frame = 1;
  m_speaking->loadTexture(speakingFrame(m_frame));
  m_speaking->setVisible(true);
  auto first = engine::Sequence::create(engine::DelayTime::create(kFirstStep),
                                        engine::CallFunc::create([this] { step(); }));
  first->setTag(kSpeakingTag);
  m_speaking->runAction(first);
}

void FriendRoomPlayerHead::step() {
  // Gives 2 after 1 (1 % 3 + 1), 3 after 2, and 1 again after 3.
  m_frame = m_frame % 3 + 1;
  m_speaking->loadTexture(speakingFrame(m_frame));
  auto next = engine::Sequence::create(engine::DelayTime::create(kStep),
                                       engine::CallFunc::create([this] { step(); }));
  next->setTag(kSpeakingTag);
  m_speaking->runAction(next);
}

void FriendRoomPlayerHead::hideSpeaking() {
  if (!m_speaking) return;
  m_speaking->stopActionByTag(kSpeakingTag);
  m_speaking->setVisible(false);
}

// Visibility is the only record of speaking; no separate flag has to be kept in step.
bool FriendRoomPlayerHead::isSpeaking() const { return m_speaking && m_speaking->isVisible(); }

}  // namespace app
