/*
 * Runs the gifts window in its landscape and portrait forms, with a variant record switching the
 * details. A menu tap enters menuSelected, which requests the record; the reply goes to
 * bindViewWithItem, which sets the panel picture, sub-menu and content, and then records the item
 * in lastMenu_. Events from the content come back through eventForwarder and become orders,
 * reloads or a close. The steps share currentItem_, index_, lastindex_ (the chosen sub-row) and
 * lastMenu_, and several of them compare the new item with lastMenu_ to tell a rebind from a
 * change of menu. Create windows with make(), since the constructors build no views.
 */
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

namespace gamesdk {
namespace {

// Menu "20" has its own picture in every variant, while "19" has one only when the variant sets
// luckyCardPanel. Any other id, including the "" passed while building, gets the variant's
// panelImage.
std::string giftsPanelImage(const char* folder, const std::string& menuId,
                            const GiftsWindowVariant& variant) {
  const char* name = menuId == "20"                             ? "bg_infiniterecharge"
                     : menuId == "19" && variant.luckyCardPanel ? "bg_luckycard"
                                                                : variant.panelImage;
  return std::string("ZRDAXSDK.bundle/") + folder + "/" + name;
}

bool giftsHandles(const GiftsWindowVariant& variant, long type) {
  return std::find(variant.handledEvents.begin(), variant.handledEvents.end(), type) !=
         variant.handledEvents.end();
}

// A missing key reads as "", so callers need no check of their own.
std::string buyField(const SubviewBuyOrder& order, const char* key) {
  auto found = order.find(key);
  return found == order.end() ? std::string() : found->second;
}

bool isPrivilegeMenu(const std::string& menuId) {
  return menuId == "3" || menuId == "4" || menuId == "5";
}

}  // namespace

// ---- Shared ------------------------------------------------------------------

GiftsWindow::GiftsWindow(ActivityWindowClass windowClass, GiftsWindowVariant variant)
    : MenuWindow(windowClass, KeptMenus::Gifts), variant_(std::move(variant)) {}
GiftsWindow::~GiftsWindow() = default;

// This setter and setCloseBlock test the window class in opposite ways, so for a given class one
// stores its block and the other ignores it. close() can therefore try both.
void GiftsWindow::setPropsCloseBlock(PropsCloseBlock block) {
  if (closesWithType(windowClass())) propsCloseBlock_ = std::move(block);
}

void GiftsWindow::setCloseBlock(CloseBlock block) {
  if (!closesWithType(windowClass())) closeBlock_ = std::move(block);
}

void GiftsWindow::showWithIndex(std::int64_t index) {
  showWithIndex(index, 0);
}

void GiftsWindow::menuSelected(const std::shared_ptr<ZRJHMenuItem>& item, long position) {
  if (!item || isClosed()) return;
  currentItem_ = item;
  index_ = position;
  // The sub-row survives only when the tapped menu is the one bound last. With "3" bound at
  // sub-row 2, tapping "3" requests it with 2 again, while tapping "4" starts at 0.
  if (!(lastMenu_ && lastMenu_->menu_id == item->menu_id)) lastindex_ = 0;
  loadDataSourcesWithItem(item, lastindex_);
}

void GiftsWindow::loadDataSourcesWithItem(const std::shared_ptr<ZRJHMenuItem>& item,
                                          long subViewIndex) {
  if (!item || isClosed()) return;
  // The item and sub-row are captured when the request is made, so the reply binds those and not
  // whatever currentItem_ holds by then. The data itself is read from the view model on arrival.
  requestMenuData(item, platform::bindWeak(this, [item, subViewIndex](GiftsWindow& self) {
                    self.bindViewWithItem(item, self.viewModel()->menuData(), subViewIndex);
                  }));
}

void GiftsWindow::bindViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item,
                                   const ZRMenuData& data, long subViewIndex) {
  if (!item) return;
  if (backBgView_)
    backBgView_->setImageNamed(giftsPanelImage(panelFolder(), item->menu_id, variant_));
  // This must run before lastMenu_ is updated below, because it compares the two to see whether
  // the menu changed. It may also reset lastindex_, but the content still receives the
  // subViewIndex passed in.
  bindSubMenu(item, data, subViewIndex);
  bindContent(item->menu_id, data, subViewIndex);
  lastMenu_ = item;
}

// The window owns the content controller that stores this block, so a strong capture would form a
// cycle and keep both alive.
SubviewEventBlock GiftsWindow::eventForwarder() {
  return platform::bindWeak(this, [](GiftsWindow& self, long type, const SubviewEventData& data) {
    self.handleSubviewEvenType(type, data);
  });
}

void GiftsWindow::handleSubviewEvenType(long type, const SubviewEventData& data) {
  // This comes before the type check, so the fallback applies even to an event the variant does
  // not handle. Afterwards currentMenuId() gives the id of the menu on screen.
  if (variant_.eventFallsBackToLastMenu && !currentItem_) currentItem_ = lastMenu_;
  // A type missing from the variant's handledEvents stops here, so a new case in the switch also
  // needs an entry in that list.
  if (!giftsHandles(variant_, type)) return;
  switch (type) {
    case SubviewEventBuy: {
      // A payload of another type gives null and is read as an empty order, which makes all four
      // fields "".
      const auto* order = std::get_if<SubviewBuyOrder>(&data);
      const SubviewBuyOrder empty;
      const auto& buy = order ? *order : empty;
      placeOrder(buyField(buy, "good_id"), buyField(buy, "remarks"), buyField(buy, "title"),
                 buyField(buy, "money"));
      return;
    }
    case SubviewEventReload: {
      // This loads the current menu at its present sub-row. The delayed bind then selects the menu
      // row again, which goes through menuSelected and so requests the record a second time.
      loadDataSourcesWithItem(currentItem_, lastindex_);
      bindMenuLater();
      return;
    }
    case SubviewEventPrivilegeBuy: {
      std::string goodId, goodName, money;
      const std::string menuId = currentMenuId();
      const auto* chosen = std::get_if<PrivilegeBuyEntry>(&data);
      // The entry counts only if it carries the id of the current menu. With "4" current, an entry
      // from "3" is ignored and the three strings stay empty.
      if (isPrivilegeMenu(menuId) && chosen && chosen->menuId == menuId) {
        goodId = chosen->entry.ID;
        goodName = chosen->entry.title;
        money = chosen->entry.total_money;
      }
      // The good's id is also sent as the remark here, whereas a plain buy sends the order's own
      // "remarks" field.
      placeOrder(goodId, goodId, goodName, money);
      return;
    }
    case SubviewEventRecharge: {
      if (propsCloseBlock_) {
        // The block is called through a local copy, so it stays valid even if the call replaces
        // the member or releases the window. It gets 1 here and 0 from close(), which lets the
        // receiver tell the two exits apart.
        auto block = propsCloseBlock_;
        block(1);
      }
      // No closed notice and no countdown cancelled.
      removeFromHost(false);
      return;
    }
    case SubviewEventClose: closeClick(); return;
    default: return;
  }
}

// The good's id, name and money are captured by value because the reply comes after this call has
// returned. The host is given the remark from the reply, not the one sent. A failed request ends
// silently.
void GiftsWindow::placeOrder(const std::string& goodId, const std::string& remark,
                             std::string goodName, std::string money) {
  viewModel()->commonChargeWithMenuID(
      currentMenuId(), goodId, remark, role(),
      orderReplyOnMainQueue(platform::bindWeak(
          this,
          [goodId, goodName = std::move(goodName), money = std::move(money)](
              GiftsWindow& self, const std::string& orderId, const std::string& replyRemark) {
            self.chargeWithOrderID(orderId, replyRemark, goodId, goodName, money);
          })),
      [](const std::optional<std::string>&) {});
}

void GiftsWindow::chargeWithOrderID(const std::string& orderId, const std::string& remark,
                                    const std::string& goodId, const std::string& goodName,
                                    const std::string& money) {
  // The role is read when the reply arrives, so the host gets the one set at that moment.
  handOrderToHost(userInfo_, WindowOrder{orderId, remark, goodId, goodName, money});
}

void GiftsWindow::close(bool byCloseButton) {
  // Once the window counts as closed, further calls return here and do not repeat the close blocks
  // or queue another pop.
  if (isClosed()) return;
  // Each way of closing has its own flag: a tap on the close button reads popNextAfterCloseClick,
  // and dissmiss() reads popNextAfterDissmiss.
  if (byCloseButton ? variant_.popNextAfterCloseClick : variant_.popNextAfterDissmiss)
    popNextLater();
  if (propsCloseBlock_) {
    auto block = propsCloseBlock_;
    block(0);
  }
  if (closeBlock_) {
    auto block = closeBlock_;
    block();
  }
  // The empty prefix matches every countdown, which is wanted here because the whole window is
  // going away.
  removeTimeKeyWith("");
  removeFromHost(true);
}

void GiftsWindow::refreshData() {
  if (currentItem_) {
    loadDataSourcesWithItem(currentItem_, lastindex_);
    return;
  }
  if (menus_.empty()) return;
  size_t at = 0;
  // With no chosen item, the variant decides between the menu at index_ and the first one. With
  // four menus and index_ 5, the first choice loads nothing and the second loads menu 0.
  if (variant_.refreshFallsBackToIndex) {
    if (index_ < 0 || index_ >= static_cast<long>(menus_.size())) return;
    at = static_cast<size_t>(index_);
  }
  loadDataSourcesWithItem(menus_[at], lastindex_);
}

void GiftsWindow::handleApplicationDidBecomeActive() {
  // Only a chosen menu "22" is skipped. With no chosen item the refresh goes ahead.
  if (variant_.becameActiveSkipsMenu22 && currentItem_ && currentItem_->menu_id == "22") return;
  refreshData();
}

// ---- Landscape ---------------------------------------------------------------

ZRJHPropsGiftsView::ZRJHPropsGiftsView() : GiftsWindow(ActivityWindowClass::ZRJHPropsGiftsView) {}
ZRJHPropsGiftsView::ZRJHPropsGiftsView(ActivityWindowClass windowClass, GiftsWindowVariant variant)
    : GiftsWindow(windowClass, std::move(variant)) {}
ZRJHPropsGiftsView::~ZRJHPropsGiftsView() = default;

// Building is a separate step because its callbacks bind weakly to the window, which needs a
// shared_ptr that already owns it. Inside the constructor there is none yet.
std::shared_ptr<ZRJHPropsGiftsView> ZRJHPropsGiftsView::make() {
  auto window = std::make_shared<ZRJHPropsGiftsView>();
  window->build();
  return window;
}

void ZRJHPropsGiftsView::build() {
  setFrame(windowBox());
  backBgView_ = std::make_shared<platform::ImageView>(d(78, 8, 570, 367));
  backBgView_->setImageNamed(giftsPanelImage(panelFolder(), "", variant_));
  // An image view ignores touches by default, and the content table sits inside this one, so
  // without this line the table could not be tapped or scrolled.
  backBgView_->setUserInteractionEnabled(true);
  addSubview(backBgView_);

  rightDataVC_ = std::make_shared<ZRJHRightBaseController>();
  rightDataVC_->setEventHandlerBlock(eventForwarder());
  auto content = rightDataVC_->tableView();
  content->setFrame(d(25, 0, 545, 367));
  backBgView_->addSubview(content);

  propsMenuVC_ = std::make_shared<ZRJHGiftsMenuController>();
  propsMenuVC_->setCellMenuSelectedBlock(
      platform::bindWeak(this, [](ZRJHPropsGiftsView& self, std::shared_ptr<ZRJHMenuItem> item,
                                  long row) { self.menuSelected(item, row); }));
  auto menu = propsMenuVC_->tableView();
  const auto& menuFrame = variant_.landscapeMenuFrame;
  // The variant stores plain layout numbers, so they pass through d() just like the literals used
  // for the other views.
  menu->setFrame(d(menuFrame.x(), menuFrame.y(), menuFrame.width(), menuFrame.height()));
  addSubview(menu);

  const auto& closeFrame = variant_.landscapeCloseFrame;
  closeButton_ = std::make_shared<platform::Button>(
      d(closeFrame.x(), closeFrame.y(), closeFrame.width(), closeFrame.height()));
  closeButton_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/main_close"),
                                   platform::ControlState::Normal);
  closeButton_->addTarget(platform::ControlEvents::TouchUpInside,
                          platform::bindWeak(this, [](ZRJHPropsGiftsView& self,
                                                      platform::Control&) { self.closeClick(); }));
  addSubview(closeButton_);
}

// Created on first use. bindSubMenu tests the bgImage_ member directly, so a window that has not
// opened a pop-over does not create one merely to remove it.
const std::shared_ptr<platform::ImageView>& ZRJHPropsGiftsView::bgImage() {
  if (!bgImage_) {
    bgImage_ = std::make_shared<platform::ImageView>();
    bgImage_->setUserInteractionEnabled(true);
  }
  return bgImage_;
}

const std::shared_ptr<ZRJHMenuSubView>& ZRJHPropsGiftsView::subMenuView() {
  if (!subMenuView_) {
    subMenuView_ = ZRJHMenuSubView::make();
    subMenuView_->setUserInteractionEnabled(true);
    subMenuView_->setSelectBlock(platform::bindWeak(this, [](ZRJHPropsGiftsView& self, long row) {
      // The row is stored first so that a later refresh returns to it. The content is then rebound
      // from the map already loaded, with no new request.
      self.lastindex_ = row;
      if (!self.currentItem_ || !self.rightDataVC_) return;
      self.rightDataVC_->bindViewWithEvent(self.currentItem_->menu_id, self.viewModel()->menuData(),
                                           row);
    }));
  }
  return subMenuView_;
}

void ZRJHPropsGiftsView::showWithIndex(std::int64_t index, std::int64_t subIndex) {
  // If the window is already shown or cannot be presented, nothing below runs and its state stays
  // as it was.
  if (isShown() || !presentOnHost()) return;
  const auto count = static_cast<std::int64_t>(menus_.size());
  index_ = index;
  lastindex_ = 0;
  // The role is handed over before the menus are bound, because binding asks for the red list at
  // once.
  rightDataVC_->setUserInfo(userInfo_);
  propsMenuVC_->setUserInfo(userInfo_);
  if (!variant_.showKeepsSubIndex) {
    propsMenuVC_->bindMeniWithArray(menus_, index);
    // An index outside the list still binds the menu column but loads no record.
    if (index >= 0 && index < count) loadDataSourcesWithItem(menus_[static_cast<size_t>(index)], 0);
  } else if (index >= 0 && index < count) {
    auto item = menus_[static_cast<size_t>(index)];
    // Presetting lastMenu_ protects the sub-row from the row tap that bindMeniWithArray1 runs on
    // the next turn. For index 2 and subIndex 1, that tap reaches menuSelected, finds the same
    // menu id and leaves lastindex_ at 1; otherwise it would be reset to 0.
    if (index > 0) {
      lastindex_ = subIndex;
      lastMenu_ = item;
    }
    propsMenuVC_->bindMeniWithArray1(menus_, index);
    loadDataSourcesWithItem(item, subIndex);
  } else {
    propsMenuVC_->bindMeniWithArray1(menus_, index);
  }
  observeRefreshes();
}

void ZRJHPropsGiftsView::bindMenu(long index) {
  propsMenuVC_->bindMeniWithArray(menus_, index);
}

void ZRJHPropsGiftsView::bindContent(const std::string& menuId, const ZRMenuData& data,
                                     long subIndex) {
  rightDataVC_->bindViewWithEvent(menuId, data, subIndex);
}

void ZRJHPropsGiftsView::bindSubMenu(const std::shared_ptr<ZRJHMenuItem>& item,
                                     const ZRMenuData& data, long subIndex) {
  // A menu without a sub-menu takes any open pop-over off the window and clears the sub-row.
  if (!variant_.expandable(item->menu_id)) {
    if (bgImage_) bgImage_->removeFromSuperview();
    lastindex_ = 0;
    return;
  }
  const auto* record = menuRecord<ZRJHPropsModel>(data, item->menu_id);
  // Without entries there is nothing to list, so the pop-over and lastindex_ are left as they are.
  if (!record || !record->menu_info || record->menu_info->list.empty()) return;
  const bool sameMenu = lastMenu_ && lastMenu_->menu_id == item->menu_id;
  // Shares the map's entries instead of copying them.
  std::shared_ptr<const Menu_Info> entries(data, &*record->menu_info);
  // Refilling the list also moves its highlight, so a rebind of the same menu normally skips it
  // and the user's row stays. When the variant passes the sub-row on, menu "9" is the exception
  // and is refilled on each bind.
  if (!variant_.subMenuTakesSubIndex) {
    if (!sameMenu) subMenuView()->setMenuInfoModel(std::move(entries), item, 0);
  } else if (!sameMenu || item->menu_id == "9") {
    subMenuView()->setMenuInfoModel(std::move(entries), item, subIndex);
  }
  // The record is used here because entries may have been moved from above. It stays valid while
  // data holds the map.
  setSubMenuViewWithItem(item, *record->menu_info);
}

void ZRJHPropsGiftsView::setSubMenuViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item,
                                                const Menu_Info& info) {
  if (!item) return;
  auto frameView = bgImage();
  if (item->isExpand) {
    frameView->setHidden(false);
    // The pop-over starts slightly above the bottom edge of the tapped row and is 30 units high
    // per entry, cut to the space left. Taking d() as one to one, a row at 100 with height 40
    // gives y 135. In a window 375 high that leaves 240, so 4 entries take 120 and 10 entries are
    // cut from 300 to 240.
    const double y = item->touchRect.y() + item->touchRect.height() - d(5);
    const double room = bounds().height() - y;
    double height = d(30) * static_cast<double>(info.list.size());
    if (!(height < room)) height = room;
    frameView->setFrame({d(18), y, d(78), height});
    auto list = subMenuView();
    // The list's origin is 0,0 because it lies inside frameView, which carries the offset.
    list->setFrame({0, 0, d(78), height});
    addSubview(frameView);
    bringSubviewToFront(frameView);
    frameView->addSubview(list);
    const auto& discountMenus = variant_.discountPopOverMenus;
    const bool discountLook =
        std::find(discountMenus.begin(), discountMenus.end(), item->menu_id) != discountMenus.end();
    frameView->setImageNamed(discountLook ? "ZRDAXSDK.bundle/gifts/bg_dis_expand"
                                          : "ZRDAXSDK.bundle/gifts/bg_expand");
    return;
  }
  // lastMenu_ still names the menu bound before this one. Folding that same menu only hides the
  // pop-over, while moving to another menu detaches it and may clear the sub-row.
  if (lastMenu_ && lastMenu_->menu_id == item->menu_id) {
    frameView->setHidden(true);
  } else {
    frameView->removeFromSuperview();
    if (variant_.foldedPopOverResetsSubIndex) lastindex_ = 0;
  }
}

// ---- Portrait ----------------------------------------------------------------

ZRJHPorPropsGiftsView::ZRJHPorPropsGiftsView()
    : GiftsWindow(ActivityWindowClass::ZRJHPorPropsGiftsView) {}
ZRJHPorPropsGiftsView::ZRJHPorPropsGiftsView(ActivityWindowClass windowClass,
                                             GiftsWindowVariant variant)
    : GiftsWindow(windowClass, std::move(variant)) {}
ZRJHPorPropsGiftsView::~ZRJHPorPropsGiftsView() = default;

std::shared_ptr<ZRJHPorPropsGiftsView> ZRJHPorPropsGiftsView::make() {
  auto window = std::make_shared<ZRJHPorPropsGiftsView>();
  window->build();
  return window;
}

void ZRJHPorPropsGiftsView::build() {
  setFrame(windowBox());
  propsMenuView_ = std::make_shared<ZRPorGiftsMenuView>();
  propsMenuView_->setCellMenuSelectedBlock(
      platform::bindWeak(this, [](ZRJHPorPropsGiftsView& self, std::shared_ptr<ZRJHMenuItem> item,
                                  long row) { self.menuSelected(item, row); }));
  auto strip = propsMenuView_->collectionView();
  strip->setFrame(d(22, 42, 325, 36));
  addSubview(strip);

  const auto& panelFrame = variant_.portraitPanelFrame;
  backBgView_ = std::make_shared<platform::ImageView>(
      d(panelFrame.x(), panelFrame.y(), panelFrame.width(), panelFrame.height()));
  backBgView_->setImageNamed(giftsPanelImage(panelFolder(), "", variant_));
  backBgView_->setUserInteractionEnabled(true);
  addSubview(backBgView_);

  dataVC_ = std::make_shared<ZRPorContentViewController>();
  dataVC_->setEventHandlerBlock(eventForwarder());
  // A plain row choice is only remembered for the next load, unlike the day choice below, which
  // also requests the record again.
  dataVC_->setSelectBlock(platform::bindWeak(
      this, [](ZRJHPorPropsGiftsView& self, long row) { self.lastindex_ = row; }));
  if (variant_.daySelectReloads)
    dataVC_->setDay_selectBlock(platform::bindWeak(this, [](ZRJHPorPropsGiftsView& self, long row) {
      self.lastindex_ = row;
      self.loadDataSourcesWithItem(self.currentItem_, row);
    }));
  auto content = dataVC_->tableView();
  content->setFrame(d(0, 77, 375, 525));
  // The content is a sibling added after the panel, not its child as in landscape, so its frame is
  // in window coordinates and it lies above the panel picture.
  addSubview(content);

  // The close button hangs below the panel, so it follows whatever frame the variant gives. The
  // panel's values have already been through d(), so only the gap is converted here: a panel at 50
  // with height 500 puts the button at 550 plus d(14).
  const platform::Rect panel = backBgView_->frame();
  closeButton_ = std::make_shared<platform::Button>(
      platform::Rect{d(-5), panel.y() + panel.height() + d(14), d(55), d(42)});
  closeButton_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/portrait/main_close_gift"),
      platform::ControlState::Normal);
  closeButton_->addTarget(platform::ControlEvents::TouchUpInside,
                          platform::bindWeak(this, [](ZRJHPorPropsGiftsView& self,
                                                      platform::Control&) { self.closeClick(); }));
  addSubview(closeButton_);
}

void ZRJHPorPropsGiftsView::showWithIndex(std::int64_t index, std::int64_t subIndex) {
  if (isShown() || !presentOnHost()) return;
  dataVC_->setUserInfo(userInfo_);
  propsMenuView_->setUserInfo(userInfo_);
  // The selection block runs on the next main-queue turn, so index_ and lastindex_, set just
  // below, are in place before it fires.
  propsMenuView_->bindMeniWithArray(menus_, index);
  if (!variant_.showKeepsSubIndex) subIndex = 0;
  index_ = index;
  lastindex_ = subIndex;
  const auto count = static_cast<std::int64_t>(menus_.size());
  if (index >= 0 && index < count) {
    auto item = menus_[static_cast<size_t>(index)];
    // As in landscape, this makes the deferred selection look like a repeat of the same menu, so
    // menuSelected keeps the requested sub-row.
    if (index > 0 && variant_.showKeepsSubIndex) lastMenu_ = item;
    loadDataSourcesWithItem(item, lastindex_);
  }
  observeRefreshes();
}

void ZRJHPorPropsGiftsView::bindMenu(long index) {
  propsMenuView_->bindMeniWithArray(menus_, index);
}

void ZRJHPorPropsGiftsView::bindContent(const std::string& menuId, const ZRMenuData& data,
                                        long subIndex) {
  dataVC_->bindViewWithEvent(menuId, data, subIndex);
}

// ---- Installation ------------------------------------------------------------

void installGiftsWindows() {
  installActivityWindows(
      {.gifts = [](ActivityWindowClass windowClass) -> std::shared_ptr<ActivityWindow> {
        switch (windowClass) {
          case ActivityWindowClass::ZRJHPropsGiftsView: return ZRJHPropsGiftsView::make();
          case ActivityWindowClass::ZRJHPorPropsGiftsView: return ZRJHPorPropsGiftsView::make();
          // Any other window class gets null, as only these two are built here.
          default: return nullptr;
        }
      }});
}

}  // namespace gamesdk
