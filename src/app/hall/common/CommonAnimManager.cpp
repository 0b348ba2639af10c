/*
 * Plays a rain of coins over the running scene, one rain at a time. showMoneyWinAnim() drops the
 * previous layer, loads a new one and gives each coin a spin and a chain of moves; the coins share
 * a counter, and the last to land calls removeRain(). m_rainLayer marks the current rain, so
 * callbacks compare against it before removing anything. The pause flag is separate and has no
 * effect on the coins.
 */
#include "app/hall/common/CommonAnimManager.h"

#include "app/common/Singletons.h"

#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/util/Random.h"

namespace app {
namespace {

constexpr const char* kTag = "CommonAnimManager";
constexpr double kEaseRate = 2.0;
constexpr double kSpinStep = 0.1;

Singleton<CommonAnimManager>& instanceSlot() {
  static Singleton<CommonAnimManager> instance;
  return instance;
}

}  // namespace

CommonAnimManager& CommonAnimManager::getInstance() {
  return instanceSlot().get();
}

void CommonAnimManager::releaseInstance() { instanceSlot().release(); }

CommonAnimManager::CommonAnimManager() = default;

// The landing callbacks capture this, so the layer with its coins has to go before the manager
// does.
CommonAnimManager::~CommonAnimManager() { removeRain(); }

void CommonAnimManager::pauseMoment(double seconds) { m_pause.pause(seconds); }

void CommonAnimManager::removeRain() {
  if (!m_rainLayer) return;
  m_rainLayer->removeFromParent();
  m_rainLayer.reset();
}

void CommonAnimManager::showMoneyWinAnim(int count) {
  SoundManager::playEffect("gold_rain", SoundManager::kHallScope);
  // Comes before the checks below, so the old rain ends even when no new one can start.
  removeRain();
  if (count <= 0) return;  // a rain without coins would never land and never be removed

  engine::Director& director = engine::Director::getInstance();
  engine::Scene* scene = director.getRunningScene();
  if (!scene) {
    Log::i(kTag, "showMoneyWinAnim: no running scene");
    return;
  }
  auto loaded = engine::ui::LayoutLoader::load(kRainLayout);
  if (!loaded) {
    Log::i(kTag, "showMoneyWinAnim: no rain layer", loaded.reason);
    return;
  }
  engine::NodePtr layer = loaded.root;
  loaded.root->setTouchEnabled(false);  // the rain never stands between a finger and the hall
  scene->addChild(layer, kRainZOrder);
  m_rainLayer = layer;

  const engine::Size size = director.getWinSize();
  const float W = size.width;
  const float H = size.height;
  engine::Random& random = engine::Random::getInstance();
  auto coinTemplate = engine::Sprite::create(kCoinImage);
  // Each rain has its own counter, shared by its coins, so coins of an earlier rain can never
  // count towards a later one.
  auto landed = std::make_shared<int>(0);
  // Held weakly because the layer owns the coins and their actions: a strong capture would form a
  // cycle and keep the layer alive.
  std::weak_ptr<engine::Node> weakLayer = layer;

  for (int i = 1; i <= count; ++i) {
    engine::NodePtr coin = coinTemplate->clone();
    coin->setScale(static_cast<float>(random.nextInt(30, 50)) / 100.0f);
    coin->setPosition(static_cast<float>(random.nextInt(5, 95)) / 100.0f * W, H);
    float dx = static_cast<float>(random.nextInt(20, 80));
    float spin = static_cast<float>(random.nextInt(40, 80));
    if (i % 2 == 0) {
      dx = -dx;
      spin = -spin;
    }
    const double t1 = random.nextInt(40, 60) / 100.0;
    const float h = static_cast<float>(random.nextInt(10, 30)) / 100.0f * H;
    // Bounce times follow the height: 144 points take 0.144 s up and as long down, and the second
    // bounce, half as high, 0.072 s each way.
    const double t2 = h / 1000.0;
    const double t3 = t2 / 2.0;
    layer->addChild(coin);

    // The spin never ends by itself, so its handle is kept for the landing callback to stop it.
    auto spinAction = coin->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kSpinStep, spin)));
    std::weak_ptr<engine::Node> weakCoin = coin;
    auto land = engine::CallFunc::create([this, weakCoin, spinAction, landed, count, weakLayer] {
      if (auto c = weakCoin.lock()) c->stopAction(spinAction);
      if (++*landed < count) return;
      auto rain = weakLayer.lock();
      // A newer rain may have taken over m_rainLayer; only the layer these coins belong to may be
      // removed.
      if (rain && rain == m_rainLayer) removeRain();
    });
    // The vertical moves add up to -H, so a coin that starts at y = H lands at y = 0. Sideways it
    // moves only while rising, by dx and then dx / 2: a drift of 40 ends 60 points away. Easing in
    // on falls and out on rises makes the motion look like gravity.
    coin->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(t1, {0.0f, -H}), kEaseRate),
        engine::EaseOut::create(engine::MoveBy::create(t2, {dx, h}), kEaseRate),
        engine::EaseIn::create(engine::MoveBy::create(t2, {0.0f, -h}), kEaseRate),
        engine::EaseOut::create(engine::MoveBy::create(t3, {dx / 2.0f, h / 2.0f}), kEaseRate),
        engine::EaseIn::create(engine::MoveBy::create(t3, {0.0f, -h / 2.0f}), kEaseRate), land));
  }
}

}  // namespace app
