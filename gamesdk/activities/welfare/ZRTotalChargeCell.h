#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRTOTALCHARGECELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRTOTALCHARGECELL_H_
// Cumulative recharge of the gifts window (menu "6"): the player's
// recharge activities as tabs, each with its rule, recharged amount,
// countdown to its end and claimable tiers, and the menu's daily floating
// gift. ZRTotalChargeCell is the landscape twin with its own six tabs;
// ZRPorTotalChargeCell the portrait one, with the privilege tab column and
// right column (whose row is ZRPorTotalChargeRightCell).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/activities/welfare/TotalChargeTierCell.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPorPrivilegeMenuController;
class ZRPorPrivilegeRightVc;

// "%@-%@%@": landscape (menu_id, ID, title), portrait (menu_id, title, ID).
std::string totalChargeCountdownKey(platform::DesignOrientation orientation,
                                    const std::string& menuId, const TCList& activity);
// "累计充值：%@元" at `fontSize` points, the amount and "元" red.
platform::AttributedString totalChargeAmountText(const std::string& totalMoney, double fontSize);
// The countdown's "活动结束：…" at 12 design units of the orientation, red
// after the first five characters.
platform::AttributedString totalChargeCountdownText(double seconds,
                                                    platform::DesignOrientation orientation);

// One landscape activity tab.
class ZRTCMenuBtn : public platform::Button {
 public:
  explicit ZRTCMenuBtn(const platform::Rect& frame);
  ~ZRTCMenuBtn() override;

  const std::optional<TCList>& model() const { return model_; }
  void setModel(const TCList& activity);

 private:
  std::optional<TCList> model_;
};

// The cumulative-recharge cell, one behaviour in both orientations: the
// record's title and tip, the recharged-amount and countdown badges, the
// daily floating gift, the activities' countdowns and the activity-ended
// notice. The twins differ in their base cell and layout table
// (TotalChargeLayout), and in where the tabs and tiers sit: the landscape
// cell holds its six tabs and the tier table itself; the portrait one hosts
// the privilege tab column and right column, whose row is
// ZRPorTotalChargeRightCell.
template <class Base>
class TotalChargeCell : public Base {
 public:
  using Base::Base;
  ~TotalChargeCell() override;

  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  static constexpr bool kPortrait = kOrientation == platform::DesignOrientation::Portrait;

  // Binds for "6" only. Landscape ignores the sub-index; portrait shows
  // that activity (one past the list shows none).
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;

  const std::optional<ZRTotalChargeModel>& tcmodel() const { return record_; }
  const std::shared_ptr<platform::ImageView>& moneyBg() const { return moneyBg_; }
  const std::shared_ptr<platform::Label>& moneyLabel() const { return moneyLabel_; }
  const std::shared_ptr<platform::ImageView>& countBg() const { return countBg_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }

  // ---- Landscape: the tab strip ----
  // Shows the tab's activity.
  void tapTCPropsView(ZRTCMenuBtn& tab);
  const std::vector<std::shared_ptr<ZRTCMenuBtn>>& menuArray() const { return menuArray_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

  // ---- Portrait: the privilege tab column and right column ----
  // Applies an activity and registers every countdown again.
  void switchingData(const TCList& activity);
  const std::optional<TCList>& listModel() const { return listModel_; }
  const std::shared_ptr<ZRPorPrivilegeMenuController>& propsMenuVC();
  const std::shared_ptr<ZRPorPrivilegeRightVc>& rightDataVC();
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }

 protected:
  void drawIt() override;

 private:
  void drawTabs();
  void drawColumns();
  void bindTabs(const ZRTotalChargeModel& model);
  void bindColumns(const ZRTotalChargeModel& model, long subViewIndex);
  void applyDayGiftLook();
  // The activity views shown (or hidden while the record has no activity).
  std::vector<std::shared_ptr<platform::View>> activityViews() const;
  // Shows the activity's amount and whether its countdown badge shows.
  void showAmount(const TCList& activity);
  // Registers `activity`'s countdown; `ticks` says whether a tick shows.
  void startCountdown(const TCList& activity, std::function<bool()> ticks);
  // A tap on row `row` of the portrait tab column.
  void selectRow(long row);

  std::optional<ZRTotalChargeModel> record_;
  std::shared_ptr<platform::ImageView> moneyBg_;
  std::shared_ptr<platform::Label> moneyLabel_;
  std::shared_ptr<platform::ImageView> countBg_;
  std::shared_ptr<platform::Label> countLabel_;
  // Landscape.
  std::vector<std::shared_ptr<ZRTCMenuBtn>> menuArray_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  // Portrait.
  std::optional<TCList> listModel_;
  std::shared_ptr<ZRPorPrivilegeMenuController> propsMenuVC_;
  std::shared_ptr<ZRPorPrivilegeRightVc> rightDataVC_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::View> menuContainer_;
};

extern template class TotalChargeCell<TotalChargeTierCell<ZRRightViewCell>>;
extern template class TotalChargeCell<ZRPorContentGiftCell>;

// Landscape: the cumulative-recharge cell of the landscape gifts window.
class ZRTotalChargeCell : public TotalChargeCell<TotalChargeTierCell<ZRRightViewCell>> {
 public:
  using TotalChargeCell::TotalChargeCell;
  ~ZRTotalChargeCell() override;

  const std::optional<TCList>& selectList() const { return shownActivity(); }
};

// Portrait: the cumulative-recharge cell of the portrait gifts window.
class ZRPorTotalChargeCell : public TotalChargeCell<ZRPorContentGiftCell> {
 public:
  using TotalChargeCell::TotalChargeCell;
  ~ZRPorTotalChargeCell() override;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRTOTALCHARGECELL_H_
