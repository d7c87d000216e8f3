#ifndef PLATFORM_TESTING_SCREENEXPECTATIONS_H_
#define PLATFORM_TESTING_SCREENEXPECTATIONS_H_
// GoogleTest assertions on what a screen shows, cheap enough for every
// picture a test writes: views found on screen by class and text, a region
// that is not one flat colour, a colour where a design puts one. No stored
// pictures are compared, so a font update breaks none of them.
//
//   const auto image = driver().render();
//   EXPECT_TRUE(showsTexts(driver(), {"领取", "每日礼包"}));
//   EXPECT_TRUE(showsViewOfClass(driver(), "Button", "购买"));
//   EXPECT_TRUE(isDrawn(image, *window));
//   EXPECT_TRUE(showsColour(image, badge->frame(), Color::hex(0xFF3B30)));
//   writeCheckedPicture(driver(), folder / "mall.png", *window, {"购买"});
//   EXPECT_TRUE(isLaidOutSoundly(renderScreen()));
#include "platform/render/RenderedImage.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/PictureCheck.h"
#include "platform/testing/TreeDump.h"
#include "platform/testing/UIDriver.h"
#include "platform/testing/ViewInspection.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace platform::testing {

// Below this spread a region counts as one flat colour (a fill with
// antialiased edges still reaches it only where something is drawn).
inline constexpr int kFlatSpread = 24;

// The screen's tree, for failure messages.
inline std::string treeForMessage(const UIDriver& driver) {
  return "\nthe screen shows:\n" + driver.dumpTree();
}

// A view the query finds is on screen.
inline ::testing::AssertionResult showsView(const UIDriver& driver, const ViewQuery& query) {
  if (driver.find(query.onlyVisible())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "no " << query.description() << " on screen" << treeForMessage(driver);
}

// Each text is shown by a view on screen (exactly, or within a longer
// text with TextMatch::Contains).
inline ::testing::AssertionResult showsTexts(const UIDriver& driver,
                                             std::initializer_list<std::string> texts,
                                             TextMatch match = TextMatch::Exact) {
  std::string missing;
  for (const auto& text : texts) {
    const auto query =
        match == TextMatch::Exact ? ViewQuery::text(text) : ViewQuery::textContaining(text);
    if (!driver.find(query.onlyVisible())) missing += " \"" + text + "\"";
  }
  if (missing.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not on screen:" << missing << treeForMessage(driver);
}

// A view of the class (short name, subclasses not matched) showing the
// text is on screen.
inline ::testing::AssertionResult showsViewOfClass(const UIDriver& driver,
                                                   const std::string& className,
                                                   const std::string& text) {
  for (const auto& view : driver.findAll(ViewQuery::text(text).onlyVisible())) {
    if (shortClassName(*view) == className) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no " << className << " showing \"" << text << "\" on screen" << treeForMessage(driver);
}

// The rectangle (points) of the picture is not one flat colour.
inline ::testing::AssertionResult isNotBlank(const RenderedImage& image, const Rect& pointsRect) {
  const int spread = colourSpread(image, pointsRect);
  if (spread > kFlatSpread) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << pointsRect.x() << ", " << pointsRect.y() << ", " << pointsRect.width() << ", "
         << pointsRect.height() << ") is one flat colour (spread " << spread << ")";
}

// The view is on screen and something is drawn where it is (the picture
// is of the whole screen).
inline ::testing::AssertionResult isDrawn(const RenderedImage& image, const View& view) {
  const Rect onScreen = visibleRectOnScreen(view);
  if (onScreen.isEmpty())
    return ::testing::AssertionFailure() << describeView(view) << " is not on screen";
  auto result = isNotBlank(image, onScreen);
  if (!result) result << " where " << describeView(view) << " is";
  return result;
}

// At least `minShare` of the rectangle's pixels are near the colour.
inline ::testing::AssertionResult showsColour(const RenderedImage& image, const Rect& pointsRect,
                                              const Color& colour, double minShare = 0.05,
                                              int tolerance = 24) {
  const Pixel wanted = toPixel(colour);
  const double share = shareNear(image, pointsRect, wanted, tolerance);
  if (share >= minShare) return ::testing::AssertionSuccess();
  const Pixel middle = image.pixelAt(pointsRect.center());
  return ::testing::AssertionFailure()
         << describePixel(wanted) << " covers " << share * 100 << "% of (" << pointsRect.x() << ", "
         << pointsRect.y() << ", " << pointsRect.width() << ", " << pointsRect.height()
         << "), wanted " << minShare * 100 << "%; the middle is " << describePixel(middle);
}

// The layout check (LayoutCheck.h) finds nothing of the kinds asked (all
// by default) on the screen `screen` pictures (all windows, as
// renderScreen() draws them).
inline ::testing::AssertionResult isLaidOutSoundly(
    const RenderedImage& screen,
    std::initializer_list<LayoutFinding::Kind> kinds = {
        LayoutFinding::Kind::OffScreen, LayoutFinding::Kind::Clipped, LayoutFinding::Kind::Covered,
        LayoutFinding::Kind::LowContrast}) {
  auto found = checkScreenLayout(screen);
  std::erase_if(found, [&](const LayoutFinding& f) {
    return std::find(kinds.begin(), kinds.end(), f.kind) == kinds.end();
  });
  if (found.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the layout check found:\n" << describeFindings(found);
}

// Renders the screen, writes it to `path` for a reviewer and checks that
// `shown` is drawn and each text is on screen (within a longer text); the
// picture is returned for further checks.
inline RenderedImage writeCheckedPicture(const UIDriver& driver, const std::filesystem::path& path,
                                         const View& shown,
                                         std::initializer_list<std::string> texts = {},
                                         double scale = 0) {
  RenderedImage image = driver.render(scale);
  const auto written = image.writePng(path);
  EXPECT_TRUE(written.has_value()) << path << ": " << written.error().message;
  EXPECT_TRUE(isDrawn(image, shown)) << path.filename();
  EXPECT_TRUE(showsTexts(driver, texts, TextMatch::Contains)) << path.filename();
  return image;
}

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_SCREENEXPECTATIONS_H_
