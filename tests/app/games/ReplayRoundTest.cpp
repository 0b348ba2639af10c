// A recorded round as a player replays it, against both scripted servers on 127.0.0.1: the
// round list of a past room from the game server, the record file from the record server, the
// round played through the real game core and table to its end dialog. The record files are
// the committed ones the table mode's recorder wrote (tests/peer/records).
#include "../RecordServerSupport.h"

#include <fmt/format.h>

#include "app/games/rizirave/mediator/game/dialog/FriendOverView.h"
#include "app/games/rizirave/mediator/MjGameScene.h"
#include "app/games/rizirave/mediator/MjMediator.h"
#include "app/games/rizirave/mediator/game/BgLayer.h"
#include "app/games/rizirave/mediator/game/GameLayer.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/videotape/VideoControlLayer.h"
#include "app/hall/wnds/record/MatchRecordDialog.h"
#include "app/hall/wnds/record/RecordDialog.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/scene/Label.h"

namespace app::test {
namespace {

using rizirave::MjMediator;

Json roundRow(int n, const std::string& file) {
  const Json players = Json::array({Json{{"niN", "房主"}, {"ca", 0}}, Json{{"niN", "东风"}, {"ca", 0}},
                                    Json{{"niN", "南风"}, {"ca", 0}}, Json{{"niN", "西风"}, {"ca", 0}}});
  return Json{{"gaST", fmt::format("20:0{}", n)}, {"gaSD", "2026-12-28"}, {"usL", players}, {"plBF", file}};
}

// One line per node of the running scene: where it is, whether it shows, what it shows. The
// status bar's clock, battery and signal follow the machine, not the record, and are left out.
std::vector<std::string> sceneLines() {
  std::vector<std::string> lines;
  std::function<void(const engine::Node&, const std::string&)> walk = [&](const engine::Node& node,
                                                                            const std::string& parent) {
    const std::string path = parent + "/" + (node.getName().empty() ? node.getTypeName() : node.getName());
    if (node.getName() == "status_panel") return;
    std::string text;
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) text = label->getString();
    if (auto* widget = dynamic_cast<const engine::ui::Widget*>(&node)) text = widget->getShownText();
    const engine::Size size = node.getContentSize();
    const engine::Rect box = node.getNodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
    lines.push_back(fmt::format("{} {} {:.2f},{:.2f} {:.2f}x{:.2f} {}", path, node.isVisible(), box.getMinX(),
                                box.getMinY(), box.size.width, box.size.height, text));
    if (!node.isVisible()) return;
    for (const auto& child : node.getChildren()) walk(*child, path);
  };
  if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) walk(*scene, "");
  return lines;
}

class ReplayRoundTest : public RecordServerTest {
 protected:
  void SetUp() override {
    RecordServerTest::SetUp();
    engine::AudioEngine::setInstance(std::make_unique<engine::HeadlessAudioEngine>());
    player().setLinks({});  // the program's: the socket manager, the game manager, the core's exit
    for (const char* name : {"plain.json", "xi.json", "room8_3.json"}) m_http.addFile(name, recordFixture(name));
    loginWithRecords(Json{{"rounds", {{"123456", Json::array({roundRow(1, "plain.json"), roundRow(2, "xi.json"),
                                                              roundRow(3, "room8_3.json")})}}}});
  }
  void TearDown() override {
    if (MjMediator* mediator = MjMediator::current()) mediator->exitGame();
    RecordServerTest::TearDown();
    engine::AudioEngine::destroyInstance();
  }

  static bool onTable() { return dynamic_cast<rizirave::MjGameScene*>(director().getRunningScene()) != nullptr; }

  // The round list of room 123456 from the game server.
  std::shared_ptr<MatchRecordDialog> openRounds() {
    auto wnd = stack().pushWnd<MatchRecordDialog>(Json(123456));
    EXPECT_TRUE(runUntil([&] { return rowShowing(*wnd, 3) != nullptr; }));
    return wnd;
  }

  // Plays round `index` of the open list to its end; the scene's lines after the deal, after
  // the 20th packet and at the end.
  std::vector<std::vector<std::string>> playRound(MatchRecordDialog& list, int index) {
    std::vector<std::vector<std::string>> seen;
    tapRowButton(list, index, "record_btn");
    if (!runUntil([] { return onTable() && VideotapeManager::getInstance().getCount() > 0; })) return seen;
    std::size_t last = 0;
    // Small real pauses keep the heartbeat's answers in step with the fast virtual clock.
    runUntil(
        [&] {
          const std::size_t count = player().getCount();
          if (count != last && (count == 2 || count == 20)) seen.push_back(sceneLines());
          last = count;
          return player().isPlayingEndState();
        },
        20000);
    seen.push_back(sceneLines());
    return seen;
  }
};

TEST_F(ReplayRoundTest, ARoundOfThePastRoomPlaysThroughTheTableToItsEndTheSameEachTime) {
  std::vector<std::vector<std::vector<std::string>>> plays;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto list = openRounds();
    const std::vector<Json> asks = peerFrames(50302);
    ASSERT_EQ(asks.size(), static_cast<std::size_t>(run + 1));
    EXPECT_EQ(asks.back()["body"], (Json{{"roI", 123456}}));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(rowText(rowShowing(*list, n), "match_num"), fmt::format("第{}局", n));

    const std::size_t framesBefore = peerFrames().size();
    plays.push_back(playRound(*list, 1));
    ASSERT_EQ(plays.back().size(), 3u) << "the replay did not run to its end";
    EXPECT_EQ(player().getCount(), kPlaybackInfo().getPlaybackData().size());
    EXPECT_EQ(kPlaybackInfo().getCurrentGamesNum(), 1);
    EXPECT_EQ(stack().getWnd(FriendOverView::kClassName), nullptr) << "no hand result in a replay";
    // The server hears nothing from the replay but the heartbeat.
    const std::vector<Json> received = peerFrames();
    for (std::size_t i = framesBefore; i < received.size(); ++i) {
      EXPECT_EQ(received[i].value("command", 0), 255) << received[i].dump();
    }

    // 3.5 s later the end dialog; its yes leaves for the hall, which does not reopen the list.
    step(3.6);
    ASSERT_TRUE(endDialogShows());
    std::dynamic_pointer_cast<CommonDialog>(stack().getTopWnd())->getInfo().yesCallback();
    frames(2);
    EXPECT_FALSE(onTable());
    EXPECT_FALSE(player().isPlayingVideo());
    step(0.5);
    EXPECT_EQ(stack().getWnd<RecordDialog>(), nullptr);
  }
  ASSERT_EQ(plays.size(), 2u);
  for (std::size_t moment = 0; moment < 3; ++moment) {
    SCOPED_TRACE(moment);
    EXPECT_EQ(plays[0][moment], plays[1][moment]);
  }
  EXPECT_FALSE(plays[0][0] == plays[0][2]) << "the table moved on";
}

// The back control: the hall rebuilt after the table reopens the list of past rooms 0.3 s later.
TEST_F(ReplayRoundTest, BackFromAReplayReopensTheListOfPastRooms) {
  auto list = openRounds();
  tapRowButton(*list, 2, "record_btn");
  ASSERT_TRUE(runUntil([] { return onTable() && VideotapeManager::getInstance().getCount() > 0; }));
  EXPECT_EQ(kPlaybackInfo().getCurrentGamesNum(), 2);
  EXPECT_TRUE(player().hasPaoStage());
  auto* root = MjMediator::current()->getGameLayer();
  ASSERT_NE(root, nullptr);
  auto* controls = dynamic_cast<VideoControlLayer*>(root->getChildByName(VideoControlLayer::kName));
  ASSERT_NE(controls, nullptr);
  tap(*controls->getBack());
  frames(2);
  EXPECT_FALSE(onTable());
  EXPECT_FALSE(player().isPlayingVideo());
  // The main scene builds the hall again on its return (this test's base scene is a plain one).
  stack().replaceWnd<HallMain>();
  EXPECT_EQ(stack().getWnd<RecordDialog>(), nullptr);
  step(0.35);
  EXPECT_NE(stack().getWnd<RecordDialog>(), nullptr);
  EXPECT_FALSE(kPlaybackInfo().getVideoReturn()) << "the hall cleared the flag";
}

}  // namespace
}  // namespace app::test
