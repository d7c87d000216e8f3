#ifndef CHANNEL_ORDER_CHANNELORDER_H_
#define CHANNEL_ORDER_CHANNELORDER_H_
// One order of the game as the channel pays it: what the pay centre shows
// and what every pay request of the order carries. The channel adapter
// fills it once from the core's order; the facade, the pay centre and the
// pay requests hand it on whole, so each value keeps this one name from
// the adapter to the request's key.
#include <string>

namespace channel {

struct ChannelOrder {
  // The SDK server's id of the role, and the role's server (zone) id.
  std::string roleId;
  std::string serverId;
  // The amount in yuan as the game wrote it.
  std::string money;
  // Shown on the pay centre and sent with the payment.
  std::string productName;
  std::string productDesc;
  // The game's pass-through text, which goes back to the game's server with
  // the payment: the SDK server's order id.
  std::string cpExtend;

  friend bool operator==(const ChannelOrder&, const ChannelOrder&) = default;
};

}  // namespace channel

#endif  // CHANNEL_ORDER_CHANNELORDER_H_
