// Pictures of the gifts window for a reviewer (not compared): menu 9 with
// its pop-over open and the red dots showing, in both orientations on two
// screen sizes (artifacts/windows-gifts/), each checked for the window
// drawn, its texts on screen and a red dot drawn.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

namespace gamesdk::gifts_testing {
namespace {

using platform::Json;

TEST_P(GiftsScreenTest, MenuNineWithItsPopOverAndRedDots) {
  platform::UserDefaults::standardUserDefaults().setObject(
      Json::array(
          {Json{{"id", "211"}, {"title", "金币商城"}}, Json{{"id", "21"}, {"title", "问卷"}}}),
      "kextraMenuArray");
  scenario()
      .on("operations", "GET", "/boot/redlist")
      .whenQuery("role_id", "S-77")
      .replyJson(Json{{"code", "200"},
                      {"data",
                       {{"list", Json::array({Json{{"menu_id", "2"}, {"red_status", 1}},
                                              Json{{"menu_id", "9"}, {"red_status", 1}}})}}}});
  const std::vector<std::string> menus = {"2", "3", "4", "9", "19", "20"};
  std::shared_ptr<GiftsWindow> window;
  if (GetParam().k == 0 || std::string(GetParam().name).rfind("landscape", 0) == 0)
    window = makeWindow<ZRJHPropsGiftsView>(menus);
  else
    window = makeWindow<ZRJHPorPropsGiftsView>(menus);
  window->showWithIndex(3, 1);
  settleReplies();
  ASSERT_EQ(window->currentItem()->menu_id, "9");
  const auto image = checkedPicture(std::string("gifts-") + GetParam().name + ".png", *window,
                                    {"menu 2", "menu 9", "menu 20"});
  EXPECT_GE(drawnRedDots(image), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, GiftsScreenTest,
                         ::testing::Values(kGiftsPhoneLandscape, kGiftsWideLandscape,
                                           kGiftsPhonePortrait, kGiftsTallPortrait),
                         giftsScreenName);

}  // namespace
}  // namespace gamesdk::gifts_testing
