/*
 * Pins down how the event bus delivers: listeners of a name run synchronously in the order they
 * were added, and a raise made inside a listener finishes before the outer one goes on. Listeners
 * may be added or removed while a raise is running. Each test but the last uses a bus of its own
 * and records the calls as text, so one comparison checks both order and arguments.
 */
#include "app/games/rizirave/event/MjEvent.h"
#include "app/games/rizirave/event/VAViroru.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/LogCapture.h"

namespace app::rizirave {
namespace {

TEST(VAViroruTest, NestedRaisesAreDeliveredDepthFirstWithTheirArguments) {
  VAViroru bus;
  std::vector<std::string> heard;
  bus.addCustomEventListener("outer", [&](const MjCustomEvent& e) {
    heard.push_back("outer1 " + std::to_string(e.intAt(0)));
    bus.dispatchCustomEvent("inner", {std::int64_t{7}, 1.5, std::string("x"), std::vector<int>{11, 12}});
    heard.push_back("outer1 end");
  });
  bus.addCustomEventListener("outer", [&](const MjCustomEvent&) { heard.push_back("outer2"); });
  bus.addCustomEventListener("inner", [&](const MjCustomEvent& e) {
    heard.push_back("inner " + std::to_string(e.intAt(0)) + " " + std::to_string(e.numberAt(1)) + " " + e.textAt(2) +
                    " " + std::to_string(e.listAt(3).size()));
    // The typed getters don't convert: a value of another type gives the fallback, just as a
    // missing index does.
    EXPECT_EQ(e.intAt(1, -1), -1) << "1.5 is no integer";
    EXPECT_EQ(e.intAt(9, -2), -2) << "absent";
  });
  bus.dispatchCustomEvent("outer", {std::int64_t{3}});
  EXPECT_EQ(heard, (std::vector<std::string>{"outer1 3", "inner 7 1.500000 x 2", "outer1 end", "outer2"}));
  bus.dispatchCustomEvent("nobody listens");  // dropped
}

TEST(VAViroruTest, ChangesDuringARaiseTakeEffectAsTheBusPromises) {
  VAViroru bus;
  std::vector<std::string> heard;
  VAViroru::ListenerPtr second;
  VAViroru::ListenerPtr late;
  bus.addCustomEventListener("e", [&](const MjCustomEvent&) {
    heard.push_back("first");
    // Added during the raise: first called at the next raise.
    if (!late) late = bus.addCustomEventListener("e", [&](const MjCustomEvent&) { heard.push_back("late"); });
    // Removed during the raise: not called later in it.
    bus.removeEventListener(second);
  });
  second = bus.addCustomEventListener("e", [&](const MjCustomEvent&) { heard.push_back("second"); });
  // Declared before the listener is made, because the lambda captures the handle by reference and
  // reads it only when called.
  VAViroru::ListenerPtr self;
  self = bus.addCustomEventListener("e", [&](const MjCustomEvent&) {
    heard.push_back("self");
    bus.removeEventListener(self);  // a listener may remove itself
  });

  bus.dispatchCustomEvent("e");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "self"}));
  heard.clear();
  bus.dispatchCustomEvent("e");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
  // "first" and "late" remain. The second raise already removed "second" once more.
  EXPECT_EQ(bus.listenerCount("e"), 2u);
  bus.removeEventListener(second);  // twice is harmless
}

TEST(VAViroruTest, AnEmptyNameRegistersNothingAndSaysSo) {
  testsupport::LogCapture log;
  VAViroru bus;
  // A refused registration returns null, and removing a null handle is accepted, so a caller needs
  // no check of its own.
  EXPECT_EQ(bus.addCustomEventListener("", [](const MjCustomEvent&) {}), nullptr);
  EXPECT_TRUE(log.contains("<VAViroru | registerEvent -- eventName is empty."));
  EXPECT_EQ(bus.listenerCount(), 0u);
  bus.removeEventListener(nullptr);
}

TEST(VAViroruTest, TheProcessHasOneBusAndTheNamesCarryTheirPrefix) {
  EXPECT_EQ(&kVAViroru(), &kVAViroru());
  EXPECT_STREQ(MJ_EVENT::MSG_SEND, "MJ_EVENT_MsgSend");
  // The text is not always the constant's own name behind the prefix: here "msgPlayCard" becomes
  // "playCard".
  EXPECT_STREQ(MJ_EVENT::GAME_msgPlayCard, "MJ_EVENT_GAME_playCard");
  EXPECT_STREQ(enMjEventUi::ACTION_SHOW_BTN_NTF, "MJ.UI.SHOWBTNNTF");
}

}  // namespace
}  // namespace app::rizirave
