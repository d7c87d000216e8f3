#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGEMENUCELL_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGEMENUCELL_H_
// A row of the portrait privilege left list: a background picture that shows
// the selected look, and the entry's title (with a lock in front for a
// privilege entry that is not open). Portrait design units. Made through
// ZRPorPrivilegeMenuCell::make (built once).
#include <memory>
#include <string>

#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPorPrivilegeMenuCell : public ZRContentCell {
 public:
  using ZRContentCell::ZRContentCell;
  ~ZRPorPrivilegeMenuCell() override;

  // A new, built row under the reuse identifier.
  static std::shared_ptr<ZRPorPrivilegeMenuCell> make(const std::string& reuseIdentifier);

  const std::shared_ptr<platform::ImageView>& bgImage();
  const std::shared_ptr<platform::Label>& label();
  const std::string& menu_id() const { return menuId_; }

  // Menus "3", "4" and "5": a lock picture in front of the title of an
  // entry whose is_open is 0; any other menu id: the title alone.
  void binData(const List& entry, const std::string& menuId);
  // Cumulative-recharge tiers: the title alone.
  void binData(const TCList& entry, const std::string& menuId);

  // Selected: "portrait/page_submenu_selected", text (85, 53, 61);
  // unselected: "portrait/page_submenu_unselected", text (157, 132, 78).
  void setSelected(bool selected, bool animated) override;
  using ZRContentCell::setSelected;

  void layoutSubviews() override;

 protected:
  void drawIt() override;
  // Shrinks the title's font until the title (and its lock) fits the row
  // on one line.
  void fitTitle();

 private:
  std::shared_ptr<platform::ImageView> bgImage_;
  std::shared_ptr<platform::Label> label_;
  std::string menuId_;
  bool locked_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGEMENUCELL_H_
