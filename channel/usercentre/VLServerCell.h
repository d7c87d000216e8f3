#pragma once
// A server row: name, opening day and hour, and "已开服" or "未开服".
#include <memory>

#include "channel/usercentre/VLServerRecord.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

namespace channel {

class VLServerCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLServerCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::Label> statusL, timeL, serverL;
  const std::shared_ptr<platform::ImageView>& pointIcon() const { return pointIcon_; }
  const VLServerRecord& record() const { return record_; }
  void setRecord(const VLServerRecord& record);

 private:
  std::shared_ptr<platform::ImageView> pointIcon_;
  VLServerRecord record_;
};

}  // namespace channel
