/*
 * Supplies the request path of the activity list and hands each post to its cell, leaving a cell
 * of another type untouched.
 */
#include "channel/usercentre/posts/VLActivityVC.h"

#include "channel/wire/ChannelAddresses.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

const char* VLActivityVC::path() const {
  return paths::kSdkdetailGameActivity.data();
}

void VLActivityVC::fill(platform::TableViewCell& cell, const VLPostRecord& post) const {
  if (auto* c = dynamic_cast<VLActivityCell*>(&cell)) c->setRecord(post);
}

}  // namespace channel
