#pragma once
// The friend-room window shell with a headless audio engine, for the in-room windows whose taps
// play the button sound: `clicks()` counts the button clicks played since its last call.
#include <memory>

#include "../FriendRoomWindowFixture.h"
#include "engine/audio/HeadlessAudioEngine.h"

namespace app::test {

class InRoomWindowAudioTest : public FriendRoomWindowTest {
 protected:
  void SetUp() override {
    FriendRoomWindowTest::SetUp();
    auto audio = std::make_unique<engine::HeadlessAudioEngine>();
    m_audio = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
  }
  void TearDown() override {
    FriendRoomWindowTest::TearDown();
    engine::AudioEngine::destroyInstance();
  }

  int clicks() {
    int n = 0;
    for (const auto& call : m_audio->calls()) {
      if (call.op == engine::AudioOp::PlayEffect && call.path.find("btn_click") != std::string::npos) ++n;
    }
    m_audio->clearCalls();
    return n;
  }

  engine::HeadlessAudioEngine* m_audio = nullptr;
};

}  // namespace app::test
