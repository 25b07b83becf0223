/*
 * Checks the JSON helpers: dumping to compact text, parsing that reports failure by an empty
 * optional and an error line, and readers that take a typed member or give the caller's default.
 * Invalid text, wrong types and missing members are ordinary results here, not exceptions.
 */
#include "engine/storage/Json.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Json, DumpIsCompactAndKeepsInsertionOrder) {
    JsonValue record;
    record["b"] = "x";
    record["a"] = 1;
    record["list"] = JsonValue::array({1, 2.5, true, nullptr});
    // Indexing a missing member creates it, so nested becomes an object here.
    record["nested"]["z"] = JsonValue::object();
    EXPECT_EQ(Json::Dump(record), R"({"b":"x","a":1,"list":[1,2.5,true,null],"nested":{"z":{}}})");
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    // The byte FF can never occur in UTF-8; the dump puts U+FFFD, the bytes EF BF BD, in its
    // place.
    const JsonValue text = std::string("ok\xff");
    EXPECT_EQ(Json::Dump(text), "\"ok\xEF\xBF\xBD\"");
}

TEST(Json, ParseRoundTripsAndKeepsMemberOrder) {
    const std::string text = R"({"z":1,"a":{"y":"t","b":[1,2]},"m":false})";
    // A marker that must survive: a successful parse does not write to error.
    std::string error = "untouched";
    const auto value = Json::Parse(text, &error);
    ASSERT_TRUE(value.has_value()) << error;
    EXPECT_EQ(Json::Dump(*value), text);
    EXPECT_EQ(error, "untouched");
}

TEST(Json, ParseOfBadTextGivesNothingAndOneErrorLine) {
    const char* bad[] = {"", "{", R"({"a":})", "{} trailing", R"({"a":1,})", "nul", "[1,2"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The JSON library starts its messages with this tag, and the error line must not show it.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    EXPECT_FALSE(Json::Parse("{").has_value());
}

TEST(Json, MemberReadersFallBackToTheDefault) {
    // big is 2^32, whose low 32 bits are 0, so a reader that cut it down would give 0 instead of
    // the default -1.
    const auto record =
        Json::Parse(R"({"int":7,"neg":-3,"big":4294967296,"huge":18446744073709551615,
        "float":2.5,"flag":true,"text":"hi","null":null,"list":[1]})");
    ASSERT_TRUE(record.has_value());
    const JsonValue& r = *record;

    struct IntCase {
        const char* member;
        std::int32_t expected;
    };
    for (const IntCase c : {IntCase{"int", 7},
                            {"neg", -3},
                            {"big", -1},
                            {"huge", -1},
                            {"float", -1},
                            {"text", -1},
                            {"flag", -1},
                            {"null", -1},
                            {"missing", -1}}) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(Json::GetInt(r, c.member, -1), c.expected);
    }
    EXPECT_EQ(Json::GetFloat(r, "float", -1.0f), 2.5f);
    // An integer is accepted as a float, but 2.5 above is not accepted as an integer.
    EXPECT_EQ(Json::GetFloat(r, "int", -1.0f), 7.0f);
    EXPECT_EQ(Json::GetFloat(r, "text", -1.0f), -1.0f);
    EXPECT_EQ(Json::GetBool(r, "flag", false), true);
    EXPECT_EQ(Json::GetBool(r, "int", false), false);
    EXPECT_EQ(Json::GetString(r, "text", "d"), "hi");
    EXPECT_EQ(Json::GetString(r, "int", "d"), "d");
    EXPECT_EQ(Json::GetString(r, "missing", "d"), "d");
    ASSERT_NE(Json::Find(r, "list"), nullptr);
    EXPECT_TRUE(Json::Find(r, "list")->is_array());
    EXPECT_EQ(Json::Find(r, "missing"), nullptr);
}

TEST(Json, ReadersOnANonObjectGiveTheDefault) {
    // The text "int" equals the name looked up below, yet a text has no members.
    const JsonValue notObjects[] = {JsonValue::array({1}), JsonValue(5), JsonValue("int"),
                                    JsonValue()};
    for (const JsonValue& value : notObjects) {
        SCOPED_TRACE(Json::Dump(value));
        EXPECT_EQ(Json::Find(value, "int"), nullptr);
        EXPECT_EQ(Json::GetInt(value, "int", 9), 9);
        EXPECT_EQ(Json::GetString(value, "int", "d"), "d");
    }
}

// Arrays inside arrays, depth levels deep.
std::string Nested(int depth) {
    // Nested(2) is "[[]]".
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(Json, ParseRefusesNestingDeeperThanTheCap) {
    struct Case {
        std::string text;
        bool parses;
    };
    // An object counts as a level too, so with one around the arrays only kMaxDepth - 1 of them
    // fit. In the last case the escaped quote does not end the string, so the bracket after it is
    // text as well.
    const Case cases[] = {
        {Nested(Json::kMaxDepth), true},
        {Nested(Json::kMaxDepth + 1), false},
        {"{\"a\":" + Nested(Json::kMaxDepth - 1) + "}", true},
        {"{\"a\":" + Nested(Json::kMaxDepth) + "}", false},
        {Nested(100000), false},
        {"[\"" + std::string(1000, '[') + "\\\"[\"]", true},  // brackets in a string do not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        EXPECT_EQ(Json::Parse(c.text, &error).has_value(), c.parses) << error;
        if (!c.parses) {
            // The message spells out the cap, so a change of kMaxDepth has to be followed here.
            EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace engine
