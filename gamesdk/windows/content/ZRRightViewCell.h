#ifndef GAMESDK_WINDOWS_CONTENT_ZRRIGHTVIEWCELL_H_
#define GAMESDK_WINDOWS_CONTENT_ZRRIGHTVIEWCELL_H_
// The landscape base cell of the gifts and discount content tables, and the
// row shown for a menu without an activity class (an empty frame with the
// title ornaments).
//
// Contract of every landscape gifts activity cell (installed in the cell
// registry under its class name):
//   1. drawIt: call ZRRightViewCell::drawIt first, then add own views; the
//      base views may be re-framed, re-styled or hidden afterwards.
//   2. binDataWithEvent: take the record from the map under the menu id,
//      bind only for the own menu id, and set everything shown (the same
//      cell object is bound again on every reload; userInfo is set first).
//   3. Report through sendEvent (eventHandlerBlock, dropped when unset)
//      with a SubviewEventType code.
//   4. Requests go through the cell's own viewModel() with userInfo().
//   5. Cells with a daily floating gift override dayGiftImageClick.
// Frames are landscape design units, in the cell's layout table.
#include <memory>
#include <string>

#include "gamesdk/windows/content/ActivityContentCell.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRRightViewCell : public ActivityContentCell<platform::DesignOrientation::Landscape> {
 public:
  using ActivityContentCell::ActivityContentCell;
  ~ZRRightViewCell() override;

  const std::shared_ptr<platform::ImageView>& titleLeftLine();
  const std::shared_ptr<platform::ImageView>& titleBottomLine();
  const std::shared_ptr<platform::Label>& topTipLabel();
  const std::shared_ptr<platform::Label>& titleLabel();
  const std::shared_ptr<platform::Label>& ruleLabel();

  // Menu id text, the record map, the sub-index (the chosen entry of the
  // sub-menu). Does nothing here.
  virtual void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                long subViewIndex);

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<platform::ImageView> titleLeftLine_;
  std::shared_ptr<platform::ImageView> titleBottomLine_;
  std::shared_ptr<platform::Label> topTipLabel_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Label> ruleLabel_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRRIGHTVIEWCELL_H_
