// The user-service protocol: the processor's routing, the ranking cache, the account-change
// bodies and the number reader of the account forms.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProcessorTestSupport.h"
#include "app/common/config.h"
#include "app/hall/common/NumberReader.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/PacketDispatcher.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/playerInfo/PlayInfoSocketProcesser.h"
#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/socket/HallRecordHooks.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "app/hall/socket/HallSocketProcesser.h"
#include "app/hall/socket/UserDataProcesser.h"

namespace app {
namespace {

using Json = nlohmann::json;
using Log = std::vector<std::string>;
using namespace HallSocketCmd;

using test::RecordingWindow;

// An older processor that would take the account change itself.
class OlderAccountProcesser : public SocketProcesser {
 public:
  // The bound handler hands the body to the window unchanged, so a log entry that starts with
  // "older" proves this processor was chosen for the packet.
  explicit OlderAccountProcesser(SocketProcesserDelegate* window) : SocketProcesser(window) {
    bindCmd(CODE_REC_MODIFYUSERINFO,
            [this](int cmd, const Json& body) { getDelegate()->handleSocketCmd(cmd, body); });
  }
};

// Overrides nothing, so once installed it gives the base class behaviour for every hook.
class NoStores : public HallRecordHooks {};

// Three processors share one dispatcher, and each has its own window writing to the same log under
// its own name. One comparison of the log therefore shows which processor took a packet, what it
// passed on and that no other window was called.
class UserServiceRoutingTest : public ::testing::Test {
 protected:
  // The order of the three additions matters: userService goes in last, and the tests expect it to
  // win over hall and older for the commands they share.
  void SetUp() override {
    HallRecordHooks::install(&hooks);
    dispatcher.setUserDataProcesser(std::make_shared<UserDataProcesser>());
    dispatcher.addSocketProcesser(hall);
    dispatcher.addSocketProcesser(older);
    dispatcher.addSocketProcesser(userService);
  }
  // The hooks object is a member of the fixture, while the installed pointer outlives it. Clearing
  // the pointer here keeps it from dangling once the fixture is destroyed.
  void TearDown() override { HallRecordHooks::install(nullptr); }

  // A body of nullopt stands for a packet that carries none, which is a different case from text
  // that fails to parse.
  void deliver(int code, int cmd, std::optional<std::string> body) {
    test::deliverFrame(buffer, dispatcher, code, cmd, body);
  }

  // Members are destroyed in reverse order, so the log must stay above the windows that write to
  // it, and the windows above the processors that hold raw pointers to them.
  Log log;
  NoStores hooks;
  RecordingWindow hallWnd{log, "hall"};
  RecordingWindow olderWnd{log, "older"};
  RecordingWindow centre{log, "centre"};
  std::shared_ptr<HallSocketProcesser> hall = std::make_shared<HallSocketProcesser>(&hallWnd);
  std::shared_ptr<OlderAccountProcesser> older = std::make_shared<OlderAccountProcesser>(&olderWnd);
  std::shared_ptr<PlayInfoSocketProcesser> userService = std::make_shared<PlayInfoSocketProcesser>(&centre);
  PacketBuffer buffer;
  PacketDispatcher dispatcher;
};

// Eleven commands with four bodies each make 44 deliveries. The window gets the body only when it
// is a JSON object; a missing body, an array and unparsable text all arrive as {}, so a handler
// can look up fields without checking the type first.
TEST_F(UserServiceRoutingTest, EveryRoutedReplyReachesTheWindowAsARecord) {
  for (int cmd : {CODE_REC_USERINFO, CODE_REC_WINRATE, CODE_REC_GRADE, CODE_REC_MODIFYUSERINFO,
                  CODE_REC_MOSTPOKERTYPE, CODE_REC_FORTUNERANK, CODE_REC_BROKEOTHER, CODE_REC_BROKESELF,
                  CODE_REC_CHANGE_DEFAULT_HEAD, CODE_REC_VERIFYBACK, CODE_REC_VERIFYCODE}) {
    for (const std::optional<std::string>& body :
         {std::optional<std::string>(R"({"re":1})"), std::optional<std::string>(), std::optional<std::string>("[1]"),
          std::optional<std::string>("not json")}) {
      // Without this the log would still hold the previous delivery, and the comparison with a
      // single entry would fail.
      log.clear();
      deliver(CODE_TYPE_USER, cmd, body);
      const std::string expected = "centre " + std::to_string(cmd) + (body && *body == R"({"re":1})" ? R"( {"re":1})" : " {}");
      EXPECT_EQ(log, Log{expected}) << cmd << " with body " << body.value_or("(none)");
    }
  }
}

TEST_F(UserServiceRoutingTest, OlderProcessorsNeverSeeTheCommandsWhileItStandsFirst) {
  deliver(CODE_TYPE_USER, CODE_REC_MODIFYUSERINFO, R"({"ty":1,"seRT":1})");
  // The user-info sync: the hall processor lists 1001 too, and the wrapper goes to the centre.
  deliver(CODE_TYPE_UPDATE, CODE_USERDATA_USERINFO, R"([{"keyID":"7","imgId":"3"}])");
  // Keys come out sorted because nlohmann's default object type is an ordered map: "seRT" precedes
  // "ty" although the packet had them the other way round. The update's array arrives wrapped as
  // "content" beside a "code" of 21.
  EXPECT_EQ(log, (Log{R"(centre 50007 {"seRT":1,"ty":1})",
                      R"(centre 1001 {"code":21,"content":[{"imgId":"3","keyID":"7"}]})"}));

  // Commands outside its table pass it by.
  log.clear();
  deliver(CODE_TYPE_HALL, CODE_REC_SERVERINFO, R"({"heIURL":"h"})");
  EXPECT_EQ(log, Log{R"(hall 10005 {"heIURL":"h"})"});

  // Once the window has removed it, the older processors take their commands again.
  dispatcher.removeSocketProcesser(userService.get());
  log.clear();
  deliver(CODE_TYPE_USER, CODE_REC_MODIFYUSERINFO, R"({"ty":1})");
  // OlderAccountProcesser binds only 50007, so 1001 passes it by and ends at the hall processor.
  deliver(CODE_TYPE_UPDATE, CODE_USERDATA_USERINFO, "[]");
  EXPECT_EQ(log, (Log{R"(older 50007 {"ty":1})", R"(hall 1001 {"code":21,"content":[]})"}));
}

// The cache is a single shared instance, so the test releases it before and after its work;
// otherwise records left by one test would show up in another.
TEST(PlayerInfoDataMangerTest, ResetEmptiesEveryListAndClearsTheSixFlags) {
  PlayerInfoDataManger::releaseInstance();
  PlayerInfoDataManger& cache = kPlayerInfoDataManger();
  EXPECT_TRUE(cache.isEmpty());
  cache.winRateRankRecord().push_back(Json{{"gaN", "麻将"}});
  cache.gradeRankRecord().push_back(Json{{"ex", 3}});
  cache.fortuneRankRecord().push_back(Json{{"usN", "甲"}});
  // This record is a single object, unlike its neighbours, which are arrays; the type checks after
  // the reset rely on that difference.
  cache.selfFortuneRankRecord() = Json{{"ra", 3}};
  cache.pokerTypeRankRecord().push_back(Json{{"maD", 8}});
  for (int order = 1; order <= PlayerInfoDataManger::kOrderTypes; ++order) {
    cache.selfBrokeRankRecord(order)->push_back(Json{{"nu", order}});
    cache.otherBrokeRankRecord(order)->push_back(Json{{"nu", order}});
    cache.setReqSelfBrokeRankRecord(order, true);
    cache.setReqOtherBrokeRankRecord(order, true);
  }
  EXPECT_FALSE(cache.isEmpty());

  cache.resetPlayerInfoData();
  EXPECT_TRUE(cache.isEmpty());
  // A null JSON value also counts as empty, so isEmpty() alone could not show that the reset kept
  // the types. Code that appends to the list or looks up a key relies on them.
  EXPECT_TRUE(cache.winRateRankRecord().is_array());
  EXPECT_TRUE(cache.selfFortuneRankRecord().is_object());
  for (int order = 1; order <= PlayerInfoDataManger::kOrderTypes; ++order) {
    EXPECT_FALSE(cache.reqSelfBrokeRankRecord(order)) << order;
    EXPECT_FALSE(cache.reqOtherBrokeRankRecord(order)) << order;
    EXPECT_TRUE(cache.selfBrokeRankRecord(order)->empty()) << order;
  }

  // A reply numbered outside 1 to 3 has no list and no flag.
  EXPECT_EQ(cache.selfBrokeRankRecord(0), nullptr);
  EXPECT_EQ(cache.otherBrokeRankRecord(4), nullptr);
  // Setting a flag for order 4 is silently ignored: the getter still answers false and the cache
  // still counts as empty.
  cache.setReqSelfBrokeRankRecord(4, true);
  EXPECT_FALSE(cache.reqSelfBrokeRankRecord(4));
  EXPECT_TRUE(cache.isEmpty());

  // Released and used again: a fresh, empty cache.
  cache.gradeRankRecord().push_back(1);
  PlayerInfoDataManger::releaseInstance();
  // The instance is fetched again because the reference taken at the top belongs to the one just
  // released.
  EXPECT_TRUE(kPlayerInfoDataManger().isEmpty());
  PlayerInfoDataManger::releaseInstance();
}

namespace req = UserServiceRequest;

struct BodyCase {
  const char* what;
  Json body;
  // In these nested braces nlohmann builds an object when every element is a pair starting with a
  // string, so {{"ty", 1}} is an object and not an array of arrays.
  Json expected;
};

TEST(UserServiceRequestTest, AccountChangeBodiesByTy) {
  // The bodies are built while the list below is initialised, and the verification codes in them
  // depend on the global config, so the defaults must be in place first.
  G() = Config{};
  // The builders take mostly strings, in differing orders: phoneActivation starts with the
  // password, commonActivation with the ID number. Distinct values in each row make a swapped
  // argument visible. Both steps of the phone change use ty 8 and differ by the two extra fields;
  // the head change has no ty at all.
  const std::vector<BodyCase> cases = {
      {"nickname", req::modifyNickName("新昵称"), {{"ty", 1}, {"neN", "新昵称"}}},
      {"gender", req::modifyGender(1), {{"ty", 2}, {"ge", 1}}},
      {"phone activation", req::phoneActivation("abc123", "13800138000", "4321", "110101199001011234", "张三"),
       {{"ty", 4}, {"pa", "abc123"}, {"phN", "13800138000"}, {"veC", "4321"}, {"idC", "110101199001011234"},
        {"co", "张三"}}},
      {"ordinary activation", req::commonActivation("110101199001011234", "abc123", "player7", "李四"),
       {{"ty", 5}, {"idC", "110101199001011234"}, {"pa", "abc123"}, {"neA", "player7"}, {"co", "李四"}}},
      {"password", req::modifyPassword("old123", "new456"), {{"ty", 6}, {"pa", "old123"}, {"neP", "new456"}}},
      {"phone binding", req::bindPhone(" id as typed", "13800138000", "4321"),
       {{"ty", 7}, {"idC", " id as typed"}, {"phN", "13800138000"}, {"veC", "4321"}}},
      {"phone change, first step", req::changePhone("13800138000", "1111"),
       {{"ty", 8}, {"phN", "13800138000"}, {"veC", "1111"}}},
      {"phone change, second step", req::changePhone("13800138000", "1111", "2222", "13900139000"),
       {{"ty", 8}, {"phN", "13800138000"}, {"veC", "1111"}, {"neVC", "2222"}, {"nePN", "13900139000"}}},
      {"ID binding", req::bindIdCard("11010119900101123X"), {{"ty", 9}, {"idC", "11010119900101123X"}}},
      {"built-in head", req::changeDefaultHead(3, 0), {{"heI", 3}, {"ge", 0}}},
  };
  for (const BodyCase& c : cases) EXPECT_EQ(c.body, c.expected) << c.what;
}

TEST(UserServiceRequestTest, AServerThatExpectsAPlaceholderGetsItInPlaceOfEveryAcceptedCode) {
  G() = Config{};
  G().VERIFY_PLACEHOLDER = "8888";
  EXPECT_EQ(req::phoneActivation("abc123", "13800138000", "4321", "x", "y")["veC"], "8888");
  EXPECT_EQ(req::bindPhone("", "13800138000", "4321")["veC"], "8888");
  const Json second = req::changePhone("13800138000", "1111", "2222", "13900139000");
  EXPECT_EQ(second["veC"], "8888");
  EXPECT_EQ(second["neVC"], "8888");
  // The config is global, so the placeholder would otherwise leak into later tests.
  G() = Config{};
}

// Blanks are accepted around a number but not inside it, a sign may precede decimal or hex, and
// leading zeros do not mean octal: "00123" is 123, while "0x1F" is 16 + 15 = 31.
TEST(NumberReaderTest, ReadsDecimalAndHexNumbersAndNothingElse) {
  const std::vector<std::pair<const char*, double>> numbers = {
      {" 12 ", 12}, {"-3.5", -3.5}, {"+.5", 0.5}, {"5.", 5}, {"1e3", 1000}, {"2.5E-2", 0.025},
      {"0x1F", 31}, {"0X1f", 31}, {"-0x10", -16}, {"\t7\n", 7}, {"00123", 123},
  };
  for (const auto& [text, value] : numbers) {
    const auto read = NumberReader::read(text);
    ASSERT_TRUE(read.has_value()) << '"' << text << '"';
    EXPECT_DOUBLE_EQ(*read, value) << '"' << text << '"';
  }
  // Several of these, such as "inf", "nan" and "0x1p3", are valid input for strtod, so the reader
  // cannot be replaced by a bare call to it. Full-width digits are refused too.
  for (const char* text : {"", " ", "0x", "1e", "inf", "nan", "0x1p3", "1 2", ".", "+", "-", "e3", "1e+", "0x1.8",
                           "12a4", "1_000", "１２", "0xg", "--1", "Infinity"}) {
    EXPECT_FALSE(NumberReader::isNumber(text)) << '"' << text << '"';
  }
  // Overflow is not a failed read: 1e400 exceeds the largest double, about 1.8e308, and comes back
  // as infinity. A caller that needs a finite value has to check for it.
  EXPECT_EQ(NumberReader::read("1e400"), std::numeric_limits<double>::infinity());
}

TEST(NumberReaderTest, DigitsAreExactlyThatManyAsciiDigits) {
  EXPECT_TRUE(NumberReader::isDigits("13800138000", 11));
  EXPECT_TRUE(NumberReader::isDigits("0123", 4));
  // Most of these have the right length for one of the two counts, so only the character check can
  // reject them: "+123" has four characters and "0x123456789" has eleven.
  for (const char* text : {"1380013800", "0x123456789", " 123", "123 ", "12a4", "+123", "１２３４"}) {
    EXPECT_FALSE(NumberReader::isDigits(text, 4) || NumberReader::isDigits(text, 11)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace app
