#ifndef CHANNEL_USERCENTRE_WELFARE_VLGIFTRECORD_H_
#define CHANNEL_USERCENTRE_WELFARE_VLGIFTRECORD_H_
// One gift code of the gift-code page.
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// One gift of the reply's list; "id" (sent back as "cardid") and "status"
// kept as they came.
struct VLGiftRecord {
  platform::JsonBox id;
  std::string name, code, card_context, end_time, excerpt;
  platform::JsonBox status;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLGiftRecord, id), PLATFORM_FIELD(VLGiftRecord, name),
        PLATFORM_FIELD(VLGiftRecord, code), PLATFORM_FIELD(VLGiftRecord, card_context),
        PLATFORM_FIELD(VLGiftRecord, end_time), PLATFORM_FIELD(VLGiftRecord, excerpt),
        PLATFORM_FIELD(VLGiftRecord, status));
  }
  bool isClaimed() const;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLGIFTRECORD_H_
