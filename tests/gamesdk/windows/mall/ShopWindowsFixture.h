#ifndef TESTS_GAMESDK_WINDOWS_MALL_SHOPWINDOWSFIXTURE_H_
#define TESTS_GAMESDK_WINDOWS_MALL_SHOPWINDOWSFIXTURE_H_
// The world of the mall and discount windows' tests: the gifts window's
// world (UI harness, stand-in operations server with journal, sign and field
// checks, recording HUD and delegate) with the shop windows' own scenario
// rows loaded on top, a close callback counter and the pop-up queue's run
// counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/service/ZRJHTool.h"
#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

namespace gamesdk::shop_testing {

using gifts_testing::giftsRectNear;
using gifts_testing::GiftsScreen;
using gifts_testing::kGiftsPhoneLandscape;
using gifts_testing::kGiftsPhonePortrait;
using gifts_testing::kGiftsTallPortrait;
using gifts_testing::kGiftsWideLandscape;

class ShopWindowTest : public gifts_testing::GiftsWindowTest {
 protected:
  explicit ShopWindowTest(const GiftsScreen& screen = kGiftsPhoneLandscape)
      : GiftsWindowTest(screen) {}

  void SetUp() override {
    GiftsWindowTest::SetUp();
    auto loaded = scenario().loadFile(devserver::demoScenarioFile().parent_path() / "mall29.json");
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    popRunsBefore_ = ZRJHTool::sharedInstance().popLogicRuns();
  }

  // A mall window of the class with the role, the menus and a close
  // callback counted in closeCalls().
  template <class Window>
  std::shared_ptr<Window> makeMall(const std::vector<std::string>& ids) {
    auto window = Window::make();
    window->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(gifts_testing::giftsTestRole()));
    window->setMenuHallInfo(giftsMenus(ids));
    window->setCloseBlock([this] { ++closeCalls_; });
    return window;
  }
  // A discount window: the landscape class takes the counted callback, the
  // portrait one the typed callback of closeTypes().
  template <class Window>
  std::shared_ptr<Window> makeDiscount(const std::vector<std::string>& ids) {
    auto window = makeWindow<Window>(ids);
    window->setCloseBlock([this] { ++closeCalls_; });
    return window;
  }

  int closeCalls() const { return closeCalls_; }
  // Runs of the pop-up queue since the test began.
  std::uint64_t popLogicCalls() const {
    return ZRJHTool::sharedInstance().popLogicRuns() - popRunsBefore_;
  }

 private:
  int closeCalls_ = 0;
  std::uint64_t popRunsBefore_ = 0;
};

}  // namespace gamesdk::shop_testing

#endif  // TESTS_GAMESDK_WINDOWS_MALL_SHOPWINDOWSFIXTURE_H_
