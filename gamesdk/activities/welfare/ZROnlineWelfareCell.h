#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRONLINEWELFARECELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRONLINEWELFARECELL_H_
// Online-time welfare of the gifts window (menu "8"): a table of online-time
// tiers (rows) by recharge levels (columns), each row claimed with one tap,
// above it the player's recharge and online minutes, and the menu's daily
// floating gift. ZROnlineWelfareCell is the landscape twin,
// ZRPorOnlineWelfareCell the portrait one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace gamesdk {

class ZROWMenuView;

// Whole minutes of an online time in seconds read as a 32-bit integer
// ("119" is 1, text that is not a number 0).
long onlineWelfareMinutes(const std::string& onlineSeconds);
// "累计充值：%@元" at `fontSize` points, the amount and "元" red.
platform::AttributedString onlineWelfareMoneyText(const std::string& totalMoney, double fontSize);
// "累计在线：%@分钟" at `fontSize` points, the number and "分钟" red.
platform::AttributedString onlineWelfareMinutesText(long minutes, double fontSize);

template <class Base>
class OnlineWelfareBody : public Base,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
 public:
  using Base::Base;
  ~OnlineWelfareBody() override;

  // Binds for "8" only; the sub-index is not used.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

  const std::optional<ZROnlineTimeModel>& otmodel() const { return otmodel_; }
  const std::vector<std::shared_ptr<ZROWMenuView>>& menuArray() const { return menuArray_; }
  const std::shared_ptr<ZROWMenuView>& cornerView() const { return cornerView_; }
  const std::vector<OTMenu_InfoList>& listArray() const { return listArray_; }
  // The header strip (a plain view in landscape, a scroll view in portrait).
  const std::shared_ptr<platform::View>& menuBgView() const { return menuBgView_; }
  const std::shared_ptr<platform::ImageView>& moneyBg() const { return moneyBg_; }
  const std::shared_ptr<platform::Label>& moneyLabel() const { return moneyLabel_; }
  const std::shared_ptr<platform::ImageView>& countBg() const { return countBg_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

 protected:
  void drawIt() override;

 private:
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  static constexpr bool kPortrait = kOrientation == platform::DesignOrientation::Portrait;
  void applyDayGiftLook();
  void claim(const OTMenu_InfoList& tier);

  std::optional<ZROnlineTimeModel> otmodel_;
  std::vector<std::shared_ptr<ZROWMenuView>> menuArray_;
  std::shared_ptr<ZROWMenuView> cornerView_;
  std::vector<OTMenu_InfoList> listArray_;
  std::shared_ptr<platform::View> menuBgView_;
  std::shared_ptr<platform::ImageView> moneyBg_;
  std::shared_ptr<platform::Label> moneyLabel_;
  std::shared_ptr<platform::ImageView> countBg_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<platform::View> divider_;
  std::shared_ptr<platform::TableView> tableView_;
};

class ZROnlineWelfareCell : public OnlineWelfareBody<ZRRightViewCell> {
 public:
  using OnlineWelfareBody::OnlineWelfareBody;
};

class ZRPorOnlineWelfareCell : public OnlineWelfareBody<ZRPorContentGiftCell> {
 public:
  using OnlineWelfareBody::OnlineWelfareBody;
};

extern template class OnlineWelfareBody<ZRRightViewCell>;
extern template class OnlineWelfareBody<ZRPorContentGiftCell>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRONLINEWELFARECELL_H_
