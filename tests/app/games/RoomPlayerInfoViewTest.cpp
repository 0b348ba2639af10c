// The player card: what it shows of the record, the head rule, the win rate in integers, the
// props' pause and bean check, and the throw through the seat's head badge to the server.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../LoginTestSupport.h"
#include "InRoomFixture.h"
#include "InRoomWindowAudioFixture.h"
#include "app/games/common/wnd/RoomPlayerInfoView.h"
#include "app/games/rizirave/mediator/game/model/PlayerNode.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/network/HttpManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

using engine::ui::Widget;

TEST(RoomPlayerInfoWinRate, HundredthsRoundedDownWithoutTrailingZeros) {
  struct Case {
    std::int64_t won, played;
    const char* games;
    const char* rate;
  };
  // With no games played both texts are 无, so nothing is divided by zero. Otherwise the rate
  // counts whole hundredths of a percent and drops the rest: 2/3 gives 6666, shown as 66.66%, and
  // 1/8 gives 1250, shown as 12.5%. 1/10000 gives exactly 1, or 0.01%, while 1/20000 falls below
  // one hundredth and reads 0%.
  const Case cases[] = {
      {0, 0, "无", "无"},          {1, 2, "1/2局", "50%"},    {1, 3, "1/3局", "33.33%"},
      {2, 3, "2/3局", "66.66%"},   {1, 8, "1/8局", "12.5%"},  {1, 7, "1/7局", "14.28%"},
      {3, 3, "3/3局", "100%"},     {0, 5, "0/5局", "0%"},     {1, 10000, "1/10000局", "0.01%"},
      {1, 20000, "1/20000局", "0%"},
  };
  for (const Case& c : cases) {
    const auto [games, rate] = RoomPlayerInfoView::winRateTexts(c.won, c.played);
    EXPECT_EQ(games, c.games) << c.won << "/" << c.played;
    EXPECT_EQ(rate, c.rate) << c.won << "/" << c.played;
  }
}

// The delegate side: every prop thrown.
class PropTarget : public SocketProcesserDelegate, public RoomPlayerInfoTarget {
 public:
  // Records the throw instead of sending it, so a test can compare the target's id and the prop
  // number right after the tap.
  void sendMagicFace(std::int64_t targetUserId, int prop) override { thrown.emplace_back(targetUserId, prop); }
  std::vector<std::pair<std::int64_t, int>> thrown;
};

class RoomPlayerInfoViewTest : public InRoomWindowAudioTest {
 protected:

  // Sets the player's beans through cash. The diamonds stay at 8 whatever is passed, so a refusal
  // after setBag(0) depends on the beans alone.
  static void setBag(double beans) {
    kUserData_userPointInfo().syncData(
        21, Json::array({{{"keyID", std::to_string(kMe)}, {"privateRoomDiamond", 8}, {"cash", beans}}}));
  }
  // A record for another player by default; card(kMe) turns the same record into the player's own
  // card. The values map to what the card shows: se 1 picks sex_2.png, heU "2" picks
  // default_head_2.png, and wi 1 of to 3 reads 1/3局.
  static Json card(std::int64_t userId = 77) {
    return Json{{"heU", "2"}, {"plN", "小红"}, {"plI", userId}, {"se", 1}, {"fo", 12345},
                {"le", "雀神"}, {"to", 3},   {"wi", 1}};
  }
  // The delegate is set only after the push, so it is not there yet while the window is built. The
  // one frame run here already counts towards the props' pause. The window gets a raw pointer, so
  // the caller must keep the delegate alive while props can be tapped.
  std::shared_ptr<RoomPlayerInfoView> open(const Json& data, SocketProcesserDelegate* delegate) {
    auto wnd = stack().pushWnd<RoomPlayerInfoView>(data);
    wnd->setDelegate(delegate);
    frames(1);
    return wnd;
  }
  // A label that is not found gives "missing" instead of a null access, so the comparison fails
  // with a readable text.
  static std::string text(const UIWndBase& wnd, const std::string& name) {
    auto* label = engine::ui::findWidget<engine::ui::Text>(wnd.getRoot().get(), name);
    return label ? label->getString() : "missing";
  }
  static std::string image(const UIWndBase& wnd, const std::string& name) {
    auto* picture = engine::ui::findWidget<engine::ui::ImageView>(wnd.getRoot().get(), name);
    return picture ? picture->getShownImage() : "missing";
  }
  // There is no fallback for a missing widget here: the name must exist in the layout, since the
  // result is used directly.
  static bool shown(const UIWndBase& wnd, const std::string& name) {
    return engine::ui::findWidget<Widget>(wnd.getRoot().get(), name)->isVisible();
  }
  bool isOpen() const { return stack().getWnd<RoomPlayerInfoView>() != nullptr; }

  PropTarget m_target;
};

TEST_F(RoomPlayerInfoViewTest, AnotherPlayersCardShowsTheRecordAndFiveProps) {
  auto wnd = open(card(), &m_target);
  EXPECT_EQ(text(*wnd, "lb_name"), "小红");
  EXPECT_EQ(text(*wnd, "lb_id"), "ID:77");
  EXPECT_EQ(image(*wnd, "img_sex"), "hall/gameCommon/playerInfo/sex_2.png");
  EXPECT_EQ(text(*wnd, "lb_money"), "12345");
  EXPECT_EQ(text(*wnd, "lab_power"), "雀神");
  EXPECT_EQ(text(*wnd, "lab_win"), "1/3局");
  EXPECT_EQ(text(*wnd, "lab_0_1"), "33.33%");
  EXPECT_EQ(image(*wnd, "img_head"), "hall/Common/default_head_2.png");
  for (const char* name : {"lb_tips", "pan_prop", "img_line1", "img_line2"}) EXPECT_TRUE(shown(*wnd, name)) << name;
  auto* list = engine::ui::findWidget<engine::ui::ListView>(wnd->getRoot().get(), "lis_prop");
  ASSERT_EQ(list->getItems().size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    Widget* button = wnd->getPropButton(n);
    ASSERT_NE(button, nullptr) << n;
    EXPECT_EQ(button->getTag(), n);
    // Prop numbers start at 1 and list items at 0, so button n sits in item n - 1.
    EXPECT_EQ(button->getParent(), list->getItem(n - 1)) << n;
    EXPECT_EQ(engine::ui::findWidget<engine::ui::ImageView>(button, "img")->getShownImage(),
              "hall/gameCommon/playerInfo/prop_" + std::to_string(n) + ".png");
  }
  // A man's card, numbers given as digit texts, no games played.
  stack().popAllWnd();
  // This record leaves out heU, plN and le, so the card must open without them. The "0" in to has
  // to be read as a number before the check for no games, or the texts would not be 无.
  wnd = open(Json{{"plI", "78"}, {"se", 0}, {"to", "0"}, {"wi", "0"}, {"fo", "9"}}, &m_target);
  EXPECT_EQ(image(*wnd, "img_sex"), "hall/gameCommon/playerInfo/sex_1.png");
  EXPECT_EQ(text(*wnd, "lab_win"), "无");
  EXPECT_EQ(text(*wnd, "lab_0_1"), "无");
  EXPECT_EQ(text(*wnd, "lb_id"), "ID:78");
}

TEST_F(RoomPlayerInfoViewTest, TheOwnCardHasNoProps) {
  auto wnd = open(card(kMe), &m_target);
  for (const char* name : {"lb_tips", "pan_prop", "img_line1", "img_line2"}) EXPECT_FALSE(shown(*wnd, name)) << name;
  // The buttons are not merely hidden with their panel: on the own card the lookup finds none.
  EXPECT_EQ(wnd->getPropButton(1), nullptr);
}

TEST_F(RoomPlayerInfoViewTest, ShortHeadValuesAreBuiltInHeadsWhenTheyNameOne) {
  const std::string layoutHead = "hall/Common/default_head_1.png";
  struct Case {
    Json heU;
    std::string shown;
  };
  // A built-in head may be named by text or by number, as "5" and 7 show. "0" becomes head 1,
  // which is also the layout's picture. "9" names no built-in head, and neither it nor the values
  // with letters or slashes replace the layout's picture.
  const Case cases[] = {{"0", "hall/Common/default_head_1.png"},  {"5", "hall/Common/default_head_5.png"},
                        {7, "hall/Common/default_head_7.png"},    {"9", layoutHead},
                        {"ab", layoutHead},                       {"../a", layoutHead},
                        {"a/b/c.png", layoutHead}};
  for (const Case& c : cases) {
    Json data = card();
    data["heU"] = c.heU;
    auto wnd = open(data, &m_target);
    EXPECT_EQ(image(*wnd, "img_head"), c.shown) << c.heU.dump();
    stack().popAllWnd();
    frames(1);
  }
}

TEST_F(RoomPlayerInfoViewTest, PropsWaitAFifthOfASecondThenNeedBeansInTheBag) {
  setBag(0);
  auto wnd = open(card(), &m_target);
  clicks();
  // Within 0.2 s of showing: nothing, not even the click.
  tap(*wnd->getPropButton(2));
  EXPECT_TRUE(wnd->isPause());
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(toast(), std::nullopt);
  // Together with the frame run in open, this step passes the 0.2 s limit.
  step(0.2);
  EXPECT_FALSE(wnd->isPause());
  tap(*wnd->getPropButton(2));
  // The click sounds before the beans are checked, so a refused throw still clicks. It shows the
  // toast, keeps the window open and tells the delegate nothing.
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(toast(), std::optional<std::string>("您的背包无金豆请存放金豆"));
  EXPECT_TRUE(isOpen());
  EXPECT_TRUE(m_target.thrown.empty());

  // The window is still the one opened with an empty bag: the beans are read at the tap, not when
  // the card opens, and one is enough.
  setBag(1);
  tap(*wnd->getPropButton(2));
  EXPECT_EQ(m_target.thrown, (std::vector<std::pair<std::int64_t, int>>{{77, 2}}));
  EXPECT_FALSE(isOpen());
}

TEST_F(RoomPlayerInfoViewTest, CloseAndBackdropClose) {
  // Neither way of closing waits for the props' pause, as no step comes before the tap. The
  // backdrop is tapped by position, not through a widget.
  for (const char* closer : {"btn_close", "root"}) {
    auto wnd = open(card(), &m_target);
    if (std::string(closer) == "root") {
      tapAt({5, 5});
    } else {
      tap(*engine::ui::findWidget<Widget>(wnd->getRoot().get(), closer));
    }
    EXPECT_FALSE(isOpen()) << closer;
  }
}

TEST_F(RoomPlayerInfoViewTest, APropFromTheSeatsBadgeGoesToTheServerAsAMagicFace) {
  connectPeer();
  seatFixtureTable();
  setBag(1);
  auto badge = rizirave::PlayerNode::create(rizirave::MjProxy::getInstance(), 2);
  m_scene->addChild(badge);
  // The real seat badge takes the place of the recording target. The tap hands it the card's plI
  // and the button's number, which come out in the request as reI 77 and emI 2.
  auto wnd = open(card(77), badge.get());
  step(0.25);
  tap(*wnd->getPropButton(2));
  EXPECT_FALSE(isOpen());
  ASSERT_TRUE(waitReceived(30010, 1));
  EXPECT_EQ(received(30010)[0], (Json{{"gaPI", 10007}, {"usI", 10086}, {"ty", 3}, {"emI", 2}, {"reI", 77}}));
}

// A head picture by file name: fetched from the server's head address into the cache folder and
// shown when it is saved; once kept, found through the search paths at once.
class RoomPlayerInfoHeadTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    ASSERT_TRUE(m_peer.started());
    std::ifstream in(std::string(MJ_SOURCE_DIR) + "/res/hall/Common/default_head_3.png", std::ios::binary);
    m_peer.addFile("u88head.png", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    kServerInfo().setData(Json{{"heIURL", m_peer.fileUrl("")}});
    // The cache folder must be a search path, as the saved picture is then found by its bare file
    // name; res/ keeps the layout and built-in heads reachable.
    engine::FileUtils::getInstance().setSearchPaths({G().CACHEDIR, "res/"});
  }
  HttpPeer m_peer;
};

TEST_F(RoomPlayerInfoHeadTest, AFileNameIsFetchedOnceThenFoundInTheCache) {
  Json data{{"heU", "u88head.png"}, {"plI", 88}};
  auto wnd = UIManager::getInstance().pushWnd<RoomPlayerInfoView>(data);
  auto* head = engine::ui::findWidget<engine::ui::ImageView>(wnd->getRoot().get(), "img_head");
  // The layout's picture stands in until the download is saved.
  EXPECT_EQ(head->getShownImage(), "hall/Common/default_head_1.png");
  ASSERT_TRUE(runUntil([&] { return head->getShownImage() == "u88head.png"; }));
  EXPECT_TRUE(std::filesystem::exists(G().CACHEDIR + "u88head.png"));
  EXPECT_EQ(m_peer.requests("/files/u88head.png").size(), 1u);
  UIManager::getInstance().popAllWnd();

  wnd = UIManager::getInstance().pushWnd<RoomPlayerInfoView>(data);
  // The old pointer belonged to the first window, so the head is looked up again. Nothing is
  // waited for here: the picture must be right at once, with the request count still at 1.
  head = engine::ui::findWidget<engine::ui::ImageView>(wnd->getRoot().get(), "img_head");
  EXPECT_EQ(head->getShownImage(), "u88head.png");
  EXPECT_EQ(m_peer.requests("/files/u88head.png").size(), 1u);
}

}  // namespace
}  // namespace app::test
