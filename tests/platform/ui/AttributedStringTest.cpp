/*
 * Exercises attributed strings, whose positions are UTF-16 units while the text goes in and comes
 * out as UTF-8 bytes. A test builds a string, works on it through {location, length} ranges and
 * reads the result back, often through attributesAt(), whose optional second argument receives the
 * stretch over which those attributes hold. Ranges that run past the end or cut a surrogate pair
 * get most care. The tests share only the constant emoji text, so their order does not matter.
 */
#include "platform/ui/AttributedString.h"

#include <gtest/gtest.h>

namespace platform {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the same namespace as
// TextRange; in the unnamed namespace below it would be missed.
static void PrintTo(const TextRange& r, std::ostream* os) {
  *os << "{" << r.location << ", " << r.length << "}";
}

namespace {

// "a😀b": the emoji is a surrogate pair, two UTF-16 units.
const std::string kEmojiText =
    "a\xF0\x9F\x98\x80"
    "b";

TEST(AttributedStringTest, CountsUtf16UnitsAndMapsThemToBytes) {
  struct Case {
    std::string text;
    size_t length;
  };
  // The emoji text is 6 bytes but 4 units (1 + 2 + 1); the four Chinese characters are 12 bytes
  // and 4 units.
  for (const auto& c : std::vector<Case>{{"", 0}, {"abc", 3}, {"用户协议", 4}, {kEmojiText, 4}}) {
    EXPECT_EQ(AttributedString(c.text).length(), c.length) << c.text;
  }
  const AttributedString s(kEmojiText);
  EXPECT_EQ(s.byteOffset(1), 1u);
  EXPECT_EQ(s.byteOffset(2), 1u) << "the middle of the pair maps to its start";
  EXPECT_EQ(s.byteOffset(3), 5u);
  EXPECT_EQ(s.byteOffset(99), kEmojiText.size());
  EXPECT_EQ(s.substringText({1, 2}), "\xF0\x9F\x98\x80");
}

TEST(AttributedStringTest, ReplacesIllFormedUtf8) {
  // 0xFF cannot occur in UTF-8 and 0xC3 lacks its second byte, so each turns into one U+FFFD:
  // three bytes, one unit.
  const AttributedString s(std::string("ok\xFF\xC3", 4));
  EXPECT_EQ(s.string(), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(s.length(), 4u);
}

TEST(AttributedStringTest, AddsAttributesOverRangesAndReportsEffectiveRanges) {
  AttributedString s("感谢您信任并选择本游戏。", {.foregroundColor = Color::rgb255(66, 66, 66)});
  s.addAttributes({.link = "privacy://"}, {2, 3});
  // Without a range the font goes on the whole string. It is merged into what is there, so link
  // and colour survive and the runs stay {0, 2}, {2, 3} and {5, 7}.
  s.addAttributes({.font = Font::systemFont(15)});

  TextRange effective;
  const auto inLink = s.attributesAt(3, &effective);
  EXPECT_EQ(inLink.link, "privacy://");
  EXPECT_EQ(inLink.foregroundColor, Color::rgb255(66, 66, 66));
  EXPECT_EQ(inLink.font, Font::systemFont(15));
  EXPECT_EQ(effective, (TextRange{2, 3}));

  EXPECT_FALSE(s.attributesAt(5, &effective).link.has_value());
  EXPECT_EQ(effective, (TextRange{5, 7}));
  EXPECT_EQ(s.runs().size(), 3u);
}

TEST(AttributedStringTest, ClampsRangesPastTheEnd) {
  AttributedString s("abc");
  s.addAttributes({.kern = 1}, {1, 100});
  s.addAttributes({.kern = 2}, {50, 3});
  s.addAttributes({.kern = 3},
                  {std::numeric_limits<size_t>::max(), std::numeric_limits<size_t>::max()});
  // 2 plus the largest size_t wraps round to 1, before the location, so an end taken as a plain
  // sum would miss the last character, which has to lose its kern here.
  s.setAttributes({}, {2, std::numeric_limits<size_t>::max()});
  s.removeAttribute(TextAttributeKey::Kern, {7, 1});

  TextRange effective;
  EXPECT_EQ(s.attributesAt(1, &effective).kern, 1.0);
  EXPECT_EQ(effective, (TextRange{1, 1}));
  EXPECT_TRUE(s.attributesAt(2).empty());
  EXPECT_TRUE(s.attributesAt(3, &effective).empty());
  EXPECT_EQ(effective, (TextRange{3, 0}));
  EXPECT_EQ(s.substringText({2, 1000}), "c");
  EXPECT_EQ(s.substring({5, 2}).length(), 0u);
}

TEST(AttributedStringTest, AttributesOnEmojiKeepTheirUnitRanges) {
  AttributedString s(kEmojiText);
  s.addAttributes({.underlineStyle = UnderlineStyle::Single}, {1, 2});
  EXPECT_FALSE(s.attributesAt(0).underlineStyle.has_value());
  EXPECT_EQ(s.attributesAt(2).underlineStyle, UnderlineStyle::Single);
  EXPECT_FALSE(s.attributesAt(3).underlineStyle.has_value());
  EXPECT_EQ(s.rangeOf("b"), (TextRange{3, 1}));
  EXPECT_EQ(s.rangeOf("\xF0\x9F\x98\x80"), (TextRange{1, 2}));
}

TEST(AttributedStringTest, EditingNeverSplitsASurrogatePair) {
  AttributedString s(kEmojiText);
  // The range is widened to {1, 2} so that both units go; half a pair has no valid UTF-8 form.
  s.deleteCharacters({2, 1});  // the second half of the emoji
  EXPECT_EQ(s.string(), "ab");
  EXPECT_EQ(s.length(), 2u);

  AttributedString t(kEmojiText);
  EXPECT_EQ(t.substring({2, 2}).string(),
            "\xF0\x9F\x98\x80"
            "b");
}

TEST(AttributedStringTest, FindsTheFirstOccurrenceInUtf16Units) {
  const AttributedString s("请阅读《用户服务协议》和《用户隐私政策》，《用户隐私政策》");
  EXPECT_EQ(s.rangeOf("《用户服务协议》"), (TextRange{3, 8}));
  EXPECT_EQ(s.rangeOf("《用户隐私政策》"), (TextRange{12, 8}));
  EXPECT_EQ(s.rangeOf("《用户隐私政策》", 13), (TextRange{21, 8}));
  EXPECT_EQ(s.rangeOf("《没有》"), std::nullopt);
  EXPECT_EQ(s.rangeOf(""), std::nullopt);
}

TEST(AttributedStringTest, AppendsInsertsAndReplacesKeepingRuns) {
  const Font bold = Font::boldSystemFont(12);
  AttributedString s("", {.font = bold});
  // The attachment takes one unit of text, which with the eight characters appended next makes 9.
  s.append(AttributedString::withAttachment({nullptr, Rect(0, -20, 46, 46)}));
  s.append("此活动为限时活动", {.foregroundColor = Color::rgb255(136, 98, 69)});
  ASSERT_EQ(s.length(), 9u);
  ASSERT_TRUE(s.attributesAt(0).attachment.has_value());
  EXPECT_EQ(s.attributesAt(0).attachment->bounds, Rect(0, -20, 46, 46));
  EXPECT_EQ(s.attributesAt(1).foregroundColor, Color::rgb255(136, 98, 69));

  s.insert(AttributedString("前", {.font = bold}), 1);
  EXPECT_EQ(s.substringText({1, 1}), "前");
  EXPECT_EQ(s.attributesAt(1).font, bold);
  EXPECT_EQ(s.attributesAt(2).foregroundColor, Color::rgb255(136, 98, 69));

  // Units 2 to 9 are the eight characters after the inserted one; two take their place, so 10
  // units become 4.
  s.replaceCharacters({2, 8}, "结束");  // takes the attributes of the first replaced character
  EXPECT_EQ(s.substringText({1, 100}), "前结束");
  EXPECT_EQ(s.attributesAt(3).foregroundColor, Color::rgb255(136, 98, 69));
  EXPECT_EQ(s.length(), 4u);
}

TEST(AttributedStringTest, EnumeratesRunsClippedToTheRangeAndStops) {
  AttributedString s("aaabbbccc");
  s.addAttributes({.kern = 1}, {3, 3});
  std::vector<TextRange> seen;
  // The runs are {0, 3}, {3, 3} and {6, 3}; units 1 to 4 touch the first two, which are cut to the
  // asked range.
  s.enumerateAttributes({1, 4},
                        [&](const TextAttributes&, TextRange r, bool&) { seen.push_back(r); });
  EXPECT_EQ(seen, (std::vector<TextRange>{{1, 2}, {3, 2}}));

  seen.clear();
  s.enumerateAttributes({0, 100}, [&](const TextAttributes&, TextRange r, bool& stop) {
    seen.push_back(r);
    stop = true;
  });
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace platform
