/*
 * Drives the pay centre the way a player would, so tests can open it, choose a way, pay and look
 * at the screen. Opening records the order's outcomes in the fixture's two lists, and the other
 * helpers work on the pay centre it returns. Helpers that cause traffic count the requests to a
 * path before acting and wait for one more. The clock is manual, so animations finish when a
 * helper advances it.
 */
#include "tests/channel/pay/PayCentreWorld.h"

#include <filesystem>

#include "channel/api/VLPayPlug.h"
#include "channel/order/ChannelOrder.h"
#include "channel/session/ShareVale.h"
#include "platform/foundation/URLOpener.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

namespace channel::testing {

void PayCentreWorld::SetUp() {
  ChannelWorldTest::SetUp();
  ShareVale::sharedInstance().setUserName(std::string("demo_player"));
  platform::URLOpener::shared().addInstalledScheme("alipay");
}

// A test may have opened no pay centre or closed it already, hence the null check. The clock moves
// before the base fixture is torn down.
void PayCentreWorld::TearDown() {
  // Close the open pay centre with the test, so its timers end with it.
  if (auto pay = VLPayVC::current()) pay->popAction();
  advanceSeconds(1);
  ChannelWorldTest::TearDown();
}

std::shared_ptr<VLPayVC> PayCentreWorld::open(const std::string& amount) {
  // A pay centre closed before has finished leaving.
  advanceSeconds(1);
  // Counted before opening, so a second open in one test waits for its own list request and not an
  // earlier one.
  const auto before = requests("PayBillion/getPayWayios").size();
  VLPayVC::loadToPayVCWithroleid(
      {.roleId = "r1",
       .serverId = "s9",
       .money = amount,
       .productName = "钻石",
       .productDesc = "60颗钻石",
       .cpExtend = "cp-7"},
      [this](const std::string& message, const std::string& money) {
        // The callback captures the fixture, which must outlive the order.
        successes.push_back({message, money});
      },
      [this](const std::string& message, const std::string& code, const std::string& money) {
        failures.push_back({message, code, money});
      });
  auto pay = VLPayVC::current();
  if (!pay) return nullptr;
  // The presentation's animation ends.
  advanceSeconds(1);
  waitForRequests("PayBillion/getPayWayios", before + 1);
  settleNetwork();
  return pay;
}

void PayCentreWorld::choose(VLPayVC& pay, long row) {
  pay.tableView()->selectRowAtIndexPath(platform::IndexPath(row, 0), false,
                                        platform::TableViewScrollPosition::None);
  pay.didSelectRowAtIndexPath(*pay.tableView(), platform::IndexPath(row, 0));
  driver().settle();
}

bool PayCentreWorld::payAndWait(VLPayVC& pay, const std::string& path) {
  if (!pay.payBtn()) return false;
  // An earlier payment to the same path must not satisfy the wait.
  const auto before = requests(path).size();
  pay.payBtn()->sendActions(platform::ControlEvents::TouchUpInside);
  const bool sent = waitForRequests(path, before + 1);
  settleNetwork();
  // A pushed page's or a closing screen's animation ends.
  advanceSeconds(1);
  // Tells whether the request went out, not whether the payment succeeded.
  return sent;
}

bool PayCentreWorld::hasText(const std::string& text) {
  return driver().find(platform::testing::ViewQuery::text(text)) != nullptr;
}

void PayCentreWorld::picture(const std::string& name, const platform::View& shown,
                             std::initializer_list<std::string> texts) {
  // Pending work is finished first, so the picture shows a settled screen.
  driver().settle();
  const std::filesystem::path folder(CHANNEL_PAY_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  platform::testing::writeCheckedPicture(driver(), folder / (name + ".png"), shown, texts);
}

}  // namespace channel::testing
