// The queue's views in both orientations on the bundle's pictures: the
// lucky gift with a tall and a wide downloaded picture, the booked-game
// pop-up and the badge; each written as a PNG (artifacts/popups/) and
// checked for what it shows: its texts on screen, its picture drawn, the
// badge's red dot.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "gamesdk/service/popups/ZRJHAppointmentGamePopView.h"
#include "gamesdk/service/popups/ZRJHLuckyGiftView.h"
#include "gamesdk/service/popups/ZRJHMessageNoticeView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/TimeZone.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using platform::Rect;

// One screen setup to run the tests on. The name ends up in both the PNG file name and the test
// name, so it must be unique and keep to letters, digits and underscores, as GoogleTest requires.
struct SnapshotOrientation {
  const char* name;
  platform::testing::ScreenSetup screen;
  bool landscape;
};

const SnapshotOrientation kSnapshotOrientations[] = {
    {"portrait", platform::testing::ScreenSetup::portrait(), false},
    {"landscape", platform::testing::ScreenSetup::landscape(), true},
};

// Compares with a tolerance because the expected frames come from scaled floating-point
// arithmetic, where exact equality could fail on rounding.
void expectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
  EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
  EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

// Each test runs once per orientation and follows the same path: lay the backdrop, show the view,
// settle the driver, check frames, then call snapshot to render, save and inspect the screen. The
// bundle must be set before any view loads a picture, which is why the constructor does it.
class PopupSnapshotTest : public platform::testing::UITest,
                          public ::testing::WithParamInterface<SnapshotOrientation> {
 protected:
  // GetParam is static in GoogleTest, so it can be used here before the WithParamInterface base
  // has been constructed.
  PopupSnapshotTest() : UITest(GetParam().screen) {
    platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  }
  ~PopupSnapshotTest() override {
    // The error_code overload does not throw, and a missing folder is no error, as in the badge
    // test, which makes no download.
    std::error_code ignored;
    std::filesystem::remove_all(platform::documentsDirectory() / "luck-test", ignored);
    // The offset is static state that would outlast the test, so it is cleared even for tests that
    // did not set it.
    platform::TimeZone::setFixedOffset(std::nullopt);
  }

  void backdrop() {
    auto game = std::make_shared<platform::ImageView>(window()->bounds());
    game->setBackgroundColor(platform::Color::rgb255(58, 96, 140));
    show(game);
  }
  // A downloaded lucky-gift picture: a copy of a bundle picture.
  void downloadLuckPicture(const char* bundlePicture) {
    const auto folder = platform::documentsDirectory() / "luck-test";
    std::filesystem::create_directories(folder);
    // Both rows of the lucky-gift test write to the same file name. Without overwrite_existing the
    // second copy would throw because the file is already there.
    std::filesystem::copy_file(std::filesystem::path(GAMEHOST_BUNDLE_DIR) / bundlePicture,
                               folder / "STEM__img_luck.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Writes the screen's picture and returns it, after checking that
  // `shown` is drawn and the texts are on screen.
  platform::RenderedImage snapshot(const std::string& name, const platform::View& shown,
                                   std::initializer_list<std::string> texts = {}) {
    const std::filesystem::path folder(POPUPS_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    const auto image = driver().render();
    // The name joins the view and the orientation, for example lucky-gift-tall-portrait.png, so
    // the two runs do not overwrite each other.
    const auto written = image.writePng(folder / (name + "-" + GetParam().name + ".png"));
    EXPECT_TRUE(written.has_value()) << written.error().message;
    EXPECT_TRUE(platform::testing::isDrawn(image, shown));
    EXPECT_TRUE(platform::testing::showsTexts(driver(), texts));
    return image;
  }

 private:
};

// The expected frames follow the picture's shape as well as the screen's. In landscape a tall
// picture is 330 design units high and 330 / (667 / 375), about 185.5, wide, so it starts at (575
// - 185.5) / 2, about 194.7. The button's x, (185.5 - 110) / 2 or about 37.8, is measured from the
// picture's own left edge.
TEST_P(PopupSnapshotTest, TheLuckyGiftIsLaidOutByTheShapeOfItsPicture) {
  const bool landscape = GetParam().landscape;
  const double aspect = 667.0 / 375.0;
  const auto portrait = [](double v) {
    return platform::designScale(platform::DesignOrientation::Portrait, v);
  };
  // The wide picture is measured on the landscape scale even on a portrait screen, so both scales
  // are needed in one run.
  const auto wide = [](double v) {
    return platform::designScale(platform::DesignOrientation::Landscape, v);
  };
  const struct {
    const char* name;
    const char* picture;
    Rect backBg;
    Rect getBtn;
  } rows[] = {
      {"tall", "ZRDAXSDK.bundle/portrait/bg_notice.png",
       landscape ? Rect{wide((575 - 330 / aspect) / 2), 0, wide(330 / aspect), wide(330)}
                 : Rect{0, 0, portrait(330), portrait(540)},
       landscape ? Rect{wide((330 / aspect - 110) / 2), wide(280), wide(110), wide(45)}
                 : Rect{portrait(110), portrait(480), portrait(110), portrait(45)}},
      {"wide", "ZRDAXSDK.bundle/gifts/bg_notice.png",
       landscape ? Rect{0, 0, wide(575), wide(310)}
                 : Rect{(portrait(310) - wide(575)) / 2, (portrait(575) - wide(310)) / 2, wide(575),
                        wide(310)},
       Rect{wide(232), wide(260), wide(110), wide(45)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    backdrop();
    // The picture has to be on disk before the pop-up is created and shown.
    downloadLuckPicture(row.picture);
    auto popup = ZRJHLuckyGiftView::create();
    popup->show();
    driver().settle();
    const auto picture = popup->backBg()->image();
    ASSERT_TRUE(picture && !picture->isMissing());
    // Confirms that the bundle picture really has the shape its row claims; otherwise the frames
    // below would test the wrong layout.
    EXPECT_EQ(picture->size().height > picture->size().width, std::string(row.name) == "tall");
    expectRectNear(popup->backBg()->frame(), row.backBg);
    expectRectNear(popup->getBtn()->frame(), row.getBtn);
    // Passing the pop-up's own origin back in limits this check to the size, which depends on the
    // orientation and not on the picture. The position is covered by the centre check that
    // follows.
    expectRectNear(
        popup->frame(),
        landscape ? Rect{popup->frame().x(), popup->frame().y(), wide(575), wide(310)}
                  : Rect{popup->frame().x(), popup->frame().y(), portrait(330), portrait(540)});
    EXPECT_EQ(popup->center(), window()->bounds().center());
    const auto image = snapshot(std::string("lucky-gift-") + row.name, *popup->backBg());
    EXPECT_TRUE(platform::testing::isDrawn(image, *popup->getBtn()));

    // One tap must run the close block exactly once and take both the pop-up and its cover off
    // their parents, which also leaves the screen free for the next row.
    int claims = 0;
    popup->setCloseBlock([&claims] { ++claims; });
    ASSERT_TRUE(driver().tap(*popup->getBtn()).has_value());
    driver().settle();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(popup->superview(), nullptr);
    EXPECT_EQ(popup->coverView()->superview(), nullptr);
  }
}

TEST_P(PopupSnapshotTest, TheBookedGamePopupAndTheBadge) {
  // Eight hours, 28800 seconds, ahead of UTC: a local time drawn in the saved picture then does
  // not depend on the machine's zone. It is set before the message is bound.
  platform::TimeZone::setFixedOffset(8 * 3600);
  backdrop();
  auto message = std::make_shared<ZRJHSuperMessageModel>();
  message->messageId = "M-1";
  message->gameId = "888";
  message->params = platform::Json{{"gameName", "仙侠奇缘"}, {"openTime", 1735488000000LL}};
  auto popup = ZRJHAppointmentGamePopView::create();
  popup->binData(message);
  popup->show();
  driver().settle();
  EXPECT_EQ(popup->center(), window()->bounds().center());
  // The cover must fill the whole window, while the pop-up itself is just centred in it.
  EXPECT_EQ(popup->coverView()->frame(), window()->bounds());
  snapshot("booked-game", *popup, {"提示", "仙侠奇缘"});
  popup->dissmiss();
  driver().settle();

  auto badge = ZRJHMessageNoticeView::sharedInstance();
  badge->show(8);
  // Moves the clock on and then drops the remaining animations, so the badge is rendered at rest
  // and not part of the way through appearing.
  advance(std::chrono::milliseconds(400));
  badge->removeAllAnimations();
  driver().settle();
  const auto image = snapshot("message-badge", *badge->button(), {"8"});
  // Looks for red within the count label's visible rectangle, so red elsewhere on the screen
  // cannot satisfy it.
  EXPECT_TRUE(platform::testing::showsColour(
      image, platform::testing::visibleRectOnScreen(*badge->countLabel()), platform::Color::red(),
      0.3));
}

// Produces names such as Orientations/PopupSnapshotTest.TheBookedGamePopupAndTheBadge/portrait, so
// a failure tells which screen it happened on.
INSTANTIATE_TEST_SUITE_P(Orientations, PopupSnapshotTest,
                         ::testing::ValuesIn(kSnapshotOrientations),
                         [](const ::testing::TestParamInfo<SnapshotOrientation>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace gamesdk
