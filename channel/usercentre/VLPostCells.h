#pragma once
// The rows of the two post lists: an activity post (tag, title, date and
// picture on a card, of automatic height) and a strategy post (title, date
// and picture on a card).
#include <memory>

#include "channel/usercentre/VLPostRecord.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

namespace channel {

// One activity post: tag, title, date and picture on a card.
class VLActivityCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLActivityCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  platform::Size sizeThatFits(platform::Size size) const override;

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& tagL() const { return tagL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::ImageView>& picView() const { return picView_; }
  const VLPostRecord& record() const { return record_; }
  void setRecord(const VLPostRecord& record);

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> tagL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::ImageView> picView_;
  VLPostRecord record_;
};

// One strategy post: title, date and picture on a card.
class VLStrategyCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLStrategyCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::ImageView>& picView() const { return picView_; }
  const VLPostRecord& record() const { return record_; }
  void setRecord(const VLPostRecord& record);

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::ImageView> picView_;
  VLPostRecord record_;
};

// Registers the two post cells' nibs (once).
void registerPostCellNibs();

}  // namespace channel
