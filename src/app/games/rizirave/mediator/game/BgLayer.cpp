/*
 * Builds the table's background in two stages. `init` draws what stands before the hand starts:
 * pictures, labels, the empty discard layer and the match-loading overlay. `on_gameStart` then
 * clears the overlays, makes or keeps the clock and badges, and ends in `showViews`, which fills
 * in discards, counts and status from the store. The hand label is made once and rewritten from
 * `_remainCount`, which the discard code lowers as tiles are drawn.
 */
#include "app/games/rizirave/mediator/game/BgLayer.h"

#include "app/games/rizirave/mediator/game/Clock.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/games/rizirave/mediator/game/sound/CommonSound.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/data/PlaybackInfo.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/videotape/VideotapeManager.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace app::rizirave {

namespace {

constexpr engine::Color4B kRuleColor{237, 251, 78, 255};
constexpr engine::Color4B kHandColor{238, 253, 72, 255};
constexpr int kBadgeZ = 2;

// The badges' spots once the table is built.
engine::Vec2 tableSpot(int seat, float w, float h) {
  switch (seat) {
    case 2: return {w - 90, h / 2 + 100};
    case 3: return {w - 273, h - 90};
    case 4: return {80, h / 2 + 100};
    // Seat 1 lands here, and so would any number outside 2 to 4.
    default: return {80, 235};
  }
}

}  // namespace

std::shared_ptr<BgLayer> BgLayer::create(MjProxy& store, bool isResume, bool isContinue) {
  auto layer = std::make_shared<BgLayer>(store, isResume, isContinue);
  layer->init();
  return layer;
}

BgLayer::BgLayer(MjProxy& store, bool isResume, bool isContinue)
    : m_store(&store), _isResume(isResume), m_isContinue(isContinue) {
  setName(kName);
  setContentSize({kDefine().visibleWidth, kDefine().visibleHeight});
}

void BgLayer::init() {
  loadVoices();
  CommonSound::loadEffectName();
  CommonSound::music();

  const float w = kDefine().visibleWidth;
  const float h = kDefine().visibleHeight;

  auto backdrop = engine::Sprite::create(kBackdrop);
  backdrop->setName("bg_backdrop");
  const float pictureHeight = backdrop->getContentSize().height;
  // Only the height is stretched: a picture 360 high in a view 720 high gets a vertical scale of
  // 2, while its width stays as drawn. A picture without height keeps scale 1 instead of dividing
  // by zero.
  backdrop->setScale(1, pictureHeight > 0 ? h / pictureHeight : 1);
  backdrop->setPosition(w / 2, h / 2);
  addChild(backdrop);

  auto pattern = engine::Sprite::create(kPattern);
  pattern->setName("bg_pattern");
  pattern->setPosition(w / 2, h / 2);
  pattern->setOpacity(kPatternOpacity);
  addChild(pattern);

  // No value means no label at all; an empty text still makes a label, with nothing to read on it.
  if (const std::optional<std::string> rules = ruleText()) {
    m_ruleLabel = engine::Label::createWithTTF(*rules, kFont, kLabelSize);
    m_ruleLabel->setName("rule_label");
    m_ruleLabel->setTextColor(kRuleColor);
    m_ruleLabel->setPosition(w / 2, h / 2 - 100);
    addChild(m_ruleLabel);
  }

  _remainCount = 0;
  // Until `showCardCount` runs, the label carries the hand number alone, without the tiles left.
  _shengyu = engine::Label::createWithTTF(handNumberText(), kFont, kLabelSize);
  _shengyu->setName("hand_label");
  _shengyu->setTextColor(kHandColor);
  _shengyu->setPosition(w / 2, h / 2 + 100);
  addChild(_shengyu);

  _outPokerLayer = engine::Node::create();
  _outPokerLayer->setName("out_poker_layer");
  addChild(_outPokerLayer, 1);

  // The next hand after a continue shows the continue-ready overlay instead.
  if (!m_isContinue) showMatchLoading();

  const MjProxy* store = m_store;
  // While bets are needed but not finished, a snapshot's table shows no ting marks, just as
  // `showViews` holds back the wild-tile reveal.
  if (_isResume && store && (!store->getNeedXiaPao() || store->getXiaPaoFinished())) {
    for (int seat = 1; seat <= 4; ++seat) {
      const Player* player = store->getPlayer(seat);
      if (player && player->getTingStatus() == 1) showTingMark(seat);
    }
  }
}

void BgLayer::loadVoices() { Sound::loadEffectTableBySetting(m_store); }

std::optional<std::string> BgLayer::ruleText() const {
  // Each name brings its own two leading blanks; two more stand between names.
  std::string text;
  for (const std::string& name : kFriendRoomInfo().getPlayingInfo()) {
    // The separator goes in only once there is text, so the first name is not preceded by it.
    if (!text.empty()) text += "  ";
    text += name;
  }
  return text;
}

bool BgLayer::replayLabels() const { return VideotapeManager::getInstance().isPlayingVideo(); }

std::string BgLayer::handNumberText() const {
  if (replayLabels()) return fmt::format("第 {} 局", kPlaybackInfo().getCurrentGamesNum());
  const std::int64_t total = kFriendRoomInfo().getTotalCount();
  // The hand being played still counts among those left, hence the + 1: with 8 in total and 8 left
  // this is hand 1, with 3 left it is hand 6.
  const std::int64_t current = total - kFriendRoomInfo().getShengYuCount() + 1;
  return fmt::format("第 {}/{} 局", current, total);
}

std::string BgLayer::remainText(int shown) const {
  return fmt::format("剩余 {} 张    {}", shown, handNumberText());
}

// Null before this layer has a parent, or under a parent of another type, so callers test the
// result.
GameLayer* BgLayer::gameLayer() const { return dynamic_cast<GameLayer*>(getParent()); }

void BgLayer::addToTable(const engine::NodePtr& node, int z) {
  if (engine::Node* parent = getParent()) {
    parent->addChild(node, z);
  } else {
    addChild(node, z);
  }
}

PlayerNode* BgLayer::headNode(int seat) const {
  // Checked before the subtraction, since seat 0 would wrap to a huge index. A valid seat whose
  // badge is not made yet also gives null, which is why the callers test for it.
  if (seat < 1 || seat > 4) return nullptr;
  return _m_arrHeadNode[static_cast<std::size_t>(seat - 1)].get();
}

// --- the hand's start ---------------------------------------------------------------------------

void BgLayer::on_gameStart() {
  removeMatchLoading();
  removeContinueReadyUi();
  MjProxy& store = *m_store;
  if (!_clock) {
    _clock = Clock::create(_isResume, ClockSeats::fromGameState(store, store.getBanPosition()));
    addChild(_clock);
  }

  const float w = kDefine().visibleWidth;
  const float h = kDefine().visibleHeight;
  // Seats are taken as 1 up to the number of players, and four is the limit of the badge array.
  // With three players this loop makes no badge for seat 4.
  const int seats = std::min(static_cast<int>(store._players.size()), 4);
  for (int seat = 1; seat <= seats; ++seat) {
    auto& badge = _m_arrHeadNode[static_cast<std::size_t>(seat - 1)];
    // A badge already held is kept and only raised and moved, so a further call adds no second one
    // to the table.
    if (!badge) {
      badge = PlayerNode::create(store, seat);
      addToTable(badge, kBadgeZ);
    }
    badge->setLocalZOrder(kBadgeZ);
    badge->setPosition(tableSpot(seat, w, h));
  }

  const int banker = store.getBanPosition();
  // The icon needs the badges made above; a banker seat without a badge is passed over.
  if (PlayerNode* badge = headNode(banker)) badge->showZhuangIcon(banker);

  for (int seat = 1; seat <= seats; ++seat) {
    const Player* player = store.getPlayer(seat);
    // A bet of 0 is a known bet and is shown too; negative numbers are left out.
    if (player && player->getPaoNum() > -1) showXiaPaoNum(seat, player->getPaoNum());
  }
  // Comes last because the offline marks in `showViews` go onto the badges, and a seat without one
  // is silently skipped.
  showViews();
}

void BgLayer::showViews() {
  const MjProxy& store = *m_store;
  if (_isResume) {
    resumeShowPutDownMj();
    if (!store.getNeedXiaPao() || store.getXiaPaoFinished()) {
      if (GameLayer* root = gameLayer()) root->showLaiziMj();
    }
  }
  showCardCount();
  showBattery();
  if (_isResume) {
    const int seats = std::min(static_cast<int>(store._players.size()), 4);
    // Starts at 2, so the own badge is not touched here. Every other seat is set explicitly, on
    // for status 3 and off for any other status or a missing player.
    for (int seat = 2; seat <= seats; ++seat) {
      const Player* player = store.getPlayer(seat);
      showHeadSubstitute(seat, player && player->getUserStatus() == 3);
    }
  }
}

void BgLayer::showCardCount() {
  const MjProxy& store = *m_store;
  // Without a start record the count is 0. The field keeps the record's own number;
  // `shownStartCount` changes only what the label shows, so later draws are counted from the
  // unaltered value.
  _remainCount = store._gameStartData ? store._gameStartData->rRemainCount : 0;
  writeRemainLabel(shownStartCount(_remainCount));
}

void BgLayer::writeRemainLabel(int shown) {
  if (_shengyu) _shengyu->setString(remainText(shown));
}

void BgLayer::setMoney(int seat, std::int64_t value) {
  if (PlayerNode* badge = headNode(seat)) badge->setMoney(value);
}

void BgLayer::showHeadSubstitute(int seat, bool on) {
  if (PlayerNode* badge = headNode(seat)) badge->showHeadSubstitute(on);
}

// --- match-loading overlay ----------------------------------------------------------------------

void BgLayer::showMatchLoading() {
  // Takes down an overlay that is still up, so a repeated call never leaves two of them.
  removeMatchLoading();
  matchLoadingLayer = engine::Node::create();
  matchLoadingLayer->setName("match_loading");
  addChild(matchLoadingLayer);
  auto panel = engine::Sprite::create(kMatchPanel);
  panel->setPosition(kDefine().visibleWidth / 2, kDefine().visibleHeight / 2);
  matchLoadingLayer->addChild(panel);

  m_matchDots = 0;
  m_matchLabel = engine::Label::createWithTTF(kMatchText, kFont, 40);
  m_matchLabel->setName("match_text");
  m_matchLabel->setTextColor({255, 255, 255, 255});
  // The tick is hosted on the label, so it ends with the overlay.
  engine::Label* label = m_matchLabel.get();
  auto tick = [this, label] {
    // The dots grow from one to five and start again from none.
    m_matchDots = m_matchDots >= 5 ? 0 : m_matchDots + 1;
    label->setString(std::string(kMatchText) + std::string(static_cast<std::size_t>(m_matchDots), '.'));
  };
  // Run once by hand so that the text has its two dots before it is measured: `kMatchText` ends in
  // one and the first tick adds another. The schedule goes on from there, up to six dots on
  // screen, then back to one.
  tick();
  // The two-dot text is centred; the left edge stays while the dots change.
  m_matchLabel->setAnchorPoint({0, 0.5f});
  // The label is a child of the panel, so its place is reckoned in the panel's box and not in the
  // view: half the panel's width less half the text's.
  const engine::Size box = panel->getContentSize();
  m_matchLabel->setPosition(box.width / 2 - m_matchLabel->getContentSize().width / 2, box.height / 2);
  panel->addChild(m_matchLabel);
  m_matchLabel->schedule(tick, kMatchTick, "match_dots");
}

void BgLayer::removeMatchLoading() {
  if (!matchLoadingLayer) return;
  matchLoadingLayer->removeFromParent();
  matchLoadingLayer.reset();
  // The label is held here as well as by the panel; without this it would outlive the overlay.
  m_matchLabel.reset();
}

}  // namespace app::rizirave
