/*
 * Reads the open state from the truth of the raw status.
 */
#include "channel/usercentre/welfare/VLServerRecord.h"

#include "channel/usercentre/shared/VLSuRequests.h"

namespace channel {

bool VLServerRecord::isOpen() const {
  return userCentreTruth(*status);
}

}  // namespace channel
