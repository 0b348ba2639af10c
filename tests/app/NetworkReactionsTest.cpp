// The window base's default reactions to connection events: the network dialogs (never two at
// once), where closing them leads, and the loading view and toast of a weak, broken or restored
// connection.
#include "ShellTestSupport.h"
#include "app/hall/data/LoginInfo.h"

#include <ostream>

#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/main/HallLogin.h"
#include "app/hall/main/HallMain.h"
#include "app/scenes/MainScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace app::test {
namespace {

// Runs the shell on a socket double, so a test can call an event handler on a window directly and
// then read the outcome from the window stack, the loading view, the toast and the double's count
// of closes.
class NetworkReactionsTest : public ShellTest {
 protected:
  // The order matters: the double is installed before the shell is wired and the scene runs, so
  // code reached by either finds it through ISocketManager.
  void SetUp() override {
    ShellTest::SetUp();
    ISocketManager::install(&m_socket);
    MainScene::wireShell();
    runScene();
    // The newcomer tips would stand over the main hall of a first run.
    kLoginInfo().setIsNewer(false);
  }

  // Walks the whole stack instead of stopping at the first match, so a second dialog is counted
  // and fails the test. Gives null when there is none, and the last one found when there are
  // several.
  std::shared_ptr<CommonDialog> onlyDialog() {
    std::shared_ptr<CommonDialog> found;
    int count = 0;
    for (const auto& e : stack().getWnds()) {
      if (e.key == CommonDialog::kClassName) {
        // The static cast relies on the key compared just above to tell the window's type.
        found = std::static_pointer_cast<CommonDialog>(e.wnd);
        ++count;
      }
    }
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_LE(count, 1) << "network dialogs were stacked";
    return found;
  }

  // Needs a non-null dialog whose layout holds a Text named txt_content; the found widget is used
  // without a check.
  std::string dialogText(const std::shared_ptr<CommonDialog>& dialog) {
    return engine::ui::findWidget<engine::ui::Text>(dialog->getRoot().get(), "txt_content")->getString();
  }

  // Goes through the button as a player would, so what follows is the dialog's own reaction to
  // being closed.
  void closeDialog(const std::shared_ptr<CommonDialog>& dialog) {
    step(0.25);  // its pop-in
    tap(*engine::ui::findWidget<engine::ui::Button>(dialog->getRoot().get(), "btn_close"));
  }

  // Keys in stack order, so a comparison covers both which windows remain and how they lie:
  // HallMain pushed before HallLogin gives {"HallMain", "HallLogin"}.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& e : UIManager::getInstance().getWnds()) out.push_back(e.key);
    return out;
  }

  // googletest builds a new fixture for each test, so closes counted in one test do not reach the
  // next.
  StatusSocketManager m_socket;
};

struct EventCase {
  const char* name;
  bool connectFail;  // false: connection closed
  const char* content;
};
// Test names and failure lines show the case by its name.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// Each TEST_P below runs once per EventCase, so both events are held to the same expectations
// apart from their text.
class NetworkDialogs : public NetworkReactionsTest, public ::testing::WithParamInterface<EventCase> {
 protected:
  void raise(UIWndBase& wnd) {
    if (GetParam().connectFail) wnd.onNetWorkConnectFail();
    else wnd.onNetWorkClosed();
  }
};

// The loading view is put up before each round of events, so finding it hidden proves that the
// handlers did it.
TEST_P(NetworkDialogs, OneDialogHidesTheLoadingViewAndIsNotDoubled) {
  auto main = stack().pushWnd<HallMain>();
  LoadingView::getInstance().show("登录中", 0);
  raise(*main);
  EXPECT_FALSE(LoadingView::getInstance().getVisible());
  auto dialog = onlyDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getContentType(), COMNONDIALOG_TYPE_NETWORK);
  EXPECT_EQ(dialogText(dialog), GetParam().content);
  EXPECT_EQ(dialog->getInfo().type, 1);

  // A second event, of either kind, only hides the loading view again.
  LoadingView::getInstance().show("登录中", 0);
  // Both handlers run whatever the parameter is, so a repeat of the same event and a mix of the
  // two are covered from either starting event.
  main->onNetWorkClosed();
  main->onNetWorkConnectFail();
  EXPECT_FALSE(LoadingView::getInstance().getVisible());
  // Comparing the pointers shows that the first dialog stayed, and was not swapped for an equal
  // one.
  EXPECT_EQ(onlyDialog(), dialog);
}

// With the hall on the stack, closing the dialog clears the hall away too: the login window must
// be the only one left.
TEST_P(NetworkDialogs, ClosingFromTheHallClosesTheSocketAndGoesToTheLogin) {
  auto main = stack().pushWnd<HallMain>();
  raise(*main);
  closeDialog(onlyDialog());
  EXPECT_EQ(m_socket.closes, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"HallLogin"}));
  auto login = stack().getWnd<HallLogin>();
  EXPECT_FALSE(login->mayLogInByItself());  // opened with isExit
}

// Two CommonDialogs stand here by design, so onlyDialog() would fail on its count; the network
// dialog is taken from the top of the stack instead.
TEST_P(NetworkDialogs, ClosingWithoutTheHallOnlyClosesTheSocket) {
  auto other = stack().pushWnd<CommonDialog>();  // neither the hall nor the login window
  step(0.25);
  raise(*other);
  // One window from the test plus the network dialog; after closing, only one remains and no login
  // window has been added.
  auto dialogs = stack().getWnds().size();
  EXPECT_EQ(dialogs, 2u);
  closeDialog(std::static_pointer_cast<CommonDialog>(stack().getTopWnd()));
  EXPECT_EQ(m_socket.closes, 1);
  EXPECT_EQ(stack().getWnds().size(), 1u);
}

// The last argument names the cases, giving test names that end in /Closed and /ConnectFail
// instead of an index. googletest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, NetworkDialogs,
                         ::testing::Values(EventCase{"Closed", false, "网络异常，请检查您的网络是否正常再进入游戏"},
                                           EventCase{"ConnectFail", true, "连接服务器失败，请检查您的网络是否正常再进入游戏"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The hall lies underneath, yet a close event raised on the login window leads nowhere: both
// windows stay in their order.
TEST_F(NetworkReactionsTest, ClosedDialogOverTheLoginWindowOnlyClosesTheSocket) {
  stack().pushWnd<HallMain>();
  auto login = stack().pushWnd<HallLogin>();
  login->onNetWorkClosed();
  closeDialog(onlyDialog());
  EXPECT_EQ(m_socket.closes, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"HallMain", "HallLogin"}));
}

// The counterpart of the test above: with the same stack, a failed connection does replace
// everything with a login window.
TEST_F(NetworkReactionsTest, ConnectFailDialogLeavesForTheLoginEvenOverALoginWindow) {
  stack().pushWnd<HallMain>();
  auto login = stack().pushWnd<HallLogin>();
  login->onNetWorkConnectFail();
  closeDialog(onlyDialog());
  EXPECT_EQ(m_socket.closes, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"HallLogin"}));
  // The key alone could not tell the old login window from a new one, so the window itself is
  // compared.
  EXPECT_NE(stack().getWnd<HallLogin>(), login);
}

TEST_F(NetworkReactionsTest, KickedDialogAlsoKeepsTheNetworkDialogAway) {
  auto main = stack().pushWnd<HallMain>();
  CommonDialogData kicked;
  kicked.contentType = COMNONDIALOG_TYPE_KICKED;
  kicked.content = "您的账号在其他设备登录";
  stack().pushWnd<CommonDialog>(std::move(kicked));
  // Neither event may cover or replace the kicked message; onlyDialog() also fails if a second
  // dialog joins it.
  main->onNetWorkClosed();
  main->onNetWorkConnectFail();
  EXPECT_EQ(onlyDialog()->getContentType(), COMNONDIALOG_TYPE_KICKED);
}

TEST_F(NetworkReactionsTest, OnlyTheBottomMostDialogIsTested) {
  auto main = stack().pushWnd<HallMain>();
  stack().pushWnd<CommonDialog>();  // some other message, the bottom-most dialog
  CommonDialogData network;
  network.contentType = COMNONDIALOG_TYPE_NETWORK;
  stack().pushWnd<CommonDialog>(std::move(network));
  main->onNetWorkClosed();
  // The hall, the plain dialog, the network dialog and one more: the plain dialog is the one
  // looked at, so the network dialog above it does not stop another push.
  EXPECT_EQ(stack().getWnds().size(), 4u);
}

TEST_F(NetworkReactionsTest, WeakConnectionShowsADismissableLoadingViewMadeAnew) {
  auto main = stack().pushWnd<HallMain>();
  LoadingView::getInstance().show("旧的");
  // A weak pointer watches the old widget without keeping it alive, so its expiry means the widget
  // was destroyed and not reused.
  std::weak_ptr<engine::ui::Widget> old = LoadingView::getInstance().getWidget();
  main->onNetWorkConnectWeak();
  LoadingView& view = LoadingView::getInstance();
  EXPECT_TRUE(old.expired());  // the old view left its scene and is gone
  EXPECT_TRUE(view.getVisible());
  EXPECT_EQ(view.getText(), "您当前的网络不稳定，请检查您的网络");
  EXPECT_TRUE(view.isTouchable());
  // The two steps bracket the timeout: still visible at 9.9 s, gone by 10.1 s.
  step(9.9);
  EXPECT_TRUE(view.getVisible());
  step(0.2);
  EXPECT_FALSE(view.getVisible());
}

TEST_F(NetworkReactionsTest, ConnectionExceptionShowsTheReconnectingText) {
  auto main = stack().pushWnd<HallMain>();
  main->onNetWorkConnectException();
  LoadingView& view = LoadingView::getInstance();
  EXPECT_EQ(view.getText(), "网络异常，正在重连...");
  EXPECT_FALSE(view.isTouchable());
  // Unlike the weak-connection view, this one must survive a tap; it goes away by timeout instead.
  tapAt(engine::Vec2{360, 200});
  EXPECT_TRUE(view.getVisible());
  step(10.1);
  EXPECT_FALSE(view.getVisible());
}

TEST_F(NetworkReactionsTest, ReconnectedHidesTheLoadingViewAndSaysSo) {
  auto main = stack().pushWnd<HallMain>();
  // Raised first so that the reconnect has a visible loading view to hide.
  main->onNetWorkConnectException();
  main->onNetWorkReconnected();
  EXPECT_FALSE(LoadingView::getInstance().getVisible());
  EXPECT_EQ(Toast::getInstance().getShownText(), "重连成功");
}

TEST_F(NetworkReactionsTest, QuietEventsDoNothing) {
  auto main = stack().pushWnd<HallMain>();
  main->onNetWorkConnected();
  // A different handler from onNetWorkClosed(), which pushes the network dialog.
  main->onNetWorkClose();
  EXPECT_EQ(stack().getWnds().size(), 1u) << ::testing::PrintToString(keys());
  // Stronger than checking visibility: no loading view may even have been created.
  EXPECT_FALSE(LoadingView::hasInstance());
}

}  // namespace
}  // namespace app::test
