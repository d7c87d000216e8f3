/*
 * Runs the user centre's ledger, booking and message lists as paged tables. Each list controller
 * hands PagedListVC a request path, a body builder and a row converter; once its view has loaded
 * it registers its cell and triggers a header refresh, and cellForRowAtIndexPath fills a dequeued
 * cell from list(). In the ledger, the tab and the menu choose `url` and `flag`, which the request
 * closures read when they are called. The two booking pages share one base and differ in path.
 * Opening an unread message reports it, then updates the shared model and redraws its row.
 */
#include "channel/usercentre/VLSuPagedLists.h"

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/ui/VLViewCategories.h"
#include "channel/usercentre/UserCentreNibs.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DropDownMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;

std::shared_ptr<platform::Label> pagedListLabel(double size, const Color& color,
                                                const std::string& id) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::systemFont(size));
  label->setTextColor(color);
  label->setAccessibilityIdentifier(id);
  return label;
}

// Converter for lists whose rows are shared_ptr. The list and the cell hold the same object, so a
// later change to the model, such as a message's status, shows when the row is reloaded.
template <class Model>
std::shared_ptr<Model> sharedRecord(const platform::Json& object) {
  return std::make_shared<Model>(Model::fromJson(object));
}

// The factory keeps the bare `name` pointer, so the text must outlive the table. The callers pass
// the cells' static kReuseIdentifier, which does.
template <class Cell>
void registerPagedListCell(platform::TableView& table, const char* name) {
  registerCellNib<Cell>(name);
  table.registerCellFactory(name, [name](const std::string&) {
    return platform::viewFromNib<Cell>(name, URLEncode::getSdkBundle());
  });
}

}  // namespace

// ---- Ledgers ---------------------------------------------------------------

void VLSuBillCell::awakeFromNib() {
  // The labels are built here in code, so this must have run before layoutSubviews, setRecord or
  // setIsGet, which use them without a null check.
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::white());
  timeL = pagedListLabel(12, Color::hex(0x999999), "bill_time");
  extL = pagedListLabel(14, Color::hex(0x333333), "bill_remark");
  numL = pagedListLabel(15, Color::hex(0x6137E7), "bill_money");
  numL->setTextAlignment(platform::TextAlignment::Right);
  contentView()->addSubview(timeL);
  contentView()->addSubview(extL);
  contentView()->addSubview(numL);
}

// The amount ends 12 short of the right edge: in a cell 288 wide it runs from 166 to 276. Its
// height of 45 equals the row height set in _initUI, so it spans the whole row.
void VLSuBillCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  extL->setFrame(Rect(12, 4, w - 130, 20));
  timeL->setFrame(Rect(12, 24, w - 130, 16));
  numL->setFrame(Rect(w - 122, 0, 110, 45));
}

// Leaves the amount alone, because its sign depends on the open tab and not on the record;
// setIsGet writes it.
void VLSuBillCell::setRecord(const VLSuBillRecord& record) {
  record_ = record;
  timeL->setText(record_.time);
  extL->setText(record_.remark);
}

// Call after setRecord, since the text is put together from the stored record: money "30" gives
// "+30" for income and "-30" for spending.
void VLSuBillCell::setIsGet(bool income) {
  isGet = income;
  numL->setText(std::string(income ? "+" : "-") + record_.money);
}

// The closures capture `this` and read `url` and `flag` when they run, not at construction.
// Changing the tab or the menu therefore needs only new values in these members and a refresh.
VLSuBillVC::VLSuBillVC()
    : PagedListVC(
          {.keys = {.rowsIn = "c", .pagesIn = "c"},
           .checksStatus = true,
           .path = [this] { return url; },
           .body =
               [this](std::int64_t pagecode) {
                 auto& session = ShareVale::sharedInstance();
                 platform::Json body = platform::Json::object();
                 putParameter(body, "username", session.userName());
                 putParameter(body, "appid", session.appID());
                 body["type"] = "ios";
                 body["screen"] = flag;
                 body["pagecode"] = pagecode;
                 return body;
               }},
          [](const platform::Json& row) { return platform::recordFrom<VLSuBillRecord>(row); }) {}

// Creates the heading, tabs, indicator and menu strip that _initUI and viewWillLayoutSubviews rely
// on, so it has to run before viewDidLoad.
void VLSuBillVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLSuBillVC");
  auto head = std::make_shared<View>();
  head->setBackgroundColor(Color::white());
  showL = pagedListLabel(15, Color::hex(0x333333), "bill_heading");
  oneBtn = std::make_shared<Button>();
  twoBtn = std::make_shared<Button>();
  oneBtn->setTitle(std::string("收入"), ControlState::Normal);
  twoBtn->setTitle(std::string("支出"), ControlState::Normal);
  oneBtn->setAccessibilityIdentifier("bill_income");
  twoBtn->setAccessibilityIdentifier("bill_spending");
  for (const auto& b : {oneBtn, twoBtn}) {
    b->setTitleColor(Color::hex(0x333333), ControlState::Normal);
    b->titleLabel()->setFont(Font::systemFont(15));
    // Bound weakly because the page owns the buttons; a strong capture here would make a cycle and
    // keep the page alive.
    b->addTarget(ControlEvents::TouchUpInside, bindWeak(this, [](VLSuBillVC& p, Control& sender) {
                   p.doTypeBtnClick(static_cast<Button&>(sender));
                 }));
    head->addSubview(b);
  }
  indicator = std::make_shared<View>(Rect(0, 0, 40, 3));
  indicator->setBackgroundColor(Color::hex(0x6137E7));
  head->addSubview(indicator);
  head->addSubview(showL);
  // An empty strip that holds the drop-down menu. It keeps its height of 30 even when no menu is
  // added, and the table starts below it either way.
  bgView = std::make_shared<View>();
  bgView->setAccessibilityIdentifier("bill_menu_strip");
  root->addSubview(head);
  root->addSubview(bgView);
  // `head` is captured because the page has no member for it. The page itself is bound weakly, as
  // it owns this view and so this closure.
  root->setLayout(platform::bindWeak(this, [head](VLSuBillVC& p, SceneView& v) {
    const double w = v.bounds().width();
    const double top = 0;  // the view starts under the navigation bar
    head->setFrame(Rect(0, top, w, 80));
    p.showL->setFrame(Rect(16, 6, w - 32, 24));
    p.oneBtn->setFrame(Rect(0, 34, w / 2, 40));
    p.twoBtn->setFrame(Rect(w / 2, 34, w / 2, 40));
    // Only the size and the height on the page are set here; x is carried over and then corrected
    // by the call below.
    p.indicator->setFrame(Rect(p.indicator->frame().x(), 76, 40, 3));
    p.bgView->setFrame(Rect(16, top + 84, w - 32, 30));
    // Must follow the frames above, because it places the indicator from the tab buttons and the
    // table from bgView.
    p.viewWillLayoutSubviews();
  }));
  setView(root);
}

void VLSuBillVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  _initUI();
}

void VLSuBillVC::_initUI() {
  view()->setBackgroundColor(Color(250.0 / 255, 250.0 / 255, 250.0 / 255, 1));
  // isPtb and isStars must be set before the view loads, as they pick the heading, path and
  // options here. isPtb wins if both are set; with neither, the page shows the 代金券 ledger.
  if (isPtb) {
    showL->setText("平台币");
    navTitleL()->setText("平台币明细");
    url = std::string(paths::kUserexpandGetptblog);
  } else if (isStars) {
    showL->setText("星币");
    navTitleL()->setText("星币明细");
    menuArr = {"后台发放", "金币兑换"};
    url = std::string(paths::kSdkhomeGetstarcoinlog);
  } else {
    showL->setText("代金券");
    navTitleL()->setText("代金券明细");
    menuArr = {"后台代充", "金币兑换", "渠道代充"};
    url = std::string(paths::kSdkhomeGetdjqlog);
  }
  navTitleL()->sizeToFit();
  // Set before the refresh: cellForRowAtIndexPath compares nowBtn with oneBtn to choose the sign
  // of the amounts.
  nowBtn = oneBtn;
  // The 平台币 ledger gets no menu, so the lazy menu() is not even called for it here.
  if (!menuArr.empty() && !isPtb) {
    menu()->setTitle(menuArr.front());
    bgView->addSubview(menu());
  }
  tableView()->setBackgroundColor(Color::clear());
  tableView()->setAccessibilityIdentifier("bill_list");
  registerPagedListCell<VLSuBillCell>(*tableView(), VLSuBillCell::kReuseIdentifier);
  tableView()->setRowHeight(45);
  // Comes last, because `url`, the current tab and the cell registration must be in place before
  // rows are requested and drawn.
  tableViewDidTriggerHeaderRefresh();
}

// Tests menu_ rather than calling menu(), so that asking does not create the menu.
bool VLSuBillVC::menuShown() const {
  return menu_ && menu_->superview() && !menu_->isHidden();
}

// Builds the menu on first use and returns the same one afterwards. It needs shared_from_this, so
// it must not be called from the constructor or before a shared_ptr owns the page. The title set
// here is a default that _initUI replaces with the first option.
const std::shared_ptr<platform::DropDownMenu>& VLSuBillVC::menu() {
  if (!menu_) {
    using namespace platform;
    menu_ = std::make_shared<DropDownMenu>(Rect(0, 0, 100, 30));
    menu_->setAccessibilityIdentifier("bill_menu");
    menu_->setDataSource(std::dynamic_pointer_cast<DropDownMenuDataSource>(shared_from_this()));
    menu_->setDelegate(std::dynamic_pointer_cast<DropDownMenuDelegate>(shared_from_this()));
    menu_->setBackgroundColor(Color::clear());
    menu_->setTitle("后台代充");
    menu_->setTitleFont(Font::boldSystemFont(12));
    menu_->setTitleColor(Color::darkGray());
    menu_->setTitleAlignment(ContentHorizontalAlignment::Left);
    menu_->setTitleEdgeInsets(EdgeInsets(0, 15, 0, 0));
    menu_->setRotateIcon(VLImage::sdkImageNamed("vl_tab_autoArrow.png"));
    menu_->setRotateIconSize(Size(15, 15));
    menu_->setOptionFont(Font::systemFont(12));
    menu_->setOptionTextColor(Color::darkGray());
    menu_->setOptionBackgroundColor(Color::white());
    menu_->setOptionTextAlignment(ContentHorizontalAlignment::Center);
    menu_->setOptionLineColor(Color(240.0 / 255, 240.0 / 255, 240.0 / 255, 1));
    menu_->setOptionIconSize(Size(1, 1));
  }
  return menu_;
}

void VLSuBillVC::viewWillLayoutSubviews() {
  // Layout may be asked for before loadView has made these views; without the guard the lines
  // below would read null pointers.
  if (!oneBtn || !bgView) return;
  // One copy serves both placements, since only x changes. On a page 320 wide each tab is 160, so
  // the 40 wide indicator sits at x 60 under the first tab and at 220 under the second.
  auto f = indicator->frame();
  indicator->setFrame(Rect(oneBtn->frame().midX() - f.width() / 2, f.y(), f.width(), f.height()));
  if (auto now = nowBtn.lock())
    indicator->setFrame(Rect(now->frame().midX() - f.width() / 2, f.y(), f.width(), f.height()));
  // The strip starts at 84 and is 30 high, so the table begins at 119 and takes the remaining
  // height.
  const double top = bgView->frame().maxY() + 5;
  tableView()->setFrame(
      Rect(16, top, view()->bounds().width() - 32, view()->bounds().height() - top));
}

void VLSuBillVC::doTypeBtnClick(platform::Button& sender) {
  // A tap on the tab already open does nothing: no request is sent and the chosen menu option
  // stays.
  if (nowBtn.lock().get() == &sender) return;
  const bool income = &sender == oneBtn.get();
  nowBtn = income ? oneBtn : twoBtn;
  // Called by hand to move the indicator at once, as its place depends on nowBtn.
  viewWillLayoutSubviews();
  if (income) {
    if (isPtb) {
      // Hiding goes through menu_, so a ledger that never had a menu does not create one just to
      // hide it. Where the menu must show, menu() is used instead.
      if (menu_) menu_->setHidden(true);
      url = std::string(paths::kUserexpandGetptblog);
    } else {
      menu()->setHidden(false);
      if (isStars) {
        url = std::string(paths::kSdkhomeGetstarcoinlog);
        menuArr = {"后台发放", "金币兑换"};
      } else {
        url = std::string(paths::kSdkhomeGetdjqlog);
        menuArr = {"后台代充", "金币兑换", "渠道代充"};
      }
    }
  } else if (isPtb || isStars) {
    // Spending in these two ledgers has no options of its own, so only the path changes and the
    // menu is hidden. For 星币 the income options stay in menuArr until the other tab assigns them
    // again.
    if (menu_) menu_->setHidden(true);
    url = std::string(isPtb ? paths::kUserexpandPayptblog : paths::kSdkhomePaystarcoinlog);
  } else {
    menu()->setHidden(false);
    url = std::string(paths::kSdkhomePaydjqlog);
    menuArr = {"游戏充值", "代理撤回"};
  }
  // menuArr is already the new tab's list by now. The menu reads its options through the data
  // source methods below, so it has to be told to ask again, and its title returns to the first
  // option.
  if (!menuArr.empty() && menu_) {
    menu_->setTitle(menuArr.front());
    menu_->reloadOptionsData();
  }
  // Back to the first option, to match the title. Otherwise a 3 chosen among the three income
  // options would be sent for a spending list that has just two.
  flag = 1;
  tableViewDidTriggerHeaderRefresh();
}

long VLSuBillVC::numberOfOptionsInDropDownMenu(platform::DropDownMenu&) {
  return static_cast<long>(menuArr.size());
}

// The sign is tested before the cast, because -1 as size_t would become a huge number. An index
// outside menuArr gives an empty title.
std::string VLSuBillVC::titleForOptionAtIndex(platform::DropDownMenu&, long index) {
  return index >= 0 && static_cast<std::size_t>(index) < menuArr.size()
             ? menuArr[static_cast<std::size_t>(index)]
             : std::string();
}

void VLSuBillVC::didSelectOptionAtIndex(platform::DropDownMenu&, long index, const std::string&) {
  // The request's "screen" counts from 1 while the menu counts from 0: the third option, index 2,
  // is sent as 3. The tab's path stays as it is.
  flag = index + 1;
  tableViewDidTriggerHeaderRefresh();
}

std::shared_ptr<platform::TableViewCell> VLSuBillVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuBillCell>(table, indexPath, "bill_row_");
  // If no cell of the expected type comes back, a plain one is returned, so the table still gets a
  // cell and nothing below touches a null pointer.
  if (!cell) return std::make_shared<platform::TableViewCell>();
  if (const auto* record = list().row(indexPath.row)) cell->setRecord(*record);
  // Has to follow setRecord, which supplies the money. The sign comes from the open tab, so one
  // record type serves both income and spending.
  cell->setIsGet(nowBtn.lock() == oneBtn);
  return cell;
}

// ---- Bookings --------------------------------------------------------------

VLSuOrderModel VLSuOrderModel::fromJson(const platform::Json& object) {
  return platform::recordFrom<VLSuOrderModel>(object);
}

void VLSuOrderCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  iconView = std::make_shared<platform::ImageView>();
  iconView->setCornerRadius(10);
  iconView->setClipsToBounds(true);
  nameL = pagedListLabel(15, Color::hex(0x333333), "order_name");
  showL = pagedListLabel(12, Color::hex(0x999999), "order_show");
  tagL = pagedListLabel(11, Color::white(), "order_badge");
  tagL->setBackgroundColor(Color::hex(0xFF6A3D));
  tagL->setClipsToBounds(true);
  contentView()->addSubview(iconView);
  contentView()->addSubview(nameL);
  contentView()->addSubview(showL);
  contentView()->addSubview(tagL);
  // Tags 10 to 12 are how layoutSubviews and setModel find these labels again, as no member holds
  // them. Tag minus 10 is the index into `fuli`; change the range in all three places together.
  for (int tag = 10; tag <= 12; ++tag) {
    auto l = pagedListLabel(10, Color::hex(0x6137E7), "order_tag_" + std::to_string(tag - 10));
    l->setTag(tag);
    l->setBorderWidth(0.5);
    l->setBorderColor(Color::hex(0x6137E7));
    l->setCornerRadius(3);
    contentView()->addSubview(l);
  }
}

// Placement depends on the text of the labels, which is why setModel asks for a new layout when it
// is done.
void VLSuOrderCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  iconView->setFrame(Rect(16, 13, 64, 64));
  nameL->setFrame(Rect(92, 12, w - 180, 20));
  showL->setFrame(Rect(92, 36, w - 110, 16));
  // Running left edge of the tag labels. If the first is 30 wide, the second starts at 92 + 30 + 6
  // = 128. Hidden labels come after the shown ones, so they leave no gap between them.
  double x = 92;
  for (int tag = 10; tag <= 12; ++tag) {
    auto v = contentView()->viewWithTag(tag);
    auto l = std::dynamic_pointer_cast<platform::Label>(v);
    if (!l) continue;
    l->sizeToFit();
    l->setFrame(Rect(x, 58, l->frame().width(), 18));
    x += l->frame().width() + 6;
  }
  // The badge is as wide as its text and ends 12 from the right edge: a width of 50 in a cell 320
  // wide starts at 258.
  if (!tagL->isHidden()) {
    tagL->sizeToFit();
    tagL->setFrame(Rect(w - tagL->frame().width() - 12, 12, tagL->frame().width(), 18));
  }
}

void VLSuOrderCell::setModel(std::shared_ptr<VLSuOrderModel> m) {
  model = std::move(m);
  // A null model is stored, but the labels keep what they showed before.
  if (!model) return;
  VLImageViewExtension::setGameIconWithUrlStr(*iconView, model->pic1, "vl_tab_gamePlace.png");
  nameL->setText(model->gamename);
  showL->setText(model->welfare + " " + model->gamesize + " " +
                 (model->downloadnum.is_null() ? std::string("(null)")
                                               : platform::textOf(model->downloadnum)) +
                 "人在玩");
  // With two entries in `fuli`, labels 10 and 11 show them and 12 is emptied and hidden. Entries
  // past the third are not shown. The clearing matters because a reused cell still carries the
  // previous row's tags.
  for (int tag = 10; tag <= 12; ++tag) {
    auto l = std::dynamic_pointer_cast<platform::Label>(contentView()->viewWithTag(tag));
    if (!l) continue;
    const auto i = static_cast<std::size_t>(tag - 10);
    if (i < model->fuli.size()) {
      l->setHidden(false);
      l->setText(" " + model->fuli[i] + " ");
    } else {
      l->setText("");
      l->setHidden(true);
    }
  }
  if (!model->box_discount.empty()) {
    // Shown before the layout call, because layoutSubviews skips the badge while it is hidden.
    tagL->setHidden(false);
    tagL->setText("  " + model->box_discount + "  ");
    layoutIfNeeded();
    UIViewExtension::setCornerRadius(
        *tagL, 7, platform::RectCorner::TopRight | platform::RectCorner::BottomLeft);
  } else {
    tagL->setHidden(true);
    tagL->setText("");
  }
  setNeedsLayout();
}

// listPath is virtual and is called through `this` when a request needs its path, by which time
// the derived page is complete. Calling it directly in this constructor would not reach the
// derived version.
VLSuOrderListVC::VLSuOrderListVC()
    : PagedListVC({.path = [this] { return listPath(); },
                   .body =
                       [](std::int64_t pagecode) {
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = platform::Json::object();
                         putParameter(body, "username", session.userName());
                         body["type"] = "ios";
                         putParameter(body, "cpsId", session.chanelid());
                         body["pagecode"] = pagecode;
                         return body;
                       }},
                  sharedRecord<VLSuOrderModel>) {}

// Shared setup of both booking pages, called at the end of their viewDidLoad since it starts the
// first load.
void VLSuOrderListVC::setUpList(const std::string& title) {
  navTitleL()->setText(title);
  navTitleL()->sizeToFit();
  // The title also decides the view's identifier, so the wording here and in
  // VLSuMyOrderVC::viewDidLoad must change together.
  view()->setAccessibilityIdentifier(title == "我的预约" ? "VLSuMyOrderVC" : "VLSuOrderVC");
  tableView()->setAccessibilityIdentifier("order_list");
  registerPagedListCell<VLSuOrderCell>(*tableView(), VLSuOrderCell::kReuseIdentifier);
  // Equals the icon's height of 64 plus the 13 above and below it in
  // VLSuOrderCell::layoutSubviews.
  tableView()->setRowHeight(90);
  tableViewDidTriggerHeaderRefresh();
}

void VLSuOrderListVC::viewWillLayoutSubviews() {
  const double top = 0;  // the view starts under the navigation bar
  tableView()->setFrame(Rect(0, top, view()->bounds().width(), view()->bounds().height() - top));
}

std::shared_ptr<platform::TableViewCell> VLSuOrderListVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuOrderCell>(table, indexPath, "order_row_");
  if (!cell) return std::make_shared<platform::TableViewCell>();
  if (const auto* model = list().row(indexPath.row)) cell->setModel(*model);
  return cell;
}

// The row index is not used: whichever booking is tapped, the same page opens.
void VLSuOrderListVC::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  openUserCentreBoxPage();
}

void VLSuOrderVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  // The holder copies the button's own frame, 80 by 25, which navBtn() sets when it creates the
  // button.
  auto holder = std::make_shared<platform::View>(navBtn()->frame());
  holder->addSubview(navBtn());
  platform::navigationItem(*this).setRightBarButtonItem(
      platform::BarButtonItem::withCustomView(holder));
  setUpList("游戏预约");
}

// Made on first use and then kept, so the calls in viewDidLoad work on one button.
const std::shared_ptr<platform::Button>& VLSuOrderVC::navBtn() {
  if (!navBtn_) {
    navBtn_ = std::make_shared<platform::Button>(Rect(0, 0, 80, 25));
    navBtn_->setTitle(std::string("我的预约"), ControlState::Normal);
    navBtn_->titleLabel()->setFont(platform::Font::systemFont(14, platform::FontWeight::Medium));
    navBtn_->setTitleColor(Color::hex(0x333333), ControlState::Normal);
    navBtn_->setAccessibilityIdentifier("order_mine");
    navBtn_->addTarget(
        ControlEvents::TouchUpInside,
        platform::bindWeak(this, [](VLSuOrderVC& p, platform::Control&) { p.goToMyOrderVc(); }));
  }
  return navBtn_;
}

// Does nothing when the page is in no navigation controller. The target is constructed directly,
// so it needs no entry in registerUserCentreListScenes.
void VLSuOrderVC::goToMyOrderVc() {
  if (auto nav = platform::navigationController(*this))
    nav->pushViewController(std::make_shared<VLSuMyOrderVC>(), true);
}

std::string VLSuOrderVC::listPath() const {
  return std::string(paths::kSdkhomeBookinglist);
}

void VLSuMyOrderVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  setUpList("我的预约");
}

std::string VLSuMyOrderVC::listPath() const {
  return std::string(paths::kSdkhomeMybookinglist);
}

// ---- Messages --------------------------------------------------------------

VLUserMsgModel VLUserMsgModel::fromJson(const platform::Json& object) {
  return platform::recordFrom<VLUserMsgModel>(object);
}

// The status text is wrapped in a Json value so that userCentreTruth decides what counts as true.
// readNewsWithModel stores "1" to mark a message as read.
bool VLUserMsgModel::isRead() const {
  return userCentreTruth(platform::Json(status));
}

void VLUserMsgCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  iconView = std::make_shared<platform::ImageView>();
  iconView->setBackgroundColor(Color::hex(0xEDEAFD));
  iconView->setCornerRadius(20);
  nameL = pagedListLabel(15, Color::hex(0x333333), "msg_title");
  timeL = pagedListLabel(11, Color::hex(0x999999), "msg_time");
  timeL->setTextAlignment(platform::TextAlignment::Right);
  showL = pagedListLabel(13, Color::hex(0x666666), "msg_content");
  pointView = std::make_shared<platform::View>();
  pointView->setBackgroundColor(Color::hex(0xFF3B30));
  pointView->setCornerRadius(4);
  pointView->setAccessibilityIdentifier("msg_dot");
  // The dot is added last so that it is drawn over the icon: it starts at x 50, y 20, while the
  // icon reaches to x 56 and starts at y 21.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           iconView, nameL, timeL, showL, pointView})
    contentView()->addSubview(v);
}

void VLUserMsgCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  iconView->setFrame(Rect(16, 21, 40, 40));
  pointView->setFrame(Rect(50, 20, 8, 8));
  nameL->setFrame(Rect(68, 16, w - 200, 22));
  timeL->setFrame(Rect(w - 136, 16, 120, 22));
  showL->setFrame(Rect(68, 44, w - 84, 20));
}

void VLUserMsgCell::setModel(std::shared_ptr<VLUserMsgModel> m) {
  model = std::move(m);
  if (!model) return;
  nameL->setText(model->title);
  timeL->setText(model->addtime);
  showL->setText(model->content);
  // The dot marks unread messages. It is set on each call, so a reused cell does not keep the
  // state of its previous row.
  pointView->setHidden(model->isRead());
}

// This endpoint names its page fields itself, so the keys are spelled out: rows under "c", the
// current page under "nowpage" and the total under "allnum".
VLUserMsgVC::VLUserMsgVC()
    : PagedListVC({.keys = {.rows = "c", .nowPage = "nowpage", .totalPage = "allnum"},
                   .checksStatus = true,
                   .path = [] { return std::string(paths::kMynewsListnews); },
                   .body =
                       [](std::int64_t pagecode) {
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = platform::Json::object();
                         putParameter(body, "username", session.userName());
                         putParameter(body, "channel", session.chanelid());
                         body["pagecode"] = pagecode;
                         return body;
                       }},
                  sharedRecord<VLUserMsgModel>) {}

void VLUserMsgVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  view()->setAccessibilityIdentifier("VLUserMsgVC");
  navTitleL()->setText("消息中心");
  navTitleL()->sizeToFit();
  tableView()->setAccessibilityIdentifier("msg_list");
  registerPagedListCell<VLUserMsgCell>(*tableView(), VLUserMsgCell::kReuseIdentifier);
  // Equals the icon's height of 40 plus the 21 above and below it in
  // VLUserMsgCell::layoutSubviews.
  tableView()->setRowHeight(82);
  tableViewDidTriggerHeaderRefresh();
}

void VLUserMsgVC::viewWillLayoutSubviews() {
  const double top = 0;  // the view starts under the navigation bar
  tableView()->setFrame(Rect(0, top, view()->bounds().width(), view()->bounds().height() - top));
}

std::shared_ptr<platform::TableViewCell> VLUserMsgVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLUserMsgCell>(table, indexPath, "msg_row_");
  if (!cell) return std::make_shared<platform::TableViewCell>();
  if (const auto* model = list().row(indexPath.row)) cell->setModel(*model);
  return cell;
}

void VLUserMsgVC::didSelectRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath& indexPath) {
  const auto* row = list().row(indexPath.row);
  // Covers both an index the list has no row for and a row that holds a null model.
  if (!row || !*row) return;
  // Copies the shared_ptr, so the model stays valid even if the list drops or replaces its rows
  // while the page is being opened or the request is running.
  auto model = *row;
  VLSuWebVC::pushFrom(*this, model->title, model->url);
  if (!model->isRead()) readNewsWithModel(model, indexPath);
}

// Reports one message as read and updates the row only after the server agrees. On a failed
// request or another status nothing changes, so the dot stays and the next tap sends the report
// again.
void VLUserMsgVC::readNewsWithModel(std::shared_ptr<VLUserMsgModel> model,
                                    const platform::IndexPath& path) {
  platform::Json body = platform::Json::object();
  putParameter(body, "id", model->msgId);
  putParameter(body, "username", ShareVale::sharedInstance().userName());
  // The reply may come after the page has closed. A weak reference lets the page go in the
  // meantime, while the model is held strongly.
  const auto weak = platform::weakSelf(this);
  KVDTevNetTool::sharedTool().PostWithURLString(
      std::string(paths::kMynewsNews), body,
      [weak, model, path](const platform::Json& reply) {
        if (userCentreStatus(reply) != 1) return;
        // Done before the page is checked, because the model may be in use even when the page is
        // gone. It must also precede the reload, which reads isRead() again to hide the dot.
        model->status = "1";
        auto p = weak.lock();
        if (!p) return;
        platform::View::performWithoutAnimation([&p, path] {
          p->tableView()->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
        });
        if (p->refreshBlock) {
          // Runs a copy, so the function stays alive even if the call replaces or clears
          // refreshBlock.
          const auto block = p->refreshBlock;
          block();
        }
      },
      [](const platform::HttpError&) {});
}

// A scene already registered under its name is left as it is, so calling this again does not
// replace it. The cell nibs are registered on each call without such a check.
void registerUserCentreListScenes() {
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuBillVC::kScene))
    registry.registerScene<VLSuBillVC>(VLSuTabBarVC::kStoryboard, VLSuBillVC::kScene);
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuOrderVC::kScene))
    registry.registerScene<VLSuOrderVC>(VLSuTabBarVC::kStoryboard, VLSuOrderVC::kScene);
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLUserMsgVC::kScene))
    registry.registerScene<VLUserMsgVC>(VLSuTabBarVC::kStoryboard, VLUserMsgVC::kScene);
  registerCellNib<VLSuBillCell>(VLSuBillCell::kReuseIdentifier);
  registerCellNib<VLSuOrderCell>(VLSuOrderCell::kReuseIdentifier);
  registerCellNib<VLUserMsgCell>(VLUserMsgCell::kReuseIdentifier);
}

}  // namespace channel
