#ifndef CHANNEL_USERCENTRE_SHARED_VLSUBADGEREFRESHING_H_
#define CHANNEL_USERCENTRE_SHARED_VLSUBADGEREFRESHING_H_
#include <functional>

namespace channel {

// What the messages screen ("VLUserMsgVC") takes from the Mine page: a block
// it runs after a message was read.
struct VLSuBadgeRefreshing {
  virtual ~VLSuBadgeRefreshing() = default;
  std::function<void()> refreshBlock;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_VLSUBADGEREFRESHING_H_
