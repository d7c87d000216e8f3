#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"

#include <utility>
#include <variant>

#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/values/Json.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;

std::string giftsPanelImage(const char* folder, const std::string& menuId) {
  const char* name = menuId == "20"   ? "bg_infiniterecharge"
                     : menuId == "19" ? "bg_luckycard"
                                      : "bg_supergifts";
  return std::string("ZRDAXSDK.bundle/") + folder + "/" + name;
}

// A reply field as text: a text as it is, a number written out, else "".
std::string giftsReplyText(const platform::Json& data, const char* key) {
  if (!data.is_object()) return {};
  auto found = data.find(key);
  if (found == data.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number()) return found->dump();
  return {};
}

std::string buyField(const SubviewBuyOrder& order, const char* key) {
  auto found = order.find(key);
  return found == order.end() ? std::string() : found->second;
}

bool isPrivilegeMenu(const std::string& menuId) {
  return menuId == "3" || menuId == "4" || menuId == "5";
}

}  // namespace

// ---- Shared ------------------------------------------------------------------

GiftsWindow::GiftsWindow(ActivityWindowClass windowClass) : ActivityWindowBase(windowClass) {}
GiftsWindow::~GiftsWindow() = default;

void GiftsWindow::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  userInfo_ = std::move(role);
}

void GiftsWindow::setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) {
  menuGiftsInfo_.clear();
  for (auto& menu : menus)
    menuGiftsInfo_.push_back(std::make_shared<ZRJHMenuItem>(std::move(menu)));
}

void GiftsWindow::setMenuHallInfo(std::vector<ZRJHMenuItem>) {}

void GiftsWindow::setPropsCloseBlock(PropsCloseBlock block) {
  propsCloseBlock_ = std::move(block);
}

void GiftsWindow::setCloseBlock(CloseBlock) {}

void GiftsWindow::showWithIndex(std::int64_t index) {
  showWithIndex(index, 0);
}

const std::shared_ptr<ZRJHPropsGiftsViewModel>& GiftsWindow::viewModel() {
  if (!viewModel_) viewModel_ = std::make_shared<ZRJHPropsGiftsViewModel>();
  return viewModel_;
}

void GiftsWindow::startObserving() {
  observeWhileShown(
      [weak = platform::weakSelf(this)] {
        if (auto self = weak.lock()) self->refreshData();
      },
      [weak = platform::weakSelf(this)] {
        if (auto self = weak.lock()) self->handleApplicationDidBecomeActive();
      });
}

void GiftsWindow::menuSelected(const std::shared_ptr<ZRJHMenuItem>& item, long position) {
  if (!item || isClosed()) return;
  currentItem_ = item;
  index_ = position;
  if (!(lastMenu_ && lastMenu_->menu_id == item->menu_id)) lastindex_ = 0;
  loadDataSourcesWithItem(item, lastindex_);
}

void GiftsWindow::loadDataSourcesWithItem(const std::shared_ptr<ZRJHMenuItem>& item,
                                          long subViewIndex) {
  if (!item || isClosed()) return;
  const ZRJSuperRoleModel role = userInfo_ ? *userInfo_ : ZRJSuperRoleModel{};
  const platform::Json params = {{"game_id", role.game_id},
                                 {"server_id", role.service_id},
                                 {"role_id", role.superrole_id},
                                 {"menu_id", item->menu_id},
                                 {"super_user_id", role.super_user_id}};
  viewModel()->loadMenuDataWithDic(
      params,
      platform::bindWeak(this,
                         [item, subViewIndex](GiftsWindow& self, const ActivityMenuMap* map) {
                           if (!map || self.isClosed()) return;
                           self.bindViewWithItem(item, std::make_shared<ActivityMenuMap>(*map),
                                                 subViewIndex);
                         }),
      [](const std::optional<std::string>&) {});
  // Never the empty prefix: it would mean every countdown.
  if (lastMenu_) removeTimeKeyWith(lastMenu_->menu_id + "-");
}

void GiftsWindow::bindViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item,
                                   const ZRMenuData& data, long subViewIndex) {
  if (!item) return;
  if (backBgView_) backBgView_->setImageNamed(giftsPanelImage(panelFolder(), item->menu_id));
  bindSubMenu(item, data, subViewIndex);
  bindContent(item->menu_id, data, subViewIndex);
  lastMenu_ = item;
}

SubviewEventBlock GiftsWindow::eventForwarder() {
  return platform::bindWeak(this, [](GiftsWindow& self, long type, const SubviewEventData& data) {
    self.handleSubviewEvenType(type, data);
  });
}

void GiftsWindow::handleSubviewEvenType(long type, const SubviewEventData& data) {
  switch (type) {
    case SubviewEventBuy: {
      const auto* order = std::get_if<SubviewBuyOrder>(&data);
      const SubviewBuyOrder empty;
      const auto& buy = order ? *order : empty;
      placeOrder(buyField(buy, "good_id"), buyField(buy, "remarks"), buyField(buy, "title"),
                 buyField(buy, "money"));
      return;
    }
    case SubviewEventReload: {
      loadDataSourcesWithItem(currentItem_, lastindex_);
      auto self = std::static_pointer_cast<GiftsWindow>(shared_from_this());
      platform::mainQueue()->after(1s, [self] {
        if (self->isClosed()) return;
        self->rebindMenu(self->index_);
      });
      return;
    }
    case SubviewEventPrivilegeBuy: {
      std::string goodId, goodName, money;
      const std::string menuId = currentItem_ ? currentItem_->menu_id : std::string();
      const auto* chosen = std::get_if<PrivilegeBuyEntry>(&data);
      if (isPrivilegeMenu(menuId) && chosen && chosen->menuId == menuId) {
        goodId = chosen->entry.ID;
        goodName = chosen->entry.title;
        money = chosen->entry.total_money;
      }
      placeOrder(goodId, goodId, goodName, money);
      return;
    }
    case SubviewEventRecharge: {
      if (propsCloseBlock_) {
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

void GiftsWindow::placeOrder(const std::string& goodId, const std::string& remark,
                             std::string goodName, std::string money) {
  const ZRJSuperRoleModel role = userInfo_ ? *userInfo_ : ZRJSuperRoleModel{};
  const std::string menuId = currentItem_ ? currentItem_->menu_id : std::string();
  std::weak_ptr<GiftsWindow> weak = platform::weakSelf(this);
  // The reply comes on the request client's queue: keep plain data there and
  // read the window on the main queue only.
  viewModel()->commonChargeWithMenuID(
      menuId, goodId, remark, role,
      [weak, goodId, goodName, money](const platform::Json& reply) {
        const std::string orderId = giftsReplyText(reply, "order_id");
        const std::string replyRemark = giftsReplyText(reply, "remark");
        platform::mainQueue()->async([weak, orderId, replyRemark, goodId, goodName, money] {
          if (auto self = weak.lock())
            self->chargeWithOrderID(orderId, replyRemark, goodId, goodName, money);
        });
      },
      [](const std::optional<std::string>&) {});
}

void GiftsWindow::chargeWithOrderID(const std::string& orderId, const std::string& remark,
                                    const std::string& goodId, const std::string& goodName,
                                    const std::string& money) {
  handOrderToHost(userInfo_, WindowOrder{orderId, remark, goodId, goodName, money});
}

void GiftsWindow::closeClick() {
  if (isClosed()) return;
  if (propsCloseBlock_) {
    auto block = propsCloseBlock_;
    block(0);
  }
  removeTimeKeyWith("");
  removeFromHost(true);
}

void GiftsWindow::dissmiss() {
  closeClick();
}

void GiftsWindow::refreshData() {
  if (currentItem_) {
    loadDataSourcesWithItem(currentItem_, lastindex_);
  } else if (!menuGiftsInfo_.empty()) {
    loadDataSourcesWithItem(menuGiftsInfo_.front(), lastindex_);
  }
}

void GiftsWindow::handleApplicationDidBecomeActive() {
  if (currentItem_ && currentItem_->menu_id == "22") return;
  refreshData();
}

// ---- Landscape ---------------------------------------------------------------

ZRJHPropsGiftsView::ZRJHPropsGiftsView() : GiftsWindow(ActivityWindowClass::ZRJHPropsGiftsView) {}
ZRJHPropsGiftsView::~ZRJHPropsGiftsView() = default;

std::shared_ptr<ZRJHPropsGiftsView> ZRJHPropsGiftsView::make() {
  auto window = std::make_shared<ZRJHPropsGiftsView>();
  window->build();
  return window;
}

void ZRJHPropsGiftsView::build() {
  setFrame(windowBox());
  backBgView_ = std::make_shared<platform::ImageView>(d(78, 8, 570, 367));
  backBgView_->setImageNamed("ZRDAXSDK.bundle/gifts/bg_supergifts");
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
  menu->setFrame(d(5, 80, 101, 295));
  addSubview(menu);

  closeButton_ = std::make_shared<platform::Button>(d(577, 28, 60, 60));
  closeButton_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/main_close"),
                                   platform::ControlState::Normal);
  closeButton_->addTarget(platform::ControlEvents::TouchUpInside,
                          platform::bindWeak(this, [](ZRJHPropsGiftsView& self,
                                                      platform::Control&) { self.closeClick(); }));
  addSubview(closeButton_);
}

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
      self.lastindex_ = row;
      if (!self.currentItem_ || !self.rightDataVC_) return;
      self.rightDataVC_->bindViewWithEvent(
          self.currentItem_->menu_id, std::make_shared<ActivityMenuMap>(self.viewModel()->mDict()),
          row);
    }));
  }
  return subMenuView_;
}

void ZRJHPropsGiftsView::showWithIndex(std::int64_t index, std::int64_t subIndex) {
  if (isShown() || !presentOnHost()) return;
  const auto count = static_cast<std::int64_t>(menuGiftsInfo_.size());
  index_ = index;
  lastindex_ = 0;
  rightDataVC_->setUserInfo(userInfo_);
  propsMenuVC_->setUserInfo(userInfo_);
  if (index >= 0 && index < count) {
    auto item = menuGiftsInfo_[static_cast<size_t>(index)];
    if (index > 0) {
      lastindex_ = subIndex;
      lastMenu_ = item;
    }
    propsMenuVC_->bindMeniWithArray1(menuGiftsInfo_, index);
    loadDataSourcesWithItem(item, subIndex);
  } else {
    propsMenuVC_->bindMeniWithArray1(menuGiftsInfo_, index);
  }
  startObserving();
}

void ZRJHPropsGiftsView::rebindMenu(long index) {
  propsMenuVC_->bindMeniWithArray(menuGiftsInfo_, index);
}

void ZRJHPropsGiftsView::bindContent(const std::string& menuId, const ZRMenuData& data,
                                     long subIndex) {
  rightDataVC_->bindViewWithEvent(menuId, data, subIndex);
}

void ZRJHPropsGiftsView::bindSubMenu(const std::shared_ptr<ZRJHMenuItem>& item,
                                     const ZRMenuData& data, long subIndex) {
  if (!isExpandableMenu(item->menu_id)) {
    if (bgImage_) bgImage_->removeFromSuperview();
    lastindex_ = 0;
    return;
  }
  if (!data) return;
  auto found = data->find(item->menu_id);
  if (found == data->end()) return;
  const auto* record = std::get_if<ZRJHPropsModel>(&found->second);
  if (!record || !record->menu_info || record->menu_info->list.empty()) return;
  const bool sameMenu = lastMenu_ && lastMenu_->menu_id == item->menu_id;
  if (!sameMenu || item->menu_id == "9")
    subMenuView()->setMenuInfoModel(*record->menu_info, item, subIndex);
  setSubMenuViewWithItem(item, *record->menu_info);
}

void ZRJHPropsGiftsView::setSubMenuViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item,
                                                const Menu_Info& info) {
  if (!item) return;
  auto frameView = bgImage();
  if (item->isExpand) {
    frameView->setHidden(false);
    const double y = item->touchRect.y() + item->touchRect.height() - d(5);
    const double room = bounds().height() - y;
    double height = d(30) * static_cast<double>(info.list.size());
    if (!(height < room)) height = room;
    frameView->setFrame({d(18), y, d(78), height});
    auto list = subMenuView();
    list->setFrame({0, 0, d(78), height});
    addSubview(frameView);
    bringSubviewToFront(frameView);
    frameView->addSubview(list);
    frameView->setImageNamed(item->menu_id == "4" ? "ZRDAXSDK.bundle/gifts/bg_dis_expand"
                                                  : "ZRDAXSDK.bundle/gifts/bg_expand");
    return;
  }
  if (lastMenu_ && lastMenu_->menu_id == item->menu_id) {
    frameView->setHidden(true);
  } else {
    frameView->removeFromSuperview();
    lastindex_ = 0;
  }
}

// ---- Portrait ----------------------------------------------------------------

ZRJHPorPropsGiftsView::ZRJHPorPropsGiftsView()
    : GiftsWindow(ActivityWindowClass::ZRJHPorPropsGiftsView) {}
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

  backBgView_ = std::make_shared<platform::ImageView>(d(5, 77, 365, 520));
  backBgView_->setImageNamed("ZRDAXSDK.bundle/portrait/bg_supergifts");
  backBgView_->setUserInteractionEnabled(true);
  addSubview(backBgView_);

  dataVC_ = std::make_shared<ZRPorContentViewController>();
  dataVC_->setEventHandlerBlock(eventForwarder());
  dataVC_->setSelectBlock(platform::bindWeak(
      this, [](ZRJHPorPropsGiftsView& self, long row) { self.lastindex_ = row; }));
  dataVC_->setDay_selectBlock(platform::bindWeak(this, [](ZRJHPorPropsGiftsView& self, long row) {
    self.lastindex_ = row;
    self.loadDataSourcesWithItem(self.currentItem_, row);
  }));
  auto content = dataVC_->tableView();
  content->setFrame(d(0, 77, 375, 525));
  addSubview(content);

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
  propsMenuView_->bindMeniWithArray(menuGiftsInfo_, index);
  index_ = index;
  lastindex_ = subIndex;
  const auto count = static_cast<std::int64_t>(menuGiftsInfo_.size());
  if (index >= 0 && index < count) {
    auto item = menuGiftsInfo_[static_cast<size_t>(index)];
    if (index > 0) lastMenu_ = item;
    loadDataSourcesWithItem(item, lastindex_);
  }
  startObserving();
}

void ZRJHPorPropsGiftsView::rebindMenu(long index) {
  propsMenuView_->bindMeniWithArray(menuGiftsInfo_, index);
}

void ZRJHPorPropsGiftsView::bindContent(const std::string& menuId, const ZRMenuData& data,
                                        long subIndex) {
  dataVC_->bindViewWithEvent(menuId, data, subIndex);
}

// ---- Installation ------------------------------------------------------------

void installGiftsWindows() {
  installActivityWindowMaker(
      [](ActivityWindowClass windowClass) -> std::shared_ptr<ActivityWindow> {
        switch (windowClass) {
          case ActivityWindowClass::ZRJHPropsGiftsView: return ZRJHPropsGiftsView::make();
          case ActivityWindowClass::ZRJHPorPropsGiftsView: return ZRJHPorPropsGiftsView::make();
          default: return nullptr;
        }
      });
}

}  // namespace gamesdk
