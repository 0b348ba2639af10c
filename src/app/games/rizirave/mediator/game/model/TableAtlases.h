#pragma once
// The table's sprite atlases, which the game's entry loads into the sprite-frame cache before any
// table is drawn: every tile face, tile body, back, wall stack, die face and the wild mark is
// taken from there by frame name.
#include <array>

namespace app::rizirave {

inline constexpr std::array<const char*, 4> kTableAtlases = {
    "games/common/mj/majiang_pai.plist",  // tile faces, bodies, backs, wall stacks, the wild mark
    "games/common/mj/shezi.plist",        // the dice faces
    "games/common/mj/flow.plist",         // the flower faces
    "games/common/mj/mj_marks.plist",     // the lasting win marks "hu.png" and "dianpao.png"
};

// Loads the four atlases (an atlas already loaded is kept). False, with the cache's log line,
// when one of them cannot be read.
bool loadTableAtlases();

}  // namespace app::rizirave
