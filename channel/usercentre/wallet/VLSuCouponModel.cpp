/*
 * Maps a coupon's JSON to a record and interprets its claimed flag and id.
 */
#include "channel/usercentre/wallet/VLSuCouponModel.h"

#include <nlohmann/json.hpp>

#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextOf.h"

namespace channel {

VLSuCouponModel VLSuCouponModel::fromJson(const platform::Json& object) {
  return platform::recordFrom<VLSuCouponModel>(object);
}

bool VLSuCouponModel::isGot() const {
  // The text is wrapped in a Json because userCentreTruth is given one.
  return userCentreTruth(platform::Json(is_get));
}

std::string VLSuCouponModel::cidText() const {
  // A null id becomes empty text and never reaches textOf.
  return cid->is_null() ? std::string() : platform::textOf(*cid);
}

}  // namespace channel
