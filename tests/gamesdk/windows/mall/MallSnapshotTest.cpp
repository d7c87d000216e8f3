// Pictures of the mall window for a reviewer (not compared): menus 11, 14
// and 15 with the red dots showing, in both orientations on two screen
// sizes (artifacts/windows-mall/).
#include <gtest/gtest.h>

#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "tests/gamesdk/windows/mall/ShopWindowsFixture.h"

namespace gamesdk::shop_testing {
namespace {

class MallScreenTest : public ShopWindowTest, public ::testing::WithParamInterface<GiftsScreen> {
 protected:
  MallScreenTest() : ShopWindowTest(GetParam()) {}
};

TEST_P(MallScreenTest, MenusElevenFourteenAndFifteen) {
  const bool landscape = std::string(GetParam().name).rfind("landscape", 0) == 0;
  for (long index : {0L, 3L, 4L}) {
    SCOPED_TRACE(index);
    std::shared_ptr<MallWindow> window;
    if (landscape)
      window = makeMall<ZRJHPropsMallView>({"11", "12", "13", "14", "15"});
    else
      window = makeMall<ZRPorPropsMallView>({"11", "12", "13", "14", "15"});
    window->showWithIndex(index);
    settleReplies();
    const auto path = giftsArtifactPath(std::string("mall-") + GetParam().name + "-menu" +
                                        window->currentItem()->menu_id + ".png");
    EXPECT_TRUE(driver().snapshot(path, 2).has_value());
    window->dissmiss();
    settleReplies();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MallScreenTest,
                         ::testing::Values(kGiftsPhoneLandscape, kGiftsWideLandscape,
                                           kGiftsPhonePortrait, kGiftsTallPortrait),
                         gifts_testing::giftsScreenName);

}  // namespace
}  // namespace gamesdk::shop_testing
