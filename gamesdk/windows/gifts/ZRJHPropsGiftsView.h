#pragma once
// The gifts window (window type "1"): ZRJHPropsGiftsView in landscape,
// ZRJHPorPropsGiftsView in portrait. It lists the gifts menus, loads the
// chosen menu's record, shows it in the one-row content table, and acts on
// the cells' events: orders handed to the host, reloads, a close for the
// host's recharge page, a close.
//
// Make them with std::make_shared (or installGiftsWindows, which makes the
// facade create them). Main queue only; a closed window ignores late menu
// replies and its delayed re-bind.
#include <cstdint>
#include <memory>
#include <string>

#include "gamesdk/windows/base/ActivityWindowBase.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "gamesdk/windows/gifts/GiftsMenus.h"

namespace platform {
class Button;
class ImageView;
}  // namespace platform

namespace gamesdk {

class ZRJHRightBaseController;
class ZRPorContentViewController;

// What both orientations share.
class GiftsWindow : public ActivityWindowBase {
 public:
  explicit GiftsWindow(ActivityWindowClass windowClass);
  ~GiftsWindow() override;

  // ActivityWindow
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;
  void setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) override;
  void setMenuHallInfo(std::vector<ZRJHMenuItem> menus) override;
  void setPropsCloseBlock(PropsCloseBlock block) override;
  void setCloseBlock(CloseBlock block) override;
  void showWithIndex(std::int64_t index) override;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override = 0;
  void dissmiss() override;

  void show() { showWithIndex(0); }
  void closeClick();
  void refreshData();
  void handleApplicationDidBecomeActive();
  void loadDataSourcesWithItem(const std::shared_ptr<ZRJHMenuItem>& item, long subViewIndex);
  void bindViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data,
                        long subViewIndex);
  void handleSubviewEvenType(long type, const SubviewEventData& data);
  // Main queue: builds the order text and hands it to the host.
  void chargeWithOrderID(const std::string& orderId, const std::string& remark,
                         const std::string& goodId, const std::string& goodName,
                         const std::string& money);

  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  const GiftsMenuList& menuGiftsInfo() const { return menuGiftsInfo_; }
  const std::shared_ptr<ZRJHPropsGiftsViewModel>& viewModel();
  const std::shared_ptr<platform::ImageView>& backBgView() const { return backBgView_; }
  const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<ZRJHMenuItem>& currentItem() const { return currentItem_; }
  const std::shared_ptr<ZRJHMenuItem>& lastMenu() const { return lastMenu_; }
  long index() const { return index_; }
  long lastindex() const { return lastindex_; }

 protected:
  // The menu's selection block (item, position).
  void menuSelected(const std::shared_ptr<ZRJHMenuItem>& item, long position);
  void startObserving();
  // Orientation parts.
  virtual void rebindMenu(long index) = 0;
  virtual void bindContent(const std::string& menuId, const ZRMenuData& data, long subIndex) = 0;
  virtual void bindSubMenu(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data,
                           long subIndex) = 0;
  virtual const char* panelFolder() const = 0;
  // The forwarding event block handed to the content table.
  SubviewEventBlock eventForwarder();

  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  GiftsMenuList menuGiftsInfo_;
  PropsCloseBlock propsCloseBlock_;
  std::shared_ptr<platform::ImageView> backBgView_;
  std::shared_ptr<platform::Button> closeButton_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
  std::shared_ptr<ZRJHMenuItem> currentItem_;
  std::shared_ptr<ZRJHMenuItem> lastMenu_;
  long index_ = 0;
  long lastindex_ = 0;

 private:
  void placeOrder(const std::string& goodId, const std::string& remark, std::string goodName,
                  std::string money);
};

class ZRJHPropsGiftsView : public GiftsWindow {
 public:
  ZRJHPropsGiftsView();
  ~ZRJHPropsGiftsView() override;
  static std::shared_ptr<ZRJHPropsGiftsView> make();

  using GiftsWindow::showWithIndex;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override;
  void setSubMenuViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item, const Menu_Info& info);

  const std::shared_ptr<ZRJHGiftsMenuController>& propsMenuVC() const { return propsMenuVC_; }
  const std::shared_ptr<ZRJHRightBaseController>& rightDataVC() const { return rightDataVC_; }
  const std::shared_ptr<platform::ImageView>& bgImage();
  const std::shared_ptr<ZRJHMenuSubView>& subMenuView();

 protected:
  void rebindMenu(long index) override;
  void bindContent(const std::string& menuId, const ZRMenuData& data, long subIndex) override;
  void bindSubMenu(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data,
                   long subIndex) override;
  const char* panelFolder() const override { return "gifts"; }

 private:
  void build();
  std::shared_ptr<ZRJHGiftsMenuController> propsMenuVC_;
  std::shared_ptr<ZRJHRightBaseController> rightDataVC_;
  std::shared_ptr<platform::ImageView> bgImage_;
  std::shared_ptr<ZRJHMenuSubView> subMenuView_;
};

class ZRJHPorPropsGiftsView : public GiftsWindow {
 public:
  ZRJHPorPropsGiftsView();
  ~ZRJHPorPropsGiftsView() override;
  static std::shared_ptr<ZRJHPorPropsGiftsView> make();

  using GiftsWindow::showWithIndex;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override;

  const std::shared_ptr<ZRPorGiftsMenuView>& propsMenuView() const { return propsMenuView_; }
  const std::shared_ptr<ZRPorContentViewController>& dataVC() const { return dataVC_; }

 protected:
  void rebindMenu(long index) override;
  void bindContent(const std::string& menuId, const ZRMenuData& data, long subIndex) override;
  void bindSubMenu(const std::shared_ptr<ZRJHMenuItem>&, const ZRMenuData&, long) override {}
  const char* panelFolder() const override { return "portrait"; }

 private:
  void build();
  std::shared_ptr<ZRPorGiftsMenuView> propsMenuView_;
  std::shared_ptr<ZRPorContentViewController> dataVC_;
};

// Makes the facade create these classes for window type "1"; the other
// types get the service's stand-in window until their classes exist.
void installGiftsWindows();

}  // namespace gamesdk
