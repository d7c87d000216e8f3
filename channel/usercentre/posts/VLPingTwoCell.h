#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGTWOCELL_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGTWOCELL_H_
// A reply row under an opened comment: like a comment row, but no like, no
// reward and not selectable; a tap on its title badge opens the title
// levels page.
#include <memory>

#include "channel/usercentre/posts/VLPingAuthorViews.h"
#include "channel/usercentre/posts/VLPingModel.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLPingTwoCell : public platform::TableViewCell, public VLPingAuthorViews {
 public:
  static constexpr const char* kReuseIdentifier = "VLPingTwoCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  platform::Size sizeThatFits(platform::Size size) const override;

  void setModel(std::shared_ptr<VLPingModel> model);
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGTWOCELL_H_
