#pragma once
// Cumulative recharge of the gifts window (menu "6"): the player's
// recharge activities as tabs, each with its rule, recharged amount,
// countdown to its end and claimable tiers, and the menu's daily floating
// gift. ZRTotalChargeCell is the landscape twin with its own six tabs;
// ZRPorTotalChargeCell the portrait one, with the privilege tab column and
// right column (whose row is ZRPorTotalChargeRightCell).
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
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPorPrivilegeMenuController;
class ZRPorPrivilegeRightVc;

// "%@-%@%@": landscape (menu_id, ID, title), portrait (menu_id, title, ID).
std::string totalChargeCountdownKey(bool portrait, const std::string& menuId,
                                    const TCList& activity);
// "累计充值：%@元" at `fontSize` points, the amount and "元" red.
platform::AttributedString totalChargeAmountText(const std::string& totalMoney, double fontSize);
// The countdown's "活动结束：…" at 12 design units of the orientation, red
// after the first five characters.
platform::AttributedString totalChargeCountdownText(double seconds, bool portrait);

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

class ZRTotalChargeCell : public TotalChargeTierCell<ZRRightViewCell> {
 public:
  using TotalChargeTierCell::TotalChargeTierCell;
  ~ZRTotalChargeCell() override;

  // Binds for "6" only; the sub-index is not used.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;
  // Shows the tab's activity.
  void tapTCPropsView(ZRTCMenuBtn& tab);

  const std::vector<std::shared_ptr<ZRTCMenuBtn>>& menuArray() const { return menuArray_; }
  const std::optional<TCList>& selectList() const { return shownActivity(); }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ImageView>& moneyBg() const { return moneyBg_; }
  const std::shared_ptr<platform::Label>& moneyLabel() const { return moneyLabel_; }
  const std::shared_ptr<platform::ImageView>& countBg() const { return countBg_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }

 protected:
  void drawIt() override;

 private:
  std::vector<std::shared_ptr<ZRTCMenuBtn>> menuArray_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::ImageView> moneyBg_;
  std::shared_ptr<platform::Label> moneyLabel_;
  std::shared_ptr<platform::ImageView> countBg_;
  std::shared_ptr<platform::Label> countLabel_;
};

class ZRPorTotalChargeCell : public ZRPorContentGiftCell {
 public:
  using ZRPorContentGiftCell::ZRPorContentGiftCell;
  ~ZRPorTotalChargeCell() override;

  // Binds for "6" only; the sub-index is the activity shown (one past the
  // list shows no activity).
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;
  // Applies an activity and registers every countdown again.
  void switchingData(const TCList& activity);

  const std::optional<ZRTotalChargeModel>& tcmodel() const { return tcmodel_; }
  const std::optional<TCList>& listModel() const { return listModel_; }
  const std::shared_ptr<ZRPorPrivilegeMenuController>& propsMenuVC();
  const std::shared_ptr<ZRPorPrivilegeRightVc>& rightDataVC();
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::ImageView>& moneyBg() const { return moneyBg_; }
  const std::shared_ptr<platform::Label>& moneyLabel() const { return moneyLabel_; }
  const std::shared_ptr<platform::ImageView>& countBg() const { return countBg_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }

 protected:
  void drawIt() override;

 private:
  // A tap on row `row` of the tab column.
  void selectRow(long row);

  std::optional<ZRTotalChargeModel> tcmodel_;
  std::optional<TCList> listModel_;
  std::shared_ptr<ZRPorPrivilegeMenuController> propsMenuVC_;
  std::shared_ptr<ZRPorPrivilegeRightVc> rightDataVC_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::View> menuContainer_;
  std::shared_ptr<platform::ImageView> moneyBg_;
  std::shared_ptr<platform::Label> moneyLabel_;
  std::shared_ptr<platform::ImageView> countBg_;
  std::shared_ptr<platform::Label> countLabel_;
};

}  // namespace gamesdk
