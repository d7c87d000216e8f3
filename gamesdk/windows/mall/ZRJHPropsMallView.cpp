/*
 * Runs the mall window in both orientations: it shows the hall menus, requests the chosen menu's
 * record, displays it and hands orders to the host. MallWindow holds the flow, and the two
 * orientation classes build the views and fill them through bindMenu, setContentUserInfo, bindLook
 * and bindContent. A menu choice sets currentItem_ and index_ and starts a request, whose reply is
 * read from the view model and bound. Events from the content table come back to
 * handleSubviewEvenType, which places an order or reloads. Windows are created through make, since
 * the constructors build no views.
 */
#include "gamesdk/windows/mall/ZRJHPropsMallView.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/content/ZRPorMallContentController.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace gamesdk {
namespace {

std::string mallImage(const char* name) {
  return std::string("ZRDAXSDK.bundle/") + name;
}

// Decides for which menus the portrait bindLook replaces the rule text.
bool isMallActivityMenu(const std::string& menuId) {
  return menuId == "11" || menuId == "12" || menuId == "13" || menuId == "14" || menuId == "15";
}

// The rule text of a menu's record, if the map holds one.
std::optional<std::string> mallRuleText(const ZRMenuData& data, const std::string& menuId) {
  if (!data) return std::nullopt;
  auto found = data->find(menuId);
  if (found == data->end()) return std::nullopt;
  // A record not derived from ActivityRecordHead yields nothing, and if constexpr keeps rule_1
  // from being compiled for it. The decay is needed because record is a const reference, which
  // is_base_of would not match.
  return std::visit(
      [](const auto& record) -> std::optional<std::string> {
        if constexpr (std::is_base_of_v<ActivityRecordHead, std::decay_t<decltype(record)>>)
          return record.rule_1;
        else
          return std::nullopt;
      },
      found->second);
}

}  // namespace

std::string mallBackgroundImage(const std::string& menuId) {
  if (menuId == "14") return mallImage("mall/bgcon_sponsovipr");
  if (menuId == "15") return mallImage("mall/bgcon_bugturnable");
  return mallImage("mall/bgcon_supermall");
}

std::string mallTitleImage(const std::string& menuId) {
  if (menuId == "14") return mallImage("portrait/por_tqtitlebg");
  if (menuId == "15") return mallImage("portrait/por_bugtitlebg");
  return mallImage("portrait/por_shoptitlebg");
}

// ---- Shared ------------------------------------------------------------------

MallWindow::MallWindow(ActivityWindowClass windowClass)
    : MenuWindow(windowClass, KeptMenus::Hall) {}
MallWindow::~MallWindow() = default;

// Drops the block: close calls only the one given to setCloseBlock.
void MallWindow::setPropsCloseBlock(PropsCloseBlock) {}

void MallWindow::setCloseBlock(CloseBlock block) {
  closeBlock_ = std::move(block);
}

// The menu controller keeps this block and the window keeps the controller, so the window is held
// weakly to avoid a cycle. A bind reports its selection on the next main-queue turn, when the
// window may already be closed; such a report is ignored.
GiftsMenuSelectedBlock MallWindow::menuSelectionForwarder() {
  return platform::bindWeak(this,
                            [](MallWindow& self, std::shared_ptr<ZRJHMenuItem> item, long row) {
                              if (!item || self.isClosed()) return;
                              self.currentItem_ = item;
                              self.index_ = row;
                              self.loadDataSourcesWithItem(item);
                            });
}

SubviewEventBlock MallWindow::eventForwarder() {
  return platform::bindWeak(this, [](MallWindow& self, long type, const SubviewEventData& data) {
    self.handleSubviewEvenType(type, data);
  });
}

std::shared_ptr<platform::Button> MallWindow::makeCloseButton(const platform::Rect& frame,
                                                              const char* image) {
  auto button = std::make_shared<platform::Button>(frame);
  button->setBackgroundImage(platform::Image::named(mallImage(image)),
                             platform::ControlState::Normal);
  // Held weakly for the same reason: the window owns the button, and the button owns its target.
  button->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](MallWindow& self, platform::Control&) { self.closeClick(); }));
  return button;
}

void MallWindow::showWithIndex(std::int64_t index) {
  if (isShown() || !presentOnHost()) return;
  index_ = static_cast<long>(index);
  // The user info goes in before the menu is bound and the first load starts, so it is in place
  // when the first record is shown.
  setContentUserInfo();
  menuState().setUserInfo(userInfo_);
  bindMenu(index_);
  // Starts loading without waiting for the bind's selection, which comes a turn later and is what
  // sets currentItem_. An index outside the list loads nothing here: with five menus 0 to 4 load,
  // -1 and 5 do not.
  if (index >= 0 && index < static_cast<std::int64_t>(menus_.size()))
    loadDataSourcesWithItem(menus_[static_cast<size_t>(index)]);
  observeRefreshes();
}

// The mall has no use for a sub-index, so it is dropped.
void MallWindow::showWithIndex(std::int64_t index, std::int64_t) {
  showWithIndex(index);
}

// The reply captures the item, so the record is bound to the menu it was requested for and not to
// whatever currentItem_ holds by then. A null item or a closed window sends no request.
void MallWindow::loadDataSourcesWithItem(const std::shared_ptr<ZRJHMenuItem>& item) {
  if (!item || isClosed()) return;
  requestMenuData(item, platform::bindWeak(this, [item](MallWindow& self) {
                    self.bindViewWithItem(item, self.viewModel()->menuData());
                  }));
}

void MallWindow::bindViewWithItem(const std::shared_ptr<ZRJHMenuItem>& item,
                                  const ZRMenuData& data) {
  if (!item) return;
  bindLook(item, data);
  bindContent(item->menu_id, data);
  // The menu last shown, while currentItem_ is the menu last chosen; the two differ while a
  // request is under way.
  lastMenu_ = item;
}

// Before the first selection report currentItem_ is still null, so the index given to
// showWithIndex stands in for it. If that is out of range, nothing is loaded.
void MallWindow::refreshData() {
  if (currentItem_) {
    loadDataSourcesWithItem(currentItem_);
  } else if (index_ >= 0 && index_ < static_cast<long>(menus_.size())) {
    loadDataSourcesWithItem(menus_[static_cast<size_t>(index_)]);
  }
}

// An order event whose data is not an RPList is ignored, as is every code without a case here. A
// reload before any choice requests nothing, since the load returns on a null item, but still
// schedules the re-bind.
void MallWindow::handleSubviewEvenType(long type, const SubviewEventData& data) {
  switch (type) {
    case SubviewEventMallOrder: {
      if (const auto* entry = std::get_if<RPList>(&data)) placeOrder(*entry);
      return;
    }
    case SubviewEventReload: {
      loadDataSourcesWithItem(currentItem_);
      bindMenuLater();
      return;
    }
    default: return;
  }
}

void MallWindow::placeOrder(const RPList& entry) {
  // The request holds the window until its reply, so an order answered after
  // the close still reaches the host; the hold always ends on the main queue.
  auto self = std::static_pointer_cast<MallWindow>(shared_from_this());
  // The pointer's deleter does not delete the window: it moves the real owner, keep, into a
  // main-queue task. When the reply block is dropped, on whatever thread, the last reference is
  // therefore released on the main queue. The lambda is mutable so that keep can be moved out.
  std::shared_ptr<MallWindow> hold(self.get(), [keep = self](MallWindow*) mutable {
    platform::mainQueue()->async([last = std::move(keep)] {});
  });
  // Leaves the deleter's copy as the only owner this call adds.
  self.reset();
  viewModel()->postInfiniteOrderMenuID(
      currentMenuId(), entry, role(),
      orderReplyOnMainQueue(
          [hold = std::move(hold), entry](const std::string& orderId, const std::string& remark) {
            hold->chargeWithOrderID(orderId, remark, entry);
          }),
      [](const std::optional<std::string>&) {});
}

// Joins the id and remark from the order reply with the ID, title and money of the entry that was
// bought.
void MallWindow::chargeWithOrderID(const std::string& orderId, const std::string& remark,
                                   const RPList& entry) {
  handOrderToHost(userInfo_, WindowOrder{orderId, remark, entry.ID, entry.title, entry.money});
}

// A window already closed returns at once, so the block and the removal are not repeated. Only the
// close button asks for the next pop-up.
void MallWindow::close(bool byCloseButton) {
  if (isClosed()) return;
  if (byCloseButton) popNextLater();
  if (closeBlock_) {
    // Called through a copy, so the block stays alive even if it makes the host replace
    // closeBlock_ while it runs.
    auto block = closeBlock_;
    block();
  }
  removeTimeKeyWith("");
  removeFromHost(true);
}

// ---- Landscape ---------------------------------------------------------------

ZRJHPropsMallView::ZRJHPropsMallView() : MallWindow(ActivityWindowClass::ZRJHPropsMallView) {}
ZRJHPropsMallView::~ZRJHPropsMallView() = default;

std::shared_ptr<ZRJHPropsMallView> ZRJHPropsMallView::make() {
  // drawIt has to wait until make_shared returns: it binds this weakly, and an object has no
  // shared owner during its own construction.
  auto window = std::make_shared<ZRJHPropsMallView>();
  window->drawIt();
  return window;
}

void ZRJHPropsMallView::drawIt() {
  setFrame(windowBox());
  backBgView_ = std::make_shared<platform::ImageView>(bounds());
  // The menu, content table and close button sit inside this picture, so it must let touches
  // through to them.
  backBgView_->setUserInteractionEnabled(true);
  backBgView_->setImageNamed(mallBackgroundImage(""));
  addSubview(backBgView_);

  auto sash = std::make_shared<platform::ImageView>(d(48, 215, 190, 160));
  sash->setImageNamed(mallImage("mall/image_sash"));
  backBgView_->addSubview(sash);

  propsMenuVC_ = std::make_shared<ZRJHPropsMenuController>();
  propsMenuVC_->setCellMenuSelectedBlock(menuSelectionForwarder());
  auto menu = propsMenuVC_->tableView();
  // Five rows of 52 fill the height; 5 units wider than a row, as rows 2 to
  // 4 are drawn up to 5 units to the right.
  menu->setFrame(d(28, 66, 80, 260));
  backBgView_->addSubview(menu);

  rightDataVC_ = std::make_shared<ZRPropsMallRightBaseController>();
  rightDataVC_->setEventHandlerBlock(eventForwarder());
  auto content = rightDataVC_->tableView();
  content->setFrame(d(105, 0, 562, 375));
  backBgView_->addSubview(content);

  // Added after the content table, which spans x 105 to 667 over the full height and so covers the
  // button's place at 539, 30; added earlier, the button would lie beneath it.
  closeButton_ = makeCloseButton(d(539, 30, 60, 60), "mall/main_close");
  backBgView_->addSubview(closeButton_);
}

void ZRJHPropsMallView::bindMenu(long index) {
  propsMenuVC_->bindMeniWithArray(menuHallInfo(), index);
}

void ZRJHPropsMallView::setContentUserInfo() {
  rightDataVC_->setUserInfo(userInfo());
}

// Landscape swaps the whole background and has no rule label, so the record is not needed.
void ZRJHPropsMallView::bindLook(const std::shared_ptr<ZRJHMenuItem>& item, const ZRMenuData&) {
  backBgView_->setImageNamed(mallBackgroundImage(item->menu_id));
}

void ZRJHPropsMallView::bindContent(const std::string& menuId, const ZRMenuData& data) {
  rightDataVC_->bindViewWithEvent(menuId, data);
}

// ---- Portrait ----------------------------------------------------------------

ZRPorPropsMallView::ZRPorPropsMallView() : MallWindow(ActivityWindowClass::ZRPorPropsMallView) {}
ZRPorPropsMallView::~ZRPorPropsMallView() = default;

std::shared_ptr<ZRPorPropsMallView> ZRPorPropsMallView::make() {
  auto window = std::make_shared<ZRPorPropsMallView>();
  window->drawIt();
  return window;
}

void ZRPorPropsMallView::drawIt() {
  setFrame(windowBox());
  mainBg_ = std::make_shared<platform::ImageView>(d(0, 42, 375, 545));
  mainBg_->setImageNamed(mallImage("portrait/bgcon_supermall"));
  mainBg_->setUserInteractionEnabled(true);
  addSubview(mainBg_);

  titleBg_ = std::make_shared<platform::ImageView>(d(0, 12, 215, 86));
  titleBg_->setImageNamed(mallTitleImage(""));
  mainBg_->addSubview(titleBg_);

  dataVC_ = std::make_shared<ZRPorMallContentController>();
  dataVC_->setEventHandlerBlock(eventForwarder());
  auto content = dataVC_->tableView();
  // Starts where the menu strip ends, 77 + 41 = 118; both frames are relative to mainBg_.
  content->setFrame(d(0, 118, 375, 445));
  mainBg_->addSubview(content);

  propsMenuVC_ = std::make_shared<ZRPorMallMenuView>();
  propsMenuVC_->setCellMenuSelectedBlock(menuSelectionForwarder());
  auto strip = propsMenuVC_->collectionView();
  strip->setFrame(d(36, 77, 309, 41));
  mainBg_->addSubview(strip);

  topTipLabel_ = std::make_shared<platform::Label>(d(210, 42, 140, 45));
  // Zero lifts the line limit, so a long rule text can wrap.
  topTipLabel_->setNumberOfLines(0);
  topTipLabel_->setFont(platform::Font::named("FZCuYuan-M03S", d(8)));
  topTipLabel_->setTextColor(platform::Color::rgb255(218, 214, 211));
  topTipLabel_->setTextAlignment(platform::TextAlignment::Left);
  mainBg_->addSubview(topTipLabel_);

  // Goes on the window and not on mainBg_: the panel ends at 42 + 545 = 587, above the button's
  // top at 601, and a button outside its parent's bounds would get no taps.
  closeButton_ = makeCloseButton(d(0, 601, 66, 66), "portrait/main_hallclose");
  addSubview(closeButton_);
}

void ZRPorPropsMallView::bindMenu(long index) {
  propsMenuVC_->bindMeniWithArray(menuHallInfo(), index);
}

void ZRPorPropsMallView::setContentUserInfo() {
  dataVC_->setUserInfo(userInfo());
}

void ZRPorPropsMallView::bindLook(const std::shared_ptr<ZRJHMenuItem>& item,
                                  const ZRMenuData& data) {
  titleBg_->setImageNamed(mallTitleImage(item->menu_id));
  // Other menus change only the title picture; the rule label keeps its last text.
  if (!isMallActivityMenu(item->menu_id)) return;
  // A record without a rule shows the empty rule text.
  const std::string rule = mallRuleText(data, item->menu_id).value_or(std::string());
  topTipLabel_->setAttributedText(DataFormatHelpers::attContentText(rule));
}

void ZRPorPropsMallView::bindContent(const std::string& menuId, const ZRMenuData& data) {
  dataVC_->bindViewWithEvent(menuId, data);
}

// ---- Installation ------------------------------------------------------------

void installMallWindows() {
  // Sets only the mall maker. Both classes go through make so that the views exist before the
  // window is handed out; any other class gets nullptr.
  installActivityWindows(
      {.mall = [](ActivityWindowClass windowClass) -> std::shared_ptr<ActivityWindow> {
        switch (windowClass) {
          case ActivityWindowClass::ZRJHPropsMallView: return ZRJHPropsMallView::make();
          case ActivityWindowClass::ZRPorPropsMallView: return ZRPorPropsMallView::make();
          default: return nullptr;
        }
      }});
}

}  // namespace gamesdk
