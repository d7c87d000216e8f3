#ifndef GAMESDK_WINDOWS_GIFTS_MENUWINDOW_H_
#define GAMESDK_WINDOWS_GIFTS_MENUWINDOW_H_
// What the gifts window (and the discount window built on it) and the mall
// window share beyond every activity window: the role, the chosen menu and
// the last bound one, the menu index, the view model made on first use, the
// menu record request, the re-bind one second after a reload, the refresh on
// pay success and on becoming active, and the order reply read off the
// request queue.
//
// Main queue only, except where a function says otherwise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/windows/base/ActivityWindowBase.h"
#include "gamesdk/windows/menus/MenuList.h"

namespace gamesdk {

// The menus as a window keeps them.
GiftsMenuList menuListOf(std::vector<ZRJHMenuItem> menus);

class MenuWindow : public ActivityWindowBase {
 public:
  // Which of the facade's two menu lists the window keeps (it ignores the
  // other).
  enum class KeptMenus { Gifts, Hall };

  MenuWindow(ActivityWindowClass windowClass, KeptMenus kept);
  ~MenuWindow() override;

  // ActivityWindow
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;
  void setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) override;
  void setMenuHallInfo(std::vector<ZRJHMenuItem> menus) override;
  void dissmiss() override;

  void closeClick();

  // Loads the chosen menu again.
  virtual void refreshData() = 0;
  // Refreshes (a window may skip some menus).
  virtual void handleApplicationDidBecomeActive();

  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  const std::shared_ptr<ZRJHPropsGiftsViewModel>& viewModel();
  const std::shared_ptr<ZRJHMenuItem>& currentItem() const { return currentItem_; }
  const std::shared_ptr<ZRJHMenuItem>& lastMenu() const { return lastMenu_; }
  long index() const { return index_; }

 protected:
  // Binds the menu list with the menu at `index` chosen.
  virtual void bindMenu(long index) = 0;
  // The close path of a close-button tap or of dissmiss.
  virtual void close(bool byCloseButton) = 0;

  // The role, or an empty one before any.
  ZRJSuperRoleModel role() const;
  // The chosen menu's id, or "".
  std::string currentMenuId() const;
  // Asks for `item`'s record with the role's game, server, role and user;
  // `didLoad` runs on the reply unless the window has closed by then. Cancels
  // the countdowns of the menu bound last.
  void requestMenuData(const std::shared_ptr<ZRJHMenuItem>& item, std::function<void()> didLoad);
  // Binds the menu at index() one second later, unless closed by then.
  void bindMenuLater();
  // Refreshes on pay success and on becoming active while shown.
  void observeRefreshes();
  // An order reply handler: on the request's queue it keeps plain data (the
  // reply's order_id and remark as texts) and runs `received` with them on
  // the main queue.
  static ZRJHPropsGiftsViewModel::JsonSuccess orderReplyOnMainQueue(
      std::function<void(const std::string& orderId, const std::string& remark)> received);

  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  GiftsMenuList menus_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
  std::shared_ptr<ZRJHMenuItem> currentItem_;
  std::shared_ptr<ZRJHMenuItem> lastMenu_;
  long index_ = 0;

 private:
  KeptMenus kept_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_GIFTS_MENUWINDOW_H_
