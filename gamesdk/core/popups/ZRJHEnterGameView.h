#ifndef GAMESDK_CORE_POPUPS_ZRJHENTERGAMEVIEW_H_
#define GAMESDK_CORE_POPUPS_ZRJHENTERGAMEVIEW_H_
// The sub-account chooser: lists the player's sub-accounts from the
// operations server ("/usertrumpet/index") and lets the player enter the
// game with one of them. Each row reads "1.<role> 区服：<server>" with a
// "进入游戏" button, which hands the row's token and super_user_id to the
// enter callback and takes the chooser down.
//
//   auto chooser = ZRJHEnterGameView::create();
//   chooser->setEnterBlock([](const std::string& token, const std::string& superUserId) { ... });
//   chooser->showWithPlamId(platformId);
//
// Main queue only; the list reply arrives there and does nothing once the
// chooser is gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/values/Json.h"
#include "platform/values/RecordFields.h"

namespace gamesdk {

// One sub-account of the list.
struct ZRJHEnterModel {
  std::string role_name;
  std::string service_name;
  std::string super_user_id;
  std::string token;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(ZRJHEnterModel, role_name), PLATFORM_FIELD(ZRJHEnterModel, service_name),
        PLATFORM_FIELD(ZRJHEnterModel, super_user_id), PLATFORM_FIELD(ZRJHEnterModel, token));
  }
};

class ZRJHEnterGameCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ZRJHEnterGameCell";

  ZRJHEnterGameCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
  ~ZRJHEnterGameCell() override;

  const std::shared_ptr<platform::Label>& acountLabel() const { return acountLabel_; }
  const std::shared_ptr<platform::Button>& enterBtn() const { return enterBtn_; }
  // Run by the "进入游戏" button.
  std::function<void()> closeBlock;

 private:
  std::shared_ptr<platform::Label> acountLabel_;
  std::shared_ptr<platform::Button> enterBtn_;
};

class ZRJHEnterGameView : public platform::View,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
  struct Key {};

 public:
  using EnterBlock = std::function<void(const std::string& token, const std::string& superUserId)>;

  static std::shared_ptr<ZRJHEnterGameView> create();
  explicit ZRJHEnterGameView(Key);
  ~ZRJHEnterGameView() override;

  void setEnterBlock(EnterBlock enterBlock) { enterBlock_ = std::move(enterBlock); }

  // Shows the cover and the chooser (320 x 300 design points, centred on the
  // key window), keeps the platform id and loads the list.
  void showWithPlamId(const std::string& platformId);
  // GET "/usertrumpet/index" with game_id and plat_id: a reply with code
  // "200" and a non-empty "data" list replaces the list; anything else
  // changes nothing.
  void reloadDatas();
  // Removes the cover and the chooser on the main queue.
  void dissmiss();

  // The row text: "%ld.%@ 区服：%@".
  static std::string rowText(long number, const ZRJHEnterModel& model);

  const std::vector<ZRJHEnterModel>& listArray() const { return listArray_; }
  const std::string& platform_id() const { return platform_id_; }
  const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }

  // TableViewDataSource
  long numberOfRowsInSection(platform::TableView& tableView, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;

 private:
  void drawIt();
  void didLoad(const platform::Json& reply);
  void enter(size_t row);

  std::shared_ptr<platform::View> contentView_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<platform::Button> coverView_;
  std::vector<ZRJHEnterModel> listArray_;
  std::string platform_id_;
  EnterBlock enterBlock_;
  bool entered_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_ZRJHENTERGAMEVIEW_H_
