// Pictures of the gifts window for a reviewer (not compared): menu 9 with
// its pop-over open and the red dots showing, in both orientations on two
// screen sizes (artifacts/windows-gifts/), each checked for the window
// drawn, its texts on screen and a red dot drawn. The landscape window's
// frame (menu column, version label, close button) passes the layout check.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "platform/testing/LayoutCheck.h"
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

// Eight menus, the last one chosen: every row is drawn whole in the column
// (none peeks cut at the bottom, so the chosen one shows), the version
// label reads on what lies beneath it, and the close button keeps off the
// panel's edge.
class GiftsFrameTest : public GiftsScreenTest {};

TEST_P(GiftsFrameTest, EightMenusShowWholeAboveAReadableVersionLabel) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "6", "7", "10", "16", "18", "19", "20"});
  window->showWithIndex(7);
  settleReplies();
  ASSERT_EQ(window->currentItem()->menu_id, "20");
  std::vector<platform::testing::LayoutFinding> frameFindings;
  for (auto& finding : platform::testing::checkScreenLayout(
           checkedPicture(std::string("gifts-frame-") + GetParam().name + ".png", *window, {}))) {
    const std::string& subject = finding.subject;
    if (subject.rfind("menu ", 0) == 0 || subject.find("/page_") != std::string::npos ||
        subject.find("main_close") != std::string::npos || subject.rfind("V2.3.4", 0) == 0)
      frameFindings.push_back(finding);
  }
  EXPECT_TRUE(frameFindings.empty()) << platform::testing::describeFindings(frameFindings);
}

INSTANTIATE_TEST_SUITE_P(Screens, GiftsFrameTest,
                         ::testing::Values(kGiftsPhoneLandscape, kGiftsWideLandscape),
                         giftsScreenName);

}  // namespace
}  // namespace gamesdk::gifts_testing
