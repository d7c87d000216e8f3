#pragma once
// The portrait base cell of the mall content table, and the row shown for a
// menu without a mall activity class (empty parts only). Portrait mall
// activity cells follow the contract of ZRPropsRightBaseCell.
// Frames are portrait design units (scaleForPortrait).
#include <memory>
#include <string>

#include "gamesdk/windows/content/ZRContentCell.h"
#include "platform/ui/DesignScale.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

namespace gamesdk {

class ZREventHandleViewModel;

class ZRPorContentMallCell : public ZRContentCell {
 public:
  // The canvas a twin over this base lays itself out on.
  static constexpr platform::DesignOrientation kDesignOrientation =
      platform::DesignOrientation::Portrait;

  using ZRContentCell::ZRContentCell;
  ~ZRPorContentMallCell() override;

  // The daily floating gift; touch-up-inside calls dayGiftImageClick.
  const std::shared_ptr<platform::Button>& dayGiftImage();
  // The tip text on the bottom panel.
  const std::shared_ptr<platform::Label>& bottomTips();
  // The bottom panel, "portrait/bg_mallbottom".
  const std::shared_ptr<platform::ImageView>& bottomBg();
  // The activity-ended notice, hidden until a subclass shows it.
  const std::shared_ptr<platform::Label>& nosetLabel();
  // The cell's own turntable API client, made on first use.
  const std::shared_ptr<ZREventHandleViewModel>& handleModel();

  // Menu id text and the record map. Does nothing here.
  virtual void binDataWithEvent(const std::string& menuId, const ZRMenuData& data);
  // Does nothing here.
  virtual void dayGiftImageClick() {}

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<platform::Button> dayGiftImage_;
  std::shared_ptr<platform::Label> bottomTips_;
  std::shared_ptr<platform::ImageView> bottomBg_;
  std::shared_ptr<platform::Label> nosetLabel_;
  std::shared_ptr<ZREventHandleViewModel> handleModel_;
};

}  // namespace gamesdk
