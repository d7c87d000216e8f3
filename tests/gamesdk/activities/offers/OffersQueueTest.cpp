// The pop-ups "7" and "2" as the pop-up queue shows them, installed as the
// app installs them, against the stand-in operations server: the level
// gift's items, the entries their endings take away and what the queue
// does next.
#include "gamesdk/activities/offers/LimitPopViews.h"
#include "gamesdk/activities/offers/OffersInstall.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"

namespace gamesdk::operations_testing {
namespace {

using namespace std::chrono_literals;

// Runs the pop-ups through ZRJHTool's queue instead of showing them directly, so opening, closing
// and moving on are checked together.
class OffersQueueTest : public OperationsServiceTest {
 protected:
  void SetUp() override {
    OperationsServiceTest::SetUp();
    installLimitedOffers();
  }
  void login() {
    // The boot reply is scripted before the role is reported, so it is ready when the request
    // comes. isopen() reads "0" while no pop-up is up and "1" while one is. A failed check leaves
    // only this helper, not the calling test.
    scenario().on("operations", "GET", "/report/boot").replyJson(bootReplyWith({"2", "7", "18"}));
    reportRole();
    ASSERT_EQ(ZRJHTool::sharedInstance().isopen(), std::optional<std::string>("0"));
  }
  // Settles before looking, and gives null when no such pop-up is on screen.
  template <class Popup>
  std::shared_ptr<Popup> onScreen() {
    driver().settle();
    return driver().findOfType<Popup>();
  }
};

TEST_F(OffersQueueTest, TheAppsPopupsAndCellsAreInstalled) {
  // The casts check that the makers return these very classes, not just some view.
  EXPECT_NE(std::dynamic_pointer_cast<offers::ZRJHLimitBuyPopView>(makeLimitBuyPopView()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<offers::ZRJHLimitTimePopView>(makeLimitTimePopView()),
            nullptr);
  auto& registry = ZRContentCellRegistry::shared();
  for (const char* name : {"ZRJHLimitBuyCell", "ZRJHLargeBillCell", "ZRLimiltTimeGiftCell"})
    EXPECT_TRUE(registry.giftsLandscape().isInstalled(name)) << name;
  for (const char* name :
       {"ZRPorJHLimitBuyCell", "ZRJHPorLargeBillCell", "ZRPorLimiltTimeGiftCell"})
    EXPECT_TRUE(registry.giftsPortrait().isInstalled(name)) << name;
}

TEST_F(OffersQueueTest, LevelGiftShowsItsItemsAndACloseFreesTheQueue) {
  login();
  auto& tool = ZRJHTool::sharedInstance();
  // The doubled "7" checks that one close takes both entries, while "9" shows that other entries
  // stay.
  gamesdk::writePopQueue({"7", "9", "7"});
  tool.popLogic();
  advance(1s);
  settleReplies();
  auto popup = onScreen<offers::ZRJHLimitBuyPopView>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->scrollView()->subviews().size(), 2u);
  EXPECT_EQ(tool.isopen(), std::optional<std::string>("1"));
  ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
  EXPECT_EQ(gamesdk::popQueue(), (std::vector<std::string>{"9"}));
  driver().settle();
  EXPECT_EQ(onScreen<offers::ZRJHLimitBuyPopView>(), nullptr);
  // The queue is free again even though "9" is still listed. The list is then emptied so that
  // nothing stays stored after the test.
  EXPECT_EQ(tool.isopen(), std::optional<std::string>("0"));
  gamesdk::writePopQueue({});
}

TEST_F(OffersQueueTest, TimeLimitedCardClosesItselfAndTheQueueGoesOnASecondLater) {
  login();
  auto& tool = ZRJHTool::sharedInstance();
  gamesdk::writePopQueue({"2"});
  tool.popLogic();
  settleReplies();
  auto card = onScreen<offers::ZRJHLimitTimePopView>();
  ASSERT_NE(card, nullptr);
  // Lets go of the card, so its countdown has to finish without the test holding it.
  card.reset();
  // "7" waits behind the open card.
  gamesdk::writePopQueue({"2", "7", "2"});
  // Goes second by second and settles in between, so each tick's work is done before the next one
  // falls due.
  for (int i = 0; i < 5; ++i) {
    advance(1s);
    settleReplies();
  }
  platform::mainQueue()->runUntil(
      [&] { return onScreen<offers::ZRJHLimitTimePopView>() == nullptr; }, 10s);
  EXPECT_EQ(onScreen<offers::ZRJHLimitTimePopView>(), nullptr);
  EXPECT_EQ(gamesdk::popQueue(), (std::vector<std::string>{"7"}));
  // Closing removes both "2" entries but doesn't open "7" at once: the card closes after five
  // seconds, and the next pop-up comes with the sixth.
  EXPECT_EQ(onScreen<offers::ZRJHLimitBuyPopView>(), nullptr);
  advance(1s);
  settleReplies();
  platform::mainQueue()->runUntil(
      [&] { return onScreen<offers::ZRJHLimitBuyPopView>() != nullptr; }, 10s);
  EXPECT_NE(onScreen<offers::ZRJHLimitBuyPopView>(), nullptr);
  gamesdk::writePopQueue({});
}

}  // namespace
}  // namespace gamesdk::operations_testing
