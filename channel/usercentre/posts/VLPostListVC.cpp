/*
 * Runs a paged list of posts whose path, texts and cells come from a subclass. The constructor
 * hands the request form and row reader to PagedListVC, viewDidLoad sets up the table and starts
 * the first load, and the rows callback then shows or hides the empty view. Cells and taps both
 * read their post through post(), so the list held by the base class is the only source of rows.
 */
#include "channel/usercentre/posts/VLPostListVC.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/posts/VLActivityCell.h"
#include "channel/usercentre/posts/VLStrategyCell.h"
#include "channel/usercentre/posts/VLStrategyVC.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserForms.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordMapper.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

std::shared_ptr<platform::Label> emptyViewLabel(double size, const Color& color) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

}  // namespace

void pushPostPage(platform::ViewController& from, const std::string& address) {
  VLSuWebVC::pushFrom(from, "", address);
}

// path() is pure virtual here, so it is called inside the lambda at request time, when the
// subclass exists, and not during this constructor.
VLPostListVC::VLPostListVC()
    : PagedListVC(
          {.path = [this] { return std::string(path()); },
           .body =
               [](std::int64_t pagecode) {
                 platform::Json body = userGameForm();
                 body["type"] = "ios";
                 body["pagecode"] = pagecode;
                 return body;
               }},
          [](const platform::Json& row) { return platform::recordFrom<VLPostRecord>(row); }) {
  // Runs once the rows are in, so the count it leads to is current. A failed request does not get
  // here and leaves the empty view as it was.
  mutableList().setOnRows([this](bool first) {
    if (first) showEmptyView();
  });
}

void VLPostListVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  view()->setBackgroundColor(Color::clear());
  auto& table = tableView();
  table->setBackgroundColor(Color::clear());
  table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  table->setAccessibilityIdentifier(std::string(cellIdentifier()) + "_list");
  const std::string identifier = cellIdentifier();
  // The identifier is also the nib's name, and the lambda keeps its own copy of it.
  table->registerCellFactory(identifier, [identifier](const std::string&) {
    return platform::viewFromNib<platform::TableViewCell>(identifier, URLEncode::getSdkBundle());
  });
  // One switch decides two things: lists with a pull-down header size rows by their content, while
  // any other subclass gets the strategy list's fixed 243.
  if (pullsDown()) {
    table->setRowHeight(platform::TableView::automaticDimension);
    setShowRefreshHeader(true);
  } else {
    table->setRowHeight(VLStrategyVC::kRowHeight);
  }
  table->setDataSource(platform::weakSelf(this));
  table->setDelegate(platform::weakSelf(this));
  if (!table->superview()) view()->addSubview(table);
  // Comes last, so that the cell factory, row height and data source are in place before rows
  // arrive.
  tableViewDidTriggerHeaderRefresh();
}

void VLPostListVC::viewWillLayoutSubviews() {
  VLRefreshViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  tableView()->setFrame(Rect(0, 0, b.width(), b.height()));
  // This builds the empty view on the first layout even when it is not shown; only showEmptyView
  // adds it to the page.
  tempView()->setCenter(tableView()->center());
}

const std::shared_ptr<platform::View>& VLPostListVC::tempView() {
  if (tempView_) return tempView_;
  tempView_ = std::make_shared<platform::View>(Rect(0, 0, 200, 120));
  tempView_->setBackgroundColor(Color::clear());
  tempView_->setAccessibilityIdentifier("post_empty");
  // Centred in the 200 wide view: (200 - 120) / 2 = 40. The picture ends at 95, and the label
  // fills 100 to 120.
  auto picture = std::make_shared<platform::ImageView>(Rect(40, 0, 120, 95));
  picture->setImage(VLImage::sdkImageNamed("vl_tab_noPic.png"));
  auto label = emptyViewLabel(14, Color::darkGray());
  label->setFrame(Rect(0, 100, 200, 20));
  label->setTextAlignment(platform::TextAlignment::Center);
  label->setText(emptyText());
  tempView_->addSubview(picture);
  tempView_->addSubview(label);
  return tempView_;
}

void VLPostListVC::showEmptyView() {
  if (list().count() > 0)
    tempView()->removeFromSuperview();
  else
    view()->addSubview(tempView());
}

// Returns a copy, because the pointer from row() can dangle once another page clears or extends
// the rows.
VLPostRecord VLPostListVC::post(long row) const {
  const auto* record = list().row(row);
  return record ? *record : VLPostRecord();
}

std::shared_ptr<platform::TableViewCell> VLPostListVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier(), indexPath);
  // Cells are reused, so fill must overwrite everything the previous post set.
  if (cell) fill(*cell, post(indexPath.row));
  return cell;
}

void VLPostListVC::didSelectRowAtIndexPath(platform::TableView&,
                                           const platform::IndexPath& indexPath) {
  pushPostPage(*this, post(indexPath.row).openurl);
}

}  // namespace channel
