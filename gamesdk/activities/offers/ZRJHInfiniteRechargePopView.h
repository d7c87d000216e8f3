#ifndef GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITERECHARGEPOPVIEW_H_
#define GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITERECHARGEPOPVIEW_H_
// The chances pop-up of the infinite-recharge page: two tabs of rules that
// earn tap chances (online time, cumulative recharge), one row each, and a
// one-key claim of the shown tab. A claim that answers "200" reloads menu
// "20" into the lists (tab and pop-up stay) and, without waiting, runs
// getBlock. Presented over the key window behind a cover that does nothing
// (black 0.3 under a dark blur 0.5), 380 x 286 design units. Main queue.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/InfiniteRechargeRecords.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHPropsGiftsViewModel;

// One rule row: its text and its claim status picture.
class ZRJHZRJHInfiniteSubCell : public platform::TableViewCell {
 public:
  ZRJHZRJHInfiniteSubCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
  ~ZRJHZRJHInfiniteSubCell() override;

  void binTimeRuleData(const IRTime_rules& rule);
  void binPayRuleData(const IRPay_rules& rule);

  const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<platform::ImageView>& statusImage() const { return statusImage_; }
  // The picture name of a status ("…/Infinite_status0" for any value but 1, 2).
  static const char* statusPictureName(std::int64_t isGet);

 private:
  void drawIt();

  std::shared_ptr<platform::Label> contentLabel_;
  std::shared_ptr<platform::ImageView> statusImage_;
  std::optional<IRTime_rules> timemodel_;
  std::optional<IRPay_rules> paymodel_;
};

class ZRJHInfiniteRechargePopView : public platform::View,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
  struct Key {};

 public:
  static std::shared_ptr<ZRJHInfiniteRechargePopView> create();
  explicit ZRJHInfiniteRechargePopView(Key);
  ~ZRJHInfiniteRechargePopView() override;

  void bindModel(const ZRJHInfiniteRechargeModel& model);
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  void setViewModel(std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
  }
  void setGetBlock(std::function<void()> block) { getBlock_ = std::move(block); }

  void show();
  // Close button: the removal on a later main-queue turn; no block.
  void dissmiss();
  void turnButtonClick(const platform::Button& button);
  void getButtonClick();

  bool payTabSelected() const;
  const std::vector<IRTime_rules>& timeruleArray() const { return timeruleArray_; }
  const std::vector<IRPay_rules>& payruleArray() const { return payruleArray_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Button>& timeGetBtn() const { return timeGetBtn_; }
  const std::shared_ptr<platform::Button>& payGetBtn() const { return payGetBtn_; }
  const std::shared_ptr<platform::ImageView>& timeline() const { return timeline_; }
  const std::shared_ptr<platform::ImageView>& payline() const { return payline_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 private:
  void drawIt();
  void didClaim();

  std::optional<ZRJHInfiniteRechargeModel> model_;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
  std::vector<IRTime_rules> timeruleArray_;
  std::vector<IRPay_rules> payruleArray_;
  std::function<void()> getBlock_;
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Button> timeGetBtn_;
  std::shared_ptr<platform::Button> payGetBtn_;
  std::shared_ptr<platform::ImageView> timeline_;
  std::shared_ptr<platform::ImageView> payline_;
  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<platform::Button> getBtn_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITERECHARGEPOPVIEW_H_
