// Text shadows are drawn once into pixels and laid again while nothing they
// are made from changes: a change to the text, its font, the shadow's
// offset or blur, the scale or where the text falls within a pixel draws
// the shadow anew; the same text at the same place, or moved by whole
// pixels, or with a shadow of another colour, reuses it.
#include "UiTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/internal/TextShadowCounts.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

using testsupport::UiTest;

struct Drawn {
  std::string text = "礼包 Gifts";
  double pointSize = 18;
  TextShadow shadow{Size(1, 2), 4, Color(0.1, 0.2, 0.6, 0.7)};
  double scale = 2;
  Point at{3, 4};      // where the label's top left corner falls, in points
  double width = 120;  // the label's, its text centred
};

// The label's text drawn as a window draws it, over white, as bytes.
std::vector<std::uint8_t> draw(const Drawn& d) {
  TextAttributes attributes;
  attributes.font = Font::systemFont(d.pointSize);
  attributes.foregroundColor = Color::white();
  attributes.shadow = d.shadow;
  auto label = std::make_shared<Label>(Rect(d.at.x, d.at.y, d.width, 26));
  label->setAttributedText(AttributedString(d.text, attributes));
  label->setTextAlignment(TextAlignment::Center);
  View container(Rect(0, 0, 130, 30));
  container.setBackgroundColor(Color::white());
  container.addSubview(label);
  const RenderedImage image = render(container, d.scale);
  const auto rows = image.rows();
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* row = rows.data + static_cast<std::ptrdiff_t>(y) * rows.stride;
    bytes.insert(bytes.end(), row, row + rows.width * 4);
  }
  return bytes;
}

class TextShadowCacheTest : public UiTest {};

struct Change {
  const char* name;
  void (*apply)(Drawn&);
  bool makesAnew;
  bool picturesChange;
};

const Change kChanges[] = {
    {"nothing", [](Drawn&) {}, false, false},
    {"text", [](Drawn& d) { d.text = "礼物 Gifts"; }, true, true},
    {"font size", [](Drawn& d) { d.pointSize = 19; }, true, true},
    {"shadow colour", [](Drawn& d) { d.shadow.color = Color(0.6, 0.2, 0.1, 0.7); }, false, true},
    {"shadow alpha", [](Drawn& d) { d.shadow.color.a = 0.4; }, false, true},
    {"shadow offset", [](Drawn& d) { d.shadow.offset = Size(2, 2); }, true, true},
    {"blur radius", [](Drawn& d) { d.shadow.blurRadius = 2; }, true, true},
    {"sharp shadow", [](Drawn& d) { d.shadow.blurRadius = 0; }, true, true},
    {"scale", [](Drawn& d) { d.scale = 3; }, true, true},
    // Centred in a label a quarter point wider: half a pixel to the right.
    {"part of a pixel", [](Drawn& d) { d.width += 0.5; }, true, true},
    // The label's edges, its clip, through pixels, clear of the shadow.
    {"clip through pixels", [](Drawn& d) { d.at.x += 0.125; }, true, true},
};

TEST_F(TextShadowCacheTest, MakesTheShadowAnewExactlyWhenWhatItIsMadeFromChanges) {
  const Drawn base;
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    Drawn changed = base;
    change.apply(changed);
    const auto before = draw(base);
    const auto counts = text::shadowCacheCounts();
    const auto after = draw(changed);
    const auto now = text::shadowCacheCounts();
    EXPECT_EQ(now.made > counts.made, change.makesAnew);
    // (A run the change leaves alone, as the Latin part of a changed
    // Chinese one, may reuse its shadow.)
    if (!change.makesAnew) {
      EXPECT_EQ(now.made, counts.made);
      EXPECT_GT(now.reused, counts.reused);
    }
    // Nothing of the shadow kept for the base shows in the changed text.
    EXPECT_EQ(after != before, change.picturesChange);
    // Drawn again, the kept shadow gives the same pixels.
    const auto again = text::shadowCacheCounts();
    EXPECT_EQ(draw(changed), after);
    EXPECT_EQ(text::shadowCacheCounts().made, again.made);
  }
}

TEST_F(TextShadowCacheTest, TextMovedByWholePixelsReusesItsShadowAndMovesWithIt) {
  Drawn base;
  base.scale = 1;
  Drawn moved = base;
  moved.at.x += 5;
  const auto first = draw(base);
  const auto counts = text::shadowCacheCounts();
  const auto shifted = draw(moved);
  EXPECT_EQ(text::shadowCacheCounts().made, counts.made);
  EXPECT_GT(text::shadowCacheCounts().reused, counts.reused);
  // The same picture five pixels to the right.
  const size_t rowBytes = 130 * 4;
  ASSERT_EQ(first.size(), 30 * rowBytes);
  for (size_t y = 0; y < 30; ++y) {
    // Past the label's old right edge the moved label still draws.
    EXPECT_EQ(std::memcmp(&first[y * rowBytes], &shifted[y * rowBytes + 5 * 4], (3 + 120) * 4), 0)
        << "row " << y;
  }
}

}  // namespace
}  // namespace platform
