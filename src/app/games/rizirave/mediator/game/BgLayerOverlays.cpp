// The background layer's pao selector and continue-ready overlay.
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/TableWidgets.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/wnds/set/HallSetDialog.h"
#include "engine/input/Menu.h"

#include <fmt/format.h>

namespace app::rizirave {

namespace {

constexpr const char* kTag = "BgLayer";

// The bets the selector offers: 0, 1 and 2.
bool isBet(int bet) { return bet >= 0 && bet <= 2; }

// The badges' spots on both overlays, around the table centre.
engine::Vec2 centreSpot(int seat, float w, float h) {
  // Seat 1 is at the bottom, 2 right, 3 top and 4 left; any other value also lands at the bottom.
  switch (seat) {
    case 2: return {w - 70, h / 2};
    case 3: return {w / 2, h - 80};
    case 4: return {70, h / 2};
    default: return {w / 2, 100};
  }
}


}  // namespace

// The button comes back inside its own menu and without a parent; the caller adds it to its
// overlay.
engine::NodePtr BgLayer::makeSettingsButton(const char* name) {
  auto item = imageButton(kMenuButton, [](engine::MenuItem&) {
    // No delegate: a voice-language change is stored and takes effect with the next table.
    UIManager::getInstance().pushWnd<HallSetDialog>(HallSetDialog::kGameMode);
    CommonSound::playSound("anniu");
  });
  item->setName(name);
  item->setPosition(kDefine().visibleWidth - 100, kDefine().visibleHeight - 50);
  auto menu = engine::Menu::create(item);
  // With the menu at the origin, the item's position counts directly in the overlay's coordinates.
  menu->setPosition(0, 0);
  return menu;
}

// Ties each bet to its pictures and x position. With a visible width of 1280 the three buttons
// stand at 410, 640 and 870.
std::vector<BgLayer::PaoButton> BgLayer::paoButtons() const {
  const float centre = kDefine().visibleWidth / 2;
  return {
      {0, "btn_buxia", "games/common/mj/common/btn_buxia.png", "games/common/mj/common/text_buxia.png", centre - 230},
      {1, "btn_1zui", "games/common/mj/common/btn_xiapao.png", "games/common/mj/common/text_1zui.png", centre},
      {2, "btn_2zui", "games/common/mj/common/btn_xiapao.png", "games/common/mj/common/text_2zui.png", centre + 230},
  };
}

void BgLayer::showXiaPaoLayer() {
  MjProxy& store = *m_store;
  // A clock that is already there is left running; only a new one is started here.
  if (!_clock) {
    _clock = Clock::create(_isResume, ClockSeats::fromGameState(store, store.getBanPosition()));
    addChild(_clock);
    // The time is passed in because clockTick without one chooses by mTimeType, which setThePoint
    // has not set yet on a new clock.
    _clock->clockTick(store.getActionTimeOut());
  }
  // Must run before the pointer is overwritten, or a second call would leave the old selector on
  // screen with nothing pointing to it.
  removeXiaPaoLayer();
  m_xiaPaoLayer = engine::Node::create();
  m_xiaPaoLayer->setName("xiapao_layer");
  addChild(m_xiaPaoLayer);

  if (selectorHasSettingsButton()) m_xiaPaoLayer->addChild(makeSettingsButton("btn_set"));

  const Player* own = store.getPlayer(Define::site_self);
  // A bet of -1 means none yet, while 0 is a real choice and counts as known. Outside a resume the
  // stored bet is not consulted and the buttons appear.
  const bool ownBetKnown = _isResume && own && own->getPaoNum() > -1;
  if (!ownBetKnown) {
    auto menu = engine::Menu::create();
    menu->setName("xiapao_menu");
    menu->setPosition(0, 0);
    for (const PaoButton& button : paoButtons()) {
      // Copied by value for the handler: the button is an element of a temporary list that is gone
      // when a press comes.
      const int bet = button.bet;
      auto item = imageButton(button.background, [this, bet](engine::MenuItem&) { onPaoButton(bet); });
      item->setName(button.name);
      item->setPosition(button.x, 230);
      auto caption = engine::Sprite::create(button.caption);
      caption->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
      item->addChild(caption, 1);
      menu->addChild(item);
    }
    // The tag is how the press and the server's echo find the menu to hide it. When the own bet is
    // known no menu exists and both find nothing.
    m_xiaPaoLayer->addChild(menu, 0, kPaoMenuTag);
  }

  const float w = kDefine().visibleWidth, h = kDefine().visibleHeight;
  for (int seat = 1; seat <= store.getPlayerCount(); ++seat) {
    auto& badge = _m_arrHeadNode[static_cast<std::size_t>(seat - 1)];
    // The old badge has to leave the scene before its slot is reused, or it would stay drawn under
    // the new one.
    if (badge) badge->removeFromParent();
    badge = PlayerNode::create(store, seat);
    badge->setPosition(centreSpot(seat, w, h));
    // Badges go to the table and not into the selector's node, so removing the selector leaves
    // them in place.
    addToTable(badge, 0);
  }
  const int banker = store.getBanPosition();
  // Done after the loop, since the badges were just replaced and a new one does not carry the icon
  // yet.
  if (PlayerNode* badge = headNode(banker)) badge->showZhuangIcon(banker);

  // On a resume, bets already made are put back on the new badges; seats still at -1 are passed
  // over.
  if (_isResume) {
    for (int seat = 1; seat <= store.getPlayerCount(); ++seat) {
      const Player* player = store.getPlayer(seat);
      if (player && player->getPaoNum() > -1) showXiaPaoNum(seat, player->getPaoNum());
    }
  }
}

void BgLayer::onPaoButton(int bet) {
  if (m_xiaPaoLayer) {
    // Hidden at once, so a second bet cannot be pressed while the first waits for its echo.
    if (engine::Node* menu = m_xiaPaoLayer->getChildByTag(kPaoMenuTag)) menu->setVisible(false);
  }
  // The badge shows the bet only when the server's echo comes back.
  if (GameLayer* table = gameLayer()) {
    table->sendAction({Define::action_xiaPao, 1, bet, std::nullopt});
  } else {
    Log::i(kTag, "pao bet", bet, "with no table to send it");
  }
}

void BgLayer::showXiaPaoNum(int seat, int bet) {
  if (!isBet(bet)) {
    Log::i(kTag, "pao bet", bet, "of seat", seat, "not shown");
    return;
  }
  if (PlayerNode* badge = headNode(seat)) badge->xiapaozi(bet);
}

void BgLayer::showXiaPaoNum(const ActionData& echo) {
  // The echo names a user, not a seat. A user at no seat fails isSeat below, and no badge changes.
  const int seat = m_store->getPlayerIndexById(echo.userid);
  // The own echo hides the menu too, which matters when the bet did not come from a press on it.
  if (seat == Define::site_self && m_xiaPaoLayer) {
    if (engine::Node* menu = m_xiaPaoLayer->getChildByTag(kPaoMenuTag)) menu->setVisible(false);
  }
  if (isSeat(seat)) showXiaPaoNum(seat, echo.actionCard);
}

void BgLayer::removeXiaPaoLayer() {
  if (!m_xiaPaoLayer) return;
  m_xiaPaoLayer->removeFromParent();
  // Other methods test this pointer to learn whether the selector is up, so detaching the node
  // alone is not enough.
  m_xiaPaoLayer.reset();
}

void BgLayer::showContinueReadyUi() {
  // Clears an earlier overlay together with its marks, so repeated calls never stack two.
  removeContinueReadyUi();
  m_continueReadyLayer = engine::Node::create();
  m_continueReadyLayer->setName("continue_ready_layer");
  addChild(m_continueReadyLayer);
  m_continueReadyLayer->addChild(makeSettingsButton("btn_set"));

  const float w = kDefine().visibleWidth, h = kDefine().visibleHeight;
  engine::Size badgeSize;
  for (int seat = 1; seat <= m_store->getPlayerCount(); ++seat) {
    auto badge = PlayerNode::create(*m_store, seat, true);
    badge->setPosition(centreSpot(seat, w, h));
    // These badges belong to the overlay and go away with it; the ones in _m_arrHeadNode are not
    // touched.
    m_continueReadyLayer->addChild(badge);
    // The own badge's size stands for all four when the marks are placed.
    if (seat == Define::site_self) badgeSize = badge->getContentSize();
  }
  // Each mark stands between its badge and the centre.
  const float bw = badgeSize.width, bh = badgeSize.height;
  // Marks are made for all four seats, whatever the player count. With w = 1280 and a badge 100
  // wide, seat 2's mark is at 1210 - 50 - 80 = 1080 and seat 4's at 70 + 50 + 80 = 200.
  for (int seat = 1; seat <= 4; ++seat) {
    const engine::Vec2 badge = centreSpot(seat, w, h);
    engine::Vec2 at;
    switch (seat) {
      case 2: at = {badge.x - bw / 2 - 80, badge.y}; break;
      case 3: at = {badge.x, badge.y - 50 - bh / 2}; break;
      case 4: at = {badge.x + bw / 2 + 80, badge.y}; break;
      default: at = {badge.x, badge.y + 50 + bh / 2}; break;
    }
    auto mark = engine::Sprite::create(kReadyMark);
    mark->setName(fmt::format("ready_{}", seat));
    mark->setPosition(at);
    // The own mark shows from the start; the others wait for showContinueReady.
    mark->setVisible(seat == Define::site_self);
    m_continueReadyLayer->addChild(mark);
    m_continueReadySprites[static_cast<std::size_t>(seat - 1)] = mark;
  }

  img_mic = engine::Sprite::create();
  img_mic->setName("img_mic");
  img_mic->setPosition(w / 2, h / 2);
  img_mic->setVisible(false);
  m_continueReadyLayer->addChild(img_mic);
}

// Only switches marks on. A seat missing from the list keeps its state, and a repeated or invalid
// seat does no harm.
void BgLayer::showContinueReady(const std::vector<int>& seats) {
  if (!m_continueReadyLayer) return;
  for (int seat : seats) {
    if (!isSeat(seat)) continue;
    if (auto& mark = m_continueReadySprites[static_cast<std::size_t>(seat - 1)]) mark->setVisible(true);
  }
}

void BgLayer::removeContinueReadyUi() {
  if (!m_continueReadyLayer) return;
  m_continueReadyLayer->removeFromParent();
  m_continueReadyLayer.reset();
  // The marks and img_mic are children of the overlay, so these references must go with it; kept,
  // they would hold detached sprites.
  m_continueReadySprites = {};
  img_mic.reset();
}

}  // namespace app::rizirave
