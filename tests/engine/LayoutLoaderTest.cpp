// Loading layout files into widget trees and finding widgets in them.
#include "UiTestScene.h"

#include "engine/files/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/ui/UI.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <filesystem>

namespace {

using namespace engine;
using namespace engine::ui;

// The two literals are joined at compile time, so the build must define MJ_SOURCE_DIR as a string
// literal.
const std::string kData = MJ_SOURCE_DIR "/tests/engine/data";

// Points three shared hooks at the test data for the length of one test: the layout file reader,
// the resource resolver and the sprite frame cache. A test may change the reader again, since
// TearDown puts the saved one back regardless.
class LayoutLoaderTest : public uitest::UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    // The setter hands back the reader it replaces, which is kept so that TearDown can reinstall
    // it.
    m_previousReader = setLayoutFileReader(layoutFileReaderForFolder(kData + "/layouts"));
    // Turns a name such as "ui/ui.plist" into a path under kData. A folder or a missing file gives
    // an empty string, since is_regular_file is false for both. The resolver goes in before the
    // sprite frames below are added by such a relative name.
    setResourceResolver([](const std::string& name) {
      const std::string full = kData + "/" + name;
      return std::filesystem::is_regular_file(full) ? full : std::string();
    });
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/ui.plist");
  }
  // Undoes SetUp in reverse order, with the base class last. The resolver is cleared, while the
  // reader goes back to the saved one.
  void TearDown() override {
    SpriteFrameCache::getInstance().removeSpriteFrames();
    setResourceResolver({});
    setLayoutFileReader(m_previousReader);
    UiSceneTest::TearDown();
  }
  LayoutFileReader m_previousReader;
};

// T can't be deduced from the arguments and has to be spelled out at the call. True means that
// both the name and the kind match, because findWidget gives null for a wrong kind too.
template <class T>
bool foundAs(Node* root, const std::string& name) {
  return findWidget<T>(root, name) != nullptr;
}

TEST_F(LayoutLoaderTest, EveryWidgetIsFoundByNameAsItsKind) {
  auto loaded = LayoutLoader::load("all_kinds", Size(720, 1280));
  // ASSERT stops the test here on failure, because the next lines use loaded.root.
  ASSERT_TRUE(loaded) << loaded.reason;
  Node* root = loaded.root.get();
  EXPECT_EQ(loaded.root->getName(), "root");
  EXPECT_TRUE(foundAs<Layout>(root, "root"));
  EXPECT_TRUE(foundAs<Button>(root, "btn_ok"));
  EXPECT_TRUE(foundAs<ImageView>(root, "img_head"));
  EXPECT_TRUE(foundAs<Text>(root, "lb_title"));
  EXPECT_TRUE(foundAs<TextField>(root, "tf_name"));
  EXPECT_TRUE(foundAs<EditBox>(root, "eb_pwd"));
  EXPECT_TRUE(foundAs<CheckBox>(root, "cb_agree"));
  EXPECT_TRUE(foundAs<Slider>(root, "sl_volume"));
  EXPECT_TRUE(foundAs<LoadingBar>(root, "lb_load"));
  EXPECT_TRUE(foundAs<Layout>(root, "pan_server"));
  // A path with a slash narrows the search: cb_server1 has to be found beneath pan_server.
  EXPECT_TRUE(foundAs<CheckBox>(root, "pan_server/cb_server1"));
  EXPECT_TRUE(foundAs<ScrollView>(root, "sv_rules"));
  EXPECT_TRUE(foundAs<ListView>(root, "lv_chat"));
  EXPECT_TRUE(foundAs<ScrollView>(root, "lv_chat")) << "a list is a scroll view";
  EXPECT_TRUE(foundAs<Text>(root, "lv_chat/item"));
  EXPECT_TRUE(foundAs<PageView>(root, "pv_ads"));
  EXPECT_TRUE(foundAs<Layout>(root, "page2"));
  EXPECT_TRUE(foundAs<Widget>(root, "node_plain"));
  // A failed lookup writes a log line, so an empty log shows that neither the load nor the lookups
  // above had anything to report.
  EXPECT_TRUE(m_log->lines().empty()) << m_log->all();
}

TEST_F(LayoutLoaderTest, FieldsReachTheWidgets) {
  auto loaded = LayoutLoader::load("all_kinds", Size(720, 1280));
  ASSERT_TRUE(loaded);
  Node* root = loaded.root.get();
  // The plain pointer refers to a widget in the tree that loaded.root holds, so loaded has to stay
  // in scope while it is used.
  auto* ok = findWidget<Button>(root, "btn_ok");
  EXPECT_EQ(ok->getTitleText(), "确定");
  EXPECT_EQ(ok->getContentSize(), Size(200, 80));
  EXPECT_EQ(ok->getPosition(), Vec2(360, 200));
  EXPECT_EQ(ok->getNormalTextureName(), "ui/btn_normal.png");
  // The leading # marks a sprite frame. The parsed description holds the bare name
  // "head_frame.png" with isFrame set instead.
  EXPECT_EQ(findWidget<ImageView>(root, "img_head")->getTextureName(), "#head_frame.png");
  EXPECT_EQ(findWidget<ImageView>(root, "img_head")->getContentSize(), Size(64, 64));
  EXPECT_TRUE(findWidget<CheckBox>(root, "cb_agree")->isSelected());
  // The bare name is enough to reach a widget nested in pan_server; the path form is needed just
  // to narrow the search.
  EXPECT_FALSE(findWidget<CheckBox>(root, "cb_server1")->isSelected());
  EXPECT_FALSE(findWidget<Layout>(root, "pan_server")->isVisible());
  EXPECT_EQ(findWidget<Slider>(root, "sl_volume")->getPercent(), 40);
  EXPECT_FLOAT_EQ(findWidget<LoadingBar>(root, "lb_load")->getPercent(), 25);
  auto* pwd = findWidget<EditBox>(root, "eb_pwd");
  EXPECT_TRUE(pwd->isPasswordMode());
  EXPECT_EQ(pwd->getMaxLength(), 6);
  EXPECT_EQ(pwd->getPlaceHolder(), "密码");
  auto* name = findWidget<TextField>(root, "tf_name");
  // The limit and the switch that applies it are separate properties of a text field, so both are
  // checked.
  EXPECT_TRUE(name->isMaxLengthEnabled());
  EXPECT_EQ(name->getMaxLength(), 8);
  auto* rules = findWidget<ScrollView>(root, "sv_rules");
  EXPECT_EQ(rules->getInnerContainerSize(), Size(600, 400));
  EXPECT_TRUE(rules->isBounceEnabled());
  EXPECT_FLOAT_EQ(rules->getScrolledPercentVertical(), 0) << "a scroll view opens at its top";
  auto* chat = findWidget<ListView>(root, "lv_chat");
  ASSERT_EQ(chat->getItems().size(), 1u);
  EXPECT_FLOAT_EQ(chat->getItemsMargin(), 4);
  EXPECT_EQ(chat->getGravity(), ListView::Gravity::LEFT);
  auto* ads = findWidget<PageView>(root, "pv_ads");
  EXPECT_EQ(ads->getPages().size(), 2u);
}

TEST_F(LayoutLoaderTest, MissingWidgetGivesNoneAndALogLine) {
  auto loaded = LayoutLoader::load("all_kinds", Size(720, 1280));
  ASSERT_TRUE(loaded);
  // Three ways to get null follow: no widget of that name, a widget of another kind, and a null
  // root. The first two have log texts of their own, so a mistyped binding can be told from a
  // missing one.
  EXPECT_EQ(findWidget<Button>(loaded.root.get(), "btn_nothere"), nullptr);
  EXPECT_TRUE(logged("no widget \"btn_nothere\" (Button) under \"root\""));
  EXPECT_EQ(findWidget<Button>(loaded.root.get(), "lb_title"), nullptr);
  EXPECT_TRUE(logged("widget \"lb_title\" under \"root\" is a Text, not a Button"));
  EXPECT_EQ(findWidget<Button>(nullptr, "btn_ok"), nullptr);
}

TEST_F(LayoutLoaderTest, BadFilesFailCleanlyWithAReason) {
  // The reason is a part of the expected text, matched with find, so the loader may put more words
  // around it.
  struct Case {
    const char* path;
    const char* reason;
  };
  // The last path, joined plainly to the reader's folder, would lead back to the existing
  // all_kinds.json. Its "not found" shows that the folder reader turns down a path that climbs out
  // with "..".
  const Case cases[] = {
      {"no/such/layout", "layout file no/such/layout.json not found"},
      {"malformed", "malformed.json: not valid JSON"},
      {"missing_required", "missing required field \"normal\""},
      {"bad_fields", "unknown field \"fontsize\""},
      {"../layouts/all_kinds", "not found"},
  };
  for (const auto& c : cases) {
    // Cleared per case, so that the log check at the end of the loop can't be met by a line from
    // an earlier case.
    m_log->clear();
    auto loaded = LayoutLoader::load(c.path, Size(720, 1280));
    EXPECT_FALSE(loaded) << c.path;
    // A failed load hands out no half-built tree.
    EXPECT_EQ(loaded.root, nullptr);
    EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << c.path << ": " << loaded.reason;
    EXPECT_FALSE(m_log->lines().empty()) << c.path << " is logged";
  }
}

// Without a reader of its own the loader looks through the file search paths, as the client
// sets them (update folder, cache, res/).
TEST_F(LayoutLoaderTest, DefaultReaderUsesTheFileSearchPaths) {
  // An empty reader switches the loader to its default one, in place of the folder reader set by
  // the fixture.
  setLayoutFileReader({});
  // This load has to fail first: it proves that the later success comes from the search path and
  // not from the fixture's reader.
  EXPECT_FALSE(LayoutLoader::load("driver_demo", Size(720, 1280)));
  FileUtils::getInstance().setSearchPaths({kData + "/layouts/"});
  auto loaded = LayoutLoader::load("driver_demo", Size(720, 1280));
  // Done before the ASSERT, which leaves the test on failure and would otherwise let the search
  // path leak into later tests.
  FileUtils::destroyInstance();
  ASSERT_TRUE(loaded) << loaded.reason;
  EXPECT_NE(findWidget<Button>(loaded.root.get(), "btn_hello"), nullptr);
}

TEST_F(LayoutLoaderTest, PercentsAreTakenAgainstTheParentAndTheScreen) {
  const char* text = R"({"layout": 1, "root": {
      "kind": "Layout", "name": "full", "sizePercent": [1, 1],
      "children": [
        {"kind": "Layout", "name": "half", "sizePercent": [0.5, 0.25], "posPercent": [0.5, 0.5],
         "children": [{"kind": "Widget", "name": "corner", "posPercent": [1, 1]}]}
      ]}})";
  auto parsed = parseLayout(text, "inline");
  ASSERT_TRUE(parsed);
  // The root has no parent, so its percents are taken from the size passed here: [1, 1] gives
  // 720x1280.
  auto root = LayoutLoader::build(*parsed.layout, Size(720, 1280));
  EXPECT_EQ(root->getContentSize(), Size(720, 1280));
  auto* half = findWidget<Layout>(root.get(), "half");
  // 0.5 of 720 is 360 and 0.25 of 1280 is 320.
  EXPECT_EQ(half->getContentSize(), Size(360, 320));
  EXPECT_EQ(half->getPosition(), Vec2(360, 640));
  // Percents go by the direct parent: [1, 1] is the far corner of the 360x320 "half", not of the
  // screen.
  EXPECT_EQ(findWidget<Widget>(root.get(), "corner")->getPosition(), Vec2(360, 320));
  // The same layout at the landscape design size.
  root = LayoutLoader::build(*parsed.layout, Size(1280, 720));
  // 0.5 of 1280 is 640 and 0.25 of 720 is 180. The widget is looked up again because assigning
  // root replaced the tree that the pointer half referred to. The parsed layout itself can be
  // built any number of times.
  EXPECT_EQ(findWidget<Layout>(root.get(), "half")->getContentSize(), Size(640, 180));
}

TEST_F(LayoutLoaderTest, VerticalPanelStacksItsChildren) {
  const char* text = R"({"layout": 1, "root": {
      "kind": "Layout", "name": "col", "size": [200, 300], "layoutType": "vertical",
      "children": [
        {"kind": "Widget", "name": "a", "size": [50, 100]},
        {"kind": "Widget", "name": "b", "size": [80, 40]}
      ]}})";
  auto parsed = parseLayout(text, "inline");
  ASSERT_TRUE(parsed);
  auto root = LayoutLoader::build(*parsed.layout, Size(720, 1280));
  // Stacking starts at the top of the 300 high column: "a" takes 100 and sits at 200, then "b"
  // takes 40 and sits at 160.
  EXPECT_EQ(findWidget<Widget>(root.get(), "a")->getPosition(), Vec2(0, 200));
  EXPECT_EQ(findWidget<Widget>(root.get(), "b")->getPosition(), Vec2(0, 160));
}

TEST_F(LayoutLoaderTest, LoadedButtonWorksInTheScene) {
  auto loaded = LayoutLoader::load("all_kinds", Size(720, 1280));
  ASSERT_TRUE(loaded);
  // The tree has to be in the scene before the taps, which go to widgets of the running scene.
  m_scene->addChild(loaded.root);
  int clicks = 0;
  findWidget<Button>(loaded.root.get(), "btn_ok")->addClickEventListener([&](Widget*) { ++clicks; });
  tap({360, 200});
  EXPECT_EQ(clicks, 1);
  // The hidden panel's check box takes no touch.
  auto* hidden = findWidget<CheckBox>(loaded.root.get(), "cb_server1");
  // The check box itself isn't hidden; its parent pan_server is, and that is enough to keep the
  // touch away from it.
  tap(hidden->getWorldPosition());
  EXPECT_FALSE(hidden->isSelected());
}

TEST_F(LayoutLoaderTest, CheckHelperAgreesWithTheLoadedTree) {
  // These names and kinds are repeated in the findWidget calls below, so a change to one list has
  // to be made in the other as well.
  const std::vector<ExpectedWidget> bound = {
      {"btn_ok", WidgetKind::Button}, {"cb_agree", WidgetKind::CheckBox},
      {"lv_chat", WidgetKind::ListView}, {"pan_server", WidgetKind::Layout}};
  EXPECT_TRUE(missingWidgets("all_kinds", bound).empty());
  auto loaded = LayoutLoader::load("all_kinds", Size(720, 1280));
  ASSERT_TRUE(loaded);
  EXPECT_NE(findWidget<Button>(loaded.root.get(), "btn_ok"), nullptr);
  EXPECT_NE(findWidget<CheckBox>(loaded.root.get(), "cb_agree"), nullptr);
  EXPECT_NE(findWidget<ListView>(loaded.root.get(), "lv_chat"), nullptr);
  EXPECT_NE(findWidget<Layout>(loaded.root.get(), "pan_server"), nullptr);
}

}  // namespace
