#pragma once
// A booking row: icon, name, welfare line, up to three welfare tags and the
// discount badge.
#include <memory>

#include "channel/usercentre/VLSuOrderModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

namespace channel {

class VLSuOrderCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuOrderCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> iconView;
  std::shared_ptr<platform::Label> nameL, showL, tagL;
  std::shared_ptr<VLSuOrderModel> model;
  void setModel(std::shared_ptr<VLSuOrderModel> m);
};

}  // namespace channel
