/*
 * Pushes the title levels page from myVC while that screen lives.
 */
#include "channel/usercentre/posts/VLPingAuthorViews.h"

#include "channel/usercentre/posts/VLPingCellParts.h"

namespace channel {

void VLPingAuthorViews::goToWebVc() {
  pingGoToTitles(myVC);
}

}  // namespace channel
