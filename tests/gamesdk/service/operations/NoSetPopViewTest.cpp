// The no-set pop-up's layout in both orientations, its cover and its
// pictures (written to the build tree's artifacts/operations/ for a
// reviewer).
#include <filesystem>

#include "gamesdk/service/ZRJHNoSetPopView.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UITest.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using platform::Rect;

struct NoSetOrientation {
  const char* name;
  platform::testing::ScreenSetup screen;
  // The frames in points on that screen.
  Rect popup;
  Rect backBg;
  Rect closeBtn;
};

// Portrait scales by 375 / 375 on a 375-point-wide screen, landscape by
// 667 / 667: design units are points on both test screens.
const NoSetOrientation kNoSetOrientations[] = {
    {"Portrait",
     platform::testing::ScreenSetup::portrait(),
     {10.5, 200, 355, 180},
     {0, 0, 355, 180},
     {315, 15, 36, 36}},
    {"Landscape",
     platform::testing::ScreenSetup::landscape(),
     {156, 90, 355, 180},
     {0, 0, 355, 180},
     {315, 15, 36, 36}},
};

class NoSetPopViewTest : public platform::testing::UITest,
                         public ::testing::WithParamInterface<NoSetOrientation> {
 protected:
  NoSetPopViewTest() : UITest(GetParam().screen) {
    platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  }

 private:
};

TEST_P(NoSetPopViewTest, LiesOnAClearBlurredCoverAndClosesWithItsButton) {
  auto backdrop = std::make_shared<platform::ImageView>(window()->bounds());
  backdrop->setBackgroundColor(platform::Color::rgb255(58, 96, 140));
  show(backdrop);

  auto popup = ZRJHNoSetPopView::create();
  popup->show();
  driver().settle();
  EXPECT_EQ(popup->frame(), GetParam().popup);
  EXPECT_EQ(popup->backBg()->frame(), GetParam().backBg);
  EXPECT_EQ(popup->closeBtn()->frame(), GetParam().closeBtn);
  ASSERT_FALSE(popup->backBg()->image()->isMissing());

  const auto& cover = popup->coverView();
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->frame(), window()->bounds());
  EXPECT_EQ(cover->superview(), window().get());
  const auto blur = cover->subviewsOfType<platform::BlurEffectView>();
  ASSERT_EQ(blur.size(), 1u);
  EXPECT_DOUBLE_EQ(blur[0]->alpha(), 0.5);
  EXPECT_EQ(window()->subviews().back(), popup);

  const std::filesystem::path folder(OPERATIONS_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  const auto path = folder / (std::string("noset-popup-") + GetParam().name + ".png");
  platform::testing::writeCheckedPicture(driver(), path, *popup);

  // A tap on the cover beside the pop-up is taken and does nothing; the
  // close button takes all three away.
  const auto onCover = driver().tapAt({4, 4});
  ASSERT_TRUE(onCover.hitView);
  EXPECT_TRUE(onCover.hitView == cover || onCover.hitView->superview() == cover.get());
  EXPECT_EQ(popup->superview(), window().get());
  ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
  driver().settle();
  EXPECT_EQ(popup->superview(), nullptr);
  EXPECT_EQ(cover->superview(), nullptr);
  EXPECT_EQ(popup->closeBtn()->superview(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orientations, NoSetPopViewTest, ::testing::ValuesIn(kNoSetOrientations),
                         [](const ::testing::TestParamInfo<NoSetOrientation>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace gamesdk
