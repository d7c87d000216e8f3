/*
 * Declares the coupon row cell: a model supplies its texts and a status string its background,
 * through two separate setters that the list page calls whenever it prepares a row.
 */
#ifndef CHANNEL_USERCENTRE_WALLET_VLSUMYCOUPONCELL_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUMYCOUPONCELL_H_
// A row of the player's coupons; its background follows the tab's status.
#include <memory>
#include <string>

#include "channel/usercentre/wallet/VLSuCouponModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuMyCouponCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuMyCouponCell";
  using TableViewCell::TableViewCell;
  // Creates the views. Until it has run the view accessors below return null pointers, and
  // setModel with a model, setStatus and layoutSubviews would dereference them.
  void awakeFromNib();
  void layoutSubviews() override;
  const std::shared_ptr<platform::ImageView>& bgPic() const { return bgPic_; }
  const std::shared_ptr<platform::Label>& moneyL() const { return moneyL_; }
  const std::shared_ptr<platform::Label>& manL() const { return manL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<VLSuCouponModel>& model() const { return model_; }
  // Assigning this directly leaves the background unchanged; setStatus updates both.
  std::string status;
  void setModel(std::shared_ptr<VLSuCouponModel> m);
  void setStatus(const std::string& s);

 private:
  std::shared_ptr<platform::Label> moneyL_;
  std::shared_ptr<platform::Label> manL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::ImageView> bgPic_;
  std::shared_ptr<VLSuCouponModel> model_;
  // Both backgrounds are loaded once per cell, so a change of status swaps a reference instead of
  // loading an image again.
  platform::ImageRef usableBg_, otherBg_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUMYCOUPONCELL_H_
