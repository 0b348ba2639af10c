// A build of the hongzhong rules (game id 10006) goes the same lobby road as the xuzhou build:
// the hall's create button opens its create window, whose request names game 10006, and the
// waiting room's options button opens the owner's options under the variant's own name.
#include "FriendRoomWindowFixture.h"
#include "app/hall/friendRoom/FriendRoomCreate_HongZhong.h"
#include "app/hall/friendRoom/FriendRoomEnterInfo_HongZhong.h"
#include "app/hall/friendRoom/FriendRoomScene.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/main/HallMain.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app::test {
namespace {

using namespace HallSocketCmd;

class HongZhongLobbyTest : public FriendRoomWindowTest {
 protected:
  void SetUp() override {
    FriendRoomWindowTest::SetUp();
    G().CONFIG_GAEMID = 10006;
    FriendRoomInfo::releaseInstance();  // the game type follows the build's game id
    kUserInfo().setUserId(kMe);
  }
  static engine::Node* find(UIWndBase& wnd, const std::string& path) { return wnd.getRoot()->findByName(path); }
  static std::string label(UIWndBase& wnd, const std::string& panel, int i) {
    auto* t = dynamic_cast<engine::ui::Text*>(find(wnd, panel + "/selectPanel_" + std::to_string(i) + "/Label_10"));
    return t ? t->getString() : "?";
  }
  static bool rowShown(UIWndBase& wnd, const std::string& panel, int i) {
    return find(wnd, panel + "/selectPanel_" + std::to_string(i))->isVisible();
  }
  static engine::ui::CheckBox* box(UIWndBase& wnd, const std::string& panel, int i) {
    return dynamic_cast<engine::ui::CheckBox*>(
        find(wnd, panel + "/selectPanel_" + std::to_string(i) + "/selectCheckBox_" + std::to_string(i)));
  }
  static void tapButton(UIWndBase& wnd, const std::string& name) {
    auto* button = engine::ui::findWidget<engine::ui::Button>(wnd.getRoot().get(), name);
    ASSERT_NE(button, nullptr) << name;
    tap(*button);
  }
};

TEST_F(HongZhongLobbyTest, CreateButtonOpensTheCreateWindowAndItsRequestNamesTheGame) {
  ASSERT_EQ(kFriendRoomInfo().getGameType(), std::optional<std::string>("rerovazizid"));
  setConfig({{"roundSum", "4|8|16"}, {"RoomFeeSum", "1|2|3"}, {"gameId", 10006}});
  connectPeer();
  kLoginInfo().setIsNewer(false);  // the newcomer tips would stand on top of the hall
  auto hall = stack().pushWnd<HallMain>();
  tapButton(*hall, "btn_new");
  auto wnd = stack().getWnd<FriendRoomCreate_HongZhong>();
  ASSERT_TRUE(wnd);
  EXPECT_EQ(stack().getTopWnd(), wnd);
  EXPECT_STREQ(wnd->getClassName(), "FriendRoomCreate_HongZhong");
  // The rows of the room configuration: three round counts with their fees, two rule options.
  EXPECT_EQ(label(*wnd, "juShunPanel", 1), "4(1钻)");
  EXPECT_EQ(label(*wnd, "juShunPanel", 3), "16(3钻)");
  EXPECT_FALSE(rowShown(*wnd, "juShunPanel", 4));
  EXPECT_EQ(label(*wnd, "wanfanPanel", 1), "下嘴");
  EXPECT_EQ(label(*wnd, "wanfanPanel", 2), "不下嘴");
  EXPECT_FALSE(rowShown(*wnd, "wanfanPanel", 3));
  tap(*box(*wnd, "juShunPanel", 2));
  tap(*box(*wnd, "wanfanPanel", 2));
  tapButton(*wnd, "btn_sure");
  ASSERT_TRUE(waitReceived(CODE_FRIEND_ROOM_CREATE, 1));
  EXPECT_EQ(received(CODE_FRIEND_ROOM_CREATE)[0], (Json{{"roS", "8"}, {"RoFS", "2"}, {"wa", "buxiazui"}, {"gaI", 10006}}));

  // The room arrives: the create window hands over to the waiting room.
  deliver(CODE_FRIEND_ROOM_CREATE, Json{{"re", 1}, {"roS", "8"}, {"wa", "buxiazui"}, {"niN", "阿明"}});
  deliver(CODE_RECV_FRIEND_ROOM_INFO, room(kMe, Json::array({player(kMe, "阿明", 1)})));
  EXPECT_FALSE(stack().getWnd<FriendRoomCreate_HongZhong>());
  EXPECT_TRUE(stack().getWnd<FriendRoomScene>());
}

TEST_F(HongZhongLobbyTest, OptionsButtonAndFirstEntryOpenTheOwnersOptions) {
  setConfig({{"gameId", 10006}});
  kFriendRoomInfo().setSelectRoomInfo(Json{{"re", 1}, {"roS", 8}, {"wa", "xiazui"}, {"niN", "房主"}});
  kFriendRoomInfo().setRoomInfo(room(1, Json::array({player(1, "房主", 1), player(kMe, "阿明", 2)})));
  const Json first{{"isFirstEnter", true}};
  auto scene = stack().pushWnd<FriendRoomScene>(&first);
  auto options = stack().getWnd<FriendRoomEnterInfo_HongZhong>();
  ASSERT_TRUE(options) << "a player who joined by number sees the owner's options once";
  EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(options->getRoot().get(), "nameLabel")->getString(), "房主的牌局");
  EXPECT_EQ(engine::ui::findWidget<engine::ui::Text>(options->getRoot().get(), "sushouLabel")->getString(), "8局");
  tapButton(*options, "btn_sure");
  EXPECT_FALSE(stack().getWnd<FriendRoomEnterInfo_HongZhong>());

  tapButton(*scene, "btn_sure");
  EXPECT_EQ(stack().getTopWnd(), stack().getWnd<FriendRoomEnterInfo_HongZhong>());

  // The game start closes the options together with the waiting room and enters the variant.
  std::vector<Json> entries;
  GameModule fake;
  fake.loadGameConfig = [] { return true; };
  fake.loadTypeConfig = [] {};
  fake.enterGame = [&](const Json& entry) { entries.push_back(entry); };
  auto& registry = GameModuleRegistry::getInstance();
  std::optional<GameModule> real;
  if (const GameModule* found = registry.find("rerovazizid")) real = *found;
  registry.registerGame("rerovazizid", std::move(fake));
  deliver(CODE_RECV_FRIEND_ROOM_START, Json{{"re", 1}, {"plI", 900001}, {"gaI", 10006}, {"roI", 777}});
  frames(4);
  EXPECT_FALSE(stack().getWnd<FriendRoomEnterInfo_HongZhong>());
  EXPECT_FALSE(stack().getWnd<FriendRoomScene>());
  if (real) registry.registerGame("rerovazizid", *real);
  else registry.unregisterGame("rerovazizid");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].value("gaI", 0), 10006);
}

}  // namespace
}  // namespace app::test
