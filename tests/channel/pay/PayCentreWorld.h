#ifndef TESTS_CHANNEL_PAY_PAYCENTREWORLD_H_
#define TESTS_CHANNEL_PAY_PAYCENTREWORLD_H_
// The pay centre's tests: the channel world (stand-in servers over
// loopback, manual clock, UI driver) with a logged-in player, the wallet
// app installed, and the order's two callbacks recorded.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/pay/VLPayVC.h"
#include "platform/ui/View.h"
#include "tests/channel/facade/ChannelWorld.h"

namespace channel::testing {

class PayCentreWorld : public ChannelWorldTest {
 protected:
  explicit PayCentreWorld(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : ChannelWorldTest(screen) {}

  void SetUp() override;
  void TearDown() override;

  // Opens the pay centre with an order of `amount` (role "r1", server
  // "s9", product "钻石") and waits for its pay-way list to settle.
  std::shared_ptr<VLPayVC> open(const std::string& amount);
  // Chooses the row as a tap on the list does.
  void choose(VLPayVC& pay, long row);
  // Taps the pay button and waits for the request to `path`.
  bool payAndWait(VLPayVC& pay, const std::string& path);
  bool hasText(const std::string& text);
  // Writes the screen to artifacts/channel-pay/<name>.png, after checking
  // that `shown` is drawn and each text is on screen (within a longer text).
  void picture(const std::string& name, const platform::View& shown,
               std::initializer_list<std::string> texts = {});

  // (message, amount) and (message, code, amount).
  std::vector<std::vector<std::string>> successes;
  std::vector<std::vector<std::string>> failures;
};

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_PAY_PAYCENTREWORLD_H_
