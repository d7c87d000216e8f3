#ifndef GAMESDK_WINDOWS_GIFTS_ZRJHPROPSGIFTSVIEW_H_
#define GAMESDK_WINDOWS_GIFTS_ZRJHPROPSGIFTSVIEW_H_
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
#include <vector>

#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "gamesdk/windows/gifts/GiftsMenus.h"
#include "gamesdk/windows/gifts/MenuWindow.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

class ZRJHRightBaseController;
class ZRPorContentViewController;

// How a window built on the gifts window's behaviour (the discount window)
// differs from it; the defaults are the gifts window's own. Lengths are
// design units of the window's orientation.
struct GiftsWindowVariant {
  // The panel image for most menus (menu 20 always shows
  // "bg_infiniterecharge"), inside the orientation's folder.
  const char* panelImage = "bg_supergifts";
  // Menu 19 shows "bg_luckycard".
  bool luckyCardPanel = true;
  // The event codes acted on; any other code is ignored.
  std::vector<long> handledEvents = {SubviewEventBuy, SubviewEventReload, SubviewEventPrivilegeBuy,
                                     SubviewEventRecharge, SubviewEventClose};
  // An event arriving before any menu choice acts on the last bound menu.
  bool eventFallsBackToLastMenu = false;
  // Showing keeps the sub-index and the shown menu as the last one (and, in
  // landscape, runs the menu's tap path, which toggles isExpand); otherwise
  // showing binds the menu plainly and starts at sub-index 0.
  bool showKeepsSubIndex = true;
  // Menus with a landscape sub-menu.
  bool (*expandable)(const std::string& menuId) = isExpandableMenu;
  // A newly bound menu hands its sub-menu the sub-index (else 0); menu 9
  // hands it on every bind.
  bool subMenuTakesSubIndex = true;
  // Menus whose pop-over shows "gifts/bg_dis_expand" (others "bg_expand").
  std::vector<std::string> discountPopOverMenus = {"4"};
  // A folded pop-over taken away for another menu resets the sub-index.
  bool foldedPopOverResetsSubIndex = true;
  // refreshData without a chosen menu loads the menu at `index` (else the
  // first menu).
  bool refreshFallsBackToIndex = false;
  // Becoming active does not reload menu 22.
  bool becameActiveSkipsMenu22 = true;
  // The pop-up queue is asked for its next pop-up 1 s after a close.
  bool popNextAfterCloseClick = false;
  bool popNextAfterDissmiss = false;
  // The portrait content table's day selection reloads the menu.
  bool daySelectReloads = true;
  // Eight rows of 40 fit whole, ending above the version label (at the
  // window's foot), so none peeks cut with the label on it.
  platform::Rect landscapeMenuFrame{5, 40, 101, 320};
  platform::Rect landscapeCloseFrame{577, 28, 60, 60};
  platform::Rect portraitPanelFrame{5, 77, 365, 520};
};

// What both orientations share.
class GiftsWindow : public MenuWindow {
 public:
  explicit GiftsWindow(ActivityWindowClass windowClass, GiftsWindowVariant variant = {});
  ~GiftsWindow() override;

  // ActivityWindow
  void setPropsCloseBlock(PropsCloseBlock block) override;
  void setCloseBlock(CloseBlock block) override;
  void showWithIndex(std::int64_t index) override;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override = 0;

  void show() { showWithIndex(0); }
  void refreshData() override;
  void handleApplicationDidBecomeActive() override;
  void loadDataSourcesWithItem(const std::shared_ptr<ZRJHMenuItem>& item, long subViewIndex);
  void bindViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data,
                        long subViewIndex);
  void handleSubviewEvenType(long type, const SubviewEventData& data);
  // Main queue: builds the order text and hands it to the host.
  void chargeWithOrderID(const std::string& orderId, const std::string& remark,
                         const std::string& goodId, const std::string& goodName,
                         const std::string& money);

  const GiftsMenuList& menuGiftsInfo() const { return menus_; }
  const std::shared_ptr<platform::ImageView>& backBgView() const { return backBgView_; }
  const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }
  const GiftsWindowVariant& variant() const { return variant_; }
  long lastindex() const { return lastindex_; }

 protected:
  // The menu's selection block (item, position).
  void menuSelected(const std::shared_ptr<ZRJHMenuItem>& item, long position);
  // Orientation parts.
  virtual void bindContent(const std::string& menuId, const ZRMenuData& data, long subIndex) = 0;
  virtual void bindSubMenu(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data,
                           long subIndex) = 0;
  virtual const char* panelFolder() const = 0;
  // The forwarding event block handed to the content table.
  SubviewEventBlock eventForwarder();

  GiftsWindowVariant variant_;
  PropsCloseBlock propsCloseBlock_;
  CloseBlock closeBlock_;
  std::shared_ptr<platform::ImageView> backBgView_;
  std::shared_ptr<platform::Button> closeButton_;
  long lastindex_ = 0;

 private:
  void close(bool byCloseButton) override;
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
  void bindMenu(long index) override;
  void bindContent(const std::string& menuId, const ZRMenuData& data, long subIndex) override;
  void bindSubMenu(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData& data,
                   long subIndex) override;
  const char* panelFolder() const override { return "gifts"; }

  ZRJHPropsGiftsView(ActivityWindowClass windowClass, GiftsWindowVariant variant);
  void build();

 private:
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
  void bindMenu(long index) override;
  void bindContent(const std::string& menuId, const ZRMenuData& data, long subIndex) override;
  void bindSubMenu(const std::shared_ptr<ZRJHMenuItem>&, const ZRMenuData&, long) override {}
  const char* panelFolder() const override { return "portrait"; }

  ZRJHPorPropsGiftsView(ActivityWindowClass windowClass, GiftsWindowVariant variant);
  void build();

 private:
  std::shared_ptr<ZRPorGiftsMenuView> propsMenuView_;
  std::shared_ptr<ZRPorContentViewController> dataVC_;
};

// Makes the facade create these classes for window type "1" (installed
// first: it replaces every maker installed before it).
void installGiftsWindows();

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_GIFTS_ZRJHPROPSGIFTSVIEW_H_
