#ifndef CHANNEL_USERCENTRE_WELFARE_VLSERVERVC_H_
#define CHANNEL_USERCENTRE_WELFARE_VLSERVERVC_H_
// The server-opening page, fourth page of the welfare tab (scene
// "VLServerVC" of the storyboard "VLSuTabBarVC"): the game's servers from
// "Server/lists2", 44 points a row, paged through the footer, with the
// 80-point dynamic-opening note above the list when the first page's `auto`
// is true. It has no pull-down header.
#include <memory>

#include "channel/usercentre/shared/PagedListVC.h"
#include "channel/usercentre/welfare/VLServerRecord.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// What the first page says beside its rows; "auto" kept as it came.
struct VLServerListHead {
  platform::JsonBox autoOpening;
  static constexpr auto fields() {
    return platform::recordFields(platform::field("auto", &VLServerListHead::autoOpening));
  }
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

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLSERVERVC_H_
