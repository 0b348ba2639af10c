#pragma once
// One line of a driver script, parsed. The commands and their answers are documented in
// TestDriver.h; this is only the grammar, kept apart so it can be tested and fuzzed alone.
//
//   wait S | fast S          S: seconds, a decimal number from 0 to kMaxDriverSeconds
//   tap NAME                 NAME: a widget name, or "parent/child" to narrow it down; NAME#N
//                            (N a whole number from 1) picks the N-th visible match in dump
//                            order
//   drag NAME DX DY          DX, DY: decimal numbers of points, each at most kMaxDragPoints
//                            either way (DY positive upward)
//   key back
//   type NAME [TEXT]         TEXT: the rest of the line after one blank, spaces kept; absent
//                            or empty clears the field
//   dump [NAME]              NAME (or NAME#N) limits the dump to the matches and what they hold
//   quit
//   shot PATH                PATH: the rest of the line
//
// Words are separated by blanks or tabs; a trailing carriage return is dropped, so scripts
// written on any system read the same. Blank lines and lines starting with '#' are comments.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr double kMaxDriverSeconds = 3600.0;
inline constexpr double kMaxDragPoints = 10000.0;

struct DriverCommand {
  enum class Kind { Wait, Fast, Tap, Drag, Key, Type, Dump, Shot, Quit };
  Kind kind = Kind::Dump;
  double seconds = 0;  // wait, fast
  double dx = 0;       // drag
  double dy = 0;       // drag
  std::string name;    // tap, drag, type, dump; the key name for key
  int index = 0;       // tap, drag, dump: N of NAME#N (from 1); 0 when the name has no #N
  std::string text;    // type
  std::string path;    // shot
};

struct DriverParse {
  std::optional<DriverCommand> command;  // set for a sound command
  std::string error;                     // the reason, for "error: <reason>", when not
  bool comment = false;                  // a blank or comment line: nothing to answer
};

DriverParse parseDriverCommand(std::string_view line);

}  // namespace engine
