/*
 * Declares a grid cell that keeps its own copy of a sub-account and shows it in two labels.
 * awakeFromNib creates the labels, so it has to run before layout, setAccount or setSelected.
 */
#ifndef CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBVIEWCOL_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBVIEWCOL_H_
// A sub-account of the coupon picker's grid: its name and claim status.
#include <memory>

#include "channel/usercentre/wallet/VLSuCouponSubAccount.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLSuCouponSubViewCol : public platform::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuCouponSubViewCol";
  using CollectionViewCell::CollectionViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  const std::shared_ptr<platform::Label>& subL() const { return subL_; }
  const std::shared_ptr<platform::Label>& statusL() const { return statusL_; }
  const VLSuCouponSubAccount& account() const { return account_; }
  // Copies the record, so the cell does not depend on the list it came from.
  void setAccount(const VLSuCouponSubAccount& account);
  // Overridden to recolour the name box along with the base class's selection state.
  void setSelected(bool selected) override;

 private:
  std::shared_ptr<platform::Label> subL_;
  std::shared_ptr<platform::Label> statusL_;
  VLSuCouponSubAccount account_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBVIEWCOL_H_
