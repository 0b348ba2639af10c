/*
 * Supplies the voices, rule text, wall counts and bet buttons that the base background layer asks
 * for through its virtual methods. Both refresh methods write the label only when lowerRemainCount
 * reports true; they differ in showing half the count or the whole.
 */
#include "app/games/doziriruzid/mediator/game/BgLayer.h"

#include "app/games/doziriruzid/mediator/game/sound/DoziriruzidVoices.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/hall/friendRoom/FriendRoomInfo.h"
#include "app/hall/friendRoom/FriendRoomSelectInfo.h"
#include "engine/util/Json.h"

#include <algorithm>

namespace app::doziriruzid {

using rizirave::Define;
using rizirave::MjProxy;

namespace {

int gameId(const MjProxy& store) { return store.getGameId(); }

}  // namespace

std::shared_ptr<BgLayer> BgLayer::create(rizirave::MjProxy& store, bool isResume, bool isContinue) {
  auto layer = std::make_shared<BgLayer>(store, isResume, isContinue);
  layer->init();
  return layer;
}

// Clamping comes first, so -3 gives (0 + 1) / 2 = 0; 84 gives 85 / 2 = 42, the same as 83.
int BgLayer::halfShown(int count) { return (std::max(count, 0) + 1) / 2; }

void BgLayer::loadVoices() { rizirave::Sound::loadEffectTable(DoziriruzidVoices::instance(), m_store); }

std::optional<std::string> BgLayer::ruleText() const {
  if (gameId(*m_store) != Define::gameId_changzhou) return std::nullopt;
  std::string text;
  for (const std::string& name : kFriendRoomInfo().getPlayingInfo()) text += name;
  const auto& select = kFriendRoomInfo().getSelectRoomInfo();
  if (select) {
    // A string is taken by value because dump would put quotes round it; a number 5 dumps as 5 and
    // reads "  胡牌加5底". Another JSON type adds nothing.
    const auto& ji = select->ji();
    if (ji.is_string()) {
      text += "  胡牌加" + ji.get<std::string>() + "底";
    } else if (ji.is_number()) {
      text += "  胡牌加" + ji.dump() + "底";
    }
  }
  return text;
}

int BgLayer::shownStartCount(int count) const {
  // This game's own id starts from the whole count, in step with the bare counter its table rules
  // name.
  return gameId(*m_store) == Define::gameId_vuvidi ? halfShown(count) : count;
}

void BgLayer::refreshRemainPaiCount() {
  if (lowerRemainCount()) writeRemainLabel(halfShown(_remainCount));
}

void BgLayer::refreshRemainBareCount() {
  if (lowerRemainCount()) writeRemainLabel(std::max(_remainCount, 0));
}

std::vector<BgLayer::PaoButton> BgLayer::paoButtons() const {
  std::vector<PaoButton> buttons = rizirave::BgLayer::paoButtons();
  if (m_store->getBanPosition() != Define::site_self) return buttons;
  // The banker may not stay out: only the two bets, 240 px apart about the centre.
  const float centre = rizirave::kDefine().visibleWidth / 2;
  // After the erase the old second and third buttons are at 0 and 1, so the base list must hold at
  // least three. With a width of 1280 they stand at 520 and 760.
  buttons.erase(buttons.begin());
  buttons[0].x = centre - 120;
  buttons[1].x = centre + 120;
  return buttons;
}

}  // namespace app::doziriruzid
