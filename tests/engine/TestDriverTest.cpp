// The test driver: its command grammar, and a small scene driven by a script.
#include "UiTestScene.h"

#include "engine/driver/DriverCommand.h"
#include "engine/driver/TestDriver.h"
#include "engine/input/EventListener.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <tuple>
#include <nlohmann/json.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::DriverCommand;
using engine::parseDriverCommand;
using Kind = DriverCommand::Kind;

// Each row spells out the whole result, so a field that the command does not use must come back as
// zero or empty. The drag distances and the name index have tests of their own below.
TEST(DriverCommandParse, ReadsEveryCommand) {
  struct Case {
    const char* line;
    Kind kind;
    double seconds;
    const char* name;
    const char* text;
    const char* path;
  };
  // Blanks around the line, a tab between words and a final \r are dropped, but the free text of
  // type and the path of shot keep their inner spaces. A single blank ends the name: "type tf  two
  // leading" has two spaces after tf, so the text is " two leading" with one left. A type with no
  // text is valid and gives an empty one.
  const Case cases[] = {
      {"wait 1.5", Kind::Wait, 1.5, "", "", ""},
      {"fast 30", Kind::Fast, 30, "", "", ""},
      {"  fast\t0  ", Kind::Fast, 0, "", "", ""},
      {"tap btn_login", Kind::Tap, 0, "btn_login", "", ""},
      {"tap selectPanel_2/selectCheckBox_1", Kind::Tap, 0, "selectPanel_2/selectCheckBox_1", "", ""},
      {"drag hand_19 0 150", Kind::Drag, 0, "hand_19", "", ""},
      {"key back", Kind::Key, 0, "back", "", ""},
      {"type sayTextField 你好 世界", Kind::Type, 0, "sayTextField", "你好 世界", ""},
      {"type tf  two leading", Kind::Type, 0, "tf", " two leading", ""},
      {"type tf", Kind::Type, 0, "tf", "", ""},
      {"dump", Kind::Dump, 0, "", "", ""},
      {"dump scrollView", Kind::Dump, 0, "scrollView", "", ""},
      {"shot /tmp/a b.png", Kind::Shot, 0, "", "", "/tmp/a b.png"},
      {"quit\r", Kind::Quit, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    const auto p = parseDriverCommand(c.line);
    // An ASSERT, because the lines after it dereference the optional.
    ASSERT_TRUE(p.command.has_value()) << c.line << ": " << p.error;
    EXPECT_EQ(p.command->kind, c.kind) << c.line;
    EXPECT_DOUBLE_EQ(p.command->seconds, c.seconds) << c.line;
    EXPECT_EQ(p.command->name, c.name) << c.line;
    EXPECT_EQ(p.command->text, c.text) << c.line;
    EXPECT_EQ(p.command->path, c.path) << c.line;
  }
}

TEST(DriverCommandParse, DragReadsItsDistances) {
  // Distances may be negative, fractional or in exponent form, so 1e2 gives 100. A distance of
  // -10000 is still accepted, while 20000 is refused in BadLinesGiveReasons.
  const std::pair<const char*, std::pair<double, double>> cases[] = {
      {"drag a 0 150", {0, 150}}, {"drag a -12.5 3", {-12.5, 3}}, {"drag a\t1e2  -10000", {100, -10000}}};
  for (const auto& [line, d] : cases) {
    const auto p = parseDriverCommand(line);
    ASSERT_TRUE(p.command.has_value()) << line << ": " << p.error;
    EXPECT_DOUBLE_EQ(p.command->dx, d.first) << line;
    EXPECT_DOUBLE_EQ(p.command->dy, d.second) << line;
  }
}

// NAME#N splits into the name and the index; the last '#' followed by digits counts.
TEST(DriverCommandParse, ANameMayPickItsNthMatch) {
  // N counts from 1, and an index of 0 in the result means that no #N was given, which is why
  // "a#0" is a bad name further down. In "a#b#4" just the last part is taken off, leaving the name
  // "a#b". A path before the name stays part of it.
  const std::tuple<const char*, const char*, int> cases[] = {
      {"tap record_btn#2", "record_btn", 2},
      {"tap scrollView/record_btn#1", "scrollView/record_btn", 1},
      {"drag hand_19#3 0 150", "hand_19", 3},
      {"dump record_list_btn#12", "record_list_btn", 12},
      {"tap a#b#4", "a#b", 4},
      {"tap record_btn", "record_btn", 0},
  };
  for (const auto& [line, name, index] : cases) {
    const auto p = parseDriverCommand(line);
    ASSERT_TRUE(p.command.has_value()) << line << ": " << p.error;
    EXPECT_EQ(p.command->name, name) << line;
    EXPECT_EQ(p.command->index, index) << line;
  }
}

TEST(DriverCommandParse, CommentsAndBlankLinesAreNotCommands) {
  // A skipped line is a third outcome beside a command and an error, so both of those must be
  // empty. The lone "\r" is what a blank line of a file with CRLF endings looks like once it is
  // split at the newline.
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
  // Some of these do read as numbers and must be refused by value: nan, the negative wait, the
  // wait of 1e9 and the distance of 20000. The index 99999999999 does not fit a 32-bit int, so it
  // must give an error and not a wrapped number.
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
      {"drag", "drag needs a widget name and two distances"},
      {"drag a 1", "drag needs a widget name and two distances"},
      {"drag a 1 2 3", "drag takes a name and two distances"},
      {"drag a up 2", "bad distance \"up\""},
      {"drag a 1 nan", "bad distance \"nan\""},
      {"drag a 1 20000", "bad distance \"20000\""},
      {"key home", "unknown key \"home\""},
      {"key", "key needs a key name"},
      {"type", "type needs a widget name"},
      {"shot", "shot needs a file path"},
      {"dump a b", "dump takes at most one name"},
      {"tap a#0", "bad name \"a#0\""},
      {"tap a#x", "bad name \"a#x\""},
      {"tap a#", "bad name \"a#\""},
      {"tap #2", "bad name \"#2\""},
      {"drag a#-1 0 1", "bad name \"a#-1\""},
      {"dump a#99999999999", "bad name"},
      {"quit now", "quit takes no argument"},
  };
  for (const auto& c : cases) {
    const auto p = parseDriverCommand(c.line);
    EXPECT_FALSE(p.command.has_value()) << c.line;
    EXPECT_FALSE(p.comment) << c.line;
    // The reason has to appear somewhere in the message, which may say more around it.
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::ui;

// The two literals are joined by the preprocessor's output, so MJ_SOURCE_DIR has to be defined as
// a quoted string.
const std::string kData = MJ_SOURCE_DIR "/tests/engine/data";

// A running scene with the demo layout, and the driver run by a loop shaped like the desktop
// program's, on virtual time.
class TestDriverTest : public uitest::UiSceneTest {
 protected:
  // The base class goes first, as the scene is used below. The layout reader and the resource
  // resolver are set before the sheet and the layout are loaded, because both are named relative
  // to the test data.
  void SetUp() override {
    UiSceneTest::SetUp();
    // The process id keeps test programs that run at the same time apart, and the counter does so
    // for the tests within one process.
    m_dir = fs::temp_directory_path() / fmt::format("mj_driver_{}_{}", ::getpid(), m_counter++);
    fs::create_directories(m_dir);
    // The reader is shared by the whole process, so the old one is kept for TearDown to put back.
    m_previousReader = setLayoutFileReader(layoutFileReaderForFolder(kData + "/layouts"));
    // A name with no regular file behind it, a folder included, resolves to an empty string.
    setResourceResolver([](const std::string& name) {
      const std::string full = kData + "/" + name;
      return fs::is_regular_file(full) ? full : std::string();
    });
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/ui.plist");
    auto loaded = LayoutLoader::load("driver_demo", Size(720, 1280));
    // If this fails, gtest skips the test body but still runs TearDown, which therefore has to
    // work with no driver started.
    ASSERT_TRUE(loaded) << loaded.reason;
    m_root = loaded.root;
    m_scene->addChild(m_root);
    auto* status = findWidget<Text>(m_root.get(), "lb_status");
    // The label is held as a plain pointer, which works because it and the button belong to the
    // same tree under m_root. The text this handler sets is how the tests tell a click that
    // arrived from a tap that was merely answered.
    findWidget<Button>(m_root.get(), "btn_hello")->addClickEventListener([status](Widget*) {
      status->setString("你好！");
    });
    // Counts releases of the back key, for the test of the key command.
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event&) {
      if (key == KeyCode::KEY_BACK) ++m_backKeys;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, m_scene.get());
  }
  void TearDown() override {
    // The driver goes first, while the fixture that its output callback writes to, the scene and
    // the script folder still exist.
    m_driver.reset();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    setResourceResolver({});
    setLayoutFileReader(m_previousReader);
    // With an error_code the removal reports trouble without throwing, and a folder left behind
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    UiSceneTest::TearDown();
  }

  // Answers and dump lines land in m_out in the order the driver gives them. The clock is the
  // director's tick count, so a wait passes with the frames that are stepped and not with real
  // time.
  TestDriver::Options options() {
    TestDriver::Options o;
    o.output = [this](const std::string& line) { m_out.push_back(line); };
    o.clock = [] { return Director::getInstance().getTotalTicks(); };
    return o;
  }

  void startScript(const std::string& script) {
    const auto path = m_dir / "script.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the driver opens it.
    std::ofstream(path) << script;
    m_driver = TestDriver::start(path.string(), options());
    ASSERT_NE(m_driver, nullptr);
  }

  // The desktop loop, without its pauses: frames until the driver quits or `frames` ran.
  void runLoop(int frames = 2000) {
    // The limit ends the loop when a script never gets to quit; a test then fails on its answers
    // and does not hang. One runFastForward call counts as one turn, however many frames it runs.
    for (int i = 0; i < frames && !m_driver->quitRequested(); ++i) {
      if (m_driver->isFastForwarding())
        m_driver->runFastForward();
      else
        Director::getInstance().stepFrames(1);
    }
  }

  // The answers that are not dump lines.
  std::vector<std::string> answers() const {
    // Dump lines are told apart by their opening brace, so an empty line would count as an answer.
    std::vector<std::string> out;
    for (const auto& l : m_out)
      if (l.empty() || l.front() != '{') out.push_back(l);
    return out;
  }

  // A line that starts with a brace but is not valid JSON makes parse throw, which fails the test.
  std::vector<nlohmann::json> dumpLines() const {
    std::vector<nlohmann::json> out;
    for (const auto& l : m_out)
      if (!l.empty() && l.front() == '{') out.push_back(nlohmann::json::parse(l));
    return out;
  }

  // Static because gtest builds a new fixture object for each test: the other members start
  // afresh, while this one has to go on counting.
  static inline int m_counter = 0;
  fs::path m_dir;
  LayoutFileReader m_previousReader;
  WidgetPtr m_root;
  std::unique_ptr<TestDriver> m_driver;
  std::vector<std::string> m_out;
  int m_backKeys = 0;
};

// Gives the first match in dump order, or null when there is none. The pointer leads into the
// vector passed in, so that vector must outlive it and stay unchanged. Every line needs a "name"
// key, since reading a missing key from a const json object is undefined.
const nlohmann::json* byName(const std::vector<nlohmann::json>& lines, const std::string& name) {
  for (const auto& l : lines)
    if (l["name"] == name) return &l;
  return nullptr;
}

TEST_F(TestDriverTest, TapChangesTheLabelAsDumpShows) {
  startScript("dump\ntap btn_hello\ndump\nquit\n");
  runLoop();
  EXPECT_TRUE(m_driver->quitRequested());
  // One "ok" for each of the four commands, quit included.
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok", "ok", "ok", "ok"}));
  const auto lines = dumpLines();
  std::vector<nlohmann::json> first, second;
  bool inSecond = false;
  for (const auto& l : m_out) {
    // Splits the output into the two dumps: the first "ok" seen once some dump lines are collected
    // closes the first dump, and later dump lines go to the second.
    if (l == "ok" && !first.empty()) inSecond = true;
    if (!l.empty() && l.front() == '{') (inSecond ? second : first).push_back(nlohmann::json::parse(l));
  }
  // Checked before the pointer is dereferenced, so a missing label fails here with a clear message
  // and does not crash.
  ASSERT_NE(byName(first, "lb_status"), nullptr);
  EXPECT_EQ((*byName(first, "lb_status"))["text"], "还没有点");
  ASSERT_NE(byName(second, "lb_status"), nullptr);
  EXPECT_EQ((*byName(second, "lb_status"))["text"], "你好！");

  const auto& button = *byName(first, "btn_hello");
  EXPECT_EQ(button["path"], "Scene/root/btn_hello");
  EXPECT_EQ(button["type"], "Button");
  EXPECT_EQ(button["text"], "打招呼");
  EXPECT_EQ(button["image"], "ui/btn_normal.png");
  EXPECT_EQ(button["visible"], true);
  EXPECT_EQ((*byName(first, "img_star"))["image"], "#star.png");
  // Hidden nodes are listed as hidden; a widget's own drawables are not listed.
  EXPECT_EQ((*byName(first, "pan_cover"))["visible"], false);
  for (const auto& l : first) EXPECT_NE(l["type"], "Scale9Sprite") << l.dump();
}

// Two rows with the same button: NAME#N reaches the N-th in dump order, not only the
// front-most, and `dump NAME#N` lists that one alone.
TEST_F(TestDriverTest, TheNthMatchOfANameIsTappedAndDumped) {
  auto* hello = findWidget<Button>(m_root.get(), "btn_hello");
  std::vector<std::string> tapped;
  for (int row = 1; row <= 2; ++row) {
    auto panel = Widget::create();
    panel->setName("row_" + std::to_string(row));
    // The rows sit at y 350 and 500, far enough apart for each button to be touched by itself.
    panel->setPosition(Vec2(200, 200 + 150 * row));
    auto button = std::dynamic_pointer_cast<Button>(hello->clone());
    ASSERT_NE(button, nullptr);
    // A new name, so that the copies are not matched together with btn_hello.
    button->setName("row_btn");
    button->setPosition(Vec2(0, 0));
    // The row is captured by value because the loop variable is gone when the click comes; the
    // list is captured by reference and outlives the run.
    button->addClickEventListener([&tapped, row](Widget*) { tapped.push_back("row " + std::to_string(row)); });
    panel->addChild(button);
    m_root->addChild(panel);
  }
  startScript("tap row_btn#1\ntap row_btn#2\ntap row_btn\ntap row_btn#3\ndump row_btn#2\nquit\n");
  runLoop();
  // The third tap gives no index and goes to the front-most match, the button of row 2, which was
  // added last. The fourth asks for a third match that does not exist, so it clicks nothing.
  EXPECT_EQ(tapped, (std::vector<std::string>{"row 1", "row 2", "row 2"}));
  const auto said = answers();
  ASSERT_EQ(said.size(), 6u);
  EXPECT_EQ(said[3], "error: no row_btn#3: 2 visible node(s) named row_btn");
  const auto lines = dumpLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["path"], "Scene/root/row_2/row_btn");
  // A starts-with test: rfind with position 0 can match just at the beginning. Lines for nodes
  // below the chosen button may follow it, but none from row_1.
  for (const auto& l : lines) EXPECT_EQ(l["path"].get<std::string>().rfind("Scene/root/row_2/row_btn", 0), 0u);
}

TEST_F(TestDriverTest, DragGoesDownAtTheCentreMovesOverFourFramesAndLiftsAtTheEnd) {
  struct Step {
    char what;
    Vec2 at;
    std::int64_t frame;
  };
  std::vector<Step> steps;
  auto touches = EventListenerTouchOneByOne::create();
  // The frame number is stored with each step, to show that the touch is spread over frames and
  // not sent in one burst.
  auto frame = [] { return static_cast<std::int64_t>(Director::getInstance().getTotalFrames()); };
  touches->onTouchBegan = [&](const Touch& t, Event&) {
    steps.push_back({'d', t.getLocation(), frame()});
    // Claiming the touch is what makes the later moves and the lift reach this listener.
    return true;
  };
  touches->onTouchMoved = [&](const Touch& t, Event&) { steps.push_back({'m', t.getLocation(), frame()}); };
  touches->onTouchEnded = [&](const Touch& t, Event&) { steps.push_back({'u', t.getLocation(), frame()}); };
  // A negative priority puts the recorder ahead of the scene's own listeners, so the button cannot
  // take the touch before it is recorded.
  dispatcher().addEventListenerWithFixedPriority(touches, -1);

  startScript("drag btn_hello 40 -20\ndrag nothere 1 1\nquit\n");
  runLoop();
  // The second drag finds no node and must send no touch at all, which the count of six steps
  // below confirms.
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok", "error: no visible node named nothere", "ok"}));
  auto* button = findWidget<Widget>(m_root.get(), "btn_hello");
  ASSERT_NE(button, nullptr);
  const Vec2 centre = button->convertToWorldSpace(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
  ASSERT_EQ(steps.size(), 6u);
  const char order[] = {'d', 'm', 'm', 'm', 'm', 'u'};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].what, order[i]) << i;
    if (i > 0) {
      EXPECT_EQ(steps[i].frame, steps[i - 1].frame + 1) << "one step a frame: " << i;
    }
  }
  EXPECT_NEAR(steps[0].at.x, centre.x, 0.01);
  EXPECT_NEAR(steps[0].at.y, centre.y, 0.01);
  // The distance is split evenly over four moves: 40 / 4 = 10 and -20 / 4 = -5 a frame. The first
  // move is thus at (+10, -5) from the centre and the fourth at (+40, -20), where the lift follows
  // one frame later.
  EXPECT_NEAR(steps[1].at.x, centre.x + 10, 0.01);
  EXPECT_NEAR(steps[1].at.y, centre.y - 5, 0.01);
  EXPECT_NEAR(steps[4].at.x, centre.x + 40, 0.01);
  EXPECT_NEAR(steps[5].at.y, centre.y - 20, 0.01) << "up where the last move ended";
}

// A node drawn centred on its origin (as the mahjong tiles are) is touched there.
TEST_F(TestDriverTest, ATouchAimsAtTheNodesOwnTouchCentre) {
  // Overrides the aim point with the local origin. The middle of its 100x100 box would be the
  // local point (50, 50) instead, so the two cannot be confused in the check below.
  struct Centred : Node {
    Vec2 getTouchCentre() const override { return Vec2{0, 0}; }
  };
  auto node = std::make_shared<Centred>();
  node->setName("centred");
  node->setContentSize(Size(100, 100));
  node->setPosition(300, 300);
  m_scene->addChild(node);
  std::vector<Vec2> downs;
  auto touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [&](const Touch& t, Event&) {
    downs.push_back(t.getLocation());
    // Declining keeps moves and lifts away, leaving one entry for each of the two commands.
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(touches, -1);
  startScript("tap centred\ndrag centred 0 10\nquit\n");
  runLoop();
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok", "ok", "ok"}));
  ASSERT_EQ(downs.size(), 2u);
  for (const Vec2& at : downs) EXPECT_EQ(at, Vec2(300, 300));
}

TEST_F(TestDriverTest, BadCommandsAnswerErrorsAndTheScriptGoesOn) {
  startScript(
      "# comments and blank lines are skipped\n"
      "\n"
      "jump 3\n"
      "tap btn_nothere\n"
      "tap btn_hidden\n"
      "tap lb_title\n"
      "type btn_hello 文字\n"
      "wait soon\n"
      "quit\n");
  runLoop();
  const auto a = answers();
  // Nine script lines give seven answers, because the comment and the blank line are passed over
  // silently.
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[0], "error: unknown command \"jump\"");
  EXPECT_EQ(a[1], "error: no visible node named btn_nothere");
  // A hidden node gets the same answer as one that does not exist, as in the line before.
  EXPECT_EQ(a[2], "error: no visible node named btn_hidden");
  EXPECT_EQ(a[3], "error: lb_title is not touchable (touch off or disabled)");
  EXPECT_EQ(a[4], "error: btn_hello is a Button, not an edit box or text field");
  // Just the start is compared, since the message may go on after the quoted word.
  EXPECT_EQ(a[5].rfind("error: bad seconds \"soon\"", 0), 0u) << a[5];
  EXPECT_EQ(a[6], "ok");
}

TEST_F(TestDriverTest, TypeSetsTheEditBoxTextWithItsEvents) {
  std::vector<EditBox::EventType> events;
  auto* box = findWidget<EditBox>(m_root.get(), "eb_name");
  box->registerEventHandler([&](EditBox::EventType t, EditBox*) { events.push_back(t); });
  startScript("type eb_name 小明和他的朋友们\nquit\n");
  runLoop();
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok", "ok"}));
  // The script types eight characters and the box keeps six. Cutting at six bytes would leave two,
  // as each of these takes three bytes in UTF-8.
  EXPECT_EQ(box->getText(), "小明和他的朋") << "max length 6, in characters";
  // The text arrives in one piece, so there is a single CHANGED between BEGAN and ENDED, and not
  // one for each character.
  EXPECT_EQ(events, (std::vector<EditBox::EventType>{EditBox::EventType::BEGAN, EditBox::EventType::CHANGED,
                                                       EditBox::EventType::ENDED, EditBox::EventType::RETURN}));
}

TEST_F(TestDriverTest, TapOnACoveredButtonIsReported) {
  // The cover is hidden in the layout; once shown, it takes the touch meant for the button.
  findWidget<Layout>(m_root.get(), "pan_cover")->setVisible(true);
  startScript("tap btn_hello\nquit\n");
  runLoop();
  const auto a = answers();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NE(a[0].find("did not reach btn_hello"), std::string::npos) << a[0];
  // The unchanged label proves that the click was really blocked, and not just reported so.
  EXPECT_EQ(findWidget<Text>(m_root.get(), "lb_status")->getString(), "还没有点");
}

// `fast` ends outside a frame, so the tap that follows is injected between frames: its answer
// must wait for the frame whose input step delivers the touch, not judge it a frame early.
TEST_F(TestDriverTest, TapRightAfterFastReachesItsButton) {
  startScript("fast 0.5\ntap btn_hello\nquit\n");
  runLoop();
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok", "ok", "ok"}));
  EXPECT_EQ(findWidget<Text>(m_root.get(), "lb_status")->getString(), "你好！");
}

TEST_F(TestDriverTest, WaitAndFastRunTheClock) {
  startScript("wait 0.5\nfast 30\nkey back\nquit\n");
  const Ticks before = Director::getInstance().getTotalTicks();
  runLoop();
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok", "ok", "ok", "ok"}));
  const double ran = ticksToSeconds(Director::getInstance().getTotalTicks() - before);
  // The wait of 0.5 and the fast run of 30 add up to 30.5 seconds. The 0.3 above that leaves room
  // for rounding up to whole frames and for the frames the other commands use.
  EXPECT_GE(ran, 30.5);
  EXPECT_LT(ran, 30.8);
  EXPECT_EQ(m_backKeys, 1);
}

TEST_F(TestDriverTest, ShotWritesAPng) {
  const auto shot = (m_dir / "screen.png").string();
  startScript("tap btn_hello\ntype eb_name 小明\nshot " + shot + "\nquit\n");
  runLoop();
  const auto a = answers();
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[2], "ok " + shot);
  ASSERT_TRUE(fs::exists(shot));
  std::ifstream in(shot, std::ios::binary);
  // Zero-filled, so a file that is too short fails the comparison and does not compare stray
  // memory.
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file opens with one non-ASCII byte and then the letters "PNG", hence the offset of 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // Setting MJ_KEEP_SHOT to a path keeps a copy of the picture for viewing, made here because
  // TearDown deletes the folder.
  if (const char* keep = std::getenv("MJ_KEEP_SHOT")) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

TEST_F(TestDriverTest, EndOfInputEndsTheRunAfterTheLastAnswer) {
  startScript("tap btn_hello");  // no newline, no quit
  runLoop();
  EXPECT_TRUE(m_driver->quitRequested());
  // The unfinished last line still runs and is answered. There is a single "ok", as the end of
  // input stops the run without an answer of its own.
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok"}));
  EXPECT_EQ(findWidget<Text>(m_root.get(), "lb_status")->getString(), "你好！");
}

TEST_F(TestDriverTest, MissingScriptFileIsLogged) {
  // No driver comes back, so there is no loop to run and the log is the one place that tells why.
  EXPECT_EQ(TestDriver::start((m_dir / "none.txt").string(), options()), nullptr);
  EXPECT_TRUE(logged("cannot open the script"));
}

// A pipe that has half a line in it never holds a frame up.
TEST_F(TestDriverTest, PipeInputNeverBlocksAFrame) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The driver gets the read end, and the test itself closes just the write end.
  m_driver = TestDriver::startWithFd(fds[0], true, options());
  ASSERT_TRUE(::write(fds[1], "tap btn_", 8) == 8);
  // Frames are stepped directly, because runLoop would go on until the driver quits and the pipe
  // has to stay open here.
  Director::getInstance().stepFrames(5);
  EXPECT_TRUE(answers().empty());
  // Completes the line to "tap btn_hello", so the half read earlier must have been kept across the
  // five frames.
  ASSERT_TRUE(::write(fds[1], "hello\n", 6) == 6);
  Director::getInstance().stepFrames(5);
  EXPECT_EQ(answers(), (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(m_driver->quitRequested()) << "the pipe is still open";
  ::close(fds[1]);
  // Closing the write end is the end of input, which the driver has to notice within two frames.
  Director::getInstance().stepFrames(2);
  EXPECT_TRUE(m_driver->quitRequested());
}

}  // namespace
