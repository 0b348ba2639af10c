#include "app/games/rizirave/mediator/game/GameLayer.h"

#include "app/games/common/wnd/RoomChatView.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/hall/common/UIManager.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace app::rizirave {

namespace {
// The table's felt.
constexpr engine::Color4B kFelt{24, 92, 64, 255};
}  // namespace

GameLayer::GameLayer(bool isResume, bool isContinue) : m_isResume(isResume), m_isContinue(isContinue) {
  setName(kName);
  setColor4B(kFelt);
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  changeWidthAndHeight(visible.width, visible.height);
}

std::shared_ptr<GameLayer> GameLayer::create(bool isResume, bool isContinue) {
  auto layer = std::make_shared<GameLayer>(isResume, isContinue);
  // The scene must exist before the first table root: the mediator pushes it at entry.
  if (MjMediator* mediator = MjMediator::current()) {
    if (MjGameScene* scene = mediator->getScene()) scene->setRunningLayer(layer);
  }
  return layer;
}

std::size_t GameLayer::callCount(const std::string& name) const {
  return static_cast<std::size_t>(std::count(m_calls.begin(), m_calls.end(), name));
}

void GameLayer::onKeyboard() {
  record("onKeyboard");
  UIManager& windows = UIManager::getInstance();
  if (windows.getWnd(RoomChatView::kClassName)) windows.popWnd(std::string_view(RoomChatView::kClassName));
}

void GameLayer::resume() { record("resume"); }
void GameLayer::on_gameStart() { record("on_gameStart"); }
void GameLayer::on_startAniEnd() { record("on_startAniEnd"); }
void GameLayer::on_distrubuteEnd() { record("on_distrubuteEnd"); }
void GameLayer::on_putDownMj(const MjCustomEvent&) { record("on_putDownMj"); }
void GameLayer::on_playCard() { record("on_playCard"); }
void GameLayer::on_action() { record("on_action"); }
void GameLayer::on_flower() { record("on_flower"); }
void GameLayer::on_substitute() { record("on_substitute"); }
void GameLayer::on_msgGameOver() { record("on_msgGameOver"); }
void GameLayer::on_hideSpeaking(std::int64_t) { record("on_hideSpeaking"); }

}  // namespace app::rizirave
