#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "app/hall/network/PacketBuffer.h"
#include "app/hall/network/SecretMask.h"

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
