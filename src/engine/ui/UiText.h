#pragma once
// Character counting and cutting for the text widgets' lengths and limits (UTF-8, so that a
// limit of 6 lets six Chinese characters in, not two).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

std::size_t utf8CharCount(std::string_view text);
// The first `count` characters.
std::string utf8Head(std::string_view text, std::size_t count);
// One mask character per character of the text (password display).
std::string maskText(std::string_view text, std::string_view mask = "*");

}  // namespace engine::ui
