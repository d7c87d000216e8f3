// Measuring texts: the empty text, a size of 0 and a width of 0 take their
// stand-ins; heights round up, widths do not; the price text's first
// character alone takes its font.
#include "channel/ui/KVDMessage.h"
#include "channel/ui/TextSize.h"
#include "platform/testing/UITest.h"
#include "platform/ui/DisplayedText.h"
#include "platform/ui/TextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace channel {
namespace {

class TextSizeTest : public platform::testing::UITest {};

TEST_F(TextSizeTest, StandInsForEmptyTextSizeAndWidth) {
  const std::string sentence = "一二三四五六七八九十一二三四五六七八九十";
  const auto wrappedAt = [](const std::string& text, double width, double size) {
    return platform::TextMeasurer::boundingRect(text, platform::Font::systemFont(size), {width, 0})
        .height();
  };
  const struct {
    const char* what;
    std::optional<std::string> text;
    double width;
    double size;
    double expected;
  } cases[] = {
      {"empty text is measured as 无", std::string(), 100, 14, std::ceil(wrappedAt("无", 100, 14))},
      {"missing text likewise", std::nullopt, 100, 14, std::ceil(wrappedAt("无", 100, 14))},
      {"size 0 is 13", sentence, 60, 0, std::ceil(wrappedAt(sentence, 60, 13))},
      {"width 0 is one unlimited line", sentence, 0, 13, std::ceil(wrappedAt(sentence, 0, 13))},
      {"wraps at the width", sentence, 60, 13, std::ceil(wrappedAt(sentence, 60, 13))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double height = URLEncodeText::getHeightWithText(c.text, c.width, c.size);
    EXPECT_DOUBLE_EQ(height, c.expected);
    EXPECT_DOUBLE_EQ(height, std::ceil(height));
  }
  EXPECT_GT(URLEncodeText::getHeightWithText(sentence, 60, 13),
            URLEncodeText::getHeightWithText(sentence, 0, 13) * 2);
}

// A refusal message or a text from the channel server is measured as the
// toast shows it: cut at the shown length, however long it came.
TEST_F(TextSizeTest, TextsFromOutsideAreMeasuredAsShown) {
  std::string words;
  for (int i = 0; i < 100000; ++i) words += "拒绝 refused ";
  for (const std::string& text : {std::string(1 << 20, 'w'), words}) {
    SCOPED_TRACE(text.size());
    const std::string shown = platform::boundedForDisplay(text);
    ASSERT_LT(shown.size(), text.size());
    EXPECT_EQ(KVDMessage::getWidthWithText(text, 20, 16),
              KVDMessage::getWidthWithText(shown, 20, 16));
    EXPECT_EQ(URLEncodeText::getHeightWithText(text, 200, 13),
              URLEncodeText::getHeightWithText(shown, 200, 13));
    EXPECT_GT(URLEncodeText::getHeightWithText(text, 200, 13), 100);
  }
}

TEST_F(TextSizeTest, OneLineWidthIsNotRounded) {
  const auto measured =
      platform::TextMeasurer::size(std::string("充值10元"), platform::Font::systemFont(15)).width;
  EXPECT_NEAR(KVDMessage::getWidthWithText(std::string("充值10元"), 20, 15), measured, 0.01);
  EXPECT_NEAR(KVDMessage::getWidthWithText(std::string(), 0, 0),
              platform::TextMeasurer::size(std::string("无"), platform::Font::systemFont(13)).width,
              0.01);
}

TEST_F(TextSizeTest, PriceFirstCharacterTakesTheFont) {
  const auto big = platform::Font::boldSystemFont(24);
  const auto price = URLEncodeText::getPriceAttribute("¥12.50", big);
  EXPECT_EQ(price.string(), "¥12.50");
  platform::TextRange run;
  EXPECT_EQ(price.attributesAt(0, &run).font, big);
  EXPECT_EQ(run.location, 0u);
  EXPECT_EQ(run.length, 1u);
  EXPECT_FALSE(price.attributesAt(1).font.has_value());
  // A first character of two UTF-16 units is dressed whole; no text, no run.
  EXPECT_EQ(URLEncodeText::getPriceAttribute("💰5", big).attributesAt(1).font, big);
  EXPECT_TRUE(URLEncodeText::getPriceAttribute("", big).empty());
}

}  // namespace
}  // namespace channel
