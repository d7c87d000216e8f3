#ifndef GAMESDK_WINDOWS_CONTENT_ZRPROPSRIGHTBASECELL_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPROPSRIGHTBASECELL_H_
// The landscape base cell of the mall content table, and the row shown for a
// menu without a mall activity class (empty parts only).
//
// Contract of every landscape mall activity cell (installed in the cell
// registry under its class name):
//   1. drawIt: call ZRPropsRightBaseCell::drawIt first, then add own parts.
//   2. binDataWithEvent: bind only for the own menu id ("11" to "15") and
//      take the record from the map under it. userInfo is set before the
//      bind; the event block only after it, so an event raised inside a new
//      cell's first bind is lost.
//   3. Report SubviewEventMallOrder (7, the chosen RPList) and
//      SubviewEventReload (1) through sendEvent.
//   4. Requests through the cell's own viewModel() and handleModel().
//   5. Cells with a daily gift override dayGiftImageClick.
// Frames are landscape design units, in the cell's layout table.
#include <memory>

#include "gamesdk/windows/content/MallContentCell.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPropsRightBaseCell : public MallContentCell<platform::DesignOrientation::Landscape> {
 public:
  using MallContentCell::MallContentCell;
  ~ZRPropsRightBaseCell() override;

  // The activity's tip at the top left.
  const std::shared_ptr<platform::Label>& topTipLabel();
  // The activity's content picture.
  const std::shared_ptr<platform::ImageView>& cellContentImage();

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<platform::Label> topTipLabel_;
  std::shared_ptr<platform::ImageView> cellContentImage_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPROPSRIGHTBASECELL_H_
