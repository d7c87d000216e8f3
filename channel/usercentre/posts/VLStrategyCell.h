/*
 * A table cell that creates its views when its nib is loaded, then takes a post through setRecord
 * and keeps a copy of it. The accessors expose the views, but their pointers cannot be replaced
 * from outside.
 */
#ifndef CHANNEL_USERCENTRE_POSTS_VLSTRATEGYCELL_H_
#define CHANNEL_USERCENTRE_POSTS_VLSTRATEGYCELL_H_
// One row of the strategy list: title, date and picture on a card.
#include <memory>

#include "channel/usercentre/posts/VLPostRecord.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLStrategyCell : public platform::TableViewCell {
 public:
  // VLPostListVC uses this both to dequeue cells and to find the nib.
  static constexpr const char* kReuseIdentifier = "VLStrategyCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::ImageView>& picView() const { return picView_; }
  const VLPostRecord& record() const { return record_; }
  // Call only after awakeFromNib, since the labels are null before it.
  void setRecord(const VLPostRecord& record);

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::ImageView> picView_;
  // Being a copy, it stays valid when the list replaces its rows.
  VLPostRecord record_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLSTRATEGYCELL_H_
