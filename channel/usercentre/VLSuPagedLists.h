/*
 * Declares the row records, table cells and screens of the user centre's lists, with paging left
 * to the PagedListVC base that the screens share. A record's fields() ties JSON keys to members;
 * the controller turns a row into a cell through cellForRowAtIndexPath, and the cell is filled
 * through its setter. The ledger keeps its rows by value, while the booking and message lists keep
 * shared pointers, so list, cell and callbacks can refer to one and the same object. The two
 * booking screens differ mainly in the path they hand to their common base.
 */
#pragma once
// The user centre's paged lists: the ledgers ("VLSuBillVC": platform coins,
// star coins or vouchers, income and spending tabs, a source filter), the
// bookable games ("VLSuOrderVC") and the player's bookings ("VLSuMyOrderVC"),
// and the message centre ("VLUserMsgVC"). Each loads page 1 when set up and
// further pages through the footer; page numbers follow UserCentrePager (a
// failed next page, or one that names no page number, is asked again).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/PagedListVC.h"
#include "channel/usercentre/VLSuRequests.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "platform/ui/DropDownMenuDataSource.h"
#include "platform/ui/DropDownMenuDelegate.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/values/Json.h"
#include "platform/values/RecordFields.h"

namespace platform {
class Button;
class DropDownMenu;
class ImageView;
class Label;
class View;
}  // namespace platform

namespace channel {

// ---- Ledgers ---------------------------------------------------------------

// One ledger entry of "c" -> "lists".
struct VLSuBillRecord {
  std::string time, remark, money;
  static constexpr auto fields() {
    // The key comes from the member's own name, so renaming a member here also changes the JSON
    // key it is matched with.
    return platform::recordFields(PLATFORM_FIELD(VLSuBillRecord, time),
                                  PLATFORM_FIELD(VLSuBillRecord, remark),
                                  PLATFORM_FIELD(VLSuBillRecord, money));
  }
};

// Holds its own VLSuBillRecord by value, not a pointer into the list, so a reload of the rows
// can't leave the cell with a dangling record.
class VLSuBillCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuBillCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::Label> timeL, numL, extL;
  bool isGet = false;
  // Returns a reference into the cell, so take a copy if the value has to outlast the cell or the
  // next change of its record.
  const VLSuBillRecord& record() const { return record_; }
  void setRecord(const VLSuBillRecord& record);
  void setIsGet(bool income);

 private:
  VLSuBillRecord record_;
};

// Acts as data source and delegate of its own drop-down menu: the menu asks this object for the
// number, height and titles of its options and reports the chosen one back through
// didSelectOptionAtIndex.
class VLSuBillVC : public PagedListVC<VLSuBillRecord>,
                   public VLSuBillKind,
                   public platform::DropDownMenuDataSource,
                   public platform::DropDownMenuDelegate {
 public:
  static constexpr const char* kScene = "VLSuBillVC";

  std::shared_ptr<platform::Label> showL;
  std::shared_ptr<platform::View> bgView;
  std::shared_ptr<platform::Button> oneBtn, twoBtn;
  std::shared_ptr<platform::View> indicator;
  // Weak, so it doesn't keep the button alive. Lock it and check the result before use, as it
  // starts out empty.
  std::weak_ptr<platform::Button> nowBtn;
  std::vector<std::string> menuArr;
  std::string url;
  std::int64_t flag = 0;

  VLSuBillVC();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The getter isn't const and so is free to fill menu_ when asked, whereas menuShown() is const
  // and can't replace menu_.
  const std::shared_ptr<platform::DropDownMenu>& menu();
  bool menuShown() const;

  void doTypeBtnClick(platform::Button& sender);

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  // The height is fixed whatever the length of the remark, so ten rows take 450 and the cell's
  // layout has to fit in 45.
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 45;
  }

  // Has to agree with titleForOptionAtIndex, which must have an answer for the indexes from 0 up
  // to this count less one. At 30 an option, four options need a height of 120.
  long numberOfOptionsInDropDownMenu(platform::DropDownMenu&) override;
  double heightForOptionInDropDownMenu(platform::DropDownMenu&) override { return 30; }
  std::string titleForOptionAtIndex(platform::DropDownMenu&, long index) override;
  void didSelectOptionAtIndex(platform::DropDownMenu&, long index,
                              const std::string& title) override;

 private:
  void _initUI();
  std::shared_ptr<platform::DropDownMenu> menu_;
};

// ---- Bookings --------------------------------------------------------------

// One bookable game; "id" and "downloadnum" kept as they came.
struct VLSuOrderModel {
  // A Json value can hold a number or a string, so an id sent as 12 and one sent as "12" both keep
  // their type.
  platform::Json gid;
  std::string pic1, gamename, welfare, gamesize;
  platform::Json downloadnum;
  std::vector<std::string> fuli;
  std::string box_discount, booking;
  static constexpr auto fields() {
    // "id" is spelled out because the member has another name, gid. The PLATFORM_FIELD entries
    // need no separate key, as member and key are the same.
    return platform::recordFields(
        platform::field("id", &VLSuOrderModel::gid), PLATFORM_FIELD(VLSuOrderModel, pic1),
        PLATFORM_FIELD(VLSuOrderModel, gamename), PLATFORM_FIELD(VLSuOrderModel, welfare),
        PLATFORM_FIELD(VLSuOrderModel, gamesize), PLATFORM_FIELD(VLSuOrderModel, downloadnum),
        PLATFORM_FIELD(VLSuOrderModel, fuli), PLATFORM_FIELD(VLSuOrderModel, box_discount),
        PLATFORM_FIELD(VLSuOrderModel, booking));
  }
  static VLSuOrderModel fromJson(const platform::Json& object);
};

class VLSuOrderCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuOrderCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> iconView;
  std::shared_ptr<platform::Label> nameL, showL, tagL;
  // Shared ownership keeps the model alive while the cell shows it, even after the list has
  // dropped the row.
  std::shared_ptr<VLSuOrderModel> model;
  void setModel(std::shared_ptr<VLSuOrderModel> m);
};

// What both booking lists share: the request, the rows, the row tap.
class VLSuOrderListVC : public PagedListVC<std::shared_ptr<VLSuOrderModel>> {
 public:
  // The constructor can't rely on listPath(): during base construction a virtual call doesn't
  // reach the derived class, and here the function is pure.
  VLSuOrderListVC();
  void viewWillLayoutSubviews() override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 90;
  }
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 protected:
  void setUpList(const std::string& title);
  // The one thing a subclass must supply; without it the class stays abstract and can't be
  // created.
  virtual std::string listPath() const = 0;

 private:
};

class VLSuOrderVC : public VLSuOrderListVC {
 public:
  static constexpr const char* kScene = "VLSuOrderVC";
  void viewDidLoad() override;
  const std::shared_ptr<platform::Button>& navBtn();
  void goToMyOrderVc();

 protected:
  std::string listPath() const override;

 private:
  std::shared_ptr<platform::Button> navBtn_;
};

// Unlike VLSuOrderVC it has no kScene, so there is no scene name here to load it by.
class VLSuMyOrderVC : public VLSuOrderListVC {
 public:
  void viewDidLoad() override;

 protected:
  std::string listPath() const override;
};

// ---- Messages --------------------------------------------------------------

// One message; "id" kept as it came.
struct VLUserMsgModel {
  platform::Json msgId;
  std::string status, title, content, addtime, url;
  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &VLUserMsgModel::msgId), PLATFORM_FIELD(VLUserMsgModel, status),
        PLATFORM_FIELD(VLUserMsgModel, title), PLATFORM_FIELD(VLUserMsgModel, content),
        PLATFORM_FIELD(VLUserMsgModel, addtime), PLATFORM_FIELD(VLUserMsgModel, url));
  }
  static VLUserMsgModel fromJson(const platform::Json& object);
  bool isRead() const;
};

class VLUserMsgCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLUserMsgCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> iconView;
  std::shared_ptr<platform::Label> nameL, timeL, showL;
  std::shared_ptr<platform::View> pointView;
  std::shared_ptr<VLUserMsgModel> model;
  void setModel(std::shared_ptr<VLUserMsgModel> m);
};

class VLUserMsgVC : public PagedListVC<std::shared_ptr<VLUserMsgModel>>,
                    public VLSuBadgeRefreshing {
 public:
  static constexpr const char* kScene = "VLUserMsgVC";

  VLUserMsgVC();

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The shared pointer keeps the message alive for as long as the callee holds it. The path is
  // just a position, and after a reload it may name another row or none.
  void readNewsWithModel(std::shared_ptr<VLUserMsgModel> model, const platform::IndexPath& path);

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 82;
  }
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 private:
};

// Registers the ledger, booking and message scenes and their row nibs.
void registerUserCentreListScenes();

}  // namespace channel
