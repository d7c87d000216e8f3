#ifndef CHANNEL_USERCENTRE_SHARED_USERCENTRESTYLE_H_
#define CHANNEL_USERCENTRE_SHARED_USERCENTRESTYLE_H_
// The colours and the label the user centre's rows and screens share.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"

namespace channel {

// The accent of the welfare, ledger and booking screens.
inline constexpr platform::Color kUserCentrePurple = platform::Color::hex(0x6137E7);
// The accent of the coupon screens.
inline constexpr platform::Color kCouponAccent = platform::Color::hex(0x4958A7);

// A label in the system font of `size` and `color`, named `id` for the UI
// driver when `id` is not empty.
std::shared_ptr<platform::Label> userCentreLabel(double size, const platform::Color& color,
                                                 const std::string& id = {});

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_USERCENTRESTYLE_H_
