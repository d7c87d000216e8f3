#ifndef CHANNEL_USERCENTRE_WALLET_VLSUPTBRECORDS_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUPTBRECORDS_H_
// What the platform-coin page reads: the data it may be opened with (the
// icon address and the balance shown before the first reply), and the
// balance reply ("z" "1" when it holds a balance, "b" the balance).
#include <optional>
#include <string>

#include "platform/values/RecordFields.h"

namespace channel {

struct VLSuPtbOpening {
  std::string avatar;
  std::optional<std::string> money;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuPtbOpening, avatar),
                                  PLATFORM_FIELD(VLSuPtbOpening, money));
  }
};

struct VLSuPtbBalanceReply {
  std::string z, b;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuPtbBalanceReply, z),
                                  PLATFORM_FIELD(VLSuPtbBalanceReply, b));
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUPTBRECORDS_H_
