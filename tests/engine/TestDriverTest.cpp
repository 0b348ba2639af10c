// The test driver: its command grammar, and a small scene driven by a script.
#include "engine/driver/DriverCommand.h"

#include <gtest/gtest.h>

namespace {

using engine::DriverCommand;
using engine::parseDriverCommand;
using Kind = DriverCommand::Kind;

TEST(DriverCommandParse, ReadsEveryCommand) {
  struct Case {
    const char* line;
    Kind kind;
    double seconds;
    const char* name;
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {"wait 1.5", Kind::Wait, 1.5, "", "", ""},
      {"fast 30", Kind::Fast, 30, "", "", ""},
      {"  fast\t0  ", Kind::Fast, 0, "", "", ""},
      {"tap btn_login", Kind::Tap, 0, "btn_login", "", ""},
      {"tap selectPanel_2/selectCheckBox_1", Kind::Tap, 0, "selectPanel_2/selectCheckBox_1", "", ""},
      {"key back", Kind::Key, 0, "back", "", ""},
      {"type sayTextField 你好 世界", Kind::Type, 0, "sayTextField", "你好 世界", ""},
      {"type tf  two leading", Kind::Type, 0, "tf", " two leading", ""},
      {"type tf", Kind::Type, 0, "tf", "", ""},
      {"dump", Kind::Dump, 0, "", "", ""},
      {"shot /tmp/a b.png", Kind::Shot, 0, "", "", "/tmp/a b.png"},
      {"quit\r", Kind::Quit, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    const auto p = parseDriverCommand(c.line);
    ASSERT_TRUE(p.command.has_value()) << c.line << ": " << p.error;
    EXPECT_EQ(p.command->kind, c.kind) << c.line;
    EXPECT_DOUBLE_EQ(p.command->seconds, c.seconds) << c.line;
    EXPECT_EQ(p.command->name, c.name) << c.line;
    EXPECT_EQ(p.command->text, c.text) << c.line;
    EXPECT_EQ(p.command->path, c.path) << c.line;
  }
}

TEST(DriverCommandParse, CommentsAndBlankLinesAreNotCommands) {
  for (const char* line : {"", "   ", "# a note", "  # indented note", "\r"}) {
    const auto p = parseDriverCommand(line);
    EXPECT_TRUE(p.comment) << '"' << line << '"';
    EXPECT_FALSE(p.command.has_value());
    EXPECT_TRUE(p.error.empty());
  }
}

TEST(DriverCommandParse, BadLinesGiveReasons) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"wait", "wait needs a number of seconds"},
      {"wait soon", "bad seconds \"soon\""},
      {"wait -1", "bad seconds \"-1\""},
      {"wait 1e9", "bad seconds"},
      {"wait nan", "bad seconds"},
      {"wait 2 3", "wait takes one argument"},
      {"tap", "tap needs a widget name"},
      {"tap two words", "tap takes one name"},
      {"key home", "unknown key \"home\""},
      {"key", "key needs a key name"},
      {"type", "type needs a widget name"},
      {"shot", "shot needs a file path"},
      {"dump all", "dump takes no argument"},
      {"quit now", "quit takes no argument"},
  };
  for (const auto& c : cases) {
    const auto p = parseDriverCommand(c.line);
    EXPECT_FALSE(p.command.has_value()) << c.line;
    EXPECT_FALSE(p.comment) << c.line;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
  }
}

}  // namespace
