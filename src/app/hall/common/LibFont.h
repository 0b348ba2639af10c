#pragma once
// Width-limited cutting of text, as the waiting room breaks chat text into lines.
//
// Widths come from one measured sample character per character class, font and size:
// "chinese" (any character whose first byte is above 128, sampled with the first such
// character met), "I", "M", "W", "A" (the other capitals), "i", "m", "w", "l" and "a"
// (everything else). The measurements are kept for the run, so a line costs one lookup per
// character after the first use of a font.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app::LibFont {

struct CharSize {
  float width = 0;
  float height = 0;
};

// Measures a label showing `sample` in that font and size.
using Measurer = std::function<CharSize(std::string_view sample, std::string_view fontName, int fontSize)>;

// Installs the measurer (the shell's wiring installs the engine's label measuring; tests may
// install their own). Measurements taken with the previous measurer are dropped. An empty function restores
// the built-in estimate: the font size square for "chinese", half its width for the rest.
void setMeasurer(Measurer measurer);

// The cache key of a font: its name followed by its size as a whole number.
std::string generateKey(std::string_view fontName, int fontSize);

// The size of `character`'s class in that font and size, measured on first use.
CharSize charSize(std::string_view character, std::string_view fontName, int fontSize);

struct Cut {
  std::string head;                 // the characters that fit
  std::optional<std::string> rest;  // the text from the first character that did not; absent when all fit
};

// Cuts `text` before the first character that would take the width past `maxWidth`. A
// character is a lead byte with the continuation bytes it announces (2 bytes for 0xC0-0xDF, 3
// for 0xE0-0xEF, 4 for 0xF0-0xF7); any other byte, and a lead byte whose character is cut
// short by the end of the text or broken, is a character of its own, so a two-byte character
// stays whole on either side of a cut and nothing past the end is read. When every character
// fits, the whole text comes back without a rest. Absent text or "" gives no result.
std::optional<Cut> subString(std::optional<std::string_view> text, float maxWidth,
                             std::string_view fontName, int fontSize);

}  // namespace app::LibFont
