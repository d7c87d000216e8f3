/*
 * Connects the paged list to booking rows. The constructor supplies the request and the row
 * reader, setUpList prepares the table and starts the first load, and the table callbacks then
 * show rows from list(). Subclasses call setUpList from viewDidLoad, when the table is there to
 * set up.
 */
#include "channel/usercentre/bookings/VLSuOrderListVC.h"

#include <nlohmann/json.hpp>
#include "channel/ui/VLSuWebVC.h"

#include "channel/session/ShareVale.h"
#include "channel/usercentre/bookings/VLSuOrderCell.h"
#include "channel/usercentre/shared/ListPage.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace channel {

// listPath sits in a lambda so that the virtual call waits until a path is needed; called directly
// in this constructor, it would reach the pure virtual. The body likewise reads the session when
// it is built.
VLSuOrderListVC::VLSuOrderListVC()
    : PagedListVC({.path = [this] { return listPath(); },
                   .body =
                       [](std::int64_t pagecode) {
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = userForm();
                         body["type"] = "ios";
                         putParameter(body, "cpsId", session.chanelid());
                         body["pagecode"] = pagecode;
                         return body;
                       }},
                  sharedRowFrom<VLSuOrderModel>) {}

void VLSuOrderListVC::setUpList(const std::string& title) {
  navTitleL()->setText(title);
  navTitleL()->sizeToFit();
  // The title also picks the identifier, so changing the subclass's "我的预约" would change it to
  // "VLSuOrderVC".
  view()->setAccessibilityIdentifier(title == "我的预约" ? "VLSuMyOrderVC" : "VLSuOrderVC");
  tableView()->setAccessibilityIdentifier("order_list");
  registerTableCell<VLSuOrderCell>(*tableView());
  tableView()->setRowHeight(90);
  // Comes last, as the rows of this load need the cell registered above.
  tableViewDidTriggerHeaderRefresh();
}

void VLSuOrderListVC::viewWillLayoutSubviews() {
  const double top = 0;  // the view starts under the navigation bar
  tableView()->setFrame(
      platform::Rect(0, top, view()->bounds().width(), view()->bounds().height() - top));
}

std::shared_ptr<platform::TableViewCell> VLSuOrderListVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuOrderCell>(table, indexPath, "order_row_");
  if (!cell) return std::make_shared<platform::TableViewCell>();
  // row() gives a pointer, and a null one leaves the cell unfilled.
  if (const auto* model = list().row(indexPath.row)) cell->setModel(*model);
  return cell;
}

void VLSuOrderListVC::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  openUserCentreBoxPage();
}

}  // namespace channel
