/*
 * Reads a gift's raw status as claimed or not claimed.
 */
#include "channel/usercentre/VLGiftRecord.h"

#include "channel/usercentre/VLSuRequests.h"

namespace channel {

bool VLGiftRecord::isClaimed() const {
  return userCentreTruth(status);
}

}  // namespace channel
