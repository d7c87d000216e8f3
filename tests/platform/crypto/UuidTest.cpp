/*
 * Checks that makeUuidV4 gives well-formed identifiers in either letter case, without repeats.
 */
#include "platform/crypto/Uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace platform {
namespace {

TEST(Uuid, VersionFourInUpperCaseByDefault) {
  // The third group starts with the version digit 4; the fourth starts with 8 to B because its top
  // two bits are fixed at 10.
  const std::regex upper("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
  const std::regex lower("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string id = makeUuidV4();
    EXPECT_TRUE(std::regex_match(id, upper)) << id;
    EXPECT_TRUE(std::regex_match(makeUuidV4(LetterCase::Lower), lower));
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
}  // namespace platform
