#pragma once
// The server-opening page, fourth page of the welfare tab (scene
// "VLServerVC" of the storyboard "VLSuTabBarVC"): the game's servers from
// "Server/lists2", 44 points a row, paged through the footer, with the
// 80-point dynamic-opening note above the list when the first page's `auto`
// is true. It has no pull-down header.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/usercentre/PagedListVC.h"
#include "platform/ui/TableViewCell.h"
#include "platform/values/Json.h"
#include "platform/values/RecordFields.h"

namespace platform {
class ImageView;
class Label;
class TableView;
class View;
}  // namespace platform

namespace channel {

// One server of "lists"; "status" kept as it came.
struct VLServerRecord {
  std::string servername, day, hour;
  platform::Json status;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLServerRecord, servername), PLATFORM_FIELD(VLServerRecord, day),
        PLATFORM_FIELD(VLServerRecord, hour), PLATFORM_FIELD(VLServerRecord, status));
  }
  bool isOpen() const;
};

// What the first page says beside its rows; "auto" kept as it came.
struct VLServerListHead {
  platform::Json autoOpening;
  static constexpr auto fields() {
    return platform::recordFields(platform::field("auto", &VLServerListHead::autoOpening));
  }
};

class VLServerCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLServerCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  std::shared_ptr<platform::Label> statusL, timeL, serverL;
  std::shared_ptr<platform::ImageView> pointIcon;
  const VLServerRecord& record() const { return record_; }
  void setRecord(const VLServerRecord& record);

 private:
  VLServerRecord record_;
};

class VLServerVC : public PagedListVC<VLServerRecord> {
 public:
  static constexpr const char* kScene = "VLServerVC";
  static constexpr double kHeadHeight = 80;
  static std::shared_ptr<VLServerVC> fromStoryboard();

  VLServerVC();

  // Built on first read: the dynamic-opening note.
  const std::shared_ptr<platform::View>& headView();

  void loadView() override;
  void viewDidLoad() override;

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;

 private:
  std::shared_ptr<platform::View> headView_;
};

void registerServerScenes();

}  // namespace channel
