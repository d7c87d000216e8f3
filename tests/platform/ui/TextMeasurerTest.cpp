/*
 * Checks how text is matched to faces, measured, wrapped, cut and hit-tested. Most expectations
 * are relative: a test measures a short reference, such as one character, and states the result as
 * a multiple, sum or bound of it. In the boxes passed here a side that is zero, negative or huge
 * leaves that direction open. The last two tests compare long text with its cut form, and limited
 * text with its unlimited layout.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/DisplayedText.h"
#include "platform/ui/FontConfig.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

const Font kFont = Font::systemFont(15);
// Fifty characters with no space or newline, so lines must break between Chinese characters. At
// about 15 points each they run to some 750 points: about three lines at a width of 300, five or
// more at 150.
const std::string kChinese =
    "我们非常重视您的个人信息和隐私保护。为了更好地保障您的个人权益，在使用我们的服务前，请务必审慎"
    "阅读。";

bool uses(const std::vector<std::string>& families, std::string_view family) {
  return std::find(families.begin(), families.end(), family) != families.end();
}

TEST(TextMeasurerTest, LoadsTheProjectFontConfiguration) {
  EXPECT_TRUE(FontConfig::install());
  ASSERT_TRUE(FontConfig::configFile().has_value());
  EXPECT_EQ(FontConfig::configFile()->filename(), "fonts.conf");
}

TEST(TextMeasurerTest, ProductFontsResolveToInstalledFaces) {
  struct Case {
    Font font;
    std::string text;
    std::string family;
  };
  // The text decides the face as much as the font does: systemFont(15) gives DejaVu Sans for
  // "Agree" but WenQuanYi Micro Hei for "同意". An unknown name such as NoSuchFont must still end at
  // a real face. Both families have to be installed where the test runs.
  const std::vector<Case> cases{
      {Font::named("FZCuYuan-M03S", 12), "累计在线", "WenQuanYi Micro Hei"},
      {Font::named("YouSheBiaoTiHei", 20), "每日礼包 Gift", "WenQuanYi Micro Hei"},
      {Font::named("Helvetica", 12), "Rules", "DejaVu Sans"},
      {Font::named("PingFangSC-Regular", 12), "Rules", "DejaVu Sans"},
      {Font::systemFont(15), "Agree", "DejaVu Sans"},
      {Font::systemFont(15), "同意", "WenQuanYi Micro Hei"},
      {Font::named("NoSuchFont", 15), "Agree", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    const auto families =
        TextMeasurer::resolvedFamilies(AttributedString(c.text, {.font = c.font}));
    EXPECT_TRUE(uses(families, c.family))
        << c.font.fontName() << " for " << c.text << " resolved to "
        << (families.empty() ? "nothing" : families.front());
  }
}

// A suffix leaves the family name only when it names a weight: "-Medium" is split off, while
// "-M03S" stays in the family and the weight is Regular.
TEST(TextMeasurerTest, FaceNamesCarryTheirWeight) {
  EXPECT_EQ(Font::named("PingFangSC-Medium", 14).weight(), FontWeight::Medium);
  EXPECT_EQ(Font::named("PingFangSC-Medium", 14).familyName(), "PingFangSC");
  EXPECT_EQ(Font::named("Helvetica-Bold", 14).weight(), FontWeight::Bold);
  EXPECT_EQ(Font::named("FZCuYuan-M03S", 14).familyName(), "FZCuYuan-M03S");
  EXPECT_EQ(Font::named("FZCuYuan-M03S", 14).weight(), FontWeight::Regular);
  EXPECT_TRUE(Font::named("", 14).isSystemFont());
}

TEST(TextMeasurerTest, SingleLineSizesGrowWithTextAndFontSize) {
  const Size shortSize = TextMeasurer::size("Agree", kFont);
  const Size longSize = TextMeasurer::size("Agree and continue", kFont);
  EXPECT_GT(shortSize.width, 20);
  EXPECT_LT(shortSize.width, 80);
  EXPECT_GT(longSize.width, shortSize.width);
  EXPECT_DOUBLE_EQ(longSize.height, shortSize.height);
  // Twice the point size should give about twice the width, and 1.8 leaves room for rounding. A
  // width of 40 at 15 points has to exceed 72 at 30.
  EXPECT_GT(TextMeasurer::size("Agree", kFont.withSize(30)).width, shortSize.width * 1.8);
  EXPECT_GT(TextMeasurer::size("Agree", Font::boldSystemFont(15)).width, shortSize.width);

  const Size chinese = TextMeasurer::size("同意", kFont);
  EXPECT_GT(chinese.width, 25);
  EXPECT_GT(chinese.height, 12);
  EXPECT_EQ(TextMeasurer::size("", kFont), Size());
}

TEST(TextMeasurerTest, WrappingAtAWidthGrowsTheHeight) {
  const AttributedString text(kChinese, {.font = kFont});
  const double lineHeight = TextMeasurer::size("我", kFont).height;
  const Rect oneLine = TextMeasurer::boundingRect(text, Size(0, 0));
  const Rect wide = TextMeasurer::boundingRect(text, Size(300, 3.4e38));
  const Rect narrow = TextMeasurer::boundingRect(text, Size(150, 3.4e38));

  EXPECT_NEAR(oneLine.height(), lineHeight, 0.01);
  EXPECT_LE(wide.width(), 300);
  EXPECT_GT(wide.height(), 2 * lineHeight);
  EXPECT_GT(narrow.height(), wide.height());
  EXPECT_LE(narrow.width(), 150);
  EXPECT_EQ(wide.origin, Point());

  // Line spacing adds between lines, never after the last.
  AttributedString spaced = text;
  ParagraphStyle style;
  style.lineSpacing = 5;
  spaced.addAttributes({.paragraphStyle = style});
  // Counted on the unspaced text, which works because line spacing moves no line break. Three
  // lines have two gaps, so 10 points are added and not 15. The height of 0 below is as open as
  // the huge one used for wide.
  const int lines = TextMeasurer::lineCount(text, {.width = 300, .font = kFont});
  EXPECT_NEAR(TextMeasurer::boundingRect(spaced, Size(300, 0)).height(),
              wide.height() + 5 * (lines - 1), 0.01);
}

TEST(TextMeasurerTest, LineAndHeightLimitsCutTheLines) {
  const AttributedString text(kChinese, {.font = kFont});
  const double lineHeight = TextMeasurer::size("我", kFont).height;
  const Rect two = TextMeasurer::boundingRect(text, Size(150, 0), 2);
  EXPECT_NEAR(two.height(), 2 * lineHeight, 0.01);
  EXPECT_EQ(TextMeasurer::lineCount(text, {.width = 150, .numberOfLines = 2}), 2);

  // Only whole lines are kept: room for 3.5 lines shows three, and the half line adds nothing to
  // the height.
  const Rect limited = TextMeasurer::boundingRect(text, Size(150, 3.5 * lineHeight));
  EXPECT_NEAR(limited.height(), 3 * lineHeight, 0.01);
}

TEST(TextMeasurerTest, TruncatingParagraphsTakeOneLine) {
  AttributedString text(kChinese, {.font = kFont});
  ParagraphStyle style;
  // A truncating mode in the paragraph style holds the text to one line though no line limit is
  // passed. In the next test the mode comes from TextLayoutOptions instead, and there
  // numberOfLines decides.
  style.lineBreakMode = LineBreakMode::TruncatingTail;
  text.addAttributes({.paragraphStyle = style});
  const Rect r = TextMeasurer::boundingRect(text, Size(150, 0));
  EXPECT_NEAR(r.height(), TextMeasurer::size("我", kFont).height, 0.01);
  EXPECT_LE(r.width(), 150);
}

TEST(TextMeasurerTest, LabelRulesTruncateTheLastShownLine) {
  // The first paragraph alone needs more than two lines at 150, so the limit falls inside it and
  // the later paragraphs are never reached.
  const AttributedString text(kChinese + "\n第二段\n第三段", {.font = kFont});
  for (LineBreakMode mode : {LineBreakMode::TruncatingTail, LineBreakMode::TruncatingMiddle,
                             LineBreakMode::TruncatingHead, LineBreakMode::WordWrapping}) {
    const TextLayoutOptions options{.width = 150, .numberOfLines = 2, .lineBreakMode = mode};
    EXPECT_EQ(TextMeasurer::lineCount(text, options), 2) << static_cast<int>(mode);
    EXPECT_LE(TextMeasurer::usedRect(text, options).width(), 150.01);
  }
  const TextLayoutOptions single{
      .width = 100, .numberOfLines = 1, .lineBreakMode = LineBreakMode::TruncatingTail};
  EXPECT_EQ(TextMeasurer::lineCount(text, single), 1);
}

TEST(TextMeasurerTest, AttachmentsTakeTheirBounds) {
  AttributedString text = AttributedString::withAttachment({nullptr, Rect(0, -20, 46, 46)});
  text.append("活动已结束", {.font = Font::named("Helvetica", 12)});
  const Rect r = TextMeasurer::boundingRect(text, Size());
  EXPECT_GE(r.height(), 46);
  EXPECT_GT(r.width(),
            46 + TextMeasurer::size("活动已结束", Font::named("Helvetica", 12)).width - 0.5);
}

TEST(TextMeasurerTest, FindsTheCharacterAtAPoint) {
  // Indexes run A 0, B 1, 同 2, 意 3, C 4, D 5. Past the end of the line the exact lookup finds
  // nothing, while the closest one settles on 5, the last character, and not on the length, 6.
  const AttributedString text("AB同意CD", {.font = kFont});
  const TextLayoutOptions options{.font = kFont};
  const double widthAB = TextMeasurer::size("AB", kFont).width;
  const double widthA = TextMeasurer::size("A", kFont).width;
  const double mid = TextMeasurer::size("A", kFont).height / 2;

  EXPECT_EQ(TextMeasurer::characterIndexAt(text, options, Point(widthA / 2, mid)), 0u);
  EXPECT_EQ(TextMeasurer::characterIndexAt(text, options, Point(widthA + 1, mid)), 1u);
  EXPECT_EQ(TextMeasurer::characterIndexAt(text, options, Point(widthAB + 2, mid)), 2u);
  EXPECT_EQ(TextMeasurer::characterIndexAt(text, options, Point(1000, mid)), std::nullopt);
  EXPECT_EQ(TextMeasurer::characterIndexAt(text, options, Point(1, 1000)), std::nullopt);
  EXPECT_EQ(TextMeasurer::closestCharacterIndex(text, options, Point(1000, mid)), 5u);

  // After an emoji the indexes count UTF-16 units.
  const AttributedString emoji(
      "\xF0\x9F\x98\x80"
      "B",
      {.font = kFont});
  // The emoji is four UTF-8 bytes but two UTF-16 units, which puts B at 2. The literal is split
  // before B because B is a hex digit and would be read as part of the escape.
  const double emojiWidth = TextMeasurer::size("\xF0\x9F\x98\x80", kFont).width;
  EXPECT_EQ(TextMeasurer::characterIndexAt(emoji, options, Point(emojiWidth + 1, mid)), 2u);
}

TEST(TextMeasurerTest, HugeAndNegativeSizesMeanNoLimit) {
  const AttributedString text("Agree", {.font = kFont});
  const Size one = TextMeasurer::size(text);
  EXPECT_EQ(TextMeasurer::boundingRect(text, Size(3.4e38, 3.4e38)).size, one);
  EXPECT_EQ(TextMeasurer::boundingRect(text, Size(-5, -5)).size, one);
  EXPECT_GT(TextMeasurer::lineHeight(kFont), 12);
  EXPECT_LT(TextMeasurer::lineHeight(kFont), 30);
}

// `count` characters, Chinese and Latin, a space every `word` (0: none).
std::string outsideText(size_t count, size_t word) {
  static constexpr const char* kPieces[] = {"礼", "包", "a", "b", "金", "7"};
  std::string text;
  // Testing word first avoids a remainder by zero. A space takes the place of a piece, so the
  // count stays exact: outsideText(10, 8) gives "礼包ab金7礼 ab".
  for (size_t i = 0; i < count; ++i) text += word && i % word == word - 1 ? " " : kPieces[i % 6];
  return text;
}

// A text from outside is measured as a view shows it: cut at the shown
// length, so that measuring it costs no more than showing it, and the size
// is the size of what is shown.
TEST(TextMeasurerTest, TextsFromOutsideAreMeasuredAsTheyAreShown) {
  const struct {
    const char* name;
    std::string text;
    bool cut;
  } cases[] = {
      {"a name of 10 characters", outsideText(10, 0), false},
      {"a name of 2,000 characters", outsideText(2000, 8), false},
      {"a name of a million characters", outsideText(1000000, 8), true},
      {"1 MiB without a space", std::string(1 << 20, 'w'), true},
  };
  const Font font = Font::systemFont(8);
  const Size box{56, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = boundedForDisplay(c.text);
    EXPECT_EQ(shown != c.text, c.cut);
    const AttributedString attributed(c.text, {.font = font});
    const AttributedString attributedShown(shown, {.font = font});

    // The uncut text goes in here and the cut one on the next line, so equality shows that the
    // measurer does the cutting itself.
    const Rect measured = TextMeasurer::boundingRect(c.text, font, box);
    EXPECT_EQ(measured, TextMeasurer::boundingRect(shown, font, box));
    EXPECT_EQ(TextMeasurer::boundingRect(attributed, box), measured);
    EXPECT_EQ(TextMeasurer::size(c.text, font), TextMeasurer::size(shown, font));
    EXPECT_EQ(TextMeasurer::size(attributed), TextMeasurer::size(attributedShown));

    // The label that shows the text needs the measured size.
    Label label;
    label.setFont(font);
    label.setNumberOfLines(0);
    label.setText(c.text);
    EXPECT_EQ(label.text(), shown);
    const Size fits = label.sizeThatFits({box.width, 1e6});
    // The label rounds its height up to whole points, so 18.4 becomes 19.
    EXPECT_EQ(fits.height, std::ceil(measured.height()));
    EXPECT_GT(measured.height(), 0);
  }
}

// Text limited to its first lines (a line count, a height) is laid out only
// as far as those lines need, and shows the very lines of the whole text:
// a long name in a small box costs what its shown lines cost.
TEST(TextMeasurerTest, LimitedTextIsLaidOutOnlyAsFarAsItsShownLines) {
  const Font font = Font::named("FZCuYuan-M03S", 8.8);
  std::string paragraphs;
  for (int i = 0; i < 400; ++i) paragraphs += "第" + std::to_string(i) + "行\n";
  // Neutral at first (digits and spaces), then right-to-left: the lines
  // take the paragraph's direction, which only its later text tells.
  std::string late;
  // 300 rounds of three units put the first Hebrew letter at index 900, well past the 400 units
  // other texts are held to, so stopping there would miss the direction.
  for (int i = 0; i < 300; ++i) late += "12 ";
  for (int i = 0; i < 300; ++i) late += "\u05D0\u05D1 ";
  const struct {
    const char* name;
    std::string text;
    // The most UTF-16 units laid out with a limit; 0: the whole text.
    size_t laidOut;
  } texts[] = {
      {"an ordinary name", outsideText(10, 0), 0},
      {"4,096 characters", outsideText(4096, 8), 400},
      {"4,096 characters without a space", std::string(4096, 'w'), 400},
      {"4,096 combining marks",
       "a" +
           [] {
             // The marks all combine with the one "a", which leaves no place to break, so no bound
             // below the full 4,096 units is asked for.
             std::string marks;
             for (int i = 0; i < 4095; ++i) marks += "\u0301";
             return marks;
           }(),
       0},
      {"short paragraphs", paragraphs, 400},
      {"a paragraph whose direction comes late", late, 0},
  };
  const struct {
    const char* name;
    TextLayoutOptions options;
  } limits[] = {
      {"four lines",
       {.width = 55, .numberOfLines = 4, .lineBreakMode = LineBreakMode::WordWrapping}},
      {"a height", {.width = 55, .height = 45, .lineBreakMode = LineBreakMode::CharWrapping}},
      {"one line, no width", {.numberOfLines = 1, .lineBreakMode = LineBreakMode::Clipping}},
  };
  for (const auto& t : texts) {
    for (const auto& l : limits) {
      SCOPED_TRACE(std::string(t.name) + ", " + l.name);
      const AttributedString text(t.text, {.font = font});
      TextLayoutOptions limited = l.options;
      limited.font = font;
      // Only the line and height limits are lifted. Width, break mode and font must stay equal, or
      // the two layouts could break at different places.
      TextLayoutOptions whole = limited;
      whole.numberOfLines = 0;
      whole.height = 0;

      const size_t laidOut = TextMeasurer::laidOutLength(text, limited);
      // Without a width a line runs to the end of its paragraph, so only the text's own length
      // bounds the work.
      if (t.laidOut == 0 || limited.width == 0) {
        EXPECT_LE(laidOut, text.length());
      } else {
        EXPECT_LE(laidOut, t.laidOut);
      }
      EXPECT_EQ(TextMeasurer::laidOutLength(text, whole), text.length());

      // The shown lines are the whole text's first lines.
      const int lines = TextMeasurer::lineCount(text, limited);
      ASSERT_GT(lines, 0);
      const Rect shown = TextMeasurer::usedRect(text, limited);
      const int wholeLines = TextMeasurer::lineCount(text, whole);
      if (limited.numberOfLines > 0) {
        EXPECT_EQ(lines, std::min(wholeLines, limited.numberOfLines));
      } else {
        EXPECT_LE(lines, wholeLines);
        EXPECT_LE(shown.height(), limited.height + 0.01);
        // Either all lines are shown or one more would not have fitted. With lines of 10 points
        // and a limit of 45, four pass because 40 * 5 / 4 is 50; three would fail, as 30 * 4 / 3
        // is only 40.
        EXPECT_TRUE(lines == wholeLines || shown.height() * (lines + 1) / lines > limited.height);
      }
      const double lineHeight = shown.height() / lines;
      for (int i = 0; i < lines; ++i) {
        // Samples lie half a point inside the left and right edges of the shown text, halfway down
        // each line. If that text is narrower than a point, max keeps the second sample at 0.5.
        // Equal answers at both ends show that the limited line covers the same characters as the
        // whole text's line.
        for (const double x : {0.5, std::max(0.5, shown.maxX() - 0.5)}) {
          const Point point(x, lineHeight * (i + 0.5));
          EXPECT_EQ(TextMeasurer::closestCharacterIndex(text, limited, point),
                    TextMeasurer::closestCharacterIndex(text, whole, point))
              << "line " << i << " at " << x;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
