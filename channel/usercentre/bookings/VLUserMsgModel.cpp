/*
 * Builds a message from a JSON object through the header's field list and derives its read state
 * from the status text.
 */
#include "channel/usercentre/bookings/VLUserMsgModel.h"

#include <nlohmann/json.hpp>

#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/values/RecordMapper.h"

namespace channel {

VLUserMsgModel VLUserMsgModel::fromJson(const platform::Json& object) {
  return platform::recordFrom<VLUserMsgModel>(object);
}

bool VLUserMsgModel::isRead() const {
  return userCentreTruth(platform::Json(status));
}

}  // namespace channel
