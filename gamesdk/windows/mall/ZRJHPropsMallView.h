#ifndef GAMESDK_WINDOWS_MALL_ZRJHPROPSMALLVIEW_H_
#define GAMESDK_WINDOWS_MALL_ZRJHPROPSMALLVIEW_H_
// The mall window (window type "2"): ZRJHPropsMallView in landscape,
// ZRPorPropsMallView in portrait. It lists the mall menus, loads the chosen
// menu's record, shows it in the one-row mall content table and acts on two
// cell events: a mall order handed to the host, and a reload. No sub-menu.
// Its close button also asks the pop-up queue for its next pop-up 1 s later.
//
// Make them with make() (or installMallWindows, which makes the facade
// create them). Main queue only; a closed window ignores late menu replies
// and its delayed re-bind, but an order sent before the close still reaches
// the host.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "gamesdk/windows/gifts/MenuWindow.h"
#include "gamesdk/windows/mall/MallMenus.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

class ZRPropsMallRightBaseController;
class ZRPorMallContentController;

// The landscape background of a menu: 14 "mall/bgcon_sponsovipr", 15
// "mall/bgcon_bugturnable", any other "mall/bgcon_supermall".
std::string mallBackgroundImage(const std::string& menuId);
// The portrait title of a menu: 14 "portrait/por_tqtitlebg", 15
// "portrait/por_bugtitlebg", any other "portrait/por_shoptitlebg".
std::string mallTitleImage(const std::string& menuId);

// What both orientations share.
class MallWindow : public MenuWindow {
 public:
  explicit MallWindow(ActivityWindowClass windowClass);
  ~MallWindow() override;

  // ActivityWindow
  void setPropsCloseBlock(PropsCloseBlock block) override;
  void setCloseBlock(CloseBlock block) override;
  void showWithIndex(std::int64_t index) override;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override;

  void refreshData() override;
  void loadDataSourcesWithItem(const std::shared_ptr<ZRJHMenuItem>& item);
  void bindViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data);
  void handleSubviewEvenType(long type, const SubviewEventData& data);
  // Builds the order text and hands it to the host (any queue).
  void chargeWithOrderID(const std::string& orderId, const std::string& remark,
                         const RPList& entry);

  const GiftsMenuList& menuHallInfo() const { return menus_; }
  const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }

 protected:
  // Orientation parts.
  virtual GiftsMenuState& menuState() = 0;
  virtual void setContentUserInfo() = 0;
  virtual void bindLook(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data) = 0;
  virtual void bindContent(const std::string& menuId, const ZRMenuData& data) = 0;

  // The menu's selection block and the content table's event block.
  GiftsMenuSelectedBlock menuSelectionForwarder();
  SubviewEventBlock eventForwarder();
  std::shared_ptr<platform::Button> makeCloseButton(const platform::Rect& frame, const char* image);

  std::shared_ptr<platform::Button> closeButton_;

 private:
  void close(bool byCloseButton) override;
  void placeOrder(const RPList& entry);

  CloseBlock closeBlock_;
};

class ZRJHPropsMallView : public MallWindow {
 public:
  ZRJHPropsMallView();
  ~ZRJHPropsMallView() override;
  static std::shared_ptr<ZRJHPropsMallView> make();

  const std::shared_ptr<platform::ImageView>& backBgView() const { return backBgView_; }
  const std::shared_ptr<ZRJHPropsMenuController>& propsMenuVC() const { return propsMenuVC_; }
  const std::shared_ptr<ZRPropsMallRightBaseController>& rightDataVC() const {
    return rightDataVC_;
  }

 protected:
  GiftsMenuState& menuState() override { return *propsMenuVC_; }
  void bindMenu(long index) override;
  void setContentUserInfo() override;
  void bindLook(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data) override;
  void bindContent(const std::string& menuId, const ZRMenuData& data) override;

 private:
  void drawIt();
  std::shared_ptr<platform::ImageView> backBgView_;
  std::shared_ptr<ZRJHPropsMenuController> propsMenuVC_;
  std::shared_ptr<ZRPropsMallRightBaseController> rightDataVC_;
};

class ZRPorPropsMallView : public MallWindow {
 public:
  ZRPorPropsMallView();
  ~ZRPorPropsMallView() override;
  static std::shared_ptr<ZRPorPropsMallView> make();

  const std::shared_ptr<platform::ImageView>& mainBg() const { return mainBg_; }
  const std::shared_ptr<platform::ImageView>& titleBg() const { return titleBg_; }
  const std::shared_ptr<platform::Label>& topTipLabel() const { return topTipLabel_; }
  const std::shared_ptr<ZRPorMallMenuView>& propsMenuVC() const { return propsMenuVC_; }
  const std::shared_ptr<ZRPorMallContentController>& dataVC() const { return dataVC_; }

 protected:
  GiftsMenuState& menuState() override { return *propsMenuVC_; }
  void bindMenu(long index) override;
  void setContentUserInfo() override;
  void bindLook(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data) override;
  void bindContent(const std::string& menuId, const ZRMenuData& data) override;

 private:
  void drawIt();
  std::shared_ptr<platform::ImageView> mainBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::Label> topTipLabel_;
  std::shared_ptr<ZRPorMallMenuView> propsMenuVC_;
  std::shared_ptr<ZRPorMallContentController> dataVC_;
};

// Makes the facade create these classes for window type "2".
void installMallWindows();

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_MALL_ZRJHPROPSMALLVIEW_H_
