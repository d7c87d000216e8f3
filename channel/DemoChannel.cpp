/*
 * Answers channel calls locally with fixed data and keeps nothing between calls. Login and payment
 * each move their success callback into a main-queue task, so the answer comes from that task and
 * not from inside the call. The role report is different: its block runs before the method
 * returns. The failure callbacks are unnamed parameters dropped here, so a caller of this channel
 * gets no failure answer.
 */
#include "channel/DemoChannel.h"

#include <string>
#include <utility>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

namespace channel {

void DemoChannel::loadLoginViewResultSuccess(VorlinLoginSuccess success, VorlinLoginFailure) {
  platform::log::info("demo channel: logging in {}", kUserName);
  platform::mainQueue()->async([success = std::move(success)] {
    if (!success) return;
    // Read when the task runs, not when login was asked for; the cast drops any fraction, so
    // 1700000000.9 becomes "1700000000".
    const auto seconds = static_cast<long long>(platform::secondsSince1970());
    // The order is login time, user name, sign, real-name status. All four are texts, so a swapped
    // pair would still compile.
    success(std::to_string(seconds), std::string(kUserName), std::string("demo-sign"),
            std::string("1"));
  });
}

void DemoChannel::loadToPayVCWithroleid(const std::string&, const std::string& money,
                                        const std::string&, const std::string& productName,
                                        const std::string&, const std::string&,
                                        VorlinPaySuccess success, VorlinPayFailure) {
  platform::log::info("demo channel: paying {} for {}", money, productName);
  // `money` is captured by copy because the parameter is a reference that may be gone by the time
  // the task runs.
  platform::mainQueue()->async([success = std::move(success), money] {
    if (success) success("支付成功", money);
  });
}

void DemoChannel::SetUserInfoDataWithRoleId(const std::string&, const std::string&,
                                            const std::string&, const std::string&,
                                            const std::string&, const std::string&,
                                            VorlinRoleResult block) {
  // 1 is the code for a report accepted by the channel server.
  if (block) block(1);
}

platform::InterfaceOrientationMask DemoChannel::supportedInterfaceOrientationsForWindow(
    platform::Application&, platform::Window*) {
  return platform::InterfaceOrientationMask::Landscape;
}

}  // namespace channel
