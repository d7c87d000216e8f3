/*
 * Reads one game from JSON through the struct's own field table.
 */
#include "channel/usercentre/bookings/VLSuOrderModel.h"

#include "platform/values/RecordMapper.h"

namespace channel {

VLSuOrderModel VLSuOrderModel::fromJson(const platform::Json& object) {
  return platform::recordFrom<VLSuOrderModel>(object);
}

}  // namespace channel
