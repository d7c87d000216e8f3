/*
 * Checks that binary property lists with a NUL inside a key or string are turned away with an
 * error, and that the scan for them raises no false alarm. The scan answers one narrow question,
 * whether some string holds a NUL; judging whether the list is well formed stays with the parser.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/internal/BinaryPlistScan.h"

using namespace platform;

namespace {

// A binary list of {"GamePageURL": "https://x"} with one byte of its key or
// value text replaced by NUL.
std::string binaryWithNulIn(const std::string& text) {
  auto bytes =
      serializePropertyList(Json{{"GamePageURL", "https://x"}}, PropertyListFormat::binary);
  EXPECT_TRUE(bytes.has_value());
  std::string data = bytes.value_or("");
  const auto at = data.find(text);
  EXPECT_NE(at, std::string::npos);
  // Overwriting keeps the length, so the list's offsets stay valid and the NUL is the sole damage:
  // "GamePageURL" becomes "Ga", NUL, "ePageURL".
  if (at != std::string::npos) data[at + 2] = '\0';
  return data;
}

}  // namespace

TEST(PropertyListNulTest, ABinaryListWhoseKeyOrStringHoldsANulIsRefusedNotFatal) {
  for (const char* text : {"GamePageURL", "https://x"}) {
    const std::string data = binaryWithNulIn(text);
    EXPECT_TRUE(binary_plist::hasStringWithNul(data)) << text;
    auto parsed = parsePropertyList(data);
    ASSERT_FALSE(parsed.has_value()) << text;
    EXPECT_NE(parsed.error().message.find("NUL"), std::string::npos);
  }
}

TEST(PropertyListNulTest, WellFormedAndMalformedListsPassTheScan) {
  auto good = serializePropertyList(Json{{"a", Json::array({"b", 1, true})}, {"c", "d"}},
                                    PropertyListFormat::binary);
  ASSERT_TRUE(good.has_value());
  EXPECT_FALSE(binary_plist::hasStringWithNul(*good));
  EXPECT_TRUE(parsePropertyList(*good).has_value());

  // Truncated tables and foreign bytes are left to the parser, which refuses them.
  for (const std::string& bad : {std::string("bplist00"), good->substr(0, good->size() - 5),
                                 std::string("bplist00") + std::string(40, '\xff')}) {
    // False means that no NUL was found, not that the list is valid. The inputs are a bare header,
    // a list short of its last five bytes, and a header followed by 40 bytes of 0xff.
    EXPECT_FALSE(binary_plist::hasStringWithNul(bad));
    EXPECT_FALSE(parsePropertyList(bad).has_value());
  }
}
