#pragma once
// The player-info centre's tests: a lobby (LobbyTest) with the signed-in user's records, the
// centre pushed on top as an opener would push it, and, for the tests that talk to a server, a
// login through the scripted game server in its hall mode, whose account-service handlers answer
// the centre's requests.
#include <memory>
#include <string>

#include "LobbyTestSupport.h"
#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/PlayerInfoWnd.h"
#include "engine/ui/EditBox.h"

namespace app::test {

class PlayerInfoTest : public LobbyTest {
 protected:
  static constexpr const char* kPhone = "13800138000";

  void TearDown() override {
    stack().popAllWnd();
    PlayerInfoDataManger::releaseInstance();
    LobbyTest::TearDown();
  }

  // The own records without a server: the user id as a login sets it, then the sync record.
  static void signIn(const Json& fields) {
    kUserInfo().setUserId(kUserId);
    deliverUser(fields);
  }
  // Logs in through the scripted server with the scenario's user, up to the main hall.
  void signInThroughTheServer(Json scenario) {
    loginThroughTheServer(std::move(scenario));
    ASSERT_TRUE(runUntil([] { return !kUserInfo().getUserName().empty(); }));
  }
  static std::shared_ptr<PlayerInfoWnd> openCentre(const Json& statistics = Json::object()) {
    return stack().pushWnd<PlayerInfoWnd>(statistics);
  }

  template <class W>
  static engine::ui::EditBox* field(const W& wnd, const std::string& name) {
    return widget<engine::ui::EditBox>(wnd, name);
  }
  template <class W>
  static void fill(const W& wnd, const std::string& name, const std::string& text) {
    auto* box = field(wnd, name);
    ASSERT_NE(box, nullptr) << name;
    box->enterText(text);
  }
  template <class W>
  static void press(const W& wnd, const std::string& name) {
    auto* button = widget<engine::ui::Widget>(wnd, name);
    ASSERT_NE(button, nullptr) << name;
    tap(*button);
  }
  template <class W>
  static std::string textOf(const W& wnd, const std::string& name) {
    auto* label = widget<engine::ui::Text>(wnd, name);
    return label ? label->getString() : std::string("<no " + name + ">");
  }

  static Json bodyOf(const Json& frame) { return frame.value("body", Json()); }
  bool awaitFrames(int cmd, std::size_t n = 1) {
    return runUntil([&] { return peerFrames(cmd).size() >= n; });
  }
  static bool awaitTop(const std::string& className) {
    return runUntil([&] { return topClass() == className; });
  }
  static bool awaitClosed() {
    return runUntil([] { return countOf("PlayerInfoWnd") == 0; });
  }
  static bool awaitToast(const std::string& text) {
    return runUntil([&] { return toast() == std::optional<std::string>(text); });
  }
  static bool awaitLoadingGone() {
    return runUntil([] { return !loadingVisible(); });
  }
};

}  // namespace app::test
