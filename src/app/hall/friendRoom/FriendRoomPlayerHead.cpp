#include "app/hall/friendRoom/FriendRoomPlayerHead.h"

#include "app/hall/common/Log.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using engine::ui::ImageView;
using engine::ui::Text;

namespace {

template <class T>
T* find(engine::ui::Widget* panel, const char* name) {
  if (!panel) return nullptr;
  auto* found = dynamic_cast<T*>(panel->findByName(name));
  if (!found) Log::i("FriendRoomPlayerHead", "seat panel lacks", name);
  return found;
}

}  // namespace

FriendRoomPlayerHead::FriendRoomPlayerHead(UIWndBase* window, engine::ui::Widget* panel, const engine::Json*)
    : m_window(window), m_panel(panel) {
  m_headImg = find<ImageView>(panel, "headImg");
  m_leaveImg = find<ImageView>(panel, "leaveImg");
  m_speaking = find<ImageView>(panel, "speaking");
  m_playerName = find<Text>(panel, "playerName");
  if (m_headImg) m_headImg->setVisible(false);
  if (m_playerName) m_playerName->setVisible(false);
  if (m_leaveImg) m_leaveImg->setVisible(false);
}

std::string FriendRoomPlayerHead::speakingFrame(int frame) {
  return "hall/friendRoom/speaking_" + std::to_string(frame) + ".png";
}

void FriendRoomPlayerHead::showSpeaking() {
  if (!m_speaking) return;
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

bool FriendRoomPlayerHead::isSpeaking() const { return m_speaking && m_speaking->isVisible(); }

}  // namespace app
