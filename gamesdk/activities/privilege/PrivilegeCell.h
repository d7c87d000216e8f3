#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGECELL_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGECELL_H_
// What the landscape and portrait privilege cells (menus "3", "4", "5")
// share over their content base cell: the bound record and the shown entry,
// the money banner, subtitle, countdown and claim button they both show,
// the sponsor countdowns, and the daily floating gift. Each cell adds its
// own board (the reward grid with its buttons, or the left list and right
// column) and lays out the shared views from its layout table.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

template <class Base>
class PrivilegeCell : public Base {
 public:
  using Base::Base;
  ~PrivilegeCell() override;

  // Claims the menu's daily floating gift.
  void dayGiftImageClick() override;

  // Shared with the menu map it lies in (a package list may be long).
  const std::shared_ptr<const ZRJHPropsModel>& propsmodel() const { return propsmodel_; }
  // The shown entry; none when the index is outside the list.
  const std::optional<List>& listModel() const { return listModel_; }
  std::int64_t currentindex() const { return currentindex_; }
  const std::string& timeKey() const { return timeKey_; }

  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::ImageView>& moneyBg() const { return moneyBg_; }
  const std::shared_ptr<platform::Label>& moneyLabel() const { return moneyLabel_; }
  const std::shared_ptr<platform::Label>& subtitleLabel() const { return subtitleLabel_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

 protected:
  // Takes the record under `menuId` (an empty one of that menu when the map
  // has none), forgets the shown entry, keeps the index and shows the daily
  // gift's look on the next turn of the main queue.
  const ZRJHPropsModel& bindRecord(const std::string& menuId, const ZRMenuData& data,
                                   long subViewIndex);
  // Adds the money banner (hidden, with its red right-aligned line) at
  // `banner` to `parent`, the line at `line` in it; design units.
  void addMoneyBanner(platform::View& parent, const platform::Rect& banner,
                      const platform::Rect& line);
  // The countdown line (hidden) at `frame`, in points.
  void addCountLabel(platform::View& parent, const platform::Rect& frame);

  // Starts the countdown of every sponsor package of the record; each tick
  // of a package goes to `tick`, its end asks the window to reload the menu.
  using SponsorTick = std::function<void(PrivilegeCell&, const List& package, double remaining)>;
  void startSponsorCountdowns(const SponsorTick& tick);

  std::shared_ptr<const ZRJHPropsModel> propsmodel_;
  std::optional<List> listModel_;
  std::int64_t currentindex_ = 0;
  std::string timeKey_;

  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::ImageView> moneyBg_;
  std::shared_ptr<platform::Label> moneyLabel_;
  std::shared_ptr<platform::Label> subtitleLabel_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<platform::Button> getBtn_;
};

extern template class PrivilegeCell<ZRRightViewCell>;
extern template class PrivilegeCell<ZRPorContentGiftCell>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGECELL_H_
