/*
 * Reads the claimed state from the truth of the raw status.
 */
#include "channel/usercentre/welfare/VLGiftRecord.h"

#include "channel/usercentre/shared/VLSuRequests.h"

namespace channel {

bool VLGiftRecord::isClaimed() const {
  return userCentreTruth(*status);
}

}  // namespace channel
