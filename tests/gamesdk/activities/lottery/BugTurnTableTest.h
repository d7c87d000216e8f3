#ifndef TESTS_GAMESDK_ACTIVITIES_LOTTERY_BUGTURNTABLETEST_H_
#define TESTS_GAMESDK_ACTIVITIES_LOTTERY_BUGTURNTABLETEST_H_
// The bug turntable's test world: the activity cells' world with the bug
// turntable's menu, draws and claims (devserver/scenarios/bug35.json), and
// menu replies built from parts.
#include <nlohmann/json.hpp>

#include "gamesdk/activities/lottery/BugTurnTableCells.h"
#include "gamesdk/activities/lottery/ZRPieceTurnView.h"
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/common/ActivityCellTest.h"

namespace gamesdk::bug_testing {

using namespace std::chrono_literals;
using BugEvent = activities_testing::ActivityEvent;

class BugTurnTableTest : public activities_testing::ActivityCellTest {
 protected:
  explicit BugTurnTableTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : ActivityCellTest("bug35.json", "bug35", screen) {}

  // A prize of a draw reply.
  static platform::Json bugWon(const std::string& name, long long amount) {
    return platform::Json{{"mid", name}, {"amount", amount},        {"name", name},
                          {"icon", ""},  {"desc", name + "：奖励"}, {"bind", 1},
                          {"type", 1}};
  }
  // The draw route answers with these prizes.
  void replyBugDraw(const platform::Json& list) {
    scenario()
        .on("operations", "POST", "/getprop/bug")
        .whenForm("menu_id", "15")
        .replyJson(platform::Json{{"code", "200"}, {"msg", "success"}, {"data", {{"list", list}}}});
  }
  // The menu route answers with `count` ring prizes and the usual rules;
  // `listAsArray` sends the list object inside an array.
  void replyBugMenu(int count, bool listAsArray = false) {
    platform::Json items = platform::Json::array();
    for (int i = 0; i < count; ++i)
      items.push_back(platform::Json{{"mid", std::to_string(300 + i)},
                                     {"amount", 1},
                                     {"name", "换" + std::to_string(i)},
                                     {"icon", ""},
                                     {"desc", "换"},
                                     {"bind", 1},
                                     {"type", 1}});
    platform::Json list{
        {"id", "1"},
        {"title", "BUG转盘抽奖"},
        {"bugs_nums", 4},
        {"items", items},
        {"rules", {{{"id", "41"}, {"get_nums", 1}, {"is_open", 1}, {"is_get", 0}}}}};
    platform::Json info{{"list", listAsArray ? platform::Json::array({list}) : list}};
    scenario()
        .on("operations", "GET", "/newmenu/index")
        .whenQuery("menu_id", "15")
        .replyJson(platform::Json{{"code", "200"},
                                  {"msg", "success"},
                                  {"data",
                                   {{"menu_id", "15"},
                                    {"rule_1", "规则一"},
                                    {"rule_2", "规则二"},
                                    {"day_gift_get", 0},
                                    {"menu_info", info}}}});
  }

  // The result pop-ups on the window.
  std::vector<std::shared_ptr<ZRTurnTableGiftView>> bugPopups() {
    std::vector<std::shared_ptr<ZRTurnTableGiftView>> found;
    for (const auto& view : window()->subviews())
      if (auto popup = std::dynamic_pointer_cast<ZRTurnTableGiftView>(view)) found.push_back(popup);
    return found;
  }

  // The index of the one lit piece (99 when none or several).
  template <class Cell>
  static size_t bugLitPiece(const Cell& cell) {
    size_t lit = 99;
    size_t count = 0;
    for (size_t i = 0; i < cell.welfarecellArray().size(); ++i)
      if (cell.welfarecellArray()[i]->selectBtn()->isSelected()) {
        lit = i;
        ++count;
      }
    return count == 1 ? lit : 99;
  }

  // Taps the draw button and runs until the spin started.
  template <class Cell>
  bool bugDrawUntilSpinning(Cell& cell, size_t requests) {
    if (!driver().tap(*cell.lotteryBtn()).has_value()) return false;
    if (!waitForRequest("/getprop/bug", requests)) return false;
    return platform::mainQueue()->runUntil([&] { return cell.ring().isSpinning(); }, 10s);
  }
  // Runs a started spin to its end.
  void bugEndSpin() {
    for (int i = 0; i < 40; ++i) advance(10ms);
    driver().settle();
  }
};

}  // namespace gamesdk::bug_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_LOTTERY_BUGTURNTABLETEST_H_
