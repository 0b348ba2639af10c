#pragma once
// Whether a typed text "reads as a number", and which number: the one rule of the account
// forms (the password recovery, the appeal, the activation and binding windows).
//
// A number is, with blanks (space, tab, line breaks) allowed before and after it:
//   - an optional sign, then decimal digits with an optional point and an optional exponent:
//     "12", "-3.5", "+.5", "5.", "1e3", "2.5E-2" (at least one digit before the exponent;
//     an exponent is "e" or "E", an optional sign and at least one digit);
//   - or an optional sign, then "0x" or "0X" and at least one hexadecimal digit: "0x1F".
// Nothing else: not "", " ", "0x", "1e", "1 2", "inf", "nan", nor a hexadecimal fraction
// or exponent ("0x1.8", "0x1p3"), all of which a C library reader would take.
#include <cstddef>
#include <optional>
#include <string_view>

namespace app::NumberReader {

// The number the text reads as, or nothing. A decimal too large for a double reads as an
// infinity (it is still a number as typed); callers that send the value decide what to do.
std::optional<double> read(std::string_view text);

// True when `read` gives a number.
bool isNumber(std::string_view text);

// True when the text is exactly `count` ASCII digits, nothing around them.
bool isDigits(std::string_view text, std::size_t count);

}  // namespace app::NumberReader
