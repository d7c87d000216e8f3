#pragma once
// Coupons of the user centre: the claim list ("VLSuCouponVC": the game's
// coupons, a row tap claims one, a button claims all; claimed coupons stay
// as rows 0 high), the player's coupons ("VLSuMyCouponVC": usable, used and
// not usable tabs, paged), and the sub-account picker (VLSuCouponSubView,
// from its nib) that claims a coupon, or all coupons when its `cid` reads
// as 0, for the sub-account chosen in its grid.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/PagedListVC.h"
#include "channel/usercentre/VLSuRequests.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/values/Json.h"
#include "platform/values/RecordFields.h"

namespace platform {
class Button;
class CollectionView;
class ImageView;
class Label;
}  // namespace platform

namespace channel {

// One coupon; "cid" kept as it came.
struct VLSuCouponModel {
  platform::Json cid;
  std::string coupon_money, pay_money, gamename, time, end_time, is_get;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLSuCouponModel, cid), PLATFORM_FIELD(VLSuCouponModel, coupon_money),
        PLATFORM_FIELD(VLSuCouponModel, pay_money), PLATFORM_FIELD(VLSuCouponModel, gamename),
        PLATFORM_FIELD(VLSuCouponModel, time), PLATFORM_FIELD(VLSuCouponModel, end_time),
        PLATFORM_FIELD(VLSuCouponModel, is_get));
  }
  static VLSuCouponModel fromJson(const platform::Json& object);
  bool isGot() const;
  // `cid` as the text sent back when claiming.
  std::string cidText() const;
};

class VLSuCouponCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuCouponCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  std::shared_ptr<platform::ImageView> bgPic;
  std::shared_ptr<platform::Label> moneyL, manL, showL, timeL;
  std::shared_ptr<VLSuCouponModel> model;
  void setModel(std::shared_ptr<VLSuCouponModel> m);
};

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

class VLSuCouponVC : public PagedListVC<std::shared_ptr<VLSuCouponModel>> {
 public:
  static constexpr const char* kScene = "VLSuCouponVC";

  VLSuCouponVC();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  const std::shared_ptr<platform::Button>& navBtn();

  void getAllCoupons();
  void goToBox();
  void goToMyCouponVC();

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 private:
  void _initUI();
  std::shared_ptr<platform::Button> navBtn_;
};

class VLSuMyCouponVC : public PagedListVC<std::shared_ptr<VLSuCouponModel>> {
 public:
  std::weak_ptr<platform::View> indicator;
  std::weak_ptr<platform::Button> nowBtn;
  std::string status = "1";
  std::vector<std::string> statusArr{"1", "2", "0"};

  VLSuMyCouponVC();

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  const std::shared_ptr<platform::View>& topView();
  void btnClick(platform::Button& sender);

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 100;
  }

 private:
  std::shared_ptr<platform::View> topView_;
};

// One sub-account of the picker; "id" (sent back as "xiaohao_id") kept as it
// came. `status` is "未领" until it has claimed the coupon.
struct VLSuCouponSubAccount {
  platform::Json id;
  std::string nickname, status;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuCouponSubAccount, id),
                                  PLATFORM_FIELD(VLSuCouponSubAccount, nickname),
                                  PLATFORM_FIELD(VLSuCouponSubAccount, status));
  }
};

// The picker's reply: the sub-accounts under "c" (elements that are no
// object are left out).
struct VLSuCouponSubAccounts {
  std::vector<VLSuCouponSubAccount> c;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuCouponSubAccounts, c));
  }
};

class VLSuCouponSubViewCol : public platform::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuCouponSubViewCol";
  using CollectionViewCell::CollectionViewCell;
  void awakeFromNib();
  void layoutSubviews() override;
  std::shared_ptr<platform::Label> subL, statusL;
  const VLSuCouponSubAccount& account() const { return account_; }
  void setAccount(const VLSuCouponSubAccount& account);
  void setSelected(bool selected) override;

 private:
  VLSuCouponSubAccount account_;
};

class VLSuCouponSubView : public platform::View,
                          public platform::CollectionViewDataSource,
                          public platform::CollectionViewDelegate {
 public:
  static constexpr const char* kNib = "VLSuCouponSubView";
  static std::shared_ptr<VLSuCouponSubView> viewFromNib();

  std::shared_ptr<platform::CollectionView> collectionView;
  std::shared_ptr<platform::Button> getBtn, closeBtn;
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
  std::vector<VLSuCouponSubAccount> accounts_;
  std::optional<VLSuCouponSubAccount> selected_;
};

// Registers the coupon scenes and nibs.
void registerUserCentreCouponScenes();

}  // namespace channel
