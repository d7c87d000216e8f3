/*
 * Describes a message record whose field list drives the mapping from JSON, so a new member is
 * filled only once fields() lists it.
 */
#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGMODEL_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGMODEL_H_
// One message of the message centre.
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// One message; "id" kept as it came.
struct VLUserMsgModel {
  // Boxed rather than typed, so the read request can send the id back in the form it arrived.
  platform::JsonBox msgId;
  std::string status, title, content, addtime, url;
  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &VLUserMsgModel::msgId), PLATFORM_FIELD(VLUserMsgModel, status),
        PLATFORM_FIELD(VLUserMsgModel, title), PLATFORM_FIELD(VLUserMsgModel, content),
        PLATFORM_FIELD(VLUserMsgModel, addtime), PLATFORM_FIELD(VLUserMsgModel, url));
  }
  static VLUserMsgModel fromJson(const platform::Json& object);
  bool isRead() const;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGMODEL_H_
