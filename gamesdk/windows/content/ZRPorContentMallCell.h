#pragma once
// The portrait base cell of the mall content table, and the row shown for a
// menu without a mall activity class (empty parts only). Portrait mall
// activity cells follow the contract of ZRPropsRightBaseCell.
// Frames are portrait design units, in the cell's layout table.
#include <memory>
#include <string>

#include "gamesdk/windows/content/ActivityContentCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

namespace gamesdk {

class ZREventHandleViewModel;

class ZRPorContentMallCell : public ActivityContentCell<platform::DesignOrientation::Portrait> {
 public:
  using ActivityContentCell::ActivityContentCell;
  ~ZRPorContentMallCell() override;

  // The tip text on the bottom panel.
  const std::shared_ptr<platform::Label>& bottomTips();
  // The bottom panel, "portrait/bg_mallbottom".
  const std::shared_ptr<platform::ImageView>& bottomBg();
  // The cell's own turntable API client, made on first use.
  const std::shared_ptr<ZREventHandleViewModel>& handleModel();

  // Menu id text and the record map. Does nothing here.
  virtual void binDataWithEvent(const std::string& menuId, const ZRMenuData& data);

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<platform::Label> bottomTips_;
  std::shared_ptr<platform::ImageView> bottomBg_;
  std::shared_ptr<ZREventHandleViewModel> handleModel_;
};

}  // namespace gamesdk
