/*
 * Turns JSON into sub-account records by way of their field tables, and reads one text field as a
 * flag.
 */
#include "channel/usercentre/account/VLSuSubNameModel.h"

#include <nlohmann/json.hpp>

#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/values/RecordMapper.h"

namespace channel {

VLSuSubNameModel VLSuSubNameModel::fromJson(const platform::Json& object) {
  return platform::recordFrom<VLSuSubNameModel>(object);
}

std::vector<VLSuSubNameModel> VLSuSubNameModel::listFromJson(const platform::Json& list) {
  // Wrapped under "c" so that the field table of VLSuSubNameList can read a bare list.
  return platform::recordFrom<VLSuSubNameList>(platform::Json{{"c", list}}).c;
}

bool VLSuSubNameModel::isLast() const {
  return userCentreTruth(platform::Json(lasttime));
}

}  // namespace channel
