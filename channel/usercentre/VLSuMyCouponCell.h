/*
 * Declares a table cell that takes its data in two separate calls, setModel for the coupon and
 * setStatus for the tab, and holds two background images.
 */
#pragma once
// A row of the player's coupons; its background follows the tab's status.
#include <memory>
#include <string>

#include "channel/usercentre/VLSuCouponModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
// Forward declarations are enough because the cell holds these only through shared_ptr; code that
// uses them needs their headers.
class ImageView;
class Label;
}  // namespace platform

namespace channel {

class VLSuMyCouponCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuMyCouponCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  std::shared_ptr<platform::ImageView> bgPic;
  std::shared_ptr<platform::Label> moneyL, manL, showL, nameL, timeL;
  std::shared_ptr<VLSuCouponModel> model;
  std::string status;
  void setModel(std::shared_ptr<VLSuCouponModel> m);
  void setStatus(const std::string& s);

 private:
  platform::ImageRef usableBg_, otherBg_;
};

}  // namespace channel
