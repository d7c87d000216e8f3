/*
 * Tests one step of a four-step gift track at two levels. A table first checks dayStepLook, which
 * turns a step index and a status into pictures, text, colour and an optional bar width. The
 * widget tests then build real steps on a landscape screen, feed them statuses in order and
 * collect the widths they report through a callback. The last width reported decides the bar, and
 * a step that reports nothing leaves the earlier width standing.
 */
#include "gamesdk/activities/welfare/ZRDayChildBtn.h"

#include "platform/testing/UITest.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamesdk {
namespace {

constexpr platform::Color kStepTestBright = platform::Color::rgb255(191, 94, 29);
constexpr platform::Color kStepTestDim = platform::Color::rgb255(95, 47, 14);

// The picture names are bare; the test adds the bundle folder and the .png ending. An empty `bar`
// means the step must give no width at all, which differs from 0.0, a width that empties the bar.
struct DayStepCase {
  int index;
  std::int64_t status;
  std::string giftPicture;
  std::string statusPicture;
  std::string text;
  platform::Color color;
  std::optional<double> bar;
};

class DayStepLookTest : public ::testing::TestWithParam<DayStepCase> {};

TEST_P(DayStepLookTest, PicturesTextColourAndBar) {
  const DayStepCase& c = GetParam();
  const std::optional<DayStepLook> look = dayStepLook(c.index, c.status);
  ASSERT_TRUE(look.has_value());
  EXPECT_EQ(look->giftPicture, "ZRDAXSDK.bundle/gifts/" + c.giftPicture + ".png");
  EXPECT_EQ(look->statusPicture, "ZRDAXSDK.bundle/gifts/" + c.statusPicture + ".png");
  EXPECT_EQ(look->text, c.text);
  EXPECT_EQ(look->textColor, c.color);
  ASSERT_EQ(look->barWidth.has_value(), c.bar.has_value());
  if (c.bar) {
    EXPECT_DOUBLE_EQ(*look->barWidth, *c.bar);
  }
}

// Steps 0 to 2 count the bar in thirds of 265: status 1 gives index * 265 / 3 and status 2 gives
// (index + 1) * 265 / 3, so step 1 with status 2 reaches 176.67 and step 2 with status 2 fills all
// 265. Step 3 gives 0 for both, and status 0 gives no width.
INSTANTIATE_TEST_SUITE_P(
    Steps, DayStepLookTest,
    ::testing::Values(DayStepCase{0, 0, "coin_gift_disable", "voucher_status_disable", "签到",
                                  kStepTestDim, std::nullopt},
                      DayStepCase{0, 1, "coin_gift_normal", "voucher_status_normal", "签到",
                                  kStepTestBright, 0.0},
                      DayStepCase{2, 1, "coin_gift_normal", "voucher_status_normal", "签到",
                                  kStepTestBright, 2 * 265.0 / 3},
                      DayStepCase{1, 2, "coin_gift_disable", "voucher_status_disable", "已签到",
                                  kStepTestDim, 2 * 265.0 / 3},
                      DayStepCase{2, 2, "coin_gift_disable", "voucher_status_disable", "已签到",
                                  kStepTestDim, 265.0},
                      DayStepCase{3, 0, "voucher_gift_disable", "voucher_status_disable",
                                  "豪华礼包", kStepTestDim, std::nullopt},
                      DayStepCase{3, 1, "voucher_gift_normal", "voucher_status_normal", "豪华礼包",
                                  kStepTestBright, 0.0},
                      DayStepCase{3, 2, "voucher_gift_disable", "voucher_status_disable", "已领取",
                                  kStepTestDim, 0.0}));

TEST(DayStepLookUnknownTest, OtherStatusesChangeNothing) {
  // The low 32 bits of 1 << 40 are all zero, so a status narrowed to 32 bits would pass for 0 and
  // get a look.
  for (std::int64_t status : {std::int64_t{-1}, std::int64_t{3}, std::int64_t{1} << 40}) {
    EXPECT_FALSE(dayStepLook(0, status).has_value()) << status;
    EXPECT_FALSE(dayStepLook(3, status).has_value()) << status;
  }
}

class DayChildBtnTrackTest : public platform::testing::UITest {
 protected:
  DayChildBtnTrackTest() : UITest(platform::testing::ScreenSetup::landscape({896, 414})) {}

  // Runs the four steps in order with `statuses`, as the coin reply does,
  // and answers the widths reported.
  std::vector<double> runTrack(const std::vector<std::int64_t>& statuses) {
    std::vector<double> reported;
    steps.clear();
    for (int i = 0; i < 4; ++i) {
      auto step = ZRDayChildBtn::create(platform::Rect{{0, 0}, {58, 50}});
      // The callback is set before the status, or a width reported while the status is applied
      // would be missed.
      step->setGetProgressBlocks([&reported](double width) { reported.push_back(width); });
      step->getGiftStauts(statuses[i], i);
      steps.push_back(step);
    }
    return reported;
  }

  std::vector<std::shared_ptr<ZRDayChildBtn>> steps;
};

TEST_F(DayChildBtnTrackTest, LastReportWins) {
  struct TrackCase {
    std::vector<std::int64_t> statuses;
    double bar;
  };
  const TrackCase cases[] = {
      {{2, 2, 1, 0}, 2 * 265.0 / 3},  // 176.67 units
      {{2, 2, 2, 1}, 0.0},            // a claimable luxury gift empties it
      {{2, 2, 2, 2}, 0.0},           {{1, 0, 0, 0}, 0.0}, {{2, 1, 0, 0}, 265.0 / 3},
  };
  // With {2, 2, 1, 0} the steps report 88.33, 176.67 and 176.67 and the last one stays silent, so
  // 176.67 remains. With {2, 2, 2, 1} the final report is 0, after 265.
  for (const TrackCase& c : cases) {
    const std::vector<double> reported = runTrack(c.statuses);
    ASSERT_FALSE(reported.empty());
    EXPECT_DOUBLE_EQ(reported.back(), c.bar);
  }
  EXPECT_TRUE(runTrack({0, 0, 0, 0}).empty());
}

TEST_F(DayChildBtnTrackTest, StepShowsItsStateAndKeepsItOnAnUnknownStatus) {
  runTrack({2, 2, 1, 0});
  EXPECT_EQ(steps[0]->statusLabel()->text(), "已签到");
  EXPECT_EQ(steps[0]->statusLabel()->textColor(), kStepTestDim);
  EXPECT_EQ(steps[2]->statusLabel()->text(), "签到");
  EXPECT_EQ(steps[2]->statusLabel()->textColor(), kStepTestBright);
  EXPECT_EQ(steps[3]->statusLabel()->text(), "豪华礼包");

  steps[2]->getGiftStauts(7, 2);
  EXPECT_EQ(steps[2]->statusLabel()->text(), "签到");
  EXPECT_EQ(steps[2]->statusLabel()->textColor(), kStepTestBright);
}

TEST_F(DayChildBtnTrackTest, PartsScaleWithTheLandscapeFactor) {
  auto step = ZRDayChildBtn::create(platform::Rect{{0, 0}, {58, 50}});
  // The screen height of 414 over the design's 375 gives 1.104, so an offset of 32 becomes 35.328
  // and a width of 35 becomes 38.64.
  const double k = 414.0 / 375.0;
  EXPECT_NEAR(step->statusBg()->frame().origin.y, 32 * k, 1e-9);
  EXPECT_NEAR(step->giftBg()->frame().size.width, 35 * k, 1e-9);
  EXPECT_EQ(step->statusLabel()->superview(), step->statusBg().get());
}

}  // namespace
}  // namespace gamesdk
