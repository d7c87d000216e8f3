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

  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  std::shared_ptr<platform::Label> nameL, showL, tagL;
  const std::shared_ptr<VLSuOrderModel>& model() const { return model_; }
  void setModel(std::shared_ptr<VLSuOrderModel> m);

 private:
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<VLSuOrderModel> model_;
};

}  // namespace channel
