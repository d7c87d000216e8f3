// Outlined text (a stroke width) keeps its stroke's coverage and lays it
// again while nothing it is made from changes: a change to the text, its
// font, the stroke's width, the scale or where the text falls within a
// pixel strokes the outline anew; the same text, or an outline of another
// colour, reuses it. Laid from the kept coverage, the outline gives the
// stroke's own pixels.
#include "platform/render/CairoRender.h"
#include "platform/render/Renderer.h"
#include "platform/testing/UITest.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/internal/TextShadowCounts.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::UITest;

struct Outlined {
  std::string text = "金币商城 Store";
  double pointSize = 18;
  double strokeWidth = 6;  // percent of the size: outline only
  Color strokeColor{0.8, 0.3, 0.1, 1};
  double scale = 2;
  double width = 150;  // the label's, its text centred
};

TextAttributes attributesOf(const Outlined& o) {
  TextAttributes attributes;
  attributes.font = Font::systemFont(o.pointSize);
  attributes.foregroundColor = Color(0.95, 0.85, 0.2, 1);
  attributes.strokeWidth = o.strokeWidth;
  attributes.strokeColor = o.strokeColor;
  return attributes;
}

std::vector<std::uint8_t> bytesOf(const std::uint8_t* data, int stride, int width, int height) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    bytes.insert(bytes.end(), row, row + width * 4);
  }
  return bytes;
}

// The label drawn as a window draws it, over white, as bytes.
std::vector<std::uint8_t> draw(const Outlined& o) {
  auto label = std::make_shared<Label>(Rect(3, 4, o.width, 26));
  label->setAttributedText(AttributedString(o.text, attributesOf(o)));
  label->setTextAlignment(TextAlignment::Center);
  View container(Rect(0, 0, 160, 30));
  container.setBackgroundColor(Color::white());
  container.addSubview(label);
  const RenderedImage image = render(container, o.scale);
  const auto rows = image.rows();
  return bytesOf(rows.data, static_cast<int>(rows.stride), rows.width, rows.height);
}

class TextOutlineCacheTest : public UITest {};

struct Change {
  const char* name;
  void (*apply)(Outlined&);
  bool makesAnew;
};

const Change kChanges[] = {
    {"nothing", [](Outlined&) {}, false},
    {"text", [](Outlined& o) { o.text = "金币商店 Store"; }, true},
    {"font size", [](Outlined& o) { o.pointSize = 19; }, true},
    {"stroke width", [](Outlined& o) { o.strokeWidth = 9; }, true},
    {"filled and outlined", [](Outlined& o) { o.strokeWidth = -6; }, false},
    {"stroke colour", [](Outlined& o) { o.strokeColor = Color(0.1, 0.3, 0.8, 1); }, false},
    {"scale", [](Outlined& o) { o.scale = 3; }, true},
    // Centred in a label a quarter point wider: half a pixel to the right.
    {"part of a pixel", [](Outlined& o) { o.width += 0.5; }, true},
};

TEST_F(TextOutlineCacheTest, StrokesTheOutlineAnewExactlyWhenWhatItIsMadeFromChanges) {
  const Outlined base;
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    Outlined changed = base;
    change.apply(changed);
    const auto before = draw(base);
    const auto counts = text::outlineCacheCounts();
    const auto after = draw(changed);
    const auto now = text::outlineCacheCounts();
    EXPECT_EQ(now.made > counts.made, change.makesAnew);
    if (!change.makesAnew) {
      EXPECT_EQ(now.made, counts.made);
      EXPECT_GT(now.reused, counts.reused);
    }
    // Nothing of the outline kept for the base shows in the changed text.
    EXPECT_EQ(after != before, std::string(change.name) != "nothing");
    // Drawn again, the kept outline gives the same pixels.
    const auto again = text::outlineCacheCounts();
    EXPECT_EQ(draw(changed), after);
    EXPECT_EQ(text::outlineCacheCounts().made, again.made);
  }
}

// The label drawn into a white surface at scale 2 with `cap` as the
// context's line cap: a cap other than the plain one strokes in place (a
// glyph's outline is closed, so the cap changes nothing of the stroke).
std::vector<std::uint8_t> drawWithCap(const Outlined& o, cairo_line_cap_t cap) {
  auto label = std::make_shared<Label>(Rect(3.25, 4.5, o.width, 26));
  label->setAttributedText(AttributedString(o.text, attributesOf(o)));
  const int width = 320, height = 64;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, 2, 2);
  cairo_set_line_cap(cr, cap);
  renderInto(cr, *label, ViewPlacement::InSuperview);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto bytes = bytesOf(cairo_image_surface_get_data(surface),
                       cairo_image_surface_get_stride(surface), width, height);
  cairo_surface_destroy(surface);
  return bytes;
}

TEST_F(TextOutlineCacheTest, TheKeptOutlineGivesTheStrokesPixels) {
  for (const double strokeWidth : {6.0, -7.0, 12.0}) {
    SCOPED_TRACE(strokeWidth);
    Outlined o;
    o.strokeWidth = strokeWidth;
    const auto counts = text::outlineCacheCounts();
    const auto stroked = drawWithCap(o, CAIRO_LINE_CAP_ROUND);
    EXPECT_EQ(text::outlineCacheCounts().made, counts.made);
    const auto kept = drawWithCap(o, CAIRO_LINE_CAP_BUTT);
    EXPECT_GT(text::outlineCacheCounts().made, counts.made);
    ASSERT_EQ(kept.size(), stroked.size());
    int worst = 0;
    size_t inked = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
      worst = std::max(worst, std::abs(int(kept[i]) - int(stroked[i])));
      inked += stroked[i] != 0xff;
    }
    EXPECT_GT(inked, 100u);  // the outline drew
    // Rounded once through the mask instead of straight into the pixels.
    EXPECT_LE(worst, 2);
  }
}

}  // namespace
}  // namespace platform
