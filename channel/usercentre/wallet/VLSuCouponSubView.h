#ifndef CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBVIEW_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBVIEW_H_
// The sub-account picker (from its nib) that claims a coupon, or all coupons
// when its `cid` reads as 0, for the sub-account chosen in its grid.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/usercentre/wallet/VLSuCouponSubAccount.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

namespace channel {

class VLSuCouponSubView : public platform::View,
                          public platform::CollectionViewDataSource,
                          public platform::CollectionViewDelegate {
 public:
  static constexpr const char* kNib = "VLSuCouponSubView";
  static std::shared_ptr<VLSuCouponSubView> viewFromNib();

  const std::shared_ptr<platform::CollectionView>& collectionView() const {
    return collectionView_;
  }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  std::string cid;
  const std::vector<VLSuCouponSubAccount>& accounts() const { return accounts_; }
  // The sub-account chosen in the grid, if any.
  const std::optional<VLSuCouponSubAccount>& selected() const { return selected_; }

  void awakeFromNib();
  void layoutSubviews() override;
  void loadData();
  void doGet();
  void doClose();
  // Whether `cid` names one coupon (its integer value is not 0).
  bool isOneCoupon() const;

  long numberOfItemsInSection(platform::CollectionView&, long) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
      platform::CollectionView& view, const platform::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(platform::CollectionView&, const platform::IndexPath&) override;

 private:
  std::shared_ptr<platform::Button> getBtn_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::CollectionView> collectionView_;
  std::vector<VLSuCouponSubAccount> accounts_;
  std::optional<VLSuCouponSubAccount> selected_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUCOUPONSUBVIEW_H_
