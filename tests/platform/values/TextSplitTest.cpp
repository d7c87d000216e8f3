// Splitting keeps empty parts, as the platform does.
#include "platform/values/TextSplit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The parts number one more than the separators: "a,,b" has two commas and gives three parts, and
// the empty text gives one empty part, not an empty list.
TEST(TextSplitTest, KeepsEveryPartIncludingEmptyOnes) {
  const struct {
    const char* text;
    std::vector<std::string> parts;
  } cases[] = {
      {"0,100", {"0", "100"}},
      {"", {""}},
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      {"1,2,3", {"1", "2", "3"}},
      {"no separator", {"no separator"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(splitText(c.text, ','), c.parts);
  }
}

}  // namespace
}  // namespace platform
