/*
 * Reads typed text as a number under a fixed grammar, stricter than the library's own. Blanks and
 * one sign are taken off first, then a "0x" prefix picks the hexadecimal reader and anything else
 * goes to the decimal one. Both give nothing unless the whole remaining text fits.
 */
#include "app/hall/common/NumberReader.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace app::NumberReader {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> readHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  double value = 0;
  for (char c : digits) {
    const int v = hexValue(c);
    if (v < 0) return std::nullopt;
    // "1F" goes from 1 to 1 * 16 + 15 = 31. The sum is a double, so long inputs lose low digits
    // instead of wrapping round.
    value = value * 16 + v;
  }
  return value;
}

// Digits with an optional point and exponent, checked here so that the library reader below
// only ever sees text of that form.
std::optional<double> readDecimal(std::string_view text) {
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  }
  // Turns away ".", "e5" and the empty text, while "5." and ".5" pass with one digit each.
  if (mantissaDigits == 0) return std::nullopt;
  bool negativeExponent = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    // The sign is remembered because it later tells a number too small from one too large.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0;
  // from_chars ignores the locale, so the point is a point everywhere. It takes no leading plus,
  // which read has already removed.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // On a range error from_chars leaves value untouched, so the result is chosen here: "1e-400"
    // gives 0 and "1e400" gives infinity.
    return negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> read(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    // Only one sign is removed, so "+-5" reaches the decimal reader as "-5" and fails there.
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::optional<double> value;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    value = readHex(text.substr(2));
  } else {
    value = readDecimal(text);
  }
  if (value && negative) *value = -*value;
  return value;
}

bool isNumber(std::string_view text) { return read(text).has_value(); }

bool isDigits(std::string_view text, std::size_t count) {
  // Blanks are not trimmed here, so " 12" is not two digits; empty text passes for a count of 0.
  if (text.size() != count) return false;
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

}  // namespace app::NumberReader
