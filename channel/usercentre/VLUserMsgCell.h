#pragma once
// A message row: title, time, content and the unread dot.
#include <memory>

#include "channel/usercentre/VLUserMsgModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

namespace channel {

class VLUserMsgCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLUserMsgCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> iconView;
  std::shared_ptr<platform::Label> nameL, timeL, showL;
  std::shared_ptr<platform::View> pointView;
  std::shared_ptr<VLUserMsgModel> model;
  void setModel(std::shared_ptr<VLUserMsgModel> m);
};

}  // namespace channel
