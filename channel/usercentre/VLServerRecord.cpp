#include "channel/usercentre/VLServerRecord.h"

#include "channel/usercentre/VLSuRequests.h"

namespace channel {

bool VLServerRecord::isOpen() const {
  return userCentreTruth(status);
}

}  // namespace channel
