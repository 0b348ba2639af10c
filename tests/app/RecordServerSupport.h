#pragma once
// The record tests that talk to servers: the game server in its hall mode, whose server
// information names the record server (the scripted HTTP server on 127.0.0.1), and the rows of
// the record windows.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "LoginTestSupport.h"
#include "RecordTestSupport.h"
#include "app/hall/wnds/record/RecordListWnd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app::test {

class RecordServerTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    kLoginInfo().setIsNewer(false);
    ASSERT_TRUE(m_http.started());
  }

  // Logs in against the game server, whose server information names the record server.
  void loginWithRecords(Json scenario) {
    scenario["server_info"] = Json{{"reURL", m_http.base() + "/files/"}};
    loginThroughTheServer(std::move(scenario));
  }
  // The record address as the server information gives it.
  static void useRecordAddress(const std::optional<std::string>& address) {
    Json info = Json::object();
    if (address) info["reURL"] = *address;
    kServerInfo().setData(info);
  }

  // The pooled row that shows row `index`, or null.
  static engine::ui::Widget* rowShowing(const RecordListWnd& wnd, int index) {
    const auto& list = wnd.getList();
    if (!list) return nullptr;
    for (int entry = 1; entry <= list->getPoolSize(); ++entry) {
      if (list->getPoolIndex(entry) == index && list->getPoolWidget(entry)->isVisible()) {
        return list->getPoolWidget(entry);
      }
    }
    return nullptr;
  }
  static std::string rowText(engine::ui::Widget* row, const std::string& name) {
    auto* label = engine::ui::findWidget<engine::ui::Text>(row, name);
    return label ? label->getString() : "(no label)";
  }
  static std::vector<std::string> players(engine::ui::Widget* row) {
    std::vector<std::string> out;
    for (int n = 1; n <= 4; ++n) {
      out.push_back(rowText(row, fmt::format("player_name_{}", n)) + " " + rowText(row, fmt::format("player_score_{}", n)));
    }
    return out;
  }
  void tapRowButton(const RecordListWnd& wnd, int index, const char* name) {
    engine::ui::Widget* row = rowShowing(wnd, index);
    ASSERT_NE(row, nullptr) << "row " << index;
    auto* button = engine::ui::findWidget<engine::ui::Button>(row, name);
    ASSERT_NE(button, nullptr);
    tap(*button);
  }

  HttpPeer m_http;
};

}  // namespace app::test
