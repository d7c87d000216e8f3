// One full landscape gifts-window frame (cover, panel, six menu rows with
// red dots, the open sub-menu, the base content cell) rendered at scale 2 on
// a 896 x 414 screen, beside a blank view of the same size. Target: well
// under 8 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "platform/foundation/Bundle.h"
#include "platform/render/Renderer.h"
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

// The window as a player sees it with menu 9's sub-menu open; built without
// a server (the menu's selection goes nowhere).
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
  window->rightDataVC()->bindViewWithEvent("9", std::make_shared<ActivityMenuMap>(), 0);
  ui.driver().settle();
  return window;
}

void BM_GiftsWindowFrame(benchmark::State& state) {
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  auto window = benchGiftsWindow(ui);
  ui.driver().render(2);  // warm the font and picture caches
  for (auto _ : state) {
    auto image = ui.driver().render(2);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_GiftsWindowFrame)->Unit(benchmark::kMillisecond);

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
