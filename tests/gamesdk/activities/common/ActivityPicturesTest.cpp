// The built activity pictures leave room for the views set on them: the
// frames of pop-ups reach below their low buttons, backgrounds stay clear
// where a neighbour's text or frame is, and the turntables keep inside the
// content picture. Pixels are read from the 1x pictures, one pixel a point.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/RenderedImage.h"

namespace gamesdk::activities {
namespace {

enum class Expect {
  Clear,   // nothing drawn
  Drawn,   // painted (the reward band is translucent)
  Light,   // the cream panel, not a brown frame
  SameAs,  // the same colour as the second point
};

struct PictureCase {
  const char* name;
  const char* picture;  // inside ZRDAXSDK.bundle, without ".png"
  platform::Point at;
  Expect expect;
  platform::Point other{};
};

const PictureCase kPictureCases[] = {
    // The token pop-up's buy buttons end 3 points above its bottom.
    {"TokenPopupUnderBuyButtons", "portrait/frame_luckflop", {94, 282}, Expect::Drawn},
    // The start tip stretches the box to 280 x 180 and ends its confirm
    // button 2 points above the bottom (281 in the picture's 286).
    {"TipPanelUnderConfirm", "portrait/frame_bgprops", {180, 281}, Expect::Light},
    // The cabinet's column scrolls within 324 points; the mall's bottom
    // panel starts below it.
    {"CabinetColumnEndsWithItsScroll", "portrait/bg_resource", {47, 350}, Expect::Clear},
    {"CabinetColumnPanel", "portrait/bg_resource", {47, 300}, Expect::Drawn},
    // The holiday tip line reaches into the ribbon's top.
    {"HolidayRibbonTopClear", "gifts/holiday_topbg", {240, 4}, Expect::Clear},
    {"HolidayRibbon", "gifts/holiday_topbg", {240, 25}, Expect::Drawn},
    // The lucky cards' chosen frame reaches 31 points into the reward band.
    {"RewardBandLeftClear", "gifts/card_itembg", {14, 29}, Expect::Clear},
    {"RewardBand", "gifts/card_itembg", {130, 29}, Expect::Drawn},
    // The sponsor column's reward list starts 7 points in.
    {"SponsorListAreaUnderText", "mall/img_sponsorBg", {7, 130}, Expect::SameAs, {54, 130}},
    // The wheels keep 111 points around the pieces' centre (132.5, 126.5) and
    // their stand ends with the content picture.
    {"SuperWheelTop", "mall/turnable_super", {132, 12}, Expect::Clear},
    {"SuperWheelRight", "mall/turnable_super", {247, 126}, Expect::Clear},
    {"SuperStand", "mall/turnable_super", {132, 262}, Expect::Clear},
    {"SuperWheel", "mall/turnable_super", {132, 30}, Expect::Drawn},
    {"WelfareWheelTop", "mall/turnable_welfare", {132, 12}, Expect::Clear},
    {"WelfareWheelRight", "mall/turnable_welfare", {247, 126}, Expect::Clear},
    {"WelfareStand", "mall/turnable_welfare", {132, 262}, Expect::Clear},
    // The lever's lower left lies over the caption of the piece below it.
    {"LeverOffCaption", "mall/img_handshank", {10, 46}, Expect::Clear},
    {"LeverKnob", "mall/img_handshank", {49, 11}, Expect::Drawn},
};

class ActivityPicturesTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ActivityPicturesTest, LeavesRoomForItsViews) {
  const PictureCase& c = GetParam();
  const auto path = std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRDAXSDK.bundle" /
                    (std::string(c.picture) + ".png");
  const auto image = platform::RenderedImage::readPng(path);
  ASSERT_TRUE(image.has_value()) << path << ": " << image.error().message;
  const platform::Pixel pixel = image->pixelAt(c.at);
  switch (c.expect) {
    case Expect::Clear: EXPECT_EQ(pixel.a, 0) << c.picture; break;
    case Expect::Drawn: EXPECT_GT(pixel.a, 100) << c.picture; break;
    case Expect::Light:
      EXPECT_GT(pixel.r, 220) << c.picture;
      EXPECT_GT(pixel.g, 190) << c.picture;
      break;
    case Expect::SameAs: EXPECT_EQ(pixel, image->pixelAt(c.other)) << c.picture; break;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ActivityPicturesTest, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gamesdk::activities
