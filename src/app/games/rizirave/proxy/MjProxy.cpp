/*
 * Keeps one table visit's state behind a single process-wide owner and replays messages held back
 * during the deal into the mediator. Installing a store swaps the owner, enrols it for release and
 * points the in-room windows at its seats; releasing undoes this. Replayed discards and actions
 * update the store before any mediator call, while draws may wait on a scene timer behind queued
 * flowers. Stores can be replaced while a timer runs, so timers look the store up again when they
 * fire.
 */
#include "app/games/rizirave/proxy/MjProxy.h"

#include "app/common/Singletons.h"
#include "app/games/common/wnd/TableSeats.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/data/MjTool.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/common/Log.h"
#include "engine/scene/Director.h"
#include "app/hall/data/SettingInfo.h"
#include "app/hall/data/UserInfo.h"
#include "engine/util/Json.h"

#include <type_traits>
#include <utility>

namespace app::rizirave {

namespace {

// Kept past the program's end: a table still open then is not torn down while the services it
// would release are going.
std::shared_ptr<MjProxy>& slot() {
  static auto* instance = new std::shared_ptr<MjProxy>();
  return *instance;
}

MjProxy::Factory& factory() {
  static ProcessValue<MjProxy::Factory> make;
  return make.get();
}

// The in-room windows' view of the running store's seats; installed while a store is.
class StoreSeats : public TableSeats {
 public:
  std::optional<SeatedPlayer> playerAt(int seat) const override {
    // Looked up at each call, so this one view serves every store in turn and reports an empty
    // seat between visits.
    const MjProxy* store = MjProxy::current();
    const Player* player = store ? store->getPlayer(seat) : nullptr;
    if (!player) return std::nullopt;
    return SeatedPlayer{player->getUserId(), player->getNickName(), player->getIconId()};
  }
  int seatOf(std::int64_t userId) const override {
    const MjProxy* store = MjProxy::current();
    return store ? store->getPlayerIndexById(userId) : 0;
  }
};

const StoreSeats& storeSeats() {
  static const StoreSeats seats;
  return seats;
}

std::shared_ptr<MjProxy> makeStore() {
  if (factory()) {
    // A factory may answer null; the plain store then takes its place.
    if (auto store = factory()()) return store;
  }
  return std::make_shared<MjProxy>();
}

}  // namespace

MjProxy::MjProxy() = default;
MjProxy::~MjProxy() = default;

MjProxy& MjProxy::getInstance() {
  if (!slot()) install(makeStore());
  return *slot();
}

void MjProxy::setFactory(Factory make) { factory() = std::move(make); }

MjProxy* MjProxy::current() { return slot().get(); }

std::weak_ptr<MjProxy> MjProxy::weakInstance() { return slot(); }

MjProxy& MjProxy::create() {
  install(makeStore());
  return *slot();
}

void MjProxy::install(std::shared_ptr<MjProxy> store) {
  slot() = std::move(store);
  // The slot's own address is the key of the enrolment, and releaseInstance withdraws with the
  // same key.
  if (slot()) Singletons::enrol(&slot(), [] { MjProxy::releaseInstance(); });
  TableSeats::install(slot() ? &storeSeats() : nullptr);
}

void MjProxy::releaseInstance() {
  Singletons::withdraw(&slot());
  slot().reset();
  TableSeats::install(nullptr);
}

Player* MjProxy::getPlayer(int seat) const {
  auto it = _players.find(seat);
  return it == _players.end() ? nullptr : it->second.get();
}

int MjProxy::getPlayerIndexById(std::int64_t userId) const {
  // Searches the id table, not the seat records, so it still answers after clearHandRecords has
  // emptied the seats. 0 is free to mean nobody because seats count from 1.
  for (const auto& [seat, id] : _userIds) {
    if (id == userId) return seat;
  }
  return 0;
}

std::int64_t MjProxy::getMyUserId() const { return kUserInfo().getUserId(); }

void MjProxy::setRoomInfo(const engine::Json* roomInfo) {
  // Keeps its own copy, so the caller's record may go afterwards; null drops the earlier one.
  m_roomInfo = roomInfo ? std::make_unique<engine::Json>(*roomInfo) : nullptr;
}

const engine::Json& MjProxy::getRoomInfo() const {
  static const engine::Json empty = engine::Json::object();
  return m_roomInfo ? *m_roomInfo : empty;
}

Player* MjProxy::getPlayerInfoByID(std::int64_t userId) const {
  if (_players.empty()) {
    Log::i("MjProxy", "麻将所有玩家信息不存在");
    return nullptr;
  }
  for (const auto& [seat, player] : _players) {
    if (player && player->getUserId() == userId) return player.get();
  }
  return nullptr;
}

// These settings live outside the store, so they outlast its release and carry over to the next
// visit.
bool MjProxy::getSinglePlaying() const { return kSettingInfo().getGameSingleStatus(); }
void MjProxy::setSinglePlaying(bool on) { kSettingInfo().setGameSingleStatus(std::nullopt, on); }
bool MjProxy::getMusicPlaying() const { return kSettingInfo().getMusicStatus(); }
void MjProxy::setMusicPlaying(bool on) { kSettingInfo().setMusicStatus(on); }
bool MjProxy::getSoundPlaying() const { return kSettingInfo().getSoundStatus(); }
void MjProxy::setSoundPlaying(bool on) { kSettingInfo().setSoundStatus(on); }
bool MjProxy::getDialectPlaying() const { return kSettingInfo().getGameDialectStatus(); }

void MjProxy::setDialectPlaying(bool on) {
  Sound::loadEffectTable(on ? "" : "p_", this);
  kSettingInfo().setGameDialectStatus(on);
}

int MjProxy::getBanPosition() const {
  const std::int64_t banker = _gameStartData ? _gameStartData->bankPlay : 0;
  for (const auto& [seat, player] : _players) {
    if (player && player->getUserId() == banker) return seat;
  }
  return 1;
}

int MjProxy::getUserSex() const { return kUserInfo().getUserSex(); }

std::vector<std::string> MjProxy::chatPhrases(int sex) const {
  std::vector<std::string> phrases = {
      "快点吧，等得我花儿都谢了",
      "大家好，很高兴见到各位",
      "不要走，决战到天亮",
      "你的牌打得也太好了",
      "又断线了，网络怎么这么差啊",
      "和你合作真是太愉快了",
      "我们交个朋友吧，能告诉我你的联系方式吗",
      "各位，不好意思，我要离开一会儿",
      "不要吵了，专心玩游戏吧",
      "你是妹妹还是哥哥啊",
      "下次再玩吧，我要走了",
  };
  if (sex != 0) phrases.front() = "快点吧，等得人家花儿都谢了";
  return phrases;
}

const std::vector<std::string>& MjProxy::get_gameChatTxtCfg() {
  _gameChatTxtCfg = chatPhrases(getUserSex());
  return _gameChatTxtCfg;
}

void MjProxy::initAuxiliaryData() {
  m_gameOver = false;
  m_substitute = false;
  // An empty record, not an absent one: after this reset _gameOverData holds a value, while
  // clearHandRecords leaves it without one.
  _gameOverData = MjGameOverData{};
  for (auto& [seat, player] : _players) {
    if (player) player->resetForRound();
  }
}

void MjProxy::clearHandRecords(bool keepSeats) {
  if (!keepSeats) _players.clear();
  _gameStartData.reset();
  _playCardData.reset();
  _actionData.reset();
  _gameOverData.reset();
  _substituteData.reset();
  _chatData.reset();
  _msgCache.clear();
}

void MjProxy::dropPending() {
  _msgCache.clear();
  _flowActionData.clear();
  // The flower flag belongs to an own flower on show; with the queue gone no show ends on its
  // own (a new hand, a snapshot, a new table root replaced the view in flight).
  m_buhua = false;
  // A snapshot holds every draw sent before it: one delivered after it would be a tile too many.
  m_delayedDraws.clear();
}

void MjProxy::delayDraw(const MjDispenseData& record, double seconds) {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (scene == nullptr) {
    // With no scene there is no timer to wait on: the draw goes out at once, after those already
    // waiting, so the order of arrival holds.
    flushDelayedDraws();
    deliverDraw(record);
    return;
  }
  // Serials count across stores, so a timer of a store already gone delivers nothing of the next.
  static std::uint64_t serials = 0;
  const std::uint64_t serial = ++serials;
  m_delayedDraws.emplace_back(serial, record);
  scene->scheduleOnce(
      [serial] {
        MjProxy* store = current();
        if (store == nullptr) return;
        // Timers may fire out of order: if draw 7 waits 2.1 s and draw 8, queued just after it,
        // 1.1 s, the timer of 8 comes first and delivers 7, then 8. The timer of 7 later finds the
        // list empty or a higher serial in front and does nothing.
        while (!store->m_delayedDraws.empty() && store->m_delayedDraws.front().first <= serial) {
          const MjDispenseData due = store->m_delayedDraws.front().second;
          // Removed before delivery, so a flush reached from inside the mediator cannot deliver
          // the same draw twice.
          store->m_delayedDraws.erase(store->m_delayedDraws.begin());
          deliverDraw(due);
          // Handling the draw may release or replace the store. Draws of a replacement carry
          // higher serials, so the loop stops there.
          store = current();
          if (store == nullptr) return;
        }
      },
      seconds);
}

void MjProxy::flushDelayedDraws() {
  while (!m_delayedDraws.empty()) {
    const MjDispenseData due = m_delayedDraws.front().second;
    m_delayedDraws.erase(m_delayedDraws.begin());
    deliverDraw(due);
  }
}

void MjProxy::deliverDraw(const MjDispenseData& record) {
  if (MjMediator* mediator = MjMediator::current()) {
    mediator->on_dispenseCard(record);
  } else {
    Log::i("MjProxy", "a draw arrived after the table was left; dropped");
  }
}

void MjProxy::popAllMsgCache() {
  if (Player* own = getPlayer(1)) own->setFapaiFished(true);
  // A listener may replace the cache (a resync inside a raise): walk a copy.
  const std::vector<MjCachedMessage> entries = _msgCache;
  for (const MjCachedMessage& entry : entries) {
    std::visit(
        [this, &entry](const auto& record) {
          using T = std::decay_t<decltype(record)>;
          // A waiting draw came before this message. With two flowers queued, a cached draw is set
          // to wait 2.1 s, but a discard cached after it flushes it at once, so the mediator sees
          // the draw first.
          if constexpr (!std::is_same_v<T, MjDispenseData>) flushDelayedDraws();
          if constexpr (std::is_same_v<T, MjPlayCardData>) {
            _playCardData = record;
            if (MjMediator* mediator = MjMediator::current()) mediator->on_playCard(record);
          } else if constexpr (std::is_same_v<T, MjActionData>) {
            // A flower only joins the queue: _actionData keeps the earlier action and on_action is
            // not called. It does lengthen the wait of a draw later in the cache.
            if (record.actionID == 23) {
              setBuHuaAction(record);
            } else {
              _actionData = record;
              if (MjMediator* mediator = MjMediator::current()) mediator->on_action(record);
            }
          } else {
            // Counts flowers queued before the replay too: one from earlier and one just replayed
            // make a wait of 2.1 s.
            const std::size_t queued = _flowActionData.size();
            if (queued > 0) {
              delayDraw(record, static_cast<double>(queued) + 0.1);
            } else {
              // The flower queue can be empty while earlier draws still wait, so those go first.
              flushDelayedDraws();
              deliverDraw(record);
            }
          }
          (void)entry;
        },
        entry.msg_v);
  }
}

// Worked out from the current wild tile at each call, so setLaizi has no second value to keep in
// step.
std::optional<int> MjProxy::getFanZi() const { return MjTool::fanZiOf(m_laizi); }

}  // namespace app::rizirave
