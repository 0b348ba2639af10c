// The schema check over every layout the client ships, and the checker itself on test layouts
// with known faults.
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/LayoutFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace engine::ui;

// This is the layouts folder itself. File names appended to it carry ".json", while names given to
// missingWidgets go without, as the reader adds the extension.
const std::string kDataDir = MJ_SOURCE_DIR "/tests/engine/data/layouts";

// Binary mode keeps the bytes as they are on disk. A file that can't be opened raises no exception
// here: it comes back as empty text.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Matches a part of a line, so expected texts can leave out the file name in front or the end of a
// long message.
bool anyContains(const std::vector<std::string>& lines, const std::string& needle) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// Every JSON file under res/ that is a layout (carries the marker, or looks like one without
// it) must pass the schema. Other JSON resources (atlas and animation descriptors) are skipped.
TEST(LayoutSchema, EveryLayoutUnderResPasses) {
  const fs::path res = fs::path(MJ_SOURCE_DIR) / "res";
  // Checked first because the directory iterator below throws when the folder doesn't exist.
  ASSERT_TRUE(fs::is_directory(res));
  std::vector<std::string> problems;
  for (const auto& entry : fs::recursive_directory_iterator(res)) {
    // The extension is compared exactly, so "a.JSON" would be passed over.
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const auto text = readFile(entry.path());
    // This is a looser test than hasLayoutMarker. A layout that lacks the marker still gets
    // through to parseLayout, which then reports the missing marker instead of the file being
    // skipped in silence.
    if (!looksLikeLayout(text)) continue;
    // The path relative to res/ serves as the file's name in messages.
    auto parsed = parseLayout(text, fs::relative(entry.path(), res).string());
    // Errors are gathered across files, so one run lists the faults of the whole folder and not
    // just the first.
    problems.insert(problems.end(), parsed.errors.begin(), parsed.errors.end());
  }
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(LayoutSchema, SoundLayoutOfEveryKindPasses) {
  const auto parsed = parseLayout(readFile(kDataDir + "/all_kinds.json"), "all_kinds.json");
  // The message guards front(), which is undefined on an empty vector.
  ASSERT_TRUE(parsed) << (parsed.errors.empty() ? "" : parsed.errors.front());
  const auto& root = parsed.layout->root;
  EXPECT_EQ(root.kind, WidgetKind::Layout);
  // Counts the direct children of the root; nested ones such as pan_server/cb_server1 aren't
  // included. Adding a widget to the top level of all_kinds.json means changing this number.
  ASSERT_EQ(root.children.size(), 13u);

  const WidgetDesc* head = findDesc(root, "img_head");
  ASSERT_NE(head, nullptr);
  // The image is optional, so it has to be present before the next lines look into it.
  ASSERT_TRUE(head->image.has_value());
  EXPECT_EQ(head->image->name, "head_frame.png");
  EXPECT_TRUE(head->image->isFrame);

  const WidgetDesc* pwd = findDesc(root, "eb_pwd");
  ASSERT_NE(pwd, nullptr);
  EXPECT_EQ(pwd->inputFlag, EditInputFlag::Password);
  EXPECT_EQ(pwd->maxLength, 6);

  const WidgetDesc* panelChild = findDesc(root, "pan_server/cb_server1");
  ASSERT_NE(panelChild, nullptr);
  EXPECT_EQ(panelChild->kind, WidgetKind::CheckBox);
  // cb_server1 exists, but under pan_server, so a path through lv_chat must not find it.
  EXPECT_EQ(findDesc(root, "lv_chat/cb_server1"), nullptr);
  EXPECT_EQ(findDesc(root, "pan_server")->kind, WidgetKind::Layout) << "Panel is Layout's alias";
}

// Each fault of the test layouts is reported with the widget's path and the field.
TEST(LayoutSchema, CatchesEachFault) {
  struct Case {
    const char* file;
    const char* expected;
  };
  // Several rows share a file, which shows that the parser goes on after a fault and reports the
  // rest. The path starts at the root with the kind in brackets; a widget without a name appears
  // by number, as in root/#3, and one of unknown kind has no brackets.
  const Case cases[] = {
      {"missing_required.json", "root/btn_no_face (Button): missing required field \"normal\""},
      {"missing_required.json", "root/lb_no_text (Text): missing required field \"text\""},
      {"missing_required.json", "root/sv_no_size (ScrollView): missing required field \"size\""},
      {"missing_required.json", "root/#3 (ImageView): missing required field \"name\""},
      {"bad_fields.json", "root/lb_typo (Text): unknown field \"fontsize\" for a Text"},
      {"bad_fields.json", "root/lb_colour (Text): field \"textColor\" must be a colour"},
      {"bad_fields.json", "root/img_title (ImageView): unknown field \"title\""},
      {"bad_fields.json", "root/sl (Slider): field \"percent\" must be a number from 0 to 100"},
      {"bad_fields.json", "root/lv (ListView): field \"gravity\" must be one of \"left\""},
      {"bad_fields.json", "root/sp: unknown kind \"Sprite\""},
      {"no_marker.json", "missing the layout marker"},
      {"malformed.json", "malformed.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    // The file is parsed afresh for each row, and a row passes if its text occurs in any of the
    // errors, whatever their order.
    const auto parsed = parseLayout(readFile(kDataDir + "/" + c.file), c.file);
    EXPECT_FALSE(parsed) << c.file;
    EXPECT_TRUE(anyContains(parsed.errors, c.expected))
        << c.file << " lacks: " << c.expected << "\nfirst error: "
        << (parsed.errors.empty() ? "(none)" : parsed.errors.front());
  }
}

TEST(LayoutSchema, MarkerTellsLayoutsFromOtherJson) {
  // The root here has neither kind nor name, so the marker check says nothing about whether the
  // layout is sound.
  EXPECT_TRUE(hasLayoutMarker(R"({"layout": 1, "root": {}})"));
  EXPECT_FALSE(hasLayoutMarker(R"({"frames": {"a.png": {}}})"));
  EXPECT_FALSE(hasLayoutMarker("[1, 2]"));
  EXPECT_FALSE(hasLayoutMarker("not json"));
  // The two checks differ on this file: it has no marker, yet its shape is that of a layout.
  EXPECT_TRUE(looksLikeLayout(readFile(kDataDir + "/no_marker.json")));
  EXPECT_FALSE(looksLikeLayout(R"({"frames": {"a.png": {"w": 1}}})"));
}

TEST(LayoutSchema, RejectsOddFilesWithoutCrashing) {
  // Most rows are well-formed JSON and break a rule of the layout format: another marker value, no
  // root, a list as root, a number as kind, a number among the children or an unknown top-level
  // field. The 1e30 is a proper JSON number, yet is refused as a z.
  const char* texts[] = {
      "",
      "null",
      "[]",
      R"({"layout": 2, "root": {"kind": "Widget", "name": "r"}})",
      R"({"layout": 1})",
      R"({"layout": 1, "root": []})",
      R"({"layout": 1, "root": {"kind": 3, "name": "r"}})",
      R"({"layout": 1, "root": {"kind": "Widget", "name": ""}})",
      R"({"layout": 1, "root": {"kind": "Widget", "name": "r", "children": {}}})",
      R"({"layout": 1, "root": {"kind": "Widget", "name": "r", "children": [7]}})",
      R"({"layout": 1, "root": {"kind": "Widget", "name": "r", "z": 1e30}})",
      R"({"layout": 1, "root": {"kind": "Widget", "name": "r"}, "extra": true})",
  };
  for (const char* text : texts) EXPECT_FALSE(parseLayout(text, "odd.json")) << text;
}

// Builds 200 widgets, each inside the children of the one before, with a leaf in the innermost.
// Each opening is closed by "]}" and the last "}" ends the file, so the JSON is well formed and
// the refusal comes from the nesting limit alone. The depth has to stay above that limit for the
// test to mean anything.
TEST(LayoutSchema, RefusesDeepNesting) {
  std::string text = R"({"layout": 1, "root": )";
  const int depth = 200;
  for (int i = 0; i < depth; ++i) text += R"({"kind": "Widget", "name": "n", "children": [)";
  text += R"({"kind": "Widget", "name": "leaf"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  text += "}";
  const auto parsed = parseLayout(text, "deep.json");
  EXPECT_FALSE(parsed);
  EXPECT_TRUE(anyContains(parsed.errors, "nested deeper"));
}

// missingWidgets takes a layout name, not text, so the shared file reader is pointed at the test
// folder and put back afterwards.
class LayoutCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { m_previous = setLayoutFileReader(layoutFileReaderForFolder(kDataDir)); }
  void TearDown() override { setLayoutFileReader(m_previous); }
  LayoutFileReader m_previous;
};

TEST_F(LayoutCheckTest, ReportsMissingAndMistypedWidgets) {
  // A base kind is accepted for a derived widget: sv_rules passes as a Layout and lv_chat as a
  // ScrollView. Of the eight entries the last two fail, and the problems come in the order of the
  // entries.
  const auto problems = missingWidgets(
      "all_kinds", {{"btn_ok", WidgetKind::Button},
                    {"lb_title", WidgetKind::Text},
                    {"pan_server", WidgetKind::Layout},
                    {"sv_rules", WidgetKind::Layout},
                    {"lv_chat", WidgetKind::ScrollView},
                    {"pan_server/cb_server1", WidgetKind::CheckBox},
                    {"btn_missing", WidgetKind::Button},
                    {"lb_title", WidgetKind::ImageView}});
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "all_kinds: no widget \"btn_missing\" (Button)");
  EXPECT_EQ(problems[1], "all_kinds: widget \"lb_title\" is a Text, not an ImageView");
}

TEST_F(LayoutCheckTest, UnreadableLayoutIsOneProblem) {
  // The one problem names the file and not widget "a": with no tree to search, the load failure is
  // reported instead.
  auto problems = missingWidgets("no/such/layout", {{"a", WidgetKind::Widget}});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("no/such/layout.json not found"), std::string::npos) << problems[0];

  // Here the file exists but doesn't parse, and the parser's reason is passed on.
  problems = missingWidgets("malformed", {{"a", WidgetKind::Widget}});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("not valid JSON"), std::string::npos) << problems[0];
}

}  // namespace
