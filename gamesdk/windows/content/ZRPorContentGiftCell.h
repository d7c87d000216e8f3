#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTGIFTCELL_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTGIFTCELL_H_
// The portrait base cell of the gifts and discount content tables, and the
// row shown for a menu without an activity class (an empty frame).
//
// Portrait activity cells follow the contract of ZRRightViewCell, plus:
//   6. a cell with sub-tabs reports the chosen index through selectBlock
//      (sendSelect); the coin-shop cell's switch calls day_selectBlock with
//      1 and the questionnaire cell's with 0 (sendDaySelect).
// Frames are portrait design units, in the cell's layout table.
#include <memory>
#include <string>

#include "gamesdk/windows/content/ActivityContentCell.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPorContentGiftCell : public ActivityContentCell<platform::DesignOrientation::Portrait> {
 public:
  using ActivityContentCell::ActivityContentCell;
  ~ZRPorContentGiftCell() override;

  // The tip line at the foot of the cell.
  const std::shared_ptr<platform::Label>& bottomTipLabel();
  const std::shared_ptr<platform::Label>& titleLabel();
  const std::shared_ptr<platform::Label>& ruleLabel();

  // Set by the table after every bind (replacing the ones before).
  const SubviewIndexBlock& selectBlock() const { return selectBlock_; }
  void setSelectBlock(SubviewIndexBlock block) { selectBlock_ = std::move(block); }
  const SubviewIndexBlock& day_selectBlock() const { return daySelectBlock_; }
  void setDay_selectBlock(SubviewIndexBlock block) { daySelectBlock_ = std::move(block); }
  // Call the blocks when set; else drop the call.
  void sendSelect(long index);
  void sendDaySelect(long index);

  // Menu id text, the record map, the sub-index (the sub-tab the window
  // remembers). Does nothing here.
  virtual void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                long subViewIndex);

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<platform::Label> bottomTipLabel_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Label> ruleLabel_;
  SubviewIndexBlock selectBlock_;
  SubviewIndexBlock daySelectBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTGIFTCELL_H_
