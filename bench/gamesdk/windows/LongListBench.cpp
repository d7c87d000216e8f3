// Long operations lists. Binding a list must cost what its visible rows cost:
// the package page of the discount window (menu 7) and the gifts window's
// menu column, bound with 10, 1,000 and 100,000 rows, should take about the
// same time at each length (never more than linear growth).
//
// Opening each window over a 100,000-row reply from the stand-in server on
// loopback: "longest_turn_ms" is the longest stretch the main queue was held
// from the opening call on, while the reply came, was bound and laid out:
// the opening call itself (making the window, showing it over its first
// menu, which sends the request) is the first stretch, "open_call_ms" the
// longest of them; each later stretch runs every task queued at its start,
// so one task took at most that long. The
// long list is the store's sub-menu of menu 3 (100,000 entries), the mall's
// menu column (100,000 menus, each with its red-list entry) and the discount
// window's package page of menu 7; "bound_rows" is what it held, and a run
// that binds fewer rows fails. Each run opens its window twice in one
// application context, and the runs repeat in one process, so what one
// opening leaves for the next shows. Target: the longest turn under 100 ms
// (flagged in the output).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/Smoke.h"
#include "bench/Target.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/activities/offers/OffersInstall.h"
#include "gamesdk/activities/offers/PackageCells.h"
#include "gamesdk/activities/privilege/PrivilegeCells.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/discount/ZRJHPropsDiscountView.h"
#include "gamesdk/windows/gifts/GiftsMenus.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/mall/MallMenus.h"
#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/values/RecordMapper.h"
#include "tests/support/StandInRole.h"

namespace {

using namespace gamesdk;
using Clock = std::chrono::steady_clock;

// The longest list measured, and how long each window is watched over it.
const long kLongestList = bench::measuredOrSmoke(100000L, 100L);
const std::chrono::milliseconds kWatchWindowFor =
    bench::measuredOrSmoke(std::chrono::milliseconds(20000), std::chrono::milliseconds(300));
// How long a window is still watched once its list holds every row.
const std::chrono::milliseconds kLingerAfterBound =
    bench::measuredOrSmoke(std::chrono::milliseconds(5000), std::chrono::milliseconds(100));

platform::Json longListRows(long rows) {
  platform::Json list = platform::Json::array();
  for (long i = 0; i < rows; ++i) {
    const std::string id = std::to_string(i);
    list.push_back({{"id", id},
                    {"good_id", id},
                    {"good_name", "礼包" + id},
                    {"title", "礼包" + id},
                    {"money", "6"}});
  }
  return list;
}

platform::Json longListReply(const std::string& menuId, long rows) {
  return {
      {"code", "200"},
      {"msg", "success"},
      {"data",
       {{"menu_id", menuId}, {"title", "长列表"}, {"menu_info", {{"list", longListRows(rows)}}}}}};
}

ZRMenuData packageMenuData(long rows) {
  const auto reply = longListReply("7", rows);
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace("7", platform::recordFrom<ZRJHPropsModel>(reply["data"]));
  return map;
}

void BM_PackagePageBind(benchmark::State& state) {
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  auto page =
      std::make_shared<ZRJHLimitBuyCell>(platform::TableViewCellStyle::Default, "ZRJHLimitBuyCell");
  page->buildOnce();
  page->setFrame(ui.window()->bounds());
  ui.show(page);
  const ZRMenuData data = packageMenuData(state.range(0));
  for (auto _ : state) {
    page->binDataWithEvent("7", data, 0);
    page->tableView()->layoutIfNeeded();
    platform::mainQueue()->runPending();
  }
  state.counters["visible_rows"] = static_cast<double>(page->tableView()->visibleCells().size());
}
BENCHMARK(BM_PackagePageBind)->Arg(10)->Arg(1000)->Arg(kLongestList)->Unit(benchmark::kMicrosecond);

void BM_MenuColumnBind(benchmark::State& state) {
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  auto window = ZRJHPropsGiftsView::make();
  ui.show(window);
  window->setFrame(window->windowBox());
  auto menu = window->propsMenuVC();
  menu->setCellMenuSelectedBlock({});
  GiftsMenuList menus;
  for (long i = 0; i < state.range(0); ++i) {
    auto item = std::make_shared<ZRJHMenuItem>();
    item->menu_id = std::to_string(i);
    item->menu_name = "菜单" + item->menu_id;
    menus.push_back(item);
  }
  for (auto _ : state) {
    menu->bindMeniWithArray(menus, 0);
    platform::mainQueue()->runPending();
    menu->tableView()->layoutIfNeeded();
  }
  state.counters["visible_rows"] = static_cast<double>(menu->tableView()->visibleCells().size());
}
BENCHMARK(BM_MenuColumnBind)->Arg(10)->Arg(1000)->Arg(kLongestList)->Unit(benchmark::kMicrosecond);

// Runs the main queue and the layout, timing each stretch, until `bound`
// answers true and kLingerAfterBound more has passed, or `limit` has.
double longestTurnMillis(platform::testing::UIHarness& ui, std::chrono::milliseconds limit,
                         const std::function<bool()>& bound) {
  double longest = 0;
  const auto end = Clock::now() + limit;
  std::optional<Clock::time_point> boundAt;
  while (Clock::now() < end && !(boundAt && Clock::now() > *boundAt + kLingerAfterBound)) {
    const auto start = Clock::now();
    const size_t ran = platform::mainQueue()->runPending();
    ui.driver().settle();
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    longest = std::max(longest, took);
    if (!boundAt && bound()) boundAt = Clock::now();
    if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return longest;
}

enum class LongListWindow { Store, Mall, Discount };

// The rows the window's long list holds now.
long boundRows(LongListWindow which, ActivityWindowBase& window) {
  if (which == LongListWindow::Mall)
    return static_cast<ZRJHPropsMallView&>(window)
        .propsMenuVC()
        ->tableView()
        ->numberOfRowsInSection(0);
  auto& gifts = static_cast<ZRJHPropsGiftsView&>(window);
  if (which == LongListWindow::Store)
    return static_cast<platform::TableView&>(*gifts.subMenuView()).numberOfRowsInSection(0);
  auto page = std::dynamic_pointer_cast<ZRJHLimitBuyCell>(
      gifts.rightDataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
  return page ? page->tableView()->numberOfRowsInSection(0) : 0;
}

void BM_OpenWindowOverLongReply(benchmark::State& state) {
  const auto which = static_cast<LongListWindow>(state.range(0));
  const long rows = state.range(1);
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  devserver::DevServerFixture server;
  if (auto started = server.start(); !started.has_value()) {
    state.SkipWithError(started.error().message.c_str());
    return;
  }
  installLimitedOffers();
  installPrivilegeCells();
  ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
  const char* menuId = which == LongListWindow::Mall    ? "11"
                       : which == LongListWindow::Store ? "3"
                                                        : "7";
  server.scenario()
      .on("operations", "GET", "/newmenu/index")
      .replyJson(longListReply(menuId, rows));
  platform::Json redList = platform::Json::array();
  for (long i = 0; i < rows; ++i)
    redList.push_back({{"menu_id", std::to_string(i)}, {"red_status", i % 2}});
  server.scenario()
      .on("operations", "GET", "/boot/redlist")
      .replyJson({{"code", "200"}, {"data", {{"list", redList}}}});

  const ZRJSuperRoleModel role = test_support::standInRole();
  // The mall's long list is its menu column; the other windows list one menu.
  std::vector<ZRJHMenuItem> menus(which == LongListWindow::Mall ? rows : 1);
  for (size_t i = 0; i < menus.size(); ++i) {
    menus[i].ID = menus[i].menu_id = i == 0 ? std::string(menuId) : std::to_string(i);
    menus[i].menu_name = menus[i].title = "长列表";
  }
  double longest = 0, longestOpenCall = 0;
  long bound = rows;  // the fewest any opening held
  for (auto _ : state) {
    std::shared_ptr<ActivityWindowBase> window;
    // The opening call is a main-queue turn of its own.
    const auto openStart = Clock::now();
    if (which == LongListWindow::Mall) {
      auto mall = ZRJHPropsMallView::make();
      mall->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(role));
      mall->setMenuHallInfo(menus);
      mall->showWithIndex(0);
      window = mall;
    } else if (which == LongListWindow::Store) {
      auto gifts = ZRJHPropsGiftsView::make();
      gifts->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(role));
      gifts->setMenuGiftsInfo(menus);
      gifts->showWithIndex(0, 0);
      window = gifts;
    } else {
      auto discount = ZRJHPropsDiscountView::make();
      discount->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(role));
      discount->setMenuGiftsInfo(menus);
      discount->showWithIndex(0, 0);
      window = discount;
    }
    const double openCall =
        std::chrono::duration<double, std::milli>(Clock::now() - openStart).count();
    longestOpenCall = std::max(longestOpenCall, openCall);
    longest = std::max(longest, openCall);
    longest = std::max(longest, longestTurnMillis(ui, kWatchWindowFor, [&] {
                         return boundRows(which, *window) == rows;
                       }));
    bound = std::min(bound, boundRows(which, *window));
    window->removeFromSuperview();
    if (auto cover = window->coverView()) cover->removeFromSuperview();
    platform::mainQueue()->runPending();
  }
  state.counters["longest_turn_ms"] = longest;
  state.counters["open_call_ms"] = longestOpenCall;
  state.counters["bound_rows"] = static_cast<double>(bound);
  static constexpr const char* kWindowNames[] = {"store", "mall", "discount"};
  bench::Targets targets(
      state, std::string("BM_OpenWindowOverLongReply/") + kWindowNames[static_cast<int>(which)]);
  targets.atMost("longest_turn_ms", longest, 100);
  server.stop();
  if (bound != rows)
    state.SkipWithError(
        ("the list holds " + std::to_string(bound) + " rows, not " + std::to_string(rows)).c_str());
}
BENCHMARK(BM_OpenWindowOverLongReply)
    ->Args({static_cast<long>(LongListWindow::Store), kLongestList})
    ->Args({static_cast<long>(LongListWindow::Mall), kLongestList})
    ->Args({static_cast<long>(LongListWindow::Discount), kLongestList})
    ->Iterations(bench::iterations(2))
    ->Repetitions(bench::repetitions(3))
    ->Unit(benchmark::kMillisecond);

}  // namespace
