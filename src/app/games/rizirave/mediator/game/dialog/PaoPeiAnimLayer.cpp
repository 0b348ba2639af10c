/*
 * Plays a short display of a won hand between the end of the hand and the result dialog.
 * afterHandResult sets timers on the host; when the first fires, create builds the layer, lays out
 * the melds and starts the concealed row sliding in over the background. The action on the row's
 * last tile then calls landWinningTile, which uses the winning and wild tile values that create
 * stored in the layer. Without the background widget the melds are still drawn, but there is no
 * row and no winning tile.
 */
#include "app/games/rizirave/mediator/game/dialog/PaoPeiAnimLayer.h"

#include "app/games/common/mj/LaiziMark.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/data/SeatTile.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/common/Log.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace app::rizirave {
namespace {

constexpr const char* kTag = "PaoPeiAnimLayer";
constexpr int kShowZ = 100;      // above the table on the running scene
constexpr float kSideDrop = 6;   // sideways meld tiles sit lower
constexpr float kRowDrop = 25;   // the concealed row below the background's middle
constexpr const char* kBack = "#self_gang_poker.png";


// Meld tiles are placed by their left edge; the widgets are drawn centred on their position.
constexpr float kUpright = Define::g_action_pai_width;
constexpr float kSideways = Define::g_action_tang_pai_width;

std::shared_ptr<Mj> meldTile(int value, bool sideways, float left, float y) {
  auto tile = Mj::create(value, sideways ? Mj::e_type_action_tang : Mj::e_type_action, Mj::e_side_self);
  tile->setName("paopei_meld");
  tile->setPosition(left + (sideways ? kSideways : kUpright) / 2, y);
  return tile;
}

}  // namespace

// All three conditions must hold: the own seat won, the table rule is on, and the own policy names
// contain kPolicy as an exact match.
bool PaoPeiAnimLayer::shows(int winnerSeat, const std::vector<std::string>& ownPolicyNames, const TableRules& rules) {
  return winnerSeat == Define::site_self && rules.paoPeiShow &&
         std::find(ownPolicyNames.begin(), ownPolicyNames.end(), kPolicy) != ownPolicyNames.end();
}

void PaoPeiAnimLayer::afterHandResult(engine::Node& host, std::optional<PaoPeiHand> show,
                                      std::function<void()> openResult) {
  if (!show) {
    host.scheduleOnce(std::move(openResult), kResultDelay, "paopei_result");
    return;
  }
  // The hand is moved into the callback because the callback fires after this function has
  // returned. The running scene is looked up at that moment, so a scene change during the delay is
  // respected.
  host.scheduleOnce(
      [hand = std::move(*show)] {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!scene) return;
        auto layer = create(hand);
        scene->addChild(layer, kShowZ);
        // The timer sits on the layer itself and captures a plain pointer; a shared pointer here
        // would let the layer's own callback keep it alive.
        layer->scheduleOnce([raw = layer.get()] { raw->removeFromParent(); }, kShowFor, "paopei_gone");
      },
      kShowAt, "paopei_show");
  // Timed on the host to match the layer's removal, and independent of it: the result still opens
  // when there was no running scene to show the layer in.
  host.scheduleOnce(std::move(openResult), kShowAt + kShowFor, "paopei_result");
}

std::shared_ptr<PaoPeiAnimLayer> PaoPeiAnimLayer::create(const PaoPeiHand& hand) {
  auto layer = std::make_shared<PaoPeiAnimLayer>();
  layer->setName("paopei_show");
  layer->m_huMj = hand.huMj;
  layer->m_laizi = hand.laizi;
  engine::ui::LayoutLoad loaded = engine::ui::LayoutLoader::load(kLayout);
  // A failed load still returns a layer, just an empty one, so the caller can add and time it
  // without a null check.
  if (!loaded) {
    Log::i(kTag, "cannot load", kLayout, loaded.reason);
    return layer;
  }
  layer->addChild(loaded.root);
  layer->m_bg = engine::ui::findWidget<engine::ui::Widget>(loaded.root.get(), "img_bg");
  for (std::size_t i = 0; i < hand.melds.size(); ++i) layer->drawMeld(hand.melds[i], static_cast<int>(i));
  if (layer->m_bg) layer->runRowAnimation(hand);
  return layer;
}

void PaoPeiAnimLayer::drawMeld(const PaoPeiHand::Meld& meld, int slot) {
  const float x0 = kSlotX + kSlotWidth * static_cast<float>(slot);
  const float y = kSlotY;
  const int id = meld.actionId;
  const bool threeTiles = id == Define::action_chi || id == Define::action_peng || id == Define::action_mingGang ||
                          id == Define::action_jiaGang;
  // One value that is no tile drops the whole meld. Its slot stays empty, because later melds are
  // placed by their own index.
  if (meld.tiles.empty() || !std::all_of(meld.tiles.begin(), meld.tiles.end(), isTile)) return;
  const auto value = [&](std::size_t k) {
    // A chi shows its own three values; the other kinds repeat the first value, so they need just
    // one entry in tiles.
    return id == Define::action_chi && k < meld.tiles.size() ? meld.tiles[k] : meld.tiles.front();
  };

  if (id == Define::action_anGang) {
    std::shared_ptr<engine::Sprite> middle;
    for (int k = 0; k < 3; ++k) {
      auto back = engine::Sprite::create(kBack);
      back->setName("paopei_meld");
      back->setPosition(x0 + kUpright * static_cast<float>(k) + kUpright / 2, y);
      addChild(back, 1);
      if (k == 1) middle = back;
    }
    // meldTile takes a left edge and adds half a width back, so the face-up tile ends up centred
    // on the middle back, 20 higher and in front of it.
    const float ax = middle->getPositionX() - kUpright / 2;
    addChild(meldTile(value(0), false, ax, middle->getPositionY() + 20), 2);
    return;
  }
  if (!threeTiles) return;

  // A giver equal to the own seat is drawn as if the right seat had given the tile.
  const int giver = meld.giver == Define::site_self ? Define::site_right : meld.giver;
  // Which tile lies sideways and where each left edge is, by the giver.
  struct Place {
    bool sideways;
    float left;
  };
  std::array<Place, 3> places{};
  switch (giver) {
    case Define::site_right: places = {Place{false, x0}, Place{false, x0 + 48}, Place{true, x0 + 97}}; break;
    case Define::site_other: places = {Place{false, x0}, Place{true, x0 + 49}, Place{false, x0 + 107}}; break;
    case Define::site_left: places = {Place{true, x0}, Place{false, x0 + 59}, Place{false, x0 + 107}}; break;
    default:
      Log::i(kTag, "a meld without a giver is not drawn", id, meld.giver);
      return;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const Place& p = places[k];
    addChild(meldTile(value(k), p.sideways, p.left, p.sideways ? y - kSideDrop : y), 1);
  }
  if (id == Define::action_mingGang || id == Define::action_jiaGang) {
    // The fourth tile lies on top of the claimed one, drawn behind the row.
    const float ax = places[1].left;
    const float ay = places[1].sideways ? y - kSideDrop : y;
    // Measured from the middle tile, yet it lands over the sideways one. Giver right: x0 + 48 + 49
    // = x0 + 97, the sideways tile's left edge. Giver left: x0 + 59 - 59 = x0. Giver opposite: the
    // middle tile is itself sideways, so its left edge is kept.
    float left = ax;
    float top = ay + 41;
    if (giver == Define::site_right) {
      left = ax + 49;
      top = ay + 33;
    } else if (giver == Define::site_left) {
      left = ax - 59;
      top = ay + 33;
    }
    addChild(meldTile(value(0), true, left, top), 0);
  }
}

engine::Vec2 PaoPeiAnimLayer::rowEnd(int i, int n) const {
  const engine::Size size = m_bg ? m_bg->getContentSize() : engine::Size{};
  const float pitch = Define::g_pai_width;
  // With n = 14 the offsets from the background's middle run from -7 pitches for tile 0 to +6 for
  // tile 13.
  return {size.width / 2 + static_cast<float>(i) * pitch - static_cast<float>(n) * pitch / 2, size.height / 2 - kRowDrop};
}

void PaoPeiAnimLayer::runRowAnimation(const PaoPeiHand& hand) {
  std::vector<int> row;
  std::copy_if(hand.closeCards.begin(), hand.closeCards.end(), std::back_inserter(row), isTile);
  // Just one copy is removed, so further tiles of the same value stay in the row. For other win
  // types the row is left whole.
  if (hand.winType == 1 && hand.huMj != 0) {
    // The winning tile of a self-drawn win is shown apart.
    if (auto it = std::find(row.begin(), row.end(), hand.huMj); it != row.end()) row.erase(it);
  }
  // Wild tiles go to the front; the stable form keeps the order within both groups.
  std::stable_partition(row.begin(), row.end(), [&](int v) { return v == hand.laizi; });

  const int n = static_cast<int>(row.size());
  // Every tile travels this same distance, which keeps the spacing during the slide. Tile i starts
  // at (i - n) pitches: with n = 14, from -14 to -1, all left of the background's left edge.
  const float run = m_bg->getContentSize().width / 2 + static_cast<float>(n) * Define::g_pai_width / 2;
  for (int i = 0; i < n; ++i) {
    auto tile = Mj::create(row[static_cast<std::size_t>(i)], Mj::e_type_normal);
    tile->setName("paopei_tile");
    if (tile->getValue() == hand.laizi) markLaizi(*tile);
    const engine::Vec2 end = rowEnd(i, n);
    tile->setPosition(end.x - run, end.y);
    m_bg->addChild(tile);
    auto slide = engine::MoveTo::create(kSlide, end);
    // The slides share one duration, so the end of the last tile's slide means the whole row has
    // arrived. An empty row never triggers the landing.
    if (i == n - 1) {
      tile->runAction(engine::Sequence::create(slide, engine::CallFunc::create([this] { landWinningTile(); })));
    } else {
      tile->runAction(slide);
    }
    m_row.push_back(tile);
  }
}

void PaoPeiAnimLayer::landWinningTile() {
  if (m_huMj == 0 || !isTile(m_huMj) || m_row.empty()) return;
  m_hu = Mj::create(m_huMj, Mj::e_type_normal);
  m_hu->setName("paopei_hu");
  if (m_huMj == m_laizi) markLaizi(*m_hu);
  // Reads the last tile's position after its slide has ended, so the gap is measured from its
  // final place.
  m_hu->setPosition(m_row.back()->getPosition() + engine::Vec2{kHuGap, 0});
  m_hu->setScale(3.0f);
  m_bg->addChild(m_hu);
  m_hu->runAction(engine::ScaleTo::create(kLand, 1.0f));
}

}  // namespace app::rizirave
