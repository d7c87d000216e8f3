// The chances pop-up (tabs, claims and the refresh after one), the start
// tip and the result view: their buttons, their covers, their pictures.
#include "gamesdk/activities/offers/ZRJHInfiniteRechargePopView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gamesdk/activities/offers/ZRJHInfiniteSuccessView.h"
#include "gamesdk/activities/offers/ZRJHPopTipsView.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/activities/offers/InfiniteFixture.h"

namespace gamesdk::infinite_testing {
namespace {

// Opens the pop-ups directly, without a cell behind them. The view model is shared by the pop-ups
// of one test, and gets_ counts the runs of their get block.
class InfinitePopupsTest : public InfiniteTest {
 protected:
  // Record, role, view model and block are all set before show(), so the pop-up is complete when
  // it first appears. gets_ keeps growing from one pop-up to the next unless the test resets it.
  std::shared_ptr<ZRJHInfiniteRechargePopView> chances(const ZRJHInfiniteRechargeModel& record) {
    auto pop = ZRJHInfiniteRechargePopView::create();
    pop->bindModel(record);
    pop->setUserInfo(std::make_shared<ZRJSuperRoleModel>(infiniteRole()));
    pop->setViewModel(viewModel_);
    pop->setGetBlock([this] { ++gets_; });
    pop->show();
    driver().settle();
    return pop;
  }
  static std::vector<std::string> rowTexts(ZRJHInfiniteRechargePopView& pop) {
    auto cells = pop.tableView()->visibleCells();
    // Sorting by vertical position gives the order a player reads, whatever order the table hands
    // its cells out in. Rows scrolled out of view are not among them.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
      return a->frame().origin.y < b->frame().origin.y;
    });
    std::vector<std::string> texts;
    for (const auto& cell : cells)
      if (auto row = std::dynamic_pointer_cast<ZRJHZRJHInfiniteSubCell>(cell))
        texts.push_back(row->contentLabel()->text());
    return texts;
  }
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_ = std::make_shared<ZRJHPropsGiftsViewModel>();
  int gets_ = 0;
};

TEST_P(InfinitePopupsTest, TabsSwitchListsWithoutARequest) {
  auto pop = chances(infiniteRecord({68}));
  picture("chances-time", *pop, {"在线30分钟，可获得1次刷充机会。"});
  // The texts follow from the record's rules: {120, 2, 2} reads as 120 minutes and 2 chances, and
  // the status does not show in the text.
  EXPECT_EQ(rowTexts(*pop),
            (std::vector<std::string>{
                "在线30分钟，可获得1次刷充机会。", "在线60分钟，可获得1次刷充机会。",
                "在线120分钟，可获得2次刷充机会。", "在线240分钟，可获得3次刷充机会。"}));
  EXPECT_FALSE(pop->timeline()->isHidden());
  EXPECT_TRUE(pop->payline()->isHidden());
  ASSERT_TRUE(driver().tap(*pop->payGetBtn()).has_value());
  driver().settle();
  EXPECT_TRUE(pop->payTabSelected());
  EXPECT_TRUE(pop->timeline()->isHidden());
  EXPECT_FALSE(pop->payline()->isHidden());
  EXPECT_EQ(rowTexts(*pop), (std::vector<std::string>{"累充98元，可获得1次刷充机会。",
                                                      "累充328元，可获得2次刷充机会。",
                                                      "累充648元，可获得3次刷充机会。"}));
  picture("chances-pay", *pop, {"累充98元，可获得1次刷充机会。"});
  // The whole journal is checked, so opening the pop-up must send nothing either.
  EXPECT_EQ(journal().size(), 0u);
}

TEST_P(InfinitePopupsTest, StatusPictures) {
  // Statuses 0, 1 and 2 have their own pictures; values outside that range, here 3 and -1, fall
  // back to the picture of 0.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "ZRDAXSDK.bundle/gifts/Infinite_status0"},
      {1, "ZRDAXSDK.bundle/gifts/Infinite_status1"},
      {2, "ZRDAXSDK.bundle/gifts/Infinite_status2"},
      {3, "ZRDAXSDK.bundle/gifts/Infinite_status0"},
      {-1, "ZRDAXSDK.bundle/gifts/Infinite_status0"}};
  for (const auto& c : cases) {
    ZRJHZRJHInfiniteSubCell row(platform::TableViewCellStyle::Default, "row");
    // Just the third value varies, since the picture depends on the status. The row is bound both
    // ways because time and pay rules go through separate methods.
    row.binTimeRuleData({10, 1, c.first});
    EXPECT_EQ(pictureOf(*row.statusImage()), c.second) << c.first;
    row.binPayRuleData({10, 1, c.first});
    EXPECT_EQ(pictureOf(*row.statusImage()), c.second) << c.first;
  }
}

// A claim sends the shown tab; success refreshes the lists and runs getBlock;
// a refusal or no reply changes nothing.
TEST_P(InfinitePopupsTest, ClaimsByTab) {
  struct ClaimCase {
    bool payTab;
    devserver::Reply reply;
    const char* remarks;
    bool success;
  };
  // Both tabs are claimed once with success and once without: remarks "1" stands for the time tab
  // and "2" for the pay tab. The failures cover a refusal with a code and a connection that gives
  // no reply.
  const ClaimCase cases[] = {
      {false, devserver::Reply::json({{"code", "200"}, {"msg", "ok"}}), "1", true},
      {true, devserver::Reply::json({{"code", "200"}, {"msg", "ok"}}), "2", true},
      {false, devserver::Reply::json({{"code", "400"}, {"msg", "未达成"}}), "1", false},
      {true, devserver::Reply::drop(), "2", false},
  };
  size_t claims = 0;
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.remarks + std::string(c.success ? " ok" : " failed"));
    scenario()
        .on("operations", "POST", "/infinitebrush/getall")
        .whenForm("menu_id", "20")
        .reply(c.reply);
    gets_ = 0;
    // Taken before the pop-up opens, so the later check compares against what earlier cases have
    // already sent.
    const size_t menus = sent("/newmenu/index").size();
    auto pop = chances(infiniteRecord({68}));
    if (c.payTab) {
      ASSERT_TRUE(driver().tap(*pop->payGetBtn()).has_value());
    }
    driver().settle();
    ASSERT_TRUE(driver().tap(*pop->getBtn()).has_value());
    // The journal keeps the earlier claims, so the expected total rises by one per case.
    ASSERT_TRUE(waitForRequests("/infinitebrush/getall", ++claims));
    const auto sentClaim = sent("/infinitebrush/getall").back();
    EXPECT_EQ(sentClaim.formField("remarks"), c.remarks);
    EXPECT_EQ(sentClaim.formField("menu_id"), "20");
    EXPECT_EQ(sentClaim.sign, devserver::SignCheck::Valid) << sentClaim.signNote;
    // The refresh is a second request, sent after the claim's reply, and needs a wait of its own.
    // The result is not checked here because the count below would show a missing refresh.
    if (c.success) waitForRequests("/newmenu/index", menus + 1);
    settleReplies();
    EXPECT_EQ(gets_, c.success ? 1 : 0);
    EXPECT_EQ(sent("/newmenu/index").size(), menus + (c.success ? 1 : 0));
    // The refresh must leave the player on the tab the claim was made from.
    EXPECT_EQ(pop->payTabSelected(), c.payTab);
    EXPECT_TRUE(shown<ZRJHInfiniteRechargePopView>());
    // The stand-in's menu has four rules on each tab.
    EXPECT_EQ(pop->payruleArray().size(), c.success ? 4u : 3u);
    // Without this the next case's shown() could find the old pop-up instead of the new one.
    pop->dissmiss();
    driver().settle();
  }
}

TEST_P(InfinitePopupsTest, EmptyListsStillClaim) {
  auto record = infiniteRecord({68});
  // Both optionals are filled by infiniteRecord, so they can be dereferenced here.
  record.menu_info->config->online_time_rules.clear();
  record.menu_info->config->pay_rules.clear();
  auto pop = chances(record);
  // With no rows the button still has to claim, as the claim names a tab and not a row.
  EXPECT_EQ(pop->numberOfRowsInSection(*pop->tableView(), 0), 0);
  ASSERT_TRUE(driver().tap(*pop->getBtn()).has_value());
  EXPECT_TRUE(waitForRequests("/infinitebrush/getall"));
}

// The start tip's confirm button keeps off the box's border at its foot.
TEST_P(InfinitePopupsTest, TipConfirmStandsInsideTheBox) {
  auto tip = ZRJHPopTipsView::create();
  tip->setContentString("倒计时5秒之后, 点击充值档位5秒, 确认是否开始! ");
  tip->show();
  driver().settle();
  // Findings about other subjects are let through; one on the button's own label fails the test.
  for (const auto& finding : platform::testing::checkScreenLayout(driver().render()))
    EXPECT_NE(finding.subject, "确 定") << platform::testing::describeFindings({finding});
  tip->dissmiss();
  driver().settle();
}

TEST_P(InfinitePopupsTest, TipButtonsRunOnlyTheirBlock) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    // Fresh counters and a fresh tip per pass, because a tip is closed by either button.
    int closes = 0, sures = 0;
    auto tip = ZRJHPopTipsView::create();
    tip->setContentString("倒计时5秒之后, 点击充值档位5秒, 确认是否开始! ");
    tip->setCloseBlock([&] { ++closes; });
    tip->setSureBlock([&] { ++sures; });
    tip->show();
    driver().settle();
    ASSERT_TRUE(tip->coverView());
    driver().tapAt({2, 2});  // the cover does nothing
    driver().settle();
    EXPECT_TRUE(shown<ZRJHPopTipsView>());
    // Checked before the button is tapped, so a cover tap that ran a block cannot be mistaken for
    // the button's work.
    EXPECT_EQ(closes + sures, 0);
    ASSERT_TRUE(driver().tap(confirm ? *tip->sureBtn() : *tip->closeBtn()).has_value());
    driver().settle();
    EXPECT_EQ(closes, confirm ? 0 : 1);
    EXPECT_EQ(sures, confirm ? 1 : 0);
    EXPECT_FALSE(shown<ZRJHPopTipsView>());
    // The tip still holds its cover after closing, so the test asks whether the cover has left the
    // view tree.
    EXPECT_FALSE(tip->coverView()->superview());
  }
}

TEST_P(InfinitePopupsTest, ResultButtonsBothClose) {
  // Unlike the start tip, this view has one block for both buttons, so the count is 1 in either
  // pass.
  for (bool sure : {false, true}) {
    SCOPED_TRACE(sure);
    int closes = 0;
    auto result = ZRJHInfiniteSuccessView::create();
    result->bindModel("204");
    result->setCloseBlock([&] { ++closes; });
    result->show();
    driver().settle();
    // The view adds the currency sign itself; the model is the bare number.
    EXPECT_EQ(result->moneyLabel()->text(), "￥204");
    driver().tapAt({2, 2});
    driver().settle();
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(driver().tap(sure ? *result->sureBtn() : *result->closeBtn()).has_value());
    driver().settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(shown<ZRJHInfiniteSuccessView>());
  }
}

// Each test runs once per twin, under names such as
// Twins/InfinitePopupsTest.StatusPictures/landscape896.
INSTANTIATE_TEST_SUITE_P(Twins, InfinitePopupsTest,
                         ::testing::Values(kInfiniteLandscape, kInfinitePortrait),
                         infiniteScreenName);

}  // namespace
}  // namespace gamesdk::infinite_testing
