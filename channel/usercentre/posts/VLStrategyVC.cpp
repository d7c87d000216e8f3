/*
 * Supplies the strategy list's request path and passes each post to its cell.
 */
#include "channel/usercentre/posts/VLStrategyVC.h"

#include "channel/wire/ChannelAddresses.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

const char* VLStrategyVC::path() const {
  // Used as a C string, so the constant must be null-terminated.
  return paths::kSdkdetailGonglue.data();
}

void VLStrategyVC::fill(platform::TableViewCell& cell, const VLPostRecord& post) const {
  // A cell of another class is left unfilled.
  if (auto* c = dynamic_cast<VLStrategyCell*>(&cell)) c->setRecord(post);
}

}  // namespace channel
