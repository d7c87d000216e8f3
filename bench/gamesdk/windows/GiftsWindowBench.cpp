// One full landscape gifts-window frame (cover, panel, six menu rows with
// red dots, the open sub-menu, and the large-bill page of menu "18" with six
// packages of four items as its content: the real activity cell, installed
// as the app installs it) rendered at scale 2 on a 896 x 414 screen, beside
// a blank view of the same size; and the same window as the desktop shell
// draws it, over a picture of the game page that its cover blurs. Each
// window frame reports its median and worst frame and whether they met the
// target: median <= 8 ms, worst <= 16 ms, on one core (taskset -c 2).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "bench/Smoke.h"
#include "gamesdk/activities/offers/OffersInstall.h"
#include "gamesdk/activities/offers/PackageCells.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "platform/foundation/Bundle.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenLayer.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

using namespace gamesdk;

std::vector<ZRJHMenuItem> benchGiftsMenus() {
  std::vector<ZRJHMenuItem> menus;
  for (const char* id : {"2", "3", "4", "9", "19", "20"}) {
    ZRJHMenuItem item;
    item.menu_id = id;
    item.menu_name = std::string("礼包 ") + id;
    menus.push_back(item);
  }
  return menus;
}

// Menu "18": six large bills of four items each.
ZRMenuData largeBillMenu() {
  ZRJHPropsModel record;
  record.menu_id = "18";
  record.title = "超值大额礼包";
  record.rule_1 = "每档礼包每日限购一次";
  record.menu_info = Menu_Info{};
  for (int p = 0; p < 6; ++p) {
    List bill;
    bill.ID = std::to_string(180 + p);
    bill.title = "大额礼包 " + std::to_string(p + 1);
    bill.pay_money = std::to_string(98 + 100 * p);
    bill.is_buy = p % 3 == 2;
    for (int i = 0; i < 4; ++i) {
      Items item;
      item.mid = std::to_string(1000 + i);
      item.name = "道具" + std::to_string(i + 1);
      item.desc = item.name + "说明";
      item.amount = 10 * (i + 1);
      item.type = 1;
      bill.items.push_back(item);
    }
    record.menu_info->list.push_back(std::move(bill));
  }
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace("18", record);
  return map;
}

// The window as a player sees it with menu 9's sub-menu open and the
// large-bill page shown; built without a server (the menu's selection goes
// nowhere).
std::shared_ptr<ZRJHPropsGiftsView> benchGiftsWindow(platform::testing::UIHarness& ui) {
  auto window = ZRJHPropsGiftsView::make();
  window->setMenuGiftsInfo(benchGiftsMenus());
  ui.show(window->coverView());
  window->coverView()->setFrame(ui.window()->bounds());
  ui.show(window);
  window->setFrame(window->windowBox());
  auto menu = window->propsMenuVC();
  menu->setCellMenuSelectedBlock({});
  menu->bindMeniWithArray(
      [&] {
        GiftsMenuList list;
        for (const auto& item : window->menuGiftsInfo()) list.push_back(item);
        return list;
      }(),
      3);
  ui.driver().settle();
  for (const auto& cell : menu->tableView()->visibleCells())
    if (auto row = std::dynamic_pointer_cast<ZRJHGiftMenuCell>(cell))
      row->hintImage()->setHidden(false);
  auto item = window->menuGiftsInfo()[3];
  item->isExpand = true;
  item->touchRect = window->d(5, 80 + 3 * 40, 101, 40);
  Menu_Info info;
  info.list.resize(2);
  info.list[0].title = "金币商城";
  info.list[1].title = "问卷";
  window->subMenuView()->setMenuInfoModel(info, item, 1);
  window->setSubMenuViewWithItem(item, info);
  window->rightDataVC()->bindViewWithEvent("18", largeBillMenu(), 0);
  ui.driver().settle();
  return window;
}

void BM_GiftsWindowFrame(benchmark::State& state) {
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  installLimitedOffers();
  auto window = benchGiftsWindow(ui);
  const auto& cells = window->rightDataVC()->tableView()->visibleCells();
  if (cells.empty() || !std::dynamic_pointer_cast<ZRJHLargeBillCell>(cells.front())) {
    state.SkipWithError("the content is not the large-bill page");
    return;
  }
  ui.driver().render(2);  // warm the font and picture caches
  bench::FrameTimes frames;
  for (auto _ : state) {
    frames.time(state, [&] {
      auto image = ui.driver().render(2);
      benchmark::DoNotOptimize(image);
    });
  }
  frames.report(state, "BM_GiftsWindowFrame");
}
BENCHMARK(BM_GiftsWindowFrame)
    ->Iterations(bench::iterations(200))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The shell's frames while a finger presses a button of the window and
// lets go, each frame in turn. The layer draws a few frames of the page
// alone, then the window opens and the layer prepares its pictures off the
// main queue (prepare_ms): the first frame timed is the window's first,
// nothing of it kept but those pictures (its cover's blur, shadows and
// text are made in it).
void BM_GiftsWindowShellFrame(benchmark::State& state) {
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  installLimitedOffers();
  const bench::PagePicture page(2);
  platform::ScreenLayer layer = bench::shellLayer();
  bench::drawPageFrames(layer, 2, page);
  auto window = benchGiftsWindow(ui);
  bench::PressEachFrame press(*window);
  if (!press.found()) {
    state.SkipWithError("the gifts window shows no button");
    return;
  }
  bench::FrameTimes frames;
  frames.awaitWindow(layer, 2, page);
  for (auto _ : state) {
    press.next();
    frames.time(state, [&] { bench::drawShellFrame(layer, 2, page); });
  }
  frames.report(state, "BM_GiftsWindowShellFrame");
  bench::FrameTimes::reportWhole(state, layer, 2, page, bench::measuredOrSmoke(20, 1));
}
BENCHMARK(BM_GiftsWindowShellFrame)
    ->Iterations(bench::iterations(200))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BlankFrameOfTheSameSize(benchmark::State& state) {
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  auto blank = std::make_shared<platform::View>(ui.window()->bounds());
  blank->setBackgroundColor(platform::Color::white());
  ui.show(blank);
  ui.driver().render(2);
  for (auto _ : state) {
    auto image = ui.driver().render(2);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_BlankFrameOfTheSameSize)->Unit(benchmark::kMillisecond);

}  // namespace
