// The customer-service gift pop-up as the pop-up queue shows it, installed
// as the app installs it, against the stand-in operations server with a
// recording push socket and recording windows: the items it was pushed,
// "10007" after the show, the entries its buttons take away and what the
// queue does next.
#include "gamesdk/activities/service/KefuCenterInstall.h"
#include "gamesdk/activities/service/ZRJHKefuCenterPopView.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/ui/Button.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::operations_testing {
namespace {

class KefuQueueTest : public OperationsServiceTest {
 protected:
  void SetUp() override {
    OperationsServiceTest::SetUp();
    installKefuCells();
  }
  void login() {
    scenario().on("operations", "GET", "/report/boot").replyJson(bootReplyWith({"21", "22"}));
    reportRole();
    ASSERT_EQ(ZRJHTool::sharedInstance().isopen(), std::optional<std::string>("0"));
  }
  std::shared_ptr<ZRJHKefuCenterPopView> onScreen() {
    driver().settle();
    return driver().findOfType<ZRJHKefuCenterPopView>();
  }
};

TEST_F(KefuQueueTest, TheAppsPopupIsInstalledForMenu22) {
  EXPECT_NE(std::dynamic_pointer_cast<ZRJHKefuCenterPopView>(makeKefuCenterPopView()), nullptr);
  EXPECT_TRUE(ZRContentCellRegistry::shared().giftsLandscape().isInstalled("ZRKefuCenterCell"));
  EXPECT_TRUE(ZRContentCellRegistry::shared().giftsPortrait().isInstalled("ZRPorKefuCenterCell"));
}

TEST_F(KefuQueueTest, ShownWithThePushedItemsThenClosedOrClaimed) {
  struct QueueCase {
    const char* name;
    Json items;
    size_t count;
    bool claim;
  };
  Json three = Json::array();
  for (int i = 0; i < 3; ++i) three.push_back(Json{{"mid", std::to_string(i)}, {"amount", i}});
  const QueueCase cases[] = {
      {"three, closed", three, 3, false},
      {"none, claimed", Json::array(), 0, true},
  };
  login();
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& tool = ZRJHTool::sharedInstance();
    tool.giftItems = c.items;
    gamesdk::writePopQueue({"22", "9", "22"});
    tool.popLogic();
    advance(std::chrono::seconds(1));
    settleReplies();
    auto popup = onScreen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->items().size(), c.count);
    ASSERT_FALSE(socket().calls().empty());
    EXPECT_EQ(socket().calls().back(), "send 10007");
    EXPECT_EQ(tool.isopen(), std::optional<std::string>("1"));

    const size_t windowsBefore = shownWindows().size();
    ASSERT_TRUE(
        driver().tap(c.claim ? *popup->toKefuCenterView() : *popup->closeBtn()).has_value());
    EXPECT_EQ(gamesdk::popQueue(), (std::vector<std::string>{"9"}));
    driver().settle();
    EXPECT_EQ(onScreen(), nullptr);
    if (c.claim) {
      // The claim leads to menu 22 in the gifts window.
      platform::mainQueue()->runUntil([&] { return shownWindows().size() > windowsBefore; },
                                      ::test_support::kSettleLimit);
      EXPECT_GT(shownWindows().size(), windowsBefore);
    } else {
      EXPECT_EQ(tool.isopen(), std::optional<std::string>("0"));
    }
    for (const auto& window : shownWindows()) window->removeFromSuperview();
    gamesdk::writePopQueue({});
  }
}

}  // namespace
}  // namespace gamesdk::operations_testing
