#ifndef GAMESDK_ACTIVITIES_LOTTERY_ZRJHBUYLUCKFLOPVIEW_H_
#define GAMESDK_ACTIVITIES_LOTTERY_ZRJHBUYLUCKFLOPVIEW_H_
// The token purchase pop-up of the lucky cards: four buy buttons (one or ten
// platinum tokens, one or ten supreme tokens) and a table of online-time
// rules, each row with its own claim button. A buy is reported to the host
// as an index (0 one platinum, 1 ten platinum, 2 one supreme, 3 ten
// supreme); the host turns it into an order. A claim goes through the host's
// activity API client ("/luckflop/get", good id = the rule's minutes) and,
// when it succeeded, turns only its row into "已领取" and runs getBlock on
// the main queue. The pop-up stays open after buys and claims; only its
// close button removes it. closeBlock is kept for hosts and never run.
//
// What the host calls, in this order (main queue):
//
//   auto popup = ZRJHBuyLuckFlopView::create();   // built for the orientation of now
//   popup->setBuyBlock(...);
//   popup->setRuleArray(rules);
//   popup->setGetBlock(...);
//   popup->setUserInfo(role);
//   popup->setViewModel(client);
//   popup->show();   // black 0.3 and blur 0.5 on the host window
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHPropsGiftsViewModel;

// One online-time rule: its text and its claim button.
class ZRJHLuckFlopSubViewCell : public platform::TableViewCell {
 public:
  // The claim event: the number 12 and {"good_id": minutes as text}.
  using EventBlock = std::function<void(long type, const std::string& goodId)>;

  explicit ZRJHLuckFlopSubViewCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRJHLuckFlopSubViewCell");
  ~ZRJHLuckFlopSubViewCell() override;

  const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
  const LFTime_rules& model() const { return model_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }
  const EventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(EventBlock block) { eventHandlerBlock_ = std::move(block); }

  // Text, title, picture and touches from the rule's is_get.
  void binRuleData(const LFTime_rules& rule);
  // The claim button's action.
  void getBtnClick();
  // The row after a successful claim.
  void showClaimed();

 private:
  void drawIt();

  std::shared_ptr<platform::Label> contentLabel_;
  LFTime_rules model_;
  std::shared_ptr<platform::Button> getBtn_;
  EventBlock eventHandlerBlock_;
  platform::WeakAnchor<ZRJHLuckFlopSubViewCell> anchor_{this};
};

class ZRJHBuyLuckFlopView : public platform::View,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
  struct Key {};

 public:
  static std::shared_ptr<ZRJHBuyLuckFlopView> create();
  explicit ZRJHBuyLuckFlopView(Key);
  ~ZRJHBuyLuckFlopView() override;

  // Made by show(); null before.
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::Button>& baijin_one() const { return baijinOne_; }
  const std::shared_ptr<platform::Button>& baijin_ten() const { return baijinTen_; }
  const std::shared_ptr<platform::Button>& zhizun_one() const { return zhizunOne_; }
  const std::shared_ptr<platform::Button>& zhizun_ten() const { return zhizunTen_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::vector<LFTime_rules>& listArray() const { return ruleArray_; }
  const std::vector<LFTime_rules>& ruleArray() const { return ruleArray_; }

  void setRuleArray(std::vector<LFTime_rules> rules);
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  void setViewModel(std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
  }
  void setBuyBlock(std::function<void(std::int64_t index)> block) { buyBlock_ = std::move(block); }
  void setGetBlock(std::function<void()> block) { getBlock_ = std::move(block); }
  void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }
  const std::function<void()>& closeBlock() const { return closeBlock_; }

  void show();
  // The close button's action: removes cover, close button and pop-up on
  // the main queue.
  void dissmiss();
  // The four buy buttons' action; another sender is ignored.
  void buyButtonClick(const platform::Control& sender);

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

 private:
  void drawIt();
  void claim(const LFTime_rules& rule, const std::weak_ptr<ZRJHLuckFlopSubViewCell>& row);

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> baijinOne_;
  std::shared_ptr<platform::Button> baijinTen_;
  std::shared_ptr<platform::Button> zhizunOne_;
  std::shared_ptr<platform::Button> zhizunTen_;
  std::shared_ptr<platform::TableView> tableView_;
  std::vector<LFTime_rules> ruleArray_;
  std::function<void()> closeBlock_;
  std::function<void(std::int64_t)> buyBlock_;
  std::function<void()> getBlock_;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
  // The canvas of the status bar when built: which layout the pop-up takes.
  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_ZRJHBUYLUCKFLOPVIEW_H_
