#include "engine/util/Json.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonTest, BadTextDecodesToNothing) {
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "nul",
      "{\"a\":}",
      "[1,]",
      "{'a':1}",
      "{} trailing",
      "\"\xff\xfe\"",  // not UTF-8
      std::string("{\"a\":1}\0{\"b\":2}", 15),  // a NUL inside the text
      std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
  };
  for (const auto& text : cases) EXPECT_FALSE(decodeJson(text).has_value()) << text.substr(0, 40);
}

TEST(JsonTest, GoodTextDecodes) {
  EXPECT_EQ(decodeJson("{}"), Json::object());
  EXPECT_EQ(decodeJson("[]"), Json::array());
  EXPECT_EQ(decodeJson(" 0 "), Json(0));
  EXPECT_EQ(decodeJson(std::string("{\"a\":1}\0", 8)), Json({{"a", 1}}));  // a terminator
  EXPECT_EQ(decodeJson("\"玩家\""), Json("玩家"));
  EXPECT_EQ(decodeJson(R"({"usI":10086,"niN":"A","re":1})")->at("usI"), 10086);
  // Brackets inside strings do not count toward the nesting limit.
  const std::string brackets(kMaxJsonDepth * 2, '[');
  EXPECT_EQ(decodeJson("{\"t\":\"" + brackets + "\"}")->at("t"), brackets);
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(decodeJson(deepest).has_value());
}

TEST(JsonTest, AnEmptyRecordIsWrittenAsBraces) {
  EXPECT_EQ(encodeJson(Json()), "{}");  // a record created but never filled
  EXPECT_EQ(encodeJson(Json::object()), "{}");
  EXPECT_EQ(encodeJson(Json::array()), "[]");
  EXPECT_EQ(encodeJson(Json{{"a", Json()}}), R"({"a":null})");  // only the top is a record
  Json record;
  record["pa"] = "123456";
  record["usI"] = 7;
  EXPECT_EQ(encodeJson(record), R"({"pa":"123456","usI":7})");
  EXPECT_EQ(decodeJson(encodeJson(record)), record);
}

TEST(JsonTest, EncodingBadUtf8DoesNotThrow) {
  const Json value = {{"niN", std::string("ab\xff", 3)}};
  std::string text;
  EXPECT_NO_THROW(text = encodeJson(value));
  EXPECT_EQ(text, "{\"niN\":\"ab\xEF\xBF\xBD\"}");
}

// Each field of one message read through every accessor; the defaults mark a refusal.
struct AccessorRow {
  const char* key;
  int asInt;  // default -1
  double asDouble;  // default -1.5
  int asBool;  // -1 when the default comes back
  const char* asString;  // default "<d>"
};

TEST(JsonTest, AccessorsGiveTheDefaultForAbsentOrWrongTypes) {
  const Json msg = *decodeJson(R"({
    "i": 7, "neg": -3, "f7": 7.0, "f75": 7.5, "s7": "7", "t": true, "f": false,
    "big": 3000000000, "huge": 1e300, "u": 18446744073709551615, "n": null,
    "o": {"x": 1}, "a": [1, 2], "str": "hello"
  })");
  const AccessorRow rows[] = {
      {"i", 7, 7.0, -1, "<d>"},
      {"neg", -3, -3.0, -1, "<d>"},
      {"f7", 7, 7.0, -1, "<d>"},          // an integral double counts as an integer
      {"f75", -1, 7.5, -1, "<d>"},        // a fraction does not
      {"s7", -1, -1.5, -1, "7"},          // a numeric text is not a number
      {"t", -1, -1.5, 1, "<d>"},          // a boolean is not a number
      {"f", -1, -1.5, 0, "<d>"},
      {"big", -1, 3e9, -1, "<d>"},        // out of int range (jsonInt64 has it)
      {"huge", -1, 1e300, -1, "<d>"},
      {"u", -1, 18446744073709551615.0, -1, "<d>"},
      {"n", -1, -1.5, -1, "<d>"},
      {"o", -1, -1.5, -1, "<d>"},
      {"a", -1, -1.5, -1, "<d>"},
      {"str", -1, -1.5, -1, "hello"},
      {"absent", -1, -1.5, -1, "<d>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(jsonInt(msg, row.key, -1), row.asInt);
    EXPECT_DOUBLE_EQ(jsonDouble(msg, row.key, -1.5), row.asDouble);
    const bool t = jsonBool(msg, row.key, true);
    const bool f = jsonBool(msg, row.key, false);
    EXPECT_EQ(t == f ? int{t} : -1, row.asBool);
    EXPECT_EQ(jsonString(msg, row.key, "<d>"), row.asString);
    EXPECT_EQ(jsonObject(msg, row.key).is_object(), true);
    EXPECT_EQ(jsonObject(msg, row.key).empty(), std::string(row.key) != "o");
    EXPECT_EQ(jsonArray(msg, row.key).is_array(), true);
    EXPECT_EQ(jsonArray(msg, row.key).empty(), std::string(row.key) != "a");
    EXPECT_EQ(jsonHas(msg, row.key), std::string(row.key) != "absent");
  }
  EXPECT_EQ(jsonInt64(msg, "big"), 3'000'000'000LL);
  EXPECT_EQ(jsonInt64(msg, "u", -1), -1);  // above the signed range
  EXPECT_EQ(jsonInt64(msg, "huge", -1), -1);
  EXPECT_EQ(jsonObject(msg, "o").at("x"), 1);
  EXPECT_EQ(jsonArray(msg, "a").size(), 2u);
}

TEST(JsonTest, AContainerThatIsNotAnObjectGivesDefaults) {
  for (const Json& notObject : {Json(), Json(5), Json("x"), Json::array({1, 2})}) {
    EXPECT_EQ(jsonInt(notObject, "a", 9), 9);
    EXPECT_EQ(jsonString(notObject, "a", "d"), "d");
    EXPECT_FALSE(jsonHas(notObject, "a"));
    EXPECT_TRUE(jsonObject(notObject, "a").empty());
  }
}

TEST(JsonTest, ValueConversions) {
  EXPECT_EQ(jsonAsInt64(Json(-0.0)), 0);
  EXPECT_EQ(jsonAsInt64(Json(-9223372036854775807LL - 1)), std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(jsonAsInt64(Json(9.3e18)).has_value());
  EXPECT_FALSE(jsonAsInt64(Json(std::nan(""))).has_value());
  EXPECT_FALSE(jsonAsDouble(Json("1.5")).has_value());
  EXPECT_EQ(jsonAsDouble(Json(2)), 2.0);
}

}  // namespace
}  // namespace engine
