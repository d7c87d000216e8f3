#pragma once
// One coupon in the picker: name, value, threshold, validity, its kind
// ("专用券" or "通用券") and the use button, enabled only for a usable coupon.
#include <functional>
#include <memory>

#include "channel/pay/VLCouponsModel.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
class Button;
}  // namespace platform

namespace channel {

class VLCouponsCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLCouponsCell";
  static constexpr double kRowHeight = 100;

  explicit VLCouponsCell(const std::string& reuseIdentifier = kReuseIdentifier);

  std::shared_ptr<platform::Label> nameL, couponsL, moneyL, timeL, showL;
  std::shared_ptr<platform::Button> btn;
  std::shared_ptr<platform::View> bgView;
  std::shared_ptr<VLCouponsModel> model;
  std::function<void(const std::shared_ptr<VLCouponsModel>&)> couponsBlock;

  void setModel(std::shared_ptr<VLCouponsModel> model);
  void btnClick();
  void layoutSubviews() override;
};

}  // namespace channel
