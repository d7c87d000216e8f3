/*
 * Declares the coupon row view, which its owner binds in two steps: setModel for the content and
 * couponsBlock for the tap. Cells are reused, so both have to be set again for each row shown. The
 * accessors hand out the views made once in the constructor.
 */
#ifndef CHANNEL_PAY_VLCOUPONSCELL_H_
#define CHANNEL_PAY_VLCOUPONSCELL_H_
// One coupon in the picker: name, value, threshold, validity, its kind
// ("专用券" or "通用券") and the use button, enabled only for a usable coupon.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLCouponsModel;

class VLCouponsCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLCouponsCell";
  // The picker gives this to the table as its row height, and layoutSubviews places its labels for
  // it, so change them together.
  static constexpr double kRowHeight = 100;

  explicit VLCouponsCell(const std::string& reuseIdentifier = kReuseIdentifier);

  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& couponsL() const { return couponsL_; }
  const std::shared_ptr<platform::Label>& moneyL() const { return moneyL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::Button>& btn() const { return btn_; }
  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<VLCouponsModel>& model() const { return model_; }
  // Receives the bound model; while it is empty a tap does nothing.
  std::function<void(const std::shared_ptr<VLCouponsModel>&)> couponsBlock;

  void setModel(std::shared_ptr<VLCouponsModel> value);
  void btnClick();
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::Label> nameL_, couponsL_, moneyL_, timeL_, showL_;
  std::shared_ptr<platform::Button> btn_;
  std::shared_ptr<platform::View> bgView_;
  // Shared with the picker's list, so the coupon stays alive while a cell shows it.
  std::shared_ptr<VLCouponsModel> model_;
};

}  // namespace channel

#endif  // CHANNEL_PAY_VLCOUPONSCELL_H_
