#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_ZRSPONSORVIPPROPSCELL_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_ZRSPONSORVIPPROPSCELL_H_
// Menu "14" of the mall window, the sponsor VIP props: the landscape cell
// (four entry columns) and the portrait cell (a table of entry rows). Which
// entries show, in which order, comes from the server's id list at every
// bind. Claims ("/getprop/supportpower") reload the menu; the price button
// sends the mall order (event 7) with the entry. Main queue only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/activities/privilege/ZRSponsorItemsView.h"
#include "gamesdk/windows/content/ZRPorContentMallCell.h"
#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRSponsorVIPPropsCell : public ZRPropsRightBaseCell {
 public:
  using ZRPropsRightBaseCell::ZRPropsRightBaseCell;
  ~ZRSponsorVIPPropsCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data) override;
  void dayGiftImageClick() override;

  const std::optional<ZRResourcesPropsModel>& model() const { return model_; }
  const std::vector<std::shared_ptr<ZRSponsorItemsView>>& welfarecellArray() const {
    return welfarecellArray_;
  }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::Label>& ruleContent() const { return ruleContent_; }

 protected:
  void drawIt() override;

 private:
  void applyChoice(const std::string& ids);

  std::optional<ZRResourcesPropsModel> model_;
  std::vector<std::shared_ptr<ZRSponsorItemsView>> welfarecellArray_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::Label> ruleContent_;
};

class ZRPorSponsorVIPPropsCell : public ZRPorContentMallCell {
 public:
  using ZRPorContentMallCell::ZRPorContentMallCell;
  ~ZRPorSponsorVIPPropsCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data) override;
  void dayGiftImageClick() override;

  const std::optional<ZRResourcesPropsModel>& model() const { return model_; }
  const std::vector<RPList>& welfarecellArray() const { return welfarecellArray_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

 protected:
  void drawIt() override;

 private:
  class Rows;
  void applyChoice(const std::string& ids);
  void giveBlocks(SponsorEntryParts& parts);

  std::optional<ZRResourcesPropsModel> model_;
  std::vector<RPList> welfarecellArray_;
  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<Rows> rows_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_ZRSPONSORVIPPROPSCELL_H_
