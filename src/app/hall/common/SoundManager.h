#pragma once
// The hall's sound-effect lookup, as far as the shell uses it: the button sound of the dialogs
// and the short effect pause on a return to the foreground.
//
// A stand-in until the full lookup (hall, chat, game and common tables, gated by the sound
// settings) arrives: `playEffect` knows the hall table only and checks no setting; the pause
// is the real one.
#include <optional>
#include <string_view>

#include "engine/audio/AudioEngine.h"

namespace app::SoundManager {

// Plays the effect of `key`; `scope` "hall" marks a hall-only sound. With `loop` the handle is
// returned. Nothing plays while a pause is up or when no table holds the key.
std::optional<engine::AudioHandle> playEffect(std::string_view key, std::string_view scope = {},
                                              bool loop = false);

// Blocks every effect for `seconds` from now; the latest call decides when the pause ends.
void pauseMoment(double seconds = 1);
bool isPaused();
// The length of the latest pause asked for (tests and the log).
std::optional<double> lastPauseSeconds();
// Drops the pause and its timer (tests).
void reset();

}  // namespace app::SoundManager
