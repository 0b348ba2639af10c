#pragma once
// The table's sounds that are the same for every variant, sex and voice language, and the
// table's background music.
//
// `loadEffectName` sets the sound manager's common folder ("common/mj") and common table, which
// the manager consults after the game's voice table: games/common/mj/audio/mp3/effect/<stem>.mp3.
// "tuipai" (a hand laid open) plays the "koupai" file. The background layer's constructor calls
// `loadEffectName` and then `music` right after the voice table's load, on every build of the
// game layer.
//
// Keys and their callers: "anniu" table buttons; "buhua" a flower replacement; "dapai" a
// discard; "dasezi" the dice; "fangpao" / "hupai" a win on a discard / self-drawn; "fapai" a
// dealt stack or a draw; "gang", "peng" beside the voices; "koupai" the own hand turned down
// and up; "lianglaizi" the wild-tile reveal; "liuju" a drawn hand; "tuipai" a hand laid open;
// "daojishi" and "duihuakuang" have files but no caller.
#include "app/hall/common/SoundManager.h"

#include <string_view>

namespace app::rizirave {

class CommonSound {
 public:
  static constexpr std::string_view kFolder = "common/mj";
  static constexpr const char* kMusicFile = "games/common/mj/mjsound/bgMusic.mp3";

  // The 15 rows of the common table.
  static const SoundTable& table();

  static void loadEffectName();
  // Starts the music, looping, while "music_status" is on. A track of that file that already
  // plays is left running, so a new hand does not start it over; with the setting off a running
  // track is not stopped either.
  static void music();
  // Plays a key once unless "sound_status" is off; the sound manager resolves it through all
  // its tables, so a voice key would play too.
  static void playSound(std::string_view key);
};

}  // namespace app::rizirave
