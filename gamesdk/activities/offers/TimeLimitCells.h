#ifndef GAMESDK_ACTIVITIES_OFFERS_TIMELIMITCELLS_H_
#define GAMESDK_ACTIVITIES_OFFERS_TIMELIMITCELLS_H_
// Time-limited gifts of the discount window (menu "2"): package rows of
// item slots and a buy button under a refresh countdown. In choice mode a
// package shows its fixed items, then empty slots the player fills from its
// optional items through the chooser pop-up (ZRJHOptionalGiftView); the buy
// sends the package with the picked items' ids. Picks live on the page's
// copy of the package until the menu is loaded again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHFixButton;

// The chooser: a card of offered items over a dark cover on the key
// window, with its close button beside the card. A pick closes it, then
// hands the item (state 2) to chooseBlock.
class ZRJHOptionalGiftView : public platform::View {
  struct Key {};

 public:
  using ChooseBlock = std::function<void(const Optional_Gift& item)>;

  static std::shared_ptr<ZRJHOptionalGiftView> create();
  explicit ZRJHOptionalGiftView(Key);
  ~ZRJHOptionalGiftView() override;

  void setGiftArray(std::vector<Optional_Gift> items);
  void show();
  void setChooseBlock(ChooseBlock block) { chooseBlock_ = std::move(block); }
  void ClickFixView(ZRJHFixButton& button);
  void dissmiss();

  const std::vector<Optional_Gift>& giftArray() const { return giftArray_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& giftView() const { return giftView_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

 private:
  void drawIt();
  void removeAll();

  // The status bar's canvas when the chooser was made.
  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
  std::vector<Optional_Gift> giftArray_;
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> giftView_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  ChooseBlock chooseBlock_;
};

// One package row, either orientation (chosen by the status bar).
class ZRTimeLimitChildCell : public platform::TableViewCell {
 public:
  using SelectBlock = std::function<void(const platform::Json& picks)>;

  ZRTimeLimitChildCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
  ~ZRTimeLimitChildCell() override;

  void binData(const TLList& package);
  void clickFixedBtn(ZRJHFixButton& button);
  void buyBtnClick();

  void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }
  const SubviewEventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }

  const TLList& listModel() const { return listModel_; }
  const std::shared_ptr<platform::ImageView>& bgPorView() const { return bgPorView_; }
  const std::shared_ptr<platform::ImageView>& titleBgImage() const { return titleBgImage_; }
  const std::shared_ptr<platform::Label>& giftNameLabel() const { return giftNameLabel_; }
  const std::shared_ptr<platform::Button>& buyBtn() const { return buyBtn_; }
  const std::shared_ptr<platform::ScrollView>& fixView() const { return fixView_; }
  // Made on the first chooser tap.
  const std::shared_ptr<ZRJHOptionalGiftView>& propsView() const { return propsView_; }

  // The picked items of a package, decoded from its temporaryDic.
  static std::vector<Optional_Gift> picksOf(const TLList& package);

 private:
  void drawIt();
  void layOut();
  void showTip(ZRJHFixButton& button);

  platform::WeakAnchor<ZRTimeLimitChildCell> anchor_{this};
  // The status bar's canvas at the last layout (each bind lays out again).
  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
  TLList listModel_;
  std::shared_ptr<platform::ImageView> bgPorView_;
  std::shared_ptr<platform::ImageView> titleBgImage_;
  std::shared_ptr<platform::Label> giftNameLabel_;
  std::shared_ptr<platform::Button> buyBtn_;
  std::shared_ptr<platform::ScrollView> fixView_;
  std::shared_ptr<ZRJHOptionalGiftView> propsView_;
  SelectBlock selectBlock_;
  SubviewEventBlock eventHandlerBlock_;
};

template <class Base>
class TimeLimitPageBody : public Base,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
 public:
  using Base::Base;
  ~TimeLimitPageBody() override;

  // Binds for "2" only.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

  const std::optional<ZRTimeLimitGiftModel>& timeLimitModel() const { return timeLimitModel_; }
  // The page's packages, picks included.
  const std::vector<TLList>& packages() const { return packages_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

 protected:
  void drawIt() override;

 private:
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  void applyDayGift();

  std::optional<ZRTimeLimitGiftModel> timeLimitModel_;
  std::vector<TLList> packages_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<platform::TableView> tableView_;
};

class ZRLimiltTimeGiftCell : public TimeLimitPageBody<ZRRightViewCell> {
 public:
  using TimeLimitPageBody::TimeLimitPageBody;
};
class ZRPorLimiltTimeGiftCell : public TimeLimitPageBody<ZRPorContentGiftCell> {
 public:
  using TimeLimitPageBody::TimeLimitPageBody;
};

extern template class TimeLimitPageBody<ZRRightViewCell>;
extern template class TimeLimitPageBody<ZRPorContentGiftCell>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_TIMELIMITCELLS_H_
