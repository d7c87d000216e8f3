#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_ZRPRIVILEGECHILDCELL_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_ZRPRIVILEGECHILDCELL_H_
// One reward item of the privilege grids, in both orientations: a framed
// card with the item's name, its icon on a round plate with the amount, and
// its description below. Built in landscape design units; binType(1) lays it
// out again in portrait design units with the portrait fonts.
#include <memory>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPrivilegeChildCell : public platform::CollectionViewCell {
 public:
  explicit ZRPrivilegeChildCell(const platform::Rect& frame);
  ~ZRPrivilegeChildCell() override;

  // Icon from the item's address, name, "%ld" of the amount, description.
  void binData(const Items& item);
  // 1: the portrait layout and fonts; any other value changes nothing.
  void binType(long type);

  const std::shared_ptr<platform::ImageView>& backImg() const { return backImg_; }
  const std::shared_ptr<platform::Label>& name() const { return name_; }
  const std::shared_ptr<platform::ImageView>& iconBg() const { return iconBg_; }
  const std::shared_ptr<platform::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::Label>& num() const { return num_; }
  const std::shared_ptr<platform::TextView>& giftContent() const { return giftContent_; }

 private:
  void setupChilds();

  std::shared_ptr<platform::ImageView> backImg_;
  std::shared_ptr<platform::Label> name_;
  std::shared_ptr<platform::ImageView> iconBg_;
  std::shared_ptr<platform::ImageView> icon_;
  std::shared_ptr<platform::Label> num_;
  std::shared_ptr<platform::TextView> giftContent_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_ZRPRIVILEGECHILDCELL_H_
