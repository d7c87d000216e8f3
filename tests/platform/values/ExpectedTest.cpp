/*
 * Checks that an Expected holds either a value or an error, also for move-only and void values.
 */
#include "platform/values/Expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform {
namespace {

// Halves even numbers and fails with code 7 on odd ones. Comparing with 0 also catches negative
// odd numbers, where the remainder is -1.
Expected<int> half(int number) {
  if (number % 2 != 0) return unexpected(7, "odd: " + std::to_string(number));
  return number / 2;
}

TEST(Expected, HoldsAValueOrAnError) {
  const auto good = half(8);
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(*good, 4);
  EXPECT_EQ(good.value(), 4);
  EXPECT_EQ(good.value_or(-1), 4);

  const auto bad = half(3);
  // An assertion, because error() may only be read when there is no value.
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error(), (Error{7, "odd: 3"}));
  EXPECT_EQ(bad.value_or(-1), -1);
}

TEST(Expected, MovesOnlyValuesAndReachesMembers) {
  Expected<std::unique_ptr<std::string>> owned = std::make_unique<std::string>("abc");
  ASSERT_TRUE(owned.has_value());
  EXPECT_EQ((*owned)->size(), 3u);
  // The move is needed to take the pointer out, since a unique_ptr cannot be copied.
  std::unique_ptr<std::string> taken = std::move(owned).value();
  EXPECT_EQ(*taken, "abc");

  Expected<std::string> text = std::string("hello");
  EXPECT_EQ(text->size(), 5u);
}

TEST(Expected, ErrorTypeMayBeChosen) {
  Expected<int, std::string> failed = Unexpected<std::string>("no");
  EXPECT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error(), "no");
}

// With nothing to read on success, has_value() is the whole answer.
TEST(Expected, VoidCarriesOnlySuccessOrError) {
  Expected<void> done;
  EXPECT_TRUE(done.has_value());
  Expected<void> failed = unexpected(Error{3, "disk full"});
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message, "disk full");
}

}  // namespace
}  // namespace platform
