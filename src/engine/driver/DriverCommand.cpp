/*
 * Turns one line of script text into a `DriverParse`: a filled command, an error reason, or the
 * comment flag. `parseDriverCommand` takes the verb off the front and then peels arguments from
 * the same shrinking view, so each branch must read its words in order before it checks that
 * nothing is left over. The small helpers check single words strictly, and a failed check returns
 * at once without a command. The code keeps no state between calls, and the result owns copies of
 * its strings, so the input line may go away afterwards.
 */
#include "engine/driver/DriverCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows, without the one separating blank run.
std::string_view nextWord(std::string_view& rest) {
  rest = trimLeft(rest);
  std::size_t end = 0;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  auto word = rest.substr(0, end);
  // The blank that ended the word stays at the front of `rest`. After "type box  hi" yields box,
  // `rest` is "  hi" with both spaces, which `type` needs in order to drop just one of them.
  rest.remove_prefix(end);
  return word;
}

DriverParse fail(std::string reason) {
  DriverParse p;
  p.error = std::move(reason);
  return p;
}

// NAME or NAME#N into the command's name and index; false for a #N that is no whole number
// from 1 (or a NAME left empty).
bool takeName(std::string_view word, DriverCommand& c) {
  // The last '#' splits the word, so "a#b#2" gives the name "a#b" with index 2.
  const auto hash = word.rfind('#');
  if (hash == std::string_view::npos) {
    c.name = word;
    return !word.empty();
  }
  const std::string_view digits = word.substr(hash + 1);
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The end check refuses trailing characters such as "2x", and a number too big for an int fails
  // through `ec`. "box#" and "#2" fail as well. The command is written to after these checks, so a
  // false return leaves it untouched.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 1 || hash == 0) return false;
  c.name = word.substr(0, hash);
  c.index = n;
  return true;
}

std::string badIndex(std::string_view word) {
  return fmt::format("bad name \"{}\": NAME or NAME#N with N a whole number from 1", word);
}

DriverParse ok(DriverCommand c) {
  DriverParse p;
  p.command = std::move(c);
  return p;
}

std::optional<double> parseSeconds(std::string_view word) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // `from_chars` also reads "inf" and "nan", which the finite check turns away. Comparing `end`
  // refuses a number followed by something else: "1.5s" stops at the s.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  if (value < 0 || value > kMaxDriverSeconds) return std::nullopt;
  return value;
}

std::optional<double> parsePoints(std::string_view word) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  // The limit applies to the size in either direction, so -10000 passes and -10000.5 does not.
  if (std::fabs(value) > kMaxDragPoints) return std::nullopt;
  return value;
}

}  // namespace

DriverParse parseDriverCommand(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view rest = line;
  const auto verb = nextWord(rest);
  // The verb is found after leading blanks are skipped, so an indented "# note" is a comment too.
  if (verb.empty() || verb.front() == '#') {
    DriverParse p;
    p.comment = true;
    return p;
  }

  DriverCommand c;
  if (verb == "wait" || verb == "fast") {
    c.kind = verb == "wait" ? DriverCommand::Kind::Wait : DriverCommand::Kind::Fast;
    const auto word = nextWord(rest);
    if (word.empty()) return fail(fmt::format("{} needs a number of seconds", verb));
    if (!trimLeft(rest).empty()) return fail(fmt::format("{} takes one argument", verb));
    auto seconds = parseSeconds(word);
    if (!seconds)
      return fail(fmt::format("bad seconds \"{}\": a number from 0 to {}", word,
                              kMaxDriverSeconds));
    c.seconds = *seconds;
    return ok(std::move(c));
  }
  if (verb == "tap") {
    c.kind = DriverCommand::Kind::Tap;
    const auto word = nextWord(rest);
    if (word.empty()) return fail("tap needs a widget name");
    if (!trimLeft(rest).empty()) return fail("tap takes one name (names hold no blanks)");
    if (!takeName(word, c)) return fail(badIndex(word));
    return ok(std::move(c));
  }
  if (verb == "drag") {
    c.kind = DriverCommand::Kind::Drag;
    const auto word = nextWord(rest);
    const auto dx = nextWord(rest);
    const auto dy = nextWord(rest);
    // Testing `dy` is enough to catch a missing `dx`: once `rest` runs out, `nextWord` keeps
    // returning an empty word.
    if (word.empty() || dy.empty()) return fail("drag needs a widget name and two distances");
    if (!trimLeft(rest).empty()) return fail("drag takes a name and two distances");
    const auto x = parsePoints(dx);
    const auto y = parsePoints(dy);
    // Distances are judged before the name, so a line with both wrong reports the distance, and
    // `dx` is named ahead of `dy`.
    if (!x || !y)
      return fail(fmt::format("bad distance \"{}\": a number from -{} to {}", !x ? dx : dy,
                              kMaxDragPoints, kMaxDragPoints));
    if (!takeName(word, c)) return fail(badIndex(word));
    c.dx = *x;
    c.dy = *y;
    return ok(std::move(c));
  }
  if (verb == "key") {
    c.kind = DriverCommand::Kind::Key;
    const auto word = nextWord(rest);
    if (word != "back")
      return fail(word.empty() ? "key needs a key name: back"
                               : fmt::format("unknown key \"{}\": only back", word));
    if (!trimLeft(rest).empty()) return fail("key takes one argument");
    c.name = word;
    return ok(std::move(c));
  }
  if (verb == "type") {
    c.kind = DriverCommand::Kind::Type;
    const auto word = nextWord(rest);
    if (word.empty()) return fail("type needs a widget name and a text");
    // The name is stored as written, without `takeName`: in "type box#2 hi" the "#2" stays part of
    // the name and the index stays 0.
    c.name = word;
    // Exactly one separator is eaten, so leading spaces of the text beyond it are kept.
    if (!rest.empty()) rest.remove_prefix(1);
    c.text = rest;
    return ok(std::move(c));
  }
  if (verb == "shot") {
    c.kind = DriverCommand::Kind::Shot;
    // Blanks are cut at both ends but kept inside, so "shot  my file.png " writes to "my
    // file.png".
    const auto path = trimRight(trimLeft(rest));
    if (path.empty()) return fail("shot needs a file path");
    c.path = path;
    return ok(std::move(c));
  }
  if (verb == "dump") {
    c.kind = DriverCommand::Kind::Dump;
    const auto word = nextWord(rest);
    if (!trimLeft(rest).empty()) return fail("dump takes at most one name");
    // Without a word the name stays empty, which the driver takes as a request for the whole
    // scene.
    if (!word.empty() && !takeName(word, c)) return fail(badIndex(word));
    return ok(std::move(c));
  }
  if (verb == "quit") {
    c.kind = DriverCommand::Kind::Quit;
    if (!trimLeft(rest).empty()) return fail("quit takes no argument");
    return ok(std::move(c));
  }
  return fail(fmt::format("unknown command \"{}\"", verb));
}

}  // namespace engine
