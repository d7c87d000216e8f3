/*
 * Holds the data of a booking row together with the table that ties JSON keys to members.
 */
#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERMODEL_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERMODEL_H_
// One bookable game of the booking lists.
#include <string>

#include <vector>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// One bookable game; "id" and "downloadnum" kept as they came.
struct VLSuOrderModel {
  // Filled from the key "id", the one member here whose name differs from its key.
  platform::JsonBox gid;
  std::string pic1, gamename, welfare, gamesize;
  // Boxed so that a null stays distinct from a number or text; the row checks for it before
  // printing.
  platform::JsonBox downloadnum;
  // May hold more entries than the row has labels; the row shows the first three.
  std::vector<std::string> fuli;
  std::string box_discount, booking;
  // A member missing from this table is not read from the reply.
  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &VLSuOrderModel::gid), PLATFORM_FIELD(VLSuOrderModel, pic1),
        PLATFORM_FIELD(VLSuOrderModel, gamename), PLATFORM_FIELD(VLSuOrderModel, welfare),
        PLATFORM_FIELD(VLSuOrderModel, gamesize), PLATFORM_FIELD(VLSuOrderModel, downloadnum),
        PLATFORM_FIELD(VLSuOrderModel, fuli), PLATFORM_FIELD(VLSuOrderModel, box_discount),
        PLATFORM_FIELD(VLSuOrderModel, booking));
  }
  static VLSuOrderModel fromJson(const platform::Json& object);
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERMODEL_H_
