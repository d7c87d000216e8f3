/*
 * Checks that a JsonBox acts like a plain Json member: copies are independent, comparison goes by
 * content, and the record mapper reads and writes it as JSON.
 */
#include "platform/values/JsonBox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/values/JsonText.h"
#include "platform/values/RecordMapper.h"

namespace platform {
namespace {

// The two boxes start differently, params as null and picks as an empty object, so a test can see
// that an absent member keeps its default.
struct Message {
  std::string id;
  JsonBox params;
  JsonBox picks = JsonBox::object();

  static constexpr auto fields() {
    return recordFields(PLATFORM_FIELD(Message, id), PLATFORM_FIELD(Message, params),
                        PLATFORM_FIELD(Message, picks));
  }
};

TEST(JsonBox, HoldsAValueAsAJsonMemberWould) {
  JsonBox empty;
  EXPECT_TRUE(empty->is_null());
  EXPECT_TRUE(JsonBox::object()->is_object());
  EXPECT_EQ(empty, Json());

  JsonBox box = Json::parse(R"({"a": [1, 2]})");
  // Changing the copy must leave the original at [1,2]; a shared value would show the 3 in both.
  JsonBox copy = box;
  (*copy)["a"].push_back(3);
  EXPECT_EQ(dumpJson(*box), R"({"a":[1,2]})");
  EXPECT_EQ(dumpJson(*copy), R"({"a":[1,2,3]})");
  EXPECT_NE(box, copy);

  copy = box;
  EXPECT_EQ(copy, box);
  copy = empty;
  EXPECT_TRUE(copy->is_null());
  // Assigning a box to itself, here by way of a reference, must leave it as it was.
  const JsonBox& same = copy;
  copy = same;
  EXPECT_TRUE(copy->is_null());

  JsonBox moved = std::move(box);
  EXPECT_EQ(moved, Json::parse(R"({"a": [1, 2]})"));
  EXPECT_TRUE(box->is_null());  // NOLINT(bugprone-use-after-move): a moved-from box is null
  box = Json("again");
  EXPECT_EQ(*box, Json("again"));
  (*empty)["made"] = true;
  EXPECT_EQ(dumpJson(*empty), R"({"made":true})");
}

TEST(JsonBox, TheRecordMapperReadsAndWritesItAsJson) {
  const auto message = recordFrom<Message>(
      Json::parse(R"({"id": 7, "params": {"gameName": "g", "openTime": [1, null]}})"));
  // The number 7 is read into a text field, so it is written back as "7" in quotes.
  EXPECT_EQ(message.id, "7");
  EXPECT_EQ(dumpJson(*message.params), R"({"gameName":"g","openTime":[1,null]})");
  EXPECT_EQ(*message.picks, Json::object());
  EXPECT_EQ(dumpJson(toJson(message)),
            R"({"id":"7","params":{"gameName":"g","openTime":[1,null]},"picks":{}})");

  // A missing member and an explicit null must give the same result.
  for (const char* text : {R"({})", R"({"params": null})"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(recordFrom<Message>(Json::parse(text)).params->is_null());
  }
  EXPECT_EQ(*recordFrom<Message>(Json::parse(R"({"params": "text"})")).params, Json("text"));
}

}  // namespace
}  // namespace platform
