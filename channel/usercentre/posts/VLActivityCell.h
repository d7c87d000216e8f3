/*
 * Declares the card row of the activity list. The cell keeps its own copy of the post, and its
 * views exist only after awakeFromNib. sizeThatFits supplies the height of the row, and
 * layoutSubviews places the views within it.
 */
#ifndef CHANNEL_USERCENTRE_POSTS_VLACTIVITYCELL_H_
#define CHANNEL_USERCENTRE_POSTS_VLACTIVITYCELL_H_
// One row of the activity list: tag, title, date and picture on a card, of
// automatic height.
#include <memory>

#include "channel/usercentre/posts/VLPostRecord.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLActivityCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLActivityCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  // Depends on neither the record nor the views, so it can be asked before setRecord.
  platform::Size sizeThatFits(platform::Size size) const override;

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& tagL() const { return tagL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::ImageView>& picView() const { return picView_; }
  const VLPostRecord& record() const { return record_; }
  // Overwrites tag, title and date together, so a reused cell keeps no text of its former post.
  void setRecord(const VLPostRecord& record);

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> tagL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::ImageView> picView_;
  // A copy, so the caller's record need not outlive the cell; default-made until the first
  // setRecord.
  VLPostRecord record_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLACTIVITYCELL_H_
