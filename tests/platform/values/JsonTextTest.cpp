/*
 * Exercises the JSON parser, its limits and the writers. Bad input must come back as an error with
 * a code, and the limits on size, depth and members are each tested at or just past their edge.
 * Objects keep the order of their keys through parsing, erasing and copying. The writers are
 * compared with the library's own dump, byte for byte.
 */
#include "platform/values/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/values/JsonAccess.h"

namespace platform {
namespace {

TEST(JsonText, ParsesAndKeepsKeyOrder) {
  const auto parsed = parseJson(R"({"z": 1, "a": [1, 2.5, "x"], "m": {"k": null}})");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(dumpJson(*parsed), R"({"z":1,"a":[1,2.5,"x"],"m":{"k":null}})");
}

struct BadTextCase {
  // Holds its own length, as some cases contain a NUL byte that would end a C string.
  std::string text;
  int code;
};

TEST(JsonText, BadTextsAreErrorsNotExceptions) {
  // The lengths count the NUL: 18 bytes of object, one NUL and 4 of junk make 23, so the parser
  // must not stop at the NUL. The rows of open brackets are never closed either, yet they must
  // report their depth and not a syntax error.
  const BadTextCase cases[] = {
      {"", kJsonSyntaxError},
      {"{", kJsonSyntaxError},
      {"{\"a\":}", kJsonSyntaxError},
      {"[1,]", kJsonSyntaxError},
      {"{'a':1}", kJsonSyntaxError},
      {"<html>502 Bad Gateway</html>", kJsonSyntaxError},
      {"{} trailing", kJsonSyntaxError},
      {"\"\xFF\"", kJsonSyntaxError},
      {std::string(kMaxJsonDepth + 1, '['), kJsonTooDeep},
      {std::string(100000, '['), kJsonTooDeep},
      {std::string("{\"action\":\"login\"}\0junk", 23), kJsonSyntaxError},
      {std::string("{\"a\":1}\0", 8), kJsonSyntaxError},
      {std::string("\0{}", 3), kJsonSyntaxError},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters, as one case is 100000 brackets long.
    SCOPED_TRACE("text: " + c.text.substr(0, 40));
    const auto parsed = parseJson(c.text);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().code, c.code);
    EXPECT_FALSE(parsed.error().message.empty());
  }
}

TEST(JsonText, DepthCountsOnlyBracketsOutsideTexts) {
  // The escaped quote in the middle must not end the text, or the 1000 braces after it would count
  // as nesting.
  const std::string deepText =
      "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  EXPECT_TRUE(parseJson(deepText).has_value());
  // The limit itself is allowed; one bracket more is the kJsonTooDeep case in the table above.
  const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(parseJson(atLimit).has_value());
}

// "{"k0":0,"k1":1,...}" with `members` members.
std::string objectText(std::size_t members) {
  // With 2 members this gives {"k0":0,"k1":1}, and with none {}. The comma goes before each member
  // but the first.
  std::string text = "{";
  for (std::size_t i = 0; i < members; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

TEST(JsonText, ObjectsBeyondTheMemberCapAreRefused) {
  // The cap is inclusive: an object with exactly that many members is parsed whole.
  const auto atCap = parseJson(objectText(kMaxJsonObjectMembers));
  ASSERT_TRUE(atCap.has_value());
  EXPECT_EQ(atCap->size(), kMaxJsonObjectMembers);

  // The second text wraps the object in an array, so the cap must also hold below the top level.
  for (const std::string& text :
       {objectText(kMaxJsonObjectMembers + 1), "[" + objectText(kMaxJsonObjectMembers + 1) + "]"}) {
    const auto parsed = parseJson(text);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().code, kJsonTooManyMembers);
    EXPECT_NE(parsed.error().message.find("members"), std::string::npos);
  }
  // Colons inside texts and arrays of many elements do not count.
  std::string manyColons = "{\"a\":\"" + std::string(kMaxJsonObjectMembers + 5, ':') + "\"}";
  // Holds more colons than the cap allows members, but all within the text of a single member.
  EXPECT_TRUE(parseJson(manyColons).has_value());
  std::string longArray = "[0";
  for (std::size_t i = 0; i < kMaxJsonObjectMembers + 5; ++i) longArray += ",0";
  EXPECT_TRUE(parseJson(longArray + "]").has_value());
}

TEST(JsonText, LargeObjectsKeepOrderAndFindEveryMember) {
  // Large enough that wrong order or a lost member would show in the walk and in the lookups by
  // key below.
  constexpr std::size_t kMembers = 5000;
  auto parsed = parseJson(objectText(kMembers));
  ASSERT_TRUE(parsed.has_value());
  Json& object = *parsed;
  std::size_t position = 0;
  for (const auto& [key, value] : object.items()) {
    ASSERT_EQ(key, "k" + std::to_string(position));
    ASSERT_EQ(value, position);
    ++position;
  }
  for (std::size_t i = 0; i < kMembers; i += 7) ASSERT_EQ(object.at("k" + std::to_string(i)), i);
  EXPECT_FALSE(object.contains("k5000"));

  // Erasing keeps the order of the rest and every lookup right.
  for (std::size_t i = 0; i < kMembers; i += 2) object.erase("k" + std::to_string(i));
  ASSERT_EQ(object.size(), kMembers / 2);
  EXPECT_EQ(object.begin().key(), "k1");
  EXPECT_FALSE(object.contains("k2"));
  EXPECT_EQ(object["k4999"], 4999);
  // An erased key that is added again goes to the end; its old place is not remembered.
  object["k2"] = "again";
  EXPECT_EQ((--object.end()).key(), "k2");
  EXPECT_EQ(object.find("k2")->get<std::string>(), "again");

  // A copy compares equal; the same members in another order do not.
  Json copy = object;
  EXPECT_EQ(copy, object);
  // Key order is part of equality here, so code that compares objects must build them in the same
  // order.
  EXPECT_NE(*parseJson(R"({"a":1,"b":2})"), *parseJson(R"({"b":2,"a":1})"));
  object.clear();
  EXPECT_TRUE(object.empty());
  EXPECT_FALSE(object.contains("k1"));
}

TEST(JsonText, DuplicateKeysKeepTheFirstPlaceAndTheLastValue) {
  std::string text = "{";
  // Each member ends with a comma, so the repeated keys can be added straight after the loop.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k3":"late","k39":"last"})";
  const auto parsed = parseJson(text);
  ASSERT_TRUE(parsed.has_value());
  // 42 members are written but k3 and k39 repeat, which leaves 40. k3 stays at index 3 with its
  // later value.
  EXPECT_EQ(parsed->size(), 40u);
  EXPECT_EQ((*parsed)["k3"], "late");
  EXPECT_EQ(std::next(parsed->begin(), 3).key(), "k3");
  EXPECT_EQ((--parsed->end()).value(), "last");
}

TEST(JsonText, OversizedTextIsRefusedBeforeParsing) {
  // Blanks alone would be a syntax error if they were parsed, so the code kJsonTooLarge shows that
  // the size is checked first.
  const std::string huge(kMaxJsonTextBytes + 1, ' ');
  const auto parsed = parseJson(huge);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error().code, kJsonTooLarge);
}

TEST(JsonText, DumpIsCompactAndSurvivesInvalidUtf8) {
  Json value = Json::object();
  value["name"] = "礼包";
  value["bad"] = std::string("a\xFFz");
  // The byte FF is no valid UTF-8 and is written as U+FFFD, the bytes EF BF BD; the valid text
  // beside it is untouched.
  EXPECT_EQ(dumpJson(value), "{\"name\":\"礼包\",\"bad\":\"a\xEF\xBF\xBDz\"}");
}

// Every array and object is given the room for what it holds before it is
// filled (texts with brackets, commas and colons inside them count for
// nothing), and a repeated key still keeps its first place.
TEST(JsonText, ParsedContainersAreGivenTheirRoomAtOnce) {
  const auto parsed =
      parseJson(R"( { "a" : [ 1 , [ 2,"[,]" ] , {"x":"{:}","y":[ ]} , -3.5e2, true ] , "b":[],)"
                R"( "c": { }, "a": [null, "\"]", {"k":1,"k":2}] } )");
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message;
  const Json& value = *parsed;
  EXPECT_EQ(dumpJson(value), R"({"a":[null,"\"]",{"k":2}],"b":[],"c":{}})");
  // Visits the value and everything below it. A lambda cannot name itself, so it is passed in as
  // its own first argument.
  const auto roomIsExact = [](const auto& self, const Json& v) -> void {
    if (v.is_array()) {
      // Taken by reference, since a copy could have a different capacity from the parsed
      // container.
      const auto& elements = v.get_ref<const Json::array_t&>();
      EXPECT_EQ(elements.capacity(), elements.size()) << v.dump();
      for (const Json& e : elements) self(self, e);
    } else if (v.is_object()) {
      const auto& members = v.get_ref<const Json::object_t&>();
      // A repeated key is counted, so room may exceed the members by it.
      EXPECT_GE(members.capacity(), members.size()) << v.dump();
      // One spare place is enough because no object in the text repeats more than one key:
      // {"k":1,"k":2} has one member and room for two.
      EXPECT_LE(members.capacity(), members.size() + 1) << v.dump();
      for (const auto& member : members) self(self, member.second);
    }
  };
  roomIsExact(roomIsExact, value);
}

// The writers share one buffer a thread: each text is whole and its own,
// whatever was written before it (a large one included), and equals the
// library's own dump.
TEST(JsonText, WritersAgreeWithTheLibrarysDump) {
  // Written in the middle of the list, so that the short values after it would show anything left
  // over in the buffer.
  Json large = Json::array();
  for (int i = 0; i < 20000; ++i) large.push_back("member " + std::to_string(i));
  Json keys = Json::object();
  keys["plain"] = "text";
  keys["quote\"key"] = "tab\there";
  keys["中文"] = "礼包 \\ \x7F \x01";
  // Both the key and the value contain a broken UTF-8 sequence, so replacement is tested in each
  // place.
  keys[std::string("bad\xC3(")] = std::string("bad\xE2\x82");
  // The ends of the 64-bit ranges and the negative zero, where a wrong number conversion would
  // show.
  keys["numbers"] = Json::array({0, -1, std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::uint64_t>::max(), 0.1, -0.0, 1e300});
  keys["empty"] = Json::array({Json::object(), Json::array(), "", false});
  const std::vector<Json> values = {
      Json::parse(R"({"b":[1,2.5,null,true],"a":{"x":"y"},"e":{}})"),
      keys,
      large,
      Json("a\xFF\"z"),
      Json::parse("[]"),
      Json(-12),
  };
  for (const auto& value : values) {
    // The replace handler is needed for the comparison, as the library's default throws on invalid
    // UTF-8.
    const std::string compact = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    const std::string indented = value.dump(2, ' ', false, Json::error_handler_t::replace);
    SCOPED_TRACE(compact.substr(0, 40));
    EXPECT_EQ(dumpJson(value), compact);
    EXPECT_EQ(dumpJsonIndented(value, 2), indented);
    // A negative indent means compact output.
    EXPECT_EQ(dumpJsonIndented(value, -1), compact);
    // Appending must keep what the string already holds.
    std::string out = "prefix:";
    appendJson(out, value);
    EXPECT_EQ(out, "prefix:" + compact);
  }
}

// A null pointer means no such member, while a member that is JSON null gives a pointer to it. A
// value that is no object has no members, so "0" does not index an array.
TEST(JsonAccess, MemberOfAnythingIsSafe) {
  const Json object = Json::parse(R"({"a": null, "b": 2})");
  EXPECT_EQ(jsonMember(object, "missing"), nullptr);
  ASSERT_NE(jsonMember(object, "a"), nullptr);
  EXPECT_TRUE(jsonMember(object, "a")->is_null());
  EXPECT_EQ(*jsonMember(object, "b"), 2);
  EXPECT_EQ(jsonMember(Json::parse("[1]"), "0"), nullptr);
  EXPECT_EQ(jsonMember(Json(), "a"), nullptr);
}

}  // namespace
}  // namespace platform
