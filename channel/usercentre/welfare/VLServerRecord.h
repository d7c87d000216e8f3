#ifndef CHANNEL_USERCENTRE_WELFARE_VLSERVERRECORD_H_
#define CHANNEL_USERCENTRE_WELFARE_VLSERVERRECORD_H_
// One server of the server-opening page.
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// One server of "lists"; "status" kept as it came.
struct VLServerRecord {
  std::string servername, day, hour;
  platform::JsonBox status;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLServerRecord, servername), PLATFORM_FIELD(VLServerRecord, day),
        PLATFORM_FIELD(VLServerRecord, hour), PLATFORM_FIELD(VLServerRecord, status));
  }
  bool isOpen() const;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLSERVERRECORD_H_
