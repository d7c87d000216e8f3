#pragma once
// The gift-code page, third page of the welfare tab (scene "VLGiftVC" of
// the storyboard "VLSuTabBarVC"): the codes of one kind at a time from
// "Sdkdetail1/card" (`lx` = the chosen kind button's tag − 10; the reply is
// the bare array of codes), 120 points a row, the table exactly as high as
// its rows. A row's button claims the code ("Card1/receive") and reloads
// the kind, or, once claimed, copies the code. A reply that is not an array
// leaves the list as it was and shows its "b" when it has one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/values/Json.h"
#include "platform/values/RecordFields.h"

namespace platform {
class Button;
class Label;
class TableView;
class View;
}  // namespace platform

namespace channel {

// One gift of the reply's list; "id" (sent back as "cardid") and "status"
// kept as they came.
struct VLGiftRecord {
  platform::Json id;
  std::string name, code, card_context, end_time, excerpt;
  platform::Json status;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLGiftRecord, id), PLATFORM_FIELD(VLGiftRecord, name),
        PLATFORM_FIELD(VLGiftRecord, code), PLATFORM_FIELD(VLGiftRecord, card_context),
        PLATFORM_FIELD(VLGiftRecord, end_time), PLATFORM_FIELD(VLGiftRecord, excerpt),
        PLATFORM_FIELD(VLGiftRecord, status));
  }
  bool isClaimed() const;
};

class VLGiftCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLGiftCell";
  // The delay of the copy's toast, in seconds.
  static constexpr double kCopyToastDelay = 0.1;
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::Label> nameL, showL, timeL;
  std::shared_ptr<platform::Button> btn;
  std::function<void()> doRefrsh;

  const VLGiftRecord& record() const { return record_; }
  void setRecord(const VLGiftRecord& record);
  void doBtnClick(platform::Button& sender);

 private:
  VLGiftRecord record_;
};

class VLGiftVC : public platform::ViewController,
                 public platform::TableViewDataSource,
                 public platform::TableViewDelegate {
 public:
  static constexpr const char* kScene = "VLGiftVC";
  static constexpr double kRowHeight = 120;
  static std::shared_ptr<VLGiftVC> fromStoryboard();

  // Outlets.
  std::shared_ptr<platform::View> giftView, btnsView;
  std::shared_ptr<platform::Button> oneBtn;
  std::shared_ptr<platform::TableView> tableView;
  double tableViewH = 0;

  std::shared_ptr<platform::Button> nowBtn() const { return nowBtn_.lock(); }
  // One a row, an element of the reply that is no object an empty record.
  const std::vector<VLGiftRecord>& rows() const { return rows_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void loadData();
  void doBtnClick(platform::Button& sender);

  long numberOfRowsInSection(platform::TableView&, long) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;

 private:
  std::weak_ptr<platform::Button> nowBtn_;
  std::vector<VLGiftRecord> rows_;
};

void registerGiftScenes();

}  // namespace channel
