/*
 * Shows the game's comments below a banner and a title bar with a sort menu, and above the shared
 * input bar. The chosen order lives in `flag`, which goes out as "px" when a page is asked for, so
 * a menu choice stores it and then reloads. A tap on a row pushes a VLPingTwoVC that gets the
 * row's own record, not a copy, so a like given there changes the record this list holds as well.
 */
#include "channel/usercentre/posts/VLPingVC.h"

#include <algorithm>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "channel/ui/VLImage.h"
#include "channel/usercentre/posts/VLPingCell.h"
#include "channel/usercentre/posts/VLPingTwoVC.h"
#include "channel/usercentre/posts/VLPingWebPages.h"
#include "channel/usercentre/shared/UserCentreMenu.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/DropDownMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace channel {

namespace {

using platform::Color;
using platform::Font;
using platform::Rect;

}  // namespace

void VLPingVC::viewDidLoad() {
  VLPingListVC::viewDidLoad();
  view()->setAccessibilityIdentifier("VLPingVC");
  _initUI();
}

void VLPingVC::_initUI() {
  view()->setBackgroundColor(Color::clear());
  auto& table = tableView();
  table->setBackgroundColor(Color::clear());
  table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  table->setAccessibilityIdentifier("ping_list");
  view()->addSubview(picView());
  // Set before the first load below, which sends it as "px". 1 is the place of "按热度" in `menuArr`,
  // the same text the menu starts with.
  flag = 1;
  menuArr = {"按时间", "按热度"};
  // topView() also builds the menu and makes this screen its data source, so `menuArr` is filled
  // beforehand.
  view()->addSubview(topView());
  registerPingCellFactory(*table, VLPingCell::kReuseIdentifier);
  table->setRowHeight(platform::TableView::automaticDimension);
  table->setDataSource(platform::weakSelf(this));
  table->setDelegate(platform::weakSelf(this));
  if (!table->superview()) view()->addSubview(table);
  setShowRefreshHeader(true);
  // Comes after the data source and cell factory are in place, so that arriving rows can be shown.
  tableViewDidTriggerHeaderRefresh();
  layoutPage();
}

const std::shared_ptr<platform::ImageView>& VLPingVC::picView() {
  if (!picView_) {
    picView_ = std::make_shared<platform::ImageView>();
    picView_->setImage(VLImage::sdkImageNamed("vl_tab_ping_topPic.png"));
    picView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    picView_->setUserInteractionEnabled(true);
    picView_->setAccessibilityIdentifier("ping_banner");
    // Weak because the screen owns the banner, and the banner its recognizer.
    picView_->addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
            this, [](VLPingVC& self, platform::GestureRecognizer&) { self.goToRoleVC(); })));
  }
  return picView_;
}

const std::shared_ptr<platform::View>& VLPingVC::topView() {
  if (!topView_) {
    topView_ = std::make_shared<platform::View>(
        Rect(0, 0, platform::Screen::main().bounds().width(), kTopViewHeight));
    topView_->setAccessibilityIdentifier("ping_top");
    auto title = std::make_shared<platform::Label>(Rect(16, 0, 100, kTopViewHeight));
    title->setText("游戏点评");
    title->setTextColor(Color::black());
    title->setFont(Font::systemFont(15, platform::FontWeight::Medium));
    title->setTextAlignment(platform::TextAlignment::Left);
    topView_->addSubview(title);
    topView_->addSubview(menu());
  }
  return topView_;
}

const std::shared_ptr<platform::DropDownMenu>& VLPingVC::menu() {
  if (!menu_) {
    using namespace platform;
    const double width = Screen::main().bounds().width();
    menu_ = userCentreMenu(Rect(width - 16 - 80, 0, 80, kTopViewHeight), "ping_menu", "按热度",
                           Color::rgb255(240, 240, 240), Color::white());
    // shared_from_this needs the screen to be held by a shared_ptr already, so the menu must not
    // be read for the first time in a constructor.
    menu_->setDataSource(std::dynamic_pointer_cast<DropDownMenuDataSource>(shared_from_this()));
    menu_->setDelegate(std::dynamic_pointer_cast<DropDownMenuDelegate>(shared_from_this()));
  }
  return menu_;
}

void VLPingVC::viewDidAppear(bool animated) {
  VLPingListVC::viewDidAppear(animated);
  // The view may have got its final size since viewDidLoad, so the frames are worked out again.
  layoutPage();
}

// The table gets what is left between the title bar and the input bar. With the title bar ending
// at 150 and the input bar starting at 600 it is 450 high; if the input bar started at 120, the
// height would be held at 0 instead of -30.
void VLPingVC::layoutPage() {
  const auto b = view()->bounds();
  const double barTop = placeInputView(b.height());
  picView()->setFrame(Rect(0, 0, b.width(), kBannerHeight));
  topView()->setFrame(Rect(0, kBannerHeight + kTopViewGap, b.width(), kTopViewHeight));
  const double tableTop = topView()->frame().maxY();
  tableView()->setFrame(Rect(0, tableTop, b.width(), std::max(0.0, barTop - tableTop)));
}

void VLPingVC::goToRoleVC() {
  pushPingWebPage(*this, kPingRulesTitle, kPingRulesPath);
}

const char* VLPingVC::listPath() const {
  return paths::kSdkcommentsGet.data();
}

void VLPingVC::addListParameters(platform::Json& body) const {
  // Read when the body is built, so further pages keep the order of the first until the menu
  // changes it.
  body["px"] = flag;
}

std::shared_ptr<platform::TableViewCell> VLPingVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(VLPingCell::kReuseIdentifier, indexPath);
  if (auto* row = dynamic_cast<VLPingCell*>(cell.get())) {
    row->myVC = weak_from_this();
    // Cells are reused, so the record is bound on each request for a cell; past the end it is
    // nullptr, which setModel accepts.
    row->setModel(record(indexPath.row));
  }
  return cell;
}

// A row without a record is ignored, and so is a tap when no navigation controller is found.
void VLPingVC::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
  auto model = record(indexPath.row);
  if (!model) return;
  auto nav = platform::navigationController(*this);
  // The screen may sit inside another one, so the search climbs the parents and stops at the
  // nearest that has a navigation controller.
  for (auto* parent = parentViewController(); !nav && parent;
       parent = parent->parentViewController())
    nav = platform::navigationController(*parent);
  if (!nav) return;
  auto detail = std::make_shared<VLPingTwoVC>();
  // Has to come before the push: loading the detail view builds its header and its first request
  // from this record.
  detail->setHeadModel(model);
  nav->pushViewController(detail, true);
}

void VLPingVC::didSelectOptionAtIndex(platform::DropDownMenu&, long index, const std::string&) {
  // Stored before the reload, because the request reads `flag`; the other way round the list could
  // load in the old order. Index 0 sends "px" 0, index 1 sends 1.
  flag = index;
  tableViewDidTriggerHeaderRefresh();
}

}  // namespace channel
