#pragma once
// What every tile picture shares, at the table, in the in-room windows and in the lobby: the face
// frame of a tile value, the flower display's picture of a flower value, and the building of a
// tile from a background frame and a placed face.
//
// Tile values: ten times the suit plus the rank; 11-19 characters, 21-29 bamboos, 31-39 dots,
// 41-47 east, south, west, north, red, green, white, 51-58 flowers. Every other value has no
// face: the widgets then draw the background alone and log one line, so a bad value from a
// caller shows as a blank tile and never stops the table.
#include <string_view>

#include "engine/scene/Sprite.h"

namespace app {

// The sprite-frame name of a value's face ("1w.png", "f_dong.png", "h_zhu.png"), or null when the
// value has none.
const char* mjFaceFrame(int value);

// The picture of a laid-aside flower beside a seat or in a record ("chun.png" .. "zhu.png" for
// 51 .. 58), or null for any other value.
const char* mjFlowerFrame(int value);

// How a widget draws one (kind, side): its background frame ("#self_poker.png"), the face's lift
// above the background's centre in pixels (negative: below), its scale and its clockwise turn.
struct MjLook {
  const char* background;
  float lift;
  float scaleX;
  float scaleY;
  float rotation;
};

// Builds a tile into `widget`: the background from `look` centred on the widget's origin, with
// colour cascading on, the widget's content size set to the background's, and the face of `value`
// placed, scaled and turned on the background. Returns the background; `face` gets the face
// sprite, or null when the value has none (then one line names the widget and the value).
engine::SpritePtr buildMjTile(engine::Node& widget, std::string_view widgetName, int value, const MjLook& look,
                              engine::SpritePtr* face);

}  // namespace app
