/*
 * Declares a modal controller that serves as its own table's data source and delegate. The owner
 * sets money and couponsBlock and then presents it; the request goes out while the view loads, so
 * a later change of money has no effect on the list. The first pick uses up couponsBlock.
 */
#ifndef CHANNEL_PAY_VLCOUPONSVC_H_
#define CHANNEL_PAY_VLCOUPONSVC_H_
// The coupon picker: lists the player's coupons for an order amount
// ("payxiao/getcoupons") and hands the picked one back once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/pay/VLCouponsModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace channel {

class VLCouponsVC : public platform::ViewController,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VLPayVC";
  static constexpr const char* kIdentifier = "VLCouponsVC";

  VLCouponsVC();
  ~VLCouponsVC() override;

  const std::shared_ptr<platform::View>& couponsView() const { return couponsView_; }
  // Also used as the trailing inset. viewDidLoad overwrites it, so a value set earlier is lost.
  double left = 10;  // the container's leading inset
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<VLCouponsModel>>& dataSource() const { return dataSource_; }
  std::string money;
  // Emptied by pick before it runs, so an owner that reuses the controller has to set it again.
  std::function<void(const std::shared_ptr<VLCouponsModel>&)> couponsBlock;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void doCancel();
  void goToGameBox();
  void pick(const std::shared_ptr<VLCouponsModel>& model);
  bool shouldAutorotate() const override { return false; }

  // The section is ignored: the count is that of the whole list, and 0 until the reply arrives.
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 private:
  std::shared_ptr<platform::View> couponsView_;
  std::shared_ptr<platform::TableView> tableView_;
  // The row number is the index here, in the order of the reply.
  std::vector<std::shared_ptr<VLCouponsModel>> dataSource_;

  void loadCoupons();
};

}  // namespace channel

#endif  // CHANNEL_PAY_VLCOUPONSVC_H_
