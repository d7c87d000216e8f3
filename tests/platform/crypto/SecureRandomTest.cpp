/*
 * Exercises secureRandomBytes and secureRandomInRange through properties, since the values
 * themselves can't be predicted: length, two draws that differ, and bounds that are inclusive at
 * both ends, out to the full 64-bit range.
 */
#include "platform/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace platform {
namespace {

TEST(SecureRandom, BytesHaveTheAskedLengthAndDiffer) {
  EXPECT_TRUE(secureRandomBytes(0).empty());
  const std::string first = secureRandomBytes(32);
  ASSERT_EQ(first.size(), 32u);
  EXPECT_NE(first, secureRandomBytes(32));
}

TEST(SecureRandom, RangeStaysWithinBothBoundsAndReachesThem) {
  std::set<std::int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const auto value = secureRandomInRange(1, 4);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 4);
    seen.insert(value);
  }
  // With four equally likely values, 2000 draws leave one out with a chance near 0.75^2000, so a
  // gap here means an unreachable value, not bad luck.
  EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2, 3, 4}));

  for (int i = 0; i < 2000; ++i) {
    const auto fiveDigits = secureRandomInRange(10000, 99999);
    ASSERT_GE(fiveDigits, 10000);
    ASSERT_LE(fiveDigits, 99999);
  }
}

TEST(SecureRandom, RangeEdgeCases) {
  EXPECT_EQ(secureRandomInRange(7, 7), 7);
  // Reversed bounds still give a value between the two.
  const auto swapped = secureRandomInRange(10, -10);
  EXPECT_GE(swapped, -10);
  EXPECT_LE(swapped, 10);
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  (void)secureRandomInRange(kMin, kMax);  // the whole range: no overflow (UBSan watches)
  EXPECT_GE(secureRandomInRange(kMax - 1, kMax), kMax - 1);
  EXPECT_LE(secureRandomInRange(kMin, kMin + 1), kMin + 1);
}

}  // namespace
}  // namespace platform
