#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTMALLCELL_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTMALLCELL_H_
// The portrait base cell of the mall content table, and the row shown for a
// menu without a mall activity class (empty parts only). Portrait mall
// activity cells follow the contract of ZRPropsRightBaseCell.
// Frames are portrait design units, in the cell's layout table.
#include <memory>

#include "gamesdk/windows/content/MallContentCell.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPorContentMallCell : public MallContentCell<platform::DesignOrientation::Portrait> {
 public:
  using MallContentCell::MallContentCell;
  ~ZRPorContentMallCell() override;

  // The tip text on the bottom panel.
  const std::shared_ptr<platform::Label>& bottomTips();
  // The bottom panel, "portrait/bg_mallbottom".
  const std::shared_ptr<platform::ImageView>& bottomBg();

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<platform::Label> bottomTips_;
  std::shared_ptr<platform::ImageView> bottomBg_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTMALLCELL_H_
