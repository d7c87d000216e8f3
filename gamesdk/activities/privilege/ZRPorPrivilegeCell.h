#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_ZRPORPRIVILEGECELL_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_ZRPORPRIVILEGECELL_H_
// The privilege offers of the portrait gifts and discount windows (menus
// "3", "4" and "5"): the record's entries in a left list, the chosen one in
// a right column (ZRPorPrivilegeRightCell: rewards and buttons), the
// recharged total with the tier's need above them, and the countdown of a
// sponsor package. A tap in the left list updates the cell in place and
// reports the row through selectBlock; the window keeps it for its next
// load of the menu.
//
// An index outside the entry list (a binding or a tap) shows no entry: no
// money banner, subtitle, countdown or claim button, and the right column
// shows no buttons.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/activities/privilege/PrivilegeCell.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPorPrivilegeMenuController;
class ZRPorPrivilegeRightVc;

class ZRPorPrivilegeCell : public PrivilegeCell<ZRPorContentGiftCell> {
 public:
  using PrivilegeCell::PrivilegeCell;
  ~ZRPorPrivilegeCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  // The left list's tap on row `row`.
  void selectEntry(long row);
  // The claim of the shown entry (the button only ever shows disabled).
  void getBtnClick();

  // Made on first use and kept.
  const std::shared_ptr<ZRPorPrivilegeMenuController>& propsMenuVC();
  const std::shared_ptr<ZRPorPrivilegeRightVc>& rightDataVC();

  const std::shared_ptr<platform::View>& leftStrip() const { return leftStrip_; }

 protected:
  void drawIt() override;

 private:
  void VIPGiftLogic();
  void sponsorLogicWithListModel(const List& entry);
  void setsubtitleLabelText(const std::string& amount);
  void hideEntryControls();
  // A tick of the countdown of `package` while `shown` is the entry shown.
  void sponsorTick(const List& package, const List& shown, double remaining);

  // Never filled: the grid lives in the right cell.
  std::vector<Items> dataArrM_;
  std::shared_ptr<ZRPorPrivilegeMenuController> propsMenuVC_;
  std::shared_ptr<ZRPorPrivilegeRightVc> rightDataVC_;

  std::shared_ptr<platform::View> leftStrip_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_ZRPORPRIVILEGECELL_H_
