// What the tiles cost: the widgets of a whole table built at once (a deal, a resume, a replay's
// face-up hands), and the table atlases loaded at the game's entry.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/games/rizirave/mediator/game/model/Mj.h"
#include "app/games/rizirave/mediator/game/model/MjSide.h"
#include "app/games/rizirave/mediator/game/model/TableAtlases.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

using namespace app::rizirave;

// The 136 tiles of a set (four of each suit and honour tile) and the 8 flowers.
std::vector<int> fullTable() {
  std::vector<int> values;
  for (int copy = 0; copy < 4; ++copy) {
    for (int suit = 1; suit <= 3; ++suit) {
      for (int rank = 1; rank <= 9; ++rank) values.push_back(suit * 10 + rank);
    }
    for (int v = 41; v <= 47; ++v) values.push_back(v);
  }
  for (int v = 51; v <= 58; ++v) values.push_back(v);
  return values;
}

// Every tile as an own hand tile, the largest body.
void BM_BuildFullTableAsHandTiles(benchmark::State& state) {
  loadTableAtlases();
  const std::vector<int> values = fullTable();
  std::vector<MjPtr> tiles;
  tiles.reserve(values.size());
  for (auto _ : state) {
    tiles.clear();
    for (int v : values) tiles.push_back(Mj::create(v, Mj::e_type_normal, Mj::e_side_self));
    benchmark::DoNotOptimize(tiles.data());
  }
  state.counters["tiles"] = static_cast<double>(values.size());
}
BENCHMARK(BM_BuildFullTableAsHandTiles)->Unit(benchmark::kMicrosecond);

// The table as the four seats lay it: own and opposite discards of Mj, side discards of MjSide.
void BM_BuildFullTableBySeat(benchmark::State& state) {
  loadTableAtlases();
  const std::vector<int> values = fullTable();
  std::vector<engine::NodePtr> tiles;
  tiles.reserve(values.size());
  for (auto _ : state) {
    tiles.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
      switch (i % 4) {
        case 0: tiles.push_back(Mj::create(values[i], Mj::e_type_out, Mj::e_side_self)); break;
        case 1: tiles.push_back(MjSide::create(values[i], MjSide::e_type_out, MjSide::e_side_right)); break;
        case 2: tiles.push_back(Mj::create(values[i], Mj::e_type_out, Mj::e_side_other)); break;
        default: tiles.push_back(MjSide::create(values[i], MjSide::e_type_out, MjSide::e_side_left)); break;
      }
    }
    benchmark::DoNotOptimize(tiles.data());
  }
}
BENCHMARK(BM_BuildFullTableBySeat)->Unit(benchmark::kMicrosecond);

// The game's entry: the three atlases read, their images decoded, every frame made.
void BM_LoadTableAtlasesCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    state.ResumeTiming();
    benchmark::DoNotOptimize(loadTableAtlases());
  }
}
BENCHMARK(BM_LoadTableAtlasesCold)->Unit(benchmark::kMillisecond);

}  // namespace
