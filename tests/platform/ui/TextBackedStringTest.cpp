// Text-backed runs: the plain text of a range gives each backed run's text
// in place of what it shows, also for equal neighbours and through edits.
#include "platform/ui/AttributedString.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

AttributedString backedSample() {
  // "a" [微笑 as 😀] [微笑 as 😀] "b" [心 as ❤]
  AttributedString text("a");
  text.append(AttributedString::textBacked("😀", "[微笑]"));
  text.append(AttributedString::textBacked("😀", "[微笑]"));
  text.append("b");
  text.append(AttributedString::textBacked("❤", "[心]"));
  return text;
}

TEST(TextBackedStringTest, PlainTextOfRanges) {
  const AttributedString text = backedSample();
  ASSERT_EQ(text.string(), "a😀😀b❤");
  ASSERT_EQ(text.length(), 7u);
  const struct {
    TextRange range;
    const char* plain;
  } cases[] = {
      {{0, 7}, "a[微笑][微笑]b[心]"},  // equal neighbours stay two
      {{1, 2}, "[微笑]"},
      {{3, 3}, "[微笑]b"},
      {{6, 1}, "[心]"},
      {{5, 0}, ""},
      {{5, 99}, "b[心]"},  // clamped
      {{99, 1}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.range.location) + "," + std::to_string(c.range.length));
    EXPECT_EQ(text.plainText(c.range), c.plain);
  }
  EXPECT_EQ(text.plainText(), text.plainText({0, text.length()}));
  // A backed run that the range cuts gives what it shows.
  const AttributedString ok = AttributedString::textBacked("OK", "[好]");
  EXPECT_EQ(ok.plainText({0, 1}), "O");
  EXPECT_EQ(ok.plainText({0, 2}), "[好]");
}

TEST(TextBackedStringTest, BackingSurvivesEditsAndStyling) {
  AttributedString text = backedSample();
  // Styles that split a backed run keep it one backed run.
  text.addAttributes({.font = Font::systemFont(16)}, {0, 2});
  text.addAttributes({.foregroundColor = Color::black()}, {2, 1});
  EXPECT_EQ(text.plainText(), "a[微笑][微笑]b[心]");
  text.deleteCharacters({0, 1});
  text.insert(AttributedString("xy"), 4);
  EXPECT_EQ(text.string(), "😀😀xyb❤");
  EXPECT_EQ(text.plainText(), "[微笑][微笑]xyb[心]");
  text.setTextBacked("[笑]", {0, 2});
  EXPECT_EQ(text.plainText(), "[笑][微笑]xyb[心]");
  EXPECT_EQ(AttributedString("plain").plainText(), "plain");
  EXPECT_EQ(AttributedString().plainText(), "");
}

}  // namespace
}  // namespace platform
