/*
 * Checks that colours built from bytes, packed hex, text, white levels and blends agree with one
 * another, and that text which is no colour gives nothing.
 */
#include "platform/ui/Color.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ColorTest, FromTablesAndText) {
  EXPECT_EQ(Color::rgb255(66, 66, 66), Color(66 / 255.0, 66 / 255.0, 66 / 255.0, 1));
  EXPECT_EQ(Color::hex(0x2091E3), Color::rgb255(32, 145, 227));
  EXPECT_EQ(Color::fromHexText("#2091e3"), Color::rgb255(32, 145, 227));
  EXPECT_EQ(Color::fromHexText("fff"), Color::white());
  // With eight digits the last two are the alpha: 0x80 is 128, hence 128 / 255.
  EXPECT_EQ(Color::fromHexText("#00000080")->a, 128 / 255.0);
  EXPECT_FALSE(Color::fromHexText("#12345"));
  EXPECT_FALSE(Color::fromHexText("zzzzzz"));
  // A single-precision 0.3 alpha equals the double one.
  EXPECT_EQ(Color::black().withAlpha(double(0.3f)), Color::black().withAlpha(0.3));
  EXPECT_NE(Color::black(), Color::clear());
  EXPECT_EQ(Color::mix(Color::black(), Color::white(), 0.5), Color::fromWhite(0.5));
  EXPECT_EQ(Color::rgb255(56, 57, 61).description(), "rgba(56, 57, 61, 1)");
}
