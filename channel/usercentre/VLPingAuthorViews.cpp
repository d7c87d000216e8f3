/*
 * Opens the titles page from the screen held in myVC.
 */
#include "channel/usercentre/VLPingAuthorViews.h"

#include "channel/usercentre/VLPingCellParts.h"

namespace channel {

void VLPingAuthorViews::goToWebVc() {
  pingGoToTitles(myVC);
}

}  // namespace channel
