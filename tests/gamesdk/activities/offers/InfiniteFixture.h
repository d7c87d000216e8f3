#ifndef TESTS_GAMESDK_ACTIVITIES_OFFERS_INFINITEFIXTURE_H_
#define TESTS_GAMESDK_ACTIVITIES_OFFERS_INFINITEFIXTURE_H_
// The world of the infinite-recharge tests: a UI harness on a wide landscape
// or tall portrait screen with the rendered game bundle, the stand-in
// operations server with the rows of devserver/scenarios/infinite42.json,
// a recording HUD, a role and a cell of either twin bound to a record made
// here, its events recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/activities/offers/ZRJHInfiniteRechargeCell.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "platform/testing/UITest.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace gamesdk::infinite_testing {

struct InfiniteScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  platform::DesignOrientation orientation;
};

inline const InfiniteScreen kInfiniteLandscape{
    "landscape896", platform::testing::ScreenSetup::landscape({896, 414}),
    platform::DesignOrientation::Landscape};
inline const InfiniteScreen kInfinitePortrait{"portrait414",
                                              platform::testing::ScreenSetup::portrait({414, 896}),
                                              platform::DesignOrientation::Portrait};

ZRJSuperRoleModel infiniteRole();
// A record of menu 20: the tiers as numbers, the live value, the chances.
ZRJHInfiniteRechargeModel infiniteRecord(std::vector<std::int64_t> tiers,
                                         std::int64_t selectMoney = 68, std::int64_t nums = 2);
ZRMenuData infiniteMenu(const ZRJHInfiniteRechargeModel& record);

class InfiniteTest : public platform::testing::UITest,
                     public ::testing::WithParamInterface<InfiniteScreen> {
 protected:
  InfiniteTest() : UITest(GetParam().screen) {}
  void SetUp() override;
  void TearDown() override;

  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  RecordingHudPresenter& hud() { return *hud_; }
  platform::DesignOrientation orientation() const { return GetParam().orientation; }
  bool tall() const { return orientation() == platform::DesignOrientation::Portrait; }
  double design(double units) const;
  platform::Rect design(const platform::Rect& rect) const;

  // A built cell of the screen's twin, shown, bound to `record`.
  std::shared_ptr<ZRContentCell> cell(const ZRJHInfiniteRechargeModel& record);
  activities::InfiniteRechargePage& page();
  // A tap on the live tier through the driver (the overlay in portrait).
  void tapTier();
  // Events the cell sent: type and text.
  std::vector<std::pair<long, std::string>>& events() { return *events_; }

  // The pop-up of that class on the window, if one is shown.
  template <class Popup>
  std::shared_ptr<Popup> shown() const {
    for (const auto& view : window()->subviews())
      if (auto popup = std::dynamic_pointer_cast<Popup>(view)) return popup;
    return nullptr;
  }
  // Requests of the operations stand-in to `path`.
  std::vector<devserver::JournalEntry> sent(std::string_view path);
  // Runs the main queue until `path` has `count` requests and their replies
  // have come back (real time on the loopback).
  bool waitForRequests(std::string_view path, size_t count = 1);
  // Lets replies in flight land, then drains the main queue.
  void settleReplies();
  // Advances the manual clock by whole seconds, one at a time, letting the
  // countdown's ticks reach the main queue.
  void advanceSeconds(int seconds);
  // The name of the picture an image view shows ("" for none).
  static std::string pictureOf(const platform::ImageView& view);
  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  void picture(const std::string& name, const platform::View& shown,
               std::initializer_list<std::string> texts = {});

 private:
  devserver::DevServerFixture devServer_;
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
  std::shared_ptr<ZRContentCell> cell_;
  std::shared_ptr<std::vector<std::pair<long, std::string>>> events_ =
      std::make_shared<std::vector<std::pair<long, std::string>>>();
};

std::string infiniteScreenName(const ::testing::TestParamInfo<InfiniteScreen>& info);

}  // namespace gamesdk::infinite_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_OFFERS_INFINITEFIXTURE_H_
