/*
 * Declares a table cell that shares a VLSuCouponModel with its caller and shows it in four labels
 * over a background picture. The views come from awakeFromNib, not from the constructor, so that
 * call has to precede layout and setModel.
 */
#ifndef CHANNEL_USERCENTRE_WALLET_VLSUCOUPONCELL_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUCOUPONCELL_H_
// A row of the claim list: amount, threshold, game and validity.
#include <memory>

#include "channel/usercentre/wallet/VLSuCouponModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuCouponCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuCouponCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  const std::shared_ptr<platform::ImageView>& bgPic() const { return bgPic_; }
  const std::shared_ptr<platform::Label>& moneyL() const { return moneyL_; }
  const std::shared_ptr<platform::Label>& manL() const { return manL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<VLSuCouponModel>& model() const { return model_; }
  // Copies the texts into the labels at the time of the call. A later change to the shared model
  // shows only after another setModel.
  void setModel(std::shared_ptr<VLSuCouponModel> m);

 private:
  // The view pointers are null until awakeFromNib has run, and the getters return them as they
  // are.
  std::shared_ptr<platform::Label> moneyL_;
  std::shared_ptr<platform::Label> manL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::ImageView> bgPic_;
  std::shared_ptr<VLSuCouponModel> model_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUCOUPONCELL_H_
