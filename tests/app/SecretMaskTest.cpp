#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "app/common/NativeCall.h"
#include "app/common/SecretMask.h"
#include "app/common/Singletons.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/socketCmd.h"
#include "engine/util/Json.h"

namespace app {
namespace {

using Json = nlohmann::json;

struct MaskCase {
  int command;
  const char* body;
  const char* masked;
};

TEST(SecretMaskTest, CredentialsAreMaskedWhereverTheyAppear) {
  const std::vector<MaskCase> cases = {
      // Login reply: `pa` is the password.
      {10021, R"({"su":1,"usI":7,"ac":"wx_1","pa":"s3cret"})",
       R"({"ac":"***","pa":"***","su":1,"usI":7})"},
      // Login request: the account (an open id or a visitor id) is a credential; elsewhere `ac`
      // is no account and stays.
      {10020, R"({"os":1,"ac":"o-1","niN":"n"})", R"({"ac":"***","niN":"n","os":1})"},
      {22006, R"({"ac":"x"})", R"({"ac":"x"})"},
      // Room messages: `pa` is the room number and stays.
      {22005, R"({"pa":123456})", R"({"pa":123456})"},
      {22006, R"({"pa":123456,"plL":[{"usI":1}]})", R"({"pa":123456,"plL":[{"usI":1}]})"},
      // Account services: `pa` and the new password `neP`, and the verification codes.
      {50007, R"({"ty":6,"pa":"old","neP":"new"})", R"({"neP":"***","pa":"***","ty":6})"},
      {50036, R"({"id":"138","auC":"1234"})", R"({"auC":"***","id":"138"})"},
      {50007, R"({"ty":4,"veC":"0000","phN":"138"})", R"({"phN":"138","ty":4,"veC":"***"})"},
      {50007, R"({"ty":8,"phN":"138","veC":"1","neVC":"2","nePN":"139"})",
       R"({"neVC":"***","nePN":"139","phN":"138","ty":8,"veC":"***"})"},
      // The account and password an activation or a password change hands back.
      {50007, R"({"ty":5,"seRT":1,"seRAN":"acc","seRP":"pw"})", R"({"seRAN":"acc","seRP":"***","seRT":1,"ty":5})"},
      // Tokens, secrets and the OAuth code, at any depth and in any message.
      {1, R"({"access_token":"a","refresh_token":"r","openid":"o"})",
       R"({"access_token":"***","openid":"***","refresh_token":"***"})"},
      {1, R"({"appid":"x","secret":"s","code":"c"})", R"({"appid":"x","code":"***","secret":"***"})"},
      {1, R"([{"act":"a","pwd":"p"},{"act":"b","pwd":"q","status":0}])",
       R"([{"act":"a","pwd":"***"},{"act":"b","pwd":"***","status":0}])"},
      {1, R"({"x":{"y":{"userPassword":"p","sessionToken":"t"}}})",
       R"({"x":{"y":{"sessionToken":"***","userPassword":"***"}}})"},
      // A numeric `code` is a code type (the sync record), not a secret.
      {1003, R"({"code":21,"content":[{"diamond":5}]})", R"({"code":21,"content":[{"diamond":5}]})"},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(maskSecrets(c.command, Json::parse(c.body)), Json::parse(c.masked)) << c.body;
    EXPECT_EQ(maskedBodyText(c.command, std::string(c.body)), Json::parse(c.masked).dump()) << c.body;
  }
}

// One table over both log paths, at debug level 1: the socket manager's line of a received
// frame (what it sends is logged the same way) and the native bridge's line of a host answer
// (the record with the row's command as its `cmd`). Every hidden text stays out of both.
TEST(SecretMaskTest, EveryLogLineMasksTheSameCredentials) {
  struct Row {
    const char* name;
    int command;
    std::string body;
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
  };
  const std::vector<Row> rows = {
      {"pa and ac of the login request", 10020, R"({"ac":"OPENID-1","pa":"PW-1","niN":"nick"})",
       {"PW-1", "OPENID-1"}, {"nick"}},
      {"pa of a room message is the room number", 22005, R"({"pa":123456})", {}, {"123456"}},
      {"pwd of the saved accounts", 1, R"([{"act":"acct","pwd":"PW-2"}])", {"PW-2"}, {"acct"}},
      {"the OAuth code and the app secret", 1, R"({"appid":"wxAPP","secret":"SEC-1","code":"OAUTH-1"})",
       {"SEC-1", "OAUTH-1"}, {"wxAPP"}},
      {"tokens at any depth", 1, R"({"access_token":"AT-1","x":{"refresh_token":"RT-1","sessionToken":"ST-1"}})",
       {"AT-1", "RT-1", "ST-1"}, {}},
      {"open ids", 1, R"({"openid":"OID-1","unionid":"u"})", {"OID-1"}, {"unionid"}},
      {"the store receipt in the report", 90005, R"({"boS":"RCPT-1","stID":3})", {"RCPT-1"}, {"stID"}},
      {"the store receipt in the host's answer", 1010, R"({"bodyString":"RCPT-2","product":"p3"})",
       {"RCPT-2"}, {"p3"}},
      {"a body that is not JSON", 10021, R"({"pa":"PW-3")", {"PW-3"}, {"not JSON"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::LogCapture log(1);
    PacketBuffer buffer;
    ASSERT_EQ(buffer.parseMessage(PacketBuffer::createMessage(CODE_TYPE_HALL, row.command, row.body)).size(), 1u);
    std::string nativeText = row.body;
    if (auto record = engine::decodeJson(row.body); record && record->is_object()) {
      (*record)["cmd"] = row.command;
      nativeText = record->dump();
    }
    NativeCallReply(NativeMessage(nativeText));
    ASSERT_TRUE(log.contains("PacketBuffer: recv")) << row.body;
    ASSERT_TRUE(log.contains("NativeCallReply")) << row.body;
    for (const std::string& line : log.lines) {
      for (const std::string& secret : row.hidden) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    for (const char* path : {"PacketBuffer: recv", "NativeCallReply"}) {
      for (const std::string& text : row.shown) {
        const bool found = std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
          return l.find(path) != std::string::npos && l.find(text) != std::string::npos;
        });
        EXPECT_TRUE(found) << path << " lacks " << text;
      }
    }
  }
  Singletons::releaseAll();
}

TEST(SecretMaskTest, TextThatIsNotJsonIsNeverShown) {
  EXPECT_EQ(maskedBodyText(10021, std::string(R"({"pa":"s3cret")")), "(14 bytes, not JSON)");
  EXPECT_EQ(maskedBodyText(10021, std::nullopt), "(none)");
  EXPECT_EQ(maskedBodyText(10021, std::string("null")), "null");
}

TEST(SecretMaskTest, DeepRecordsAreCutNotWalkedWithoutEnd) {
  Json deep = Json::object();
  Json* at = &deep;
  for (int i = 0; i < 200; ++i) at = &((*at)["n"] = Json::object());
  const std::string text = maskSecrets(1, deep).dump();
  EXPECT_NE(text.find("(too deep)"), std::string::npos);
}

// The reassembler's debug line shows the body with the password masked, and nothing at
// debug level 0.
TEST(SecretMaskTest, ReceivedLoginReplyIsLoggedMaskedInDebugBuilds) {
  const std::string reply = PacketBuffer::createMessage(1, 10021, R"({"su":1,"pa":"s3cret"})");
  {
    test::LogCapture log(1);
    PacketBuffer buffer;
    ASSERT_EQ(buffer.parseMessage(reply).size(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(R"(INFO--PacketBuffer: recv code=1 cmd=10021 body={"pa":"***","su":1})"),
              std::string::npos)
        << log.lines[0];
    EXPECT_FALSE(log.contains("s3cret"));
  }
  {
    test::LogCapture log(0);
    PacketBuffer buffer;
    ASSERT_EQ(buffer.parseMessage(reply).size(), 1u);
    EXPECT_TRUE(log.lines.empty());
  }
}

}  // namespace
}  // namespace app
