/*
 * Checks a label by comparing what it reports with TextMeasurer and what it draws with rendered
 * pixels. Text, font, colour and paragraph style can reach the label through its own setters or
 * through an attributed string, and the tests pin down which wins and what survives a later
 * change. Expected sizes are computed from the measurer and not written as numbers, so they follow
 * the fonts in use. One test measures and draws before each change, because both share laid-out
 * text.
 */
#include "platform/ui/Label.h"

#include "UiTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMeasurer.h"

#include <cmath>
#include <functional>

namespace platform {
namespace {

using testsupport::UiTest;

// Has to stay long enough to need several lines at 12 points and 150 wide; the wrapping tests
// below depend on it.
const std::string kRule = "活动期间每日登录即可领取礼包，礼包内容以游戏内实际发放为准。";

class LabelTest : public UiTest {};

TEST_F(LabelTest, StartsAsThePlatformsLabel) {
  Label label;
  EXPECT_EQ(label.numberOfLines(), 1);
  EXPECT_EQ(label.lineBreakMode(), LineBreakMode::TruncatingTail);
  EXPECT_EQ(label.font(), Font::systemFont(17));
  EXPECT_EQ(label.textColor(), Color::black());
  EXPECT_FALSE(label.isUserInteractionEnabled());
  EXPECT_TRUE(label.backgroundColor().isClear());
}

TEST_F(LabelTest, SizeToFitTakesTheTextsSizeRoundedUp) {
  const Font font = Font::named("Helvetica", 12);
  // Starts with an empty frame away from the origin, to show that fitting changes the size and
  // leaves the position alone.
  auto label = std::make_shared<Label>(Rect(5, 6, 0, 0));
  label->setFont(font);
  label->setText("累计在线：12分钟");
  label->sizeToFit();

  const Size natural = TextMeasurer::size("累计在线：12分钟", font);
  EXPECT_EQ(label->frame(), Rect(5, 6, std::ceil(natural.width), std::ceil(natural.height)));

  label->setText("");
  // Empty text takes no room at all, not even the height of one line.
  EXPECT_EQ(label->sizeThatFits(Size(100, 100)), Size());
}

TEST_F(LabelTest, MultiLineLabelsWrapAtTheirWidthUpToTheirLines) {
  const Font font = Font::named("Helvetica", 12);
  Label label(Rect(0, 0, 150, 40));
  label.setFont(font);
  label.setText(kRule);
  // A height of 0 doesn't limit the result. This is taken while the label still has its default of
  // one line.
  const double oneLine = label.sizeThatFits(Size(150, 0)).height;

  // Zero lines means no limit.
  label.setNumberOfLines(0);
  const Size wrapped = label.sizeThatFits(Size(150, 0));
  EXPECT_LE(wrapped.width, 150);
  // oneLine was already rounded up, so twice its value may exceed two real lines; the 1 allows for
  // that.
  EXPECT_GT(wrapped.height, 2 * oneLine - 1);
  // Subtracting 1e-6 before rounding up keeps floating-point noise, such as 42.0000001, from
  // becoming 43.
  EXPECT_EQ(wrapped.height,
            std::ceil(TextMeasurer::boundingRect(kRule, font, Size(150, 0)).height() - 1e-6));

  label.setNumberOfLines(2);
  EXPECT_NEAR(label.sizeThatFits(Size(150, 0)).height,
              std::ceil(2 * TextMeasurer::size("活", font).height), 1);
}

TEST_F(LabelTest, AttributedTextLendsItsFirstAttributesToTheLabel) {
  Label label;
  const Font title = Font::named("YouSheBiaoTiHei", 20);
  AttributedString text("每日礼包", {.font = title, .foregroundColor = Color::rgb255(85, 53, 61)});
  // Without a range the attributes are merged into the whole string, and the font and colour given
  // above stay.
  text.addAttributes({.strokeWidth = -2, .strokeColor = Color::rgb255(121, 94, 24)});
  label.setAttributedText(text);
  EXPECT_EQ(label.text(), "每日礼包");
  EXPECT_EQ(label.font(), title);
  EXPECT_EQ(label.textColor(), Color::rgb255(85, 53, 61));
  EXPECT_EQ(label.attributedText().attributesAt(1).strokeWidth, -2);

  // A later font or colour covers the whole attributed text.
  label.setTextColor(Color::white());
  EXPECT_EQ(label.attributedText().attributesAt(3).foregroundColor, Color::white());
  // Only the fill colour is overwritten; the outline colour of the attributed text survives.
  EXPECT_EQ(label.attributedText().attributesAt(3).strokeColor, Color::rgb255(121, 94, 24));

  // Plain text takes the label's look.
  label.setText("礼包");
  EXPECT_EQ(label.attributedText().attributesAt(0).font, title);
  // The label keeps a font for later plain text but no outline, so the stroke goes with the
  // attributed text that carried it.
  EXPECT_FALSE(label.attributedText().attributesAt(0).strokeWidth.has_value());
}

TEST_F(LabelTest, AlignmentCoversTheParagraphStylesOfAttributedText) {
  Label label;
  AttributedString text("每日礼包", {.paragraphStyle = ParagraphStyle{.lineSpacing = 3}});
  // The range starts at 2 and is 2 long, so the first two characters keep a spacing of 3 and the
  // last two get 5.
  text.addAttributes({.paragraphStyle = ParagraphStyle{.lineSpacing = 5}}, {2, 2});
  label.setAttributedText(text);
  label.setTextAlignment(TextAlignment::Center);
  // One index from each of the two runs, since a change applied to the first run alone would pass
  // at index 0.
  for (size_t i : {0, 3}) {
    const auto style = label.attributedText().attributesAt(i).paragraphStyle;
    ASSERT_TRUE(style.has_value()) << i;
    EXPECT_EQ(style->alignment, TextAlignment::Center) << i;
  }
  // The alignment is set inside the existing style, so this run's own line spacing is kept.
  EXPECT_EQ(label.attributedText().attributesAt(3).paragraphStyle->lineSpacing, 5);
}

TEST_F(LabelTest, DrawsItsTextCentredVertically) {
  Label label(Rect(0, 0, 200, 60));
  label.setText("同意");
  const PlacedText placed = label.textForDrawing();
  const double height = TextMeasurer::size("同意", label.font()).height;
  // The spare height is split evenly: text 20 high in this label of 60 would start at y = 20.
  EXPECT_NEAR(placed.origin.y, (60 - height) / 2, 1e-6);
  EXPECT_EQ(placed.clip, Rect(0, 0, 200, 60));
  EXPECT_EQ(placed.options.lineBreakMode, LineBreakMode::TruncatingTail);
}

TEST_F(LabelTest, ShrinksOneLineTextToFitWhenAsked) {
  Label label(Rect(0, 0, 60, 20));
  label.setText("Agree and continue");
  // Shrinking is off by default, so text too wide for the 60 points keeps its 17-point font.
  EXPECT_EQ(label.textForDrawing().options.font.pointSize(), 17);
  label.setAdjustsFontSizeToFitWidth(true);
  label.setMinimumScaleFactor(0.5);
  const double shrunk = label.textForDrawing().options.font.pointSize();
  EXPECT_LT(shrunk, 17);
  // The floor is the scale factor times the label's font size, 0.5 * 17 = 8.5.
  EXPECT_GE(shrunk, 8.5);
}

TEST_F(LabelTest, RendersItsColouredText) {
  auto label = std::make_shared<Label>(Rect(0, 0, 120, 40));
  label->setText("同意同意");
  label->setTextColor(Color::red());
  label->setTextAlignment(TextAlignment::Center);
  const auto image = render(*label, 1);
  ASSERT_FALSE(image.isEmpty());
  size_t red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Pixel p = image.pixel(x, y);
      // Counts only nearly opaque, clearly red pixels, leaving out the soft edges of the glyphs.
      if (p.a > 200 && p.r > 200 && p.g < 60) ++red;
    }
  }
  EXPECT_GT(red, 20u);
  // Centred: nothing at the left and right edges.
  EXPECT_EQ(image.countVisiblePixels(Rect(0, 0, 10, 40)), 0u);
  EXPECT_EQ(image.countVisiblePixels(Rect(110, 0, 10, 40)), 0u);
}

// Measuring and drawing share laid-out text: every change that alters the
// layout must show in the next measurement and drawing.
TEST_F(LabelTest, ChangesShowInTheNextMeasurementAndDrawing) {
  struct Case {
    const char* name;
    std::function<void(Label&)> change;
    std::function<void(Size before, Size after)> check;
  };
  const auto wider = [](Size before, Size after) { EXPECT_GT(after.width, before.width); };
  const auto taller = [](Size before, Size after) { EXPECT_GT(after.height, before.height); };
  const Case cases[] = {
      {"text", [](Label& l) { l.setText(kRule + kRule); }, wider},
      {"font", [](Label& l) { l.setFont(Font::systemFont(30)); }, taller},
      {"lines", [](Label& l) { l.setNumberOfLines(0); }, taller},
      {"attributed text",
       [](Label& l) {
         l.setAttributedText(AttributedString(kRule, {.font = Font::systemFont(40)}));
       },
       taller},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh label, so one change can't hide or cause the effect of another.
    auto label = std::make_shared<Label>(Rect(0, 0, 120, 200));
    label->setText(kRule);
    // Measuring and drawing first makes the label lay out the old text; a layout wrongly kept
    // after the change would then show up as an unchanged size.
    const Size before = label->sizeThatFits({120, 0});
    ASSERT_FALSE(render(*label, 1).isEmpty());
    c.change(*label);
    c.check(before, label->sizeThatFits({120, 0}));
  }

  // The colour, drawn after the same text was drawn black.
  auto label = std::make_shared<Label>(Rect(0, 0, 120, 40));
  label->setText("同意同意");
  // Draws in the default black first, so the red counted below can come only from honouring the
  // later colour change.
  ASSERT_FALSE(render(*label, 1).isEmpty());
  label->setTextColor(Color::red());
  const auto image = render(*label, 1);
  size_t red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Pixel p = image.pixel(x, y);
      if (p.a > 200 && p.r > 200 && p.g < 60) ++red;
    }
  }
  EXPECT_GT(red, 20u);
}

TEST_F(LabelTest, RendersOutlinedAndPatternFilledText) {
  auto plain = std::make_shared<Label>(Rect(0, 0, 120, 40));
  plain->setFont(Font::named("YouSheBiaoTiHei", 24));
  plain->setText("礼包");
  auto styled = std::make_shared<Label>(Rect(0, 0, 120, 40));
  // The negative stroke width outlines the glyphs and still fills them, which is why both the blue
  // of the pattern and the green of the outline are looked for below.
  AttributedString text("礼包", {.font = Font::named("YouSheBiaoTiHei", 24),
                                 .foregroundPattern = Image::filled(Color::blue(), Size(4, 4)),
                                 .strokeWidth = -2,
                                 .strokeColor = Color::green()});
  styled->setAttributedText(text);

  const auto countWhere = [](const RenderedImage& image, auto predicate) {
    size_t n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += predicate(image.pixel(x, y)) ? 1 : 0;
    return n;
  };
  // At scale 4 the thin outline is wide enough to hold solid pixels that pass the strict colour
  // tests.
  const auto plainImage = render(*plain, 4);
  const auto styledImage = render(*styled, 4);
  EXPECT_GT(countWhere(styledImage, [](Pixel p) { return p.a > 200 && p.b > 200 && p.r < 60; }),
            10u);
  EXPECT_GT(countWhere(styledImage, [](Pixel p) { return p.a > 200 && p.g > 200 && p.r < 60; }),
            10u);
  // The outline makes the glyphs cover more.
  EXPECT_GT(styledImage.countVisiblePixels(Rect(0, 0, 120, 40), 128),
            plainImage.countVisiblePixels(Rect(0, 0, 120, 40), 128));
}

}  // namespace
}  // namespace platform
