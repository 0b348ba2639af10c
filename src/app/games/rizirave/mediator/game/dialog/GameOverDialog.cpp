/*
 * Shows the result of a finished hand: the own seat's score lines, a short panel per opponent, the
 * winner's tiles, and buttons to play on, change or leave. create runs build, which fills the
 * panels from the store and calls buildHand when there is a single winning hand. Events from the
 * panels open and close the detail overlay, whose panels are filled in advance. Playing on goes
 * through reqNextGame, which first has checkRoomLimit compare the player's beans with the room's
 * limits; when they do not fit, the dialog stays and another window or a toast takes over. Event
 * listeners hold a raw pointer to the dialog, so closing, leaving the scene and destruction each
 * remove them.
 */
#include "app/games/rizirave/mediator/game/dialog/GameOverDialog.h"

#include <algorithm>

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/common/mj/MJArmatureCSB.h"
#include "app/games/rizirave/custom/MJToast.h"
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/dialog/DialogRoot.h"
#include "app/games/rizirave/mediator/game/dialog/GameDetailPanel.h"
#include "app/games/rizirave/mediator/game/dialog/GameOverOtherPanel.h"
#include "app/games/rizirave/mediator/game/dialog/ResultHead.h"
#include "app/games/rizirave/mediator/game/dialog/XZGameDetailPanel.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/PlayerFlowNode.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameManager.h"
#include "app/common/Log.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/common/UIWndBase.h"
#include "app/hall/data/ChargeListInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/games/common/wnd/OpenRoomGame.h"
#include "engine/anim/Armature.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/util/Json.h"

namespace app::rizirave {

using engine::ui::Widget;

namespace {

constexpr const char* kTag = "GameOverDialog";

// Seat 1 to 4 -> its container in the dialog, and (2 to 4) in the detail overlay.
constexpr std::array<const char*, 4> kSeatPans = {"Pan_bottom", "Pan_right", "Pan_top", "Pan_left"};
constexpr std::array<const char*, 3> kDetailPans = {"pan_de_right", "pan_de_top", "pan_de_left"};


// Keeps the order of the remaining values. Hand and melds pass through here so that buildHand
// creates tiles from tile values alone; `what` serves the log line.
std::vector<int> tilesOnly(const std::vector<int>& values, const char* what) {
  std::vector<int> kept;
  for (int v : values) {
    if (isTile(v)) {
      kept.push_back(v);
    } else {
      Log::i(kTag, what, "skips a value that is no tile:", v);
    }
  }
  return kept;
}

// Sets the child's anchor point on the container's middle, so the child looks centred when it is
// anchored at its own centre. A container of 300 by 200 gives 150, 100.
void centreIn(engine::Node& child, const Widget& container) {
  const engine::Size size = container.getContentSize();
  child.setPosition(size.width / 2, size.height / 2);
}

}  // namespace

std::shared_ptr<GameOverDialog> GameOverDialog::create(MjProxy& store) {
  auto dialog = std::make_shared<GameOverDialog>(store);
  dialog->build();
  return dialog;
}

GameOverDialog::GameOverDialog(MjProxy& store) : m_store(&store) {}

// The charge view holds this dialog as a raw delegate pointer and may outlive it, so the pointer
// is cleared here. The comparison leaves a delegate that someone else has set since then alone.
GameOverDialog::~GameOverDialog() {
  removeListeners();
  if (auto view = m_chargeView.lock()) {
    if (view->getDelegate() == static_cast<SocketProcesserDelegate*>(this)) view->setDelegate(nullptr);
  }
}

// Gives null without a loaded layout, for an unknown name, and for a node that is not a Widget.
Widget* GameOverDialog::getWidget(const std::string& name) const {
  return m_root ? dynamic_cast<Widget*>(m_root->findByName(name)) : nullptr;
}

// A layout that fails to load ends the setup before listeners or panels exist. Single widgets may
// be absent as well, so later code checks each pointer. The score rows are copied before
// buildHand, which reads the winner's closed tiles from that copy.
void GameOverDialog::build() {
  setName("GameOverDialog");
  m_root = loadDialogRoot(*this, kLayout, kTag);
  if (!m_root) return;

  MjProxy* store = m_store;
  if (store->_gameOverData) m_scoreitems = store->_gameOverData->scoreItems;

  auto find = [this](const char* name) { return engine::ui::findWidget<Widget>(m_root.get(), name); };
  Btn_continue = find("Btn_continue");
  Btn_change = find("Btn_change");
  Btn_exit = find("Btn_exit");
  btn_friendRoomContinue = find("btn_friendRoomContinue");
  pan_detail = find("pan_detail");
  pan_poker = find("pan_poker");
  img_ypdx = find("img_ypdx");
  auto onButton = [this](Widget* sender, Widget::TouchEventType type) { onClickButton(sender, type); };
  for (Widget* button : {Btn_continue, Btn_change, Btn_exit, btn_friendRoomContinue}) {
    if (button) button->addTouchEventListener(onButton);
  }
  if (btn_friendRoomContinue) btn_friendRoomContinue->setVisible(false);
  if (pan_detail) {
    pan_detail->setTouchEnabled(true);
    // A tap on the overlay itself hides it as a whole. The seat containers inside keep their
    // state, which is why onEnvetRefresh resets them all before showing one.
    pan_detail->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
      if (type == Widget::TouchEventType::ENDED && pan_detail) pan_detail->setVisible(false);
    });
  }

  // The returned handles are kept in `handlers`; without them removeListeners could not detach
  // these callbacks, which capture `this`.
  handlers.push_back(kVAViroru().addCustomEventListener(enMjEventUi::GAME_OVER_PANEL_DETAIL_BTN,
                                                        [this](const MjCustomEvent& e) { onEnvetRefresh(e); }));
  handlers.push_back(kVAViroru().addCustomEventListener(enMjEventUi::GAME_CLOSE_DETAIL_PANEL_BTN,
                                                        [this](const MjCustomEvent& e) { onEnvetCloseRefresh(e); }));

  // The rule is read once here, so the own panel and the opponents' detail panels use the same
  // kind of lines.
  const bool longLines = TableRules::current().longDetailLines;
  auto makeDetail = [longLines, store]() -> std::shared_ptr<GameDetailPanel> {
    if (longLines) return XZGameDetailPanel::create(*store);
    return GameDetailPanel::create(*store);
  };
  for (int seat = 1; seat <= 4; ++seat) {
    Widget* container = find(kSeatPans[static_cast<std::size_t>(seat - 1)]);
    if (!container) continue;
    // The own seat gets the full detail panel directly, with no close button since it is not part
    // of the overlay. Opponents get the short panel here and their detail panel in the next loop.
    if (seat == 1) {
      m_ownPanel = makeDetail();
      m_ownPanel->onShow(seat);
      m_ownPanel->enableCloseBtn(false);
      centreIn(*m_ownPanel, *container);
      container->addChild(m_ownPanel);
    } else {
      auto panel = GameOverOtherPanel::create(*store);
      panel->onShow(seat);
      centreIn(*panel, *container);
      container->addChild(panel);
      m_otherPanels[seat] = panel;
    }
  }
  for (int seat = 2; seat <= 4; ++seat) {
    Widget* container = find(kDetailPans[static_cast<std::size_t>(seat - 2)]);
    if (!container) continue;
    auto panel = makeDetail();
    panel->onShow(seat);
    panel->enableCloseBtn(true);
    centreIn(*panel, *container);
    container->addChild(panel);
    // The container is what gets shown and hidden, not the panel in it. A seat whose container is
    // absent from the layout has no entry, and a request for its details opens the overlay with no
    // panel.
    playerDetailPans[seat] = container;
    m_detailPanels[seat] = panel;
  }

  if (!store || !store->_gameOverData) return;
  const int winnerSeat = store->getPlayerIndexById(store->_gameOverData->winnerId);
  // Seat 0 means that no seat holds the winner's id; the panels stand, but no tiles are laid out.
  if (winnerSeat == 0) return;
  // With several winners no single hand can be laid out, so a picture takes the place of the tiles
  // and flowers.
  if (store->_gameOverData->huCount > 1) {
    if (img_ypdx) img_ypdx->setVisible(true);
    return;
  }
  buildHand(winnerSeat);
}

// Lays out the winner's tiles from left to right: melds, wild tiles in the hand, other hand tiles,
// and last the winning tile. The caller must have checked that _gameOverData exists. When the
// winner has no score row, the melds and the winning tile are still drawn.
void GameOverDialog::buildHand(int winnerSeat) {
  MjProxy& store = *m_store;
  if (!pan_poker) return;
  const int huMj = store.getHuMj();
  const int laizi = store.getLaizi();
  // A copy: the store's record keeps the winning tile for whoever reads it next.
  std::vector<int> hand;
  if (auto row = m_scoreitems.find(winnerSeat); row != m_scoreitems.end()) hand = tilesOnly(row->second.closeCards, "hand");
  // The winning tile is added again at the end of the row, so with win type 1 one copy is taken
  // out of the hand first, or it would appear twice. Just the first match goes: a hand with three
  // copies keeps two, and the third stands last with the mark. A winning tile of 0 means there is
  // none.
  if (store._gameOverData->winType == 1 && huMj != 0) {
    if (auto first = std::find(hand.begin(), hand.end(), huMj); first != hand.end()) hand.erase(first);
  }

  std::vector<int> row;
  if (const Player* winner = store.getPlayer(winnerSeat)) {
    for (const std::vector<int>& meld : winner->m_arrMyActionMj) {
      for (int v : tilesOnly(meld, "meld")) row.push_back(v);
    }
  }
  // Counted after the values that are no tiles were dropped, so it is also the index of the first
  // tile behind the melds.
  const std::size_t melds = row.size();
  // Two passes over the same list bring the wild tiles forward while both groups keep their own
  // order. A winning tile that is wild is not in this list and still stands last.
  for (int v : hand) {
    if (v == laizi) row.push_back(v);
  }
  for (int v : hand) {
    if (v != laizi) row.push_back(v);
  }
  if (huMj != 0) {
    if (isTile(huMj)) {
      row.push_back(huMj);
    } else {
      Log::i(kTag, "the winning tile is no tile:", huMj);
    }
  }

  // The slot width is chosen from the full count, so the winning tile must already be in the row.
  // Tiles are scaled to the slot, which makes a long row narrower instead of letting it run on at
  // full size.
  const float slot = row.size() > kWideSlotTiles ? kNarrowSlot : kSlot;
  const float y = pan_poker->getContentSize().height / 2;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int value = row[i];
    auto tile = Mj::create(value, Mj::e_type_normal, Mj::e_side_self);
    tile->setScale(slot / kTileWidth);
    // One shift separates melds from hand. With 6 meld tiles, indexes 0 to 5 stand at slot * i and
    // index 6 stands at slot * 6 + kMeldGap; without melds there is no shift.
    const float gap = melds != 0 && i >= melds ? kMeldGap : 0;
    tile->setPosition(slot * static_cast<float>(i) + gap, y);
    tile->setName("poker_" + std::to_string(i + 1));
    pan_poker->addChild(tile);
    // Both tests are needed: an equal tile earlier in the row gets no mark, and neither does the
    // last tile when the winning tile was left out of the row.
    if (i + 1 == row.size() && huMj != 0 && value == huMj) {
      auto mark = engine::Sprite::create(kHuMark);
      mark->setName("icon_hu");
      mark->setAnchorPoint(engine::Vec2{1, 1});
      // The mark is a child of the tile, so its position is in the tile's own units and shrinks
      // with the tile's scale. With the anchor at 1, 1 this point is the mark's upper right
      // corner.
      mark->setPosition(slot / 2 + (slot == kNarrowSlot ? 10 : 8), tile->getContentSize().height / 2 - 12);
      tile->addChild(mark);
    }
    if (value == laizi) markLaizi(*tile);
  }

  // The flowers come from the table's flower display, not from the hand's result. If the mediator,
  // the game layer or the display is absent, the list stays empty and nothing is drawn.
  if (TableRules::current().winnerFlowersOnResult) {
    std::vector<int> flowers;
    MjMediator* mediator = MjMediator::current();
    GameLayer* layer = mediator ? mediator->getGameLayer() : nullptr;
    if (PlayerFlowNode* display = layer ? layer->getFlowLayer(winnerSeat) : nullptr) flowers = display->getFlowerIndex();
    showWinnerFlowers(std::move(flowers));
  }
}

// Sorting puts the pictures in a fixed order whatever the order of drawing: 55, 52, 51 is shown as
// 51, 52, 55. The negative y places them below the tile panel's lower edge.
void GameOverDialog::showWinnerFlowers(std::vector<int> flowers) {
  std::sort(flowers.begin(), flowers.end());
  gameOverFlower(flowers, engine::Vec2{10, -20});
}

// The leading "#" marks a sprite frame name instead of a file. An empty result tells the caller to
// skip the value.
std::string GameOverDialog::getFlowerPng(int flower) {
  switch (flower) {
    case 51: return "#chun.png";
    case 52: return "#xia.png";
    case 53: return "#qiu.png";
    case 54: return "#dong.png";
    case 55: return "#mei.png";
    case 56: return "#lan.png";
    case 57: return "#ju.png";
    case 58: return "#zhu.png";
    default: return "";
  }
}

// Each picture moves the next one by its own width: from x 10, a picture 30 wide puts the next at
// 40. A skipped value leaves no hole and uses up no number in the "flower_" names.
void GameOverDialog::gameOverFlower(const std::vector<int>& flowers, engine::Vec2 position) {
  if (!pan_poker) return;
  float x = position.x;
  int k = 0;
  for (int flower : flowers) {
    const std::string png = getFlowerPng(flower);
    // The cache knows the frames without the "#", so it is cut off for this lookup but kept for
    // Sprite::create.
    if (png.empty() || !engine::SpriteFrameCache::getInstance().hasSpriteFrame(png.substr(1))) {
      Log::i(kTag, "no flower picture for", flower);
      continue;
    }
    auto sprite = engine::Sprite::create(png);
    sprite->setName("flower_" + std::to_string(++k));
    sprite->setPosition(x, position.y);
    pan_poker->addChild(sprite);
    x += sprite->getContentSize().width;
  }
}

void GameOverDialog::onEnvetRefresh(const MjCustomEvent& event) {
  const int seat = static_cast<int>(event.intAt(0));
  if (pan_detail) pan_detail->setVisible(true);
  // Hides every seat first, so that details opened earlier do not stay beside the requested ones.
  for (auto& [s, container] : playerDetailPans) container->setVisible(false);
  if (auto it = playerDetailPans.find(seat); it != playerDetailPans.end()) it->second->setVisible(true);
}

// The seat in the event is not needed, because at most one container is shown at a time.
void GameOverDialog::onEnvetCloseRefresh(const MjCustomEvent&) {
  if (pan_detail) pan_detail->setVisible(false);
  for (auto& [s, container] : playerDetailPans) container->setVisible(false);
}

void GameOverDialog::onClickButton(Widget* sender, Widget::TouchEventType type) {
  // Acts on the release of the touch, so one tap gives one request.
  if (type != Widget::TouchEventType::ENDED || sender == nullptr) return;
  // A step below may remove the dialog from the scene, which may hold its last reference.
  auto self = shared_from_this();
  if (sender == Btn_exit) {
    MjMediator* mediator = MjMediator::current();
    MjGameScene* scene = mediator ? mediator->getScene() : nullptr;
    OpenRoomGame* room = scene ? scene->getFriendOpenRoom() : nullptr;
    // Leaving a friend room goes through the room object. If there is no such object or the record
    // says it is no friend room, the ordinary exit request is used.
    if (room && kFriendRoomInfo().isFriendRoom()) {
      room->quitGame();
    } else {
      requestExitRoom();
    }
    CommonSound::playSound("anniu");
  } else if (sender == Btn_change) {
    reqNextGame(2);
    CommonSound::playSound("anniu");
  } else if (sender == Btn_continue) {
    reqNextGame(1);
    CommonSound::playSound("anniu");
  } else if (sender == btn_friendRoomContinue) {
    friendRoomRequestContinueGame();
  }
}

// The value goes on to the mediator: 1 from the continue button, 2 from the change button, 0 from
// an accepted room offer. The limit check comes first because the dialog must stay in place when
// it fails.
void GameOverDialog::reqNextGame(int ty) {
  if (!checkRoomLimit()) return;
  // close may release the last outside reference to the dialog, and this one keeps it alive until
  // the function returns.
  auto self = shared_from_this();
  close();
  if (MjMediator* mediator = MjMediator::current()) {
    mediator->continueGame(ty);
  } else {
    Log::i(kTag, "no table to play on");
  }
}

// Returns true when the beans fit the room; otherwise it starts the way out itself and returns
// false. With thM 1000 and thM0 5000, 3000 beans pass, 6000 lead to the offer of a fitting room,
// and 800 lead to the charge view. Both limits are inclusive, and a thM0 of -1 means no upper
// limit.
bool GameOverDialog::checkRoomLimit() {
  MjProxy* store = m_store;
  const double beans = kUserInfo().getMoney();
  const engine::Json& room = store->getRoomInfo();
  const double least = engine::jsonDouble(room, "thM", 0);
  const double most = engine::jsonDouble(room, "thM0", -1);
  const int gameId = store->getGameId();
  if (beans >= least && (most == -1 || beans <= most)) return true;

  if (beans >= least) {
    std::optional<engine::Json> fitting = kGameManager().getFastRoomInfo(gameId);
    if (!fitting) {
      MJToast::getInstance().show(kTooManyBeansToast);
      return false;
    }
    // The offer may be answered after this dialog is gone, so the callback holds a weak reference
    // and does nothing if it has expired.
    std::weak_ptr<engine::Node> weak = weak_from_this();
    CommonDialogData dialog = GameManager::fittingRoomOffer(*fitting);
    dialog.yesCallback = [weak, fitting = *fitting] {
      auto self = std::static_pointer_cast<GameOverDialog>(weak.lock());
      if (!self) return;
      MjProxy* table = self->m_store;
      // The store must hold the new room before reqNextGame runs, since that call checks the beans
      // again, now against the new room's limits.
      table->setRoomInfo(&fitting);
      table->setRoomId(engine::jsonInt64(fitting, "id"));
      self->reqNextGame(0);
    };
    dialog.cancalCallback = [] {
      // Refusing the offer leaves the room. This callback looks up the mediator when it runs and
      // does not depend on the dialog.
      if (MjMediator* mediator = MjMediator::current()) mediator->requestExitRoom();
    };
    UIManager::getInstance().pushWnd<CommonDialog>(std::move(dialog));
    return false;
  }

  // The charge item is looked up by the room's lower limit, not by the amount that is lacking.
  // Without an item there is nothing to offer and the player leaves the room.
  std::optional<engine::Json> item = kGameManager().getChargeItem(least);
  if (!item) {
    requestExitRoom();
    return false;
  }
  kChargeListInfo().setChargeEnvironment(ChargeListInfo::RECHARGE_PATH_BREAK, gameId, store->getRoomId());
  const engine::Json data{{"chargeId", item->value("Id", engine::Json())}, {"notChargeExit", true}, {"landScape", true}};
  auto view = UIManager::getInstance().pushWnd<RoomChargeView>(data);
  view->setDelegate(this);
  // Held weakly: the dialog does not keep the view alive, and the destructor can tell whether it
  // still exists.
  m_chargeView = view;
  return false;
}

// Does nothing outside a friend room. The room is told first, then this dialog goes, and last the
// mediator sets up the new game layer. The mediator needs no second check, because the room was
// reached through it.
void GameOverDialog::friendRoomRequestContinueGame() {
  MjMediator* mediator = MjMediator::current();
  MjGameScene* scene = mediator ? mediator->getScene() : nullptr;
  OpenRoomGame* room = scene ? scene->getFriendOpenRoom() : nullptr;
  if (!room || !kFriendRoomInfo().isFriendRoom()) return;
  auto self = shared_from_this();
  room->onContinueButton();
  close();
  mediator->newGameLayer(1);
}

void GameOverDialog::requestExitRoom() {
  if (MjMediator* mediator = MjMediator::current()) {
    mediator->requestExitRoom();
  } else {
    Log::i(kTag, "no table to leave");
  }
}

bool GameOverDialog::showHead(engine::ui::ImageView& image, int seat) const { return showResultHead(*m_store, image, seat); }

void GameOverDialog::setArmature() {
  // Kept in a member because it is used again after play has returned the armature. If play
  // returns nothing, no node is added.
  m_armature = std::make_unique<MJArmatureCSB>();
  m_armature->addArmatureFileInfo(kArmatureFile);
  std::shared_ptr<engine::Armature> armature = m_armature->play("Animation1");
  if (!armature) return;
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  armature->setPosition(visible.width / 2, visible.height / 2);
  addChild(armature, 10);
  m_armature->setRestoreOriginalTime(1);
}

GameDetailPanel* GameOverDialog::getDetailPanel(int seat) const {
  auto it = m_detailPanels.find(seat);
  return it == m_detailPanels.end() ? nullptr : it->second.get();
}

GameOverOtherPanel* GameOverDialog::getOtherPanel(int seat) const {
  auto it = m_otherPanels.find(seat);
  return it == m_otherPanels.end() ? nullptr : it->second.get();
}

// Clearing the list makes repeated calls harmless, which matters because close, onExit and the
// destructor all come here.
void GameOverDialog::removeListeners() {
  for (const VAViroru::ListenerPtr& listener : handlers) kVAViroru().removeEventListener(listener);
  handlers.clear();
}

void GameOverDialog::onExit() {
  removeListeners();
  engine::Node::onExit();
}

// Listeners go first, so no event reaches the dialog while it is being taken out. The removal may
// destroy it, so a caller that goes on using the dialog must hold its own reference.
void GameOverDialog::close() {
  removeListeners();
  removeFromParent(true);
}

}  // namespace app::rizirave
