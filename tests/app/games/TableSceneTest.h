#pragma once
// The ground the table's effect tests stand on: a landscape table scene (1280 x 720) running on
// the Director, the table's atlases loaded, the wall anchors laid out for that size, a headless
// audio engine whose effects can be read back, the common table sounds loaded, a fresh settings
// store and a game state and seat rules of the xuzhou game.
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/SeatRules.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "../ScratchStore.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace app::rizirave::test {

class TableSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    SoundManager::reset();
    SettingInfo::releaseInstance();
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1280, 720);
    director.setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    kDefine().restoreLoadValues();
    kDefine().applyVisibleSize(1280, 720);
    ASSERT_TRUE(loadTableAtlases());
    auto audio = std::make_unique<engine::HeadlessAudioEngine>();
    m_audio = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    CommonSound::loadEffectName();
    ::test::setGame(MjProxy::create(), Define::gameId_vuvidi);
    SeatRules::setCurrent(nullptr);  // the xuzhou seats; a changzhou fixture installs its own
    m_scene = engine::Scene::create();
    director.runWithScene(m_scene);
  }
  void TearDown() override {
    SeatRules::setCurrent(nullptr);
    MjProxy::releaseInstance();
    SoundManager::reset();
    SettingInfo::releaseInstance();
    engine::AudioEngine::destroyInstance();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    kDefine().restoreLoadValues();
    engine::Director::reset();
  }

  void wait(double seconds) { engine::Director::getInstance().advance(seconds); }
  // The files of the effects started since the last call.
  std::vector<std::string> effects() {
    std::vector<std::string> paths;
    for (const auto& call : m_audio->calls()) {
      if (call.op == engine::AudioOp::PlayEffect) paths.push_back(call.path);
    }
    m_audio->clearCalls();
    return paths;
  }

  app::test::ScratchStore m_scratch;
  engine::HeadlessAudioEngine* m_audio = nullptr;
  engine::ScenePtr m_scene;
};

}  // namespace app::rizirave::test
