// Frames of the activity windows as the desktop shell draws them (the
// native layer at scale 2 over a picture of the game page, which the
// windows' covers blur) on a 896 x 414 landscape screen, with the records
// of the demo scenario from the stand-in operations server: the store (the
// gifts window's coin shop, sub-menu "泽恩商城" of menu 9), the mall (its
// first menu, the resource cabinet) and a lottery animation (the mall's
// welfare turntable spinning: the clock moves one step of the spin before
// each frame, so every frame lights another prize; in the store and the
// mall a finger presses a button of the window and lets go, each frame in
// turn). The shell keeps its layer between frames and redraws what
// changed. The layer draws a few frames of the page alone first; then the
// window opens (its replies bound), the layer prepares its pictures off
// the main queue (prepare_ms; the frames meanwhile keep the page) and the
// first frame timed is the window's first, with nothing of it kept but
// those pictures: its cover's blur, its shadows and its text are made in
// it (first_ms). Each reports its
// median and worst frame and whether they met the target: median <= 8 ms,
// worst <= 16 ms, on one core (taskset -c 2); and, for comparison, the
// median of frames drawn whole.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "bench/Smoke.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/activities/lottery/TurnTableCells.h"
#include "gamesdk/activities/lottery/TurnTableRing.h"
#include "gamesdk/activities/privilege/PrivilegeCells.h"
#include "gamesdk/activities/welfare/CoinShopCell.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ScreenLayer.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/TableView.h"
#include "platform/values/Json.h"
#include "tests/support/StandInRole.h"

namespace {

using namespace gamesdk;
using namespace std::chrono_literals;

const int kFrames = bench::measuredOrSmoke(200, 3);
constexpr double kScale = 2;

std::vector<ZRJHMenuItem> menus(const std::vector<std::pair<std::string, std::string>>& list) {
  std::vector<ZRJHMenuItem> out;
  for (const auto& [id, name] : list) {
    ZRJHMenuItem item;
    item.ID = item.menu_id = id;
    item.menu_name = item.title = name;
    out.push_back(item);
  }
  return out;
}

enum class Scene { Store, Mall, Lottery };

// The stand-in servers with the demo's replies and the cells installed as
// the app installs them; open() opens one window of `scene` over them and
// binds its replies.
struct SceneWorld {
  platform::testing::UIHarness ui{platform::testing::ScreenSetup::landscape({896, 414})};
  devserver::DevServerFixture server;
  std::shared_ptr<ActivityWindowBase> window;
  std::string failure;

  SceneWorld() {
    platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
    if (auto started = server.start(); !started.has_value()) {
      failure = started.error().message;
      return;
    }
    if (auto loaded = server.scenario().loadFile(devserver::demoScenarioFile());
        !loaded.has_value()) {
      failure = loaded.error().message;
      return;
    }
    installCoinShopCells();
    installPrivilegeCells();
    installTurnTableCells();
    ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
  }

  void open(Scene scene) {
    const auto role = std::make_shared<const ZRJSuperRoleModel>(test_support::standInRole());
    if (scene == Scene::Store) {
      platform::UserDefaults::standardUserDefaults().setObject(
          platform::Json::array({platform::Json{{"id", "211"}, {"title", "泽恩商城"}},
                                 platform::Json{{"id", "21"}, {"title", "问卷调查"}}}),
          "kextraMenuArray");
      auto gifts = ZRJHPropsGiftsView::make();
      gifts->setUserInfo(role);
      gifts->setMenuGiftsInfo(menus({{"3", "特权礼包"}, {"5", "VIP礼包"}, {"9", "每日福利"}}));
      gifts->showWithIndex(2, 0);
      window = gifts;
    } else {
      auto mall = ZRJHPropsMallView::make();
      mall->setUserInfo(role);
      mall->setMenuHallInfo(
          menus({{"11", "资源宝库"}, {"12", "福利转盘"}, {"13", "超级转盘"}, {"14", "赞助特权"}}));
      mall->showWithIndex(scene == Scene::Lottery ? 1 : 0);
      window = mall;
    }
    settle();
    if (scene == Scene::Lottery) {
      auto* cell = turntable();
      if (!cell) {
        failure = "the mall shows no welfare turntable";
        return;
      }
      // A spin that outlasts the run.
      cell->lotteryActionWithStopTime(1'000'000);
    }
  }

  // Lets the replies in flight arrive and be bound.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      platform::mainQueue()->runUntilQuiet(300ms);
      ui.driver().settle();
    }
  }

  ZRWelfareTurnTableCell* turntable() const {
    auto& mall = static_cast<ZRJHPropsMallView&>(*window);
    for (const auto& cell : mall.rightDataVC()->tableView()->visibleCells())
      if (auto* turn = dynamic_cast<ZRWelfareTurnTableCell*>(cell.get())) return turn;
    return nullptr;
  }
};

void BM_WindowFrame(benchmark::State& state) {
  const auto scene = static_cast<Scene>(state.range(0));
  SceneWorld world;
  const bench::PagePicture page(kScale);
  platform::ScreenLayer layer = bench::shellLayer();
  bench::drawPageFrames(layer, kScale, page);
  if (world.failure.empty()) world.open(scene);
  if (!world.failure.empty()) {
    state.SkipWithError(world.failure.c_str());
    return;
  }
  bench::PressEachFrame press(*world.window);
  if (scene != Scene::Lottery && !press.found()) {
    state.SkipWithError("the window shows no button");
    return;
  }
  bench::FrameTimes frames;
  frames.awaitWindow(layer, kScale, page);
  for (auto _ : state) {
    if (scene == Scene::Lottery)
      world.ui.advance(kTurnTableStepInterval);
    else
      press.next();
    frames.time(state, [&] { bench::drawShellFrame(layer, kScale, page); });
  }
  frames.report(state, scene == Scene::Store  ? "BM_WindowFrame/store"
                       : scene == Scene::Mall ? "BM_WindowFrame/mall"
                                              : "BM_WindowFrame/lottery");
  bench::FrameTimes::reportWhole(state, layer, kScale, page, bench::measuredOrSmoke(20, 1));
  if (scene == Scene::Lottery) {
    if (auto* cell = world.turntable()) {
      state.counters["spin_steps"] = cell->ring().currentTime();
    }
  }
  world.window->removeFromSuperview();
  if (auto cover = world.window->coverView()) cover->removeFromSuperview();
  world.server.stop();
}
BENCHMARK(BM_WindowFrame)
    ->ArgName("store_mall_lottery")
    ->Arg(static_cast<long>(Scene::Store))
    ->Arg(static_cast<long>(Scene::Mall))
    ->Arg(static_cast<long>(Scene::Lottery))
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
