/*
 * Shows the player's messages as a paged list and reports a message as read once it is opened. The
 * constructor gives the base class the path, the request body and the reply keys, and viewDidLoad
 * prepares the table and starts the first load. A tap opens the web page at once; for an unread
 * message it also posts the id, and an agreeing reply changes the shared model, reloads the row
 * and runs refreshBlock.
 */
#include "channel/usercentre/bookings/VLUserMsgVC.h"

#include <nlohmann/json.hpp>

#include "channel/session/ShareVale.h"
#include "channel/ui/VLRefreshViewController.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/bookings/VLUserMsgCell.h"
#include "channel/usercentre/shared/ListPage.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/ReplyReader.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace channel {

VLUserMsgVC::VLUserMsgVC()
    : PagedListVC({.keys = {.rows = "c", .nowPage = "nowpage", .totalPage = "allnum"},
                   .checksStatus = true,
                   .path = [] { return std::string(paths::kMynewsListnews); },
                   .body =
                       [](std::int64_t pagecode) {
                         // Read when a body is built, not when the screen is made, so the request
                         // carries the session's current channel id.
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = userForm();
                         putParameter(body, "channel", session.chanelid());
                         body["pagecode"] = pagecode;
                         return body;
                       }},
                  sharedRowFrom<VLUserMsgModel>) {}

void VLUserMsgVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  view()->setAccessibilityIdentifier("VLUserMsgVC");
  navTitleL()->setText("消息中心");
  navTitleL()->sizeToFit();
  tableView()->setAccessibilityIdentifier("msg_list");
  registerTableCell<VLUserMsgCell>(*tableView());
  // Keep equal to heightForRowAtIndexPath in the header. The cell's layout counts on 82 as well:
  // the icon takes 21 + 40 and leaves 21 below.
  tableView()->setRowHeight(82);
  // Starts the first load the way a pull-down does, so it comes last, after the cell class is
  // registered.
  tableViewDidTriggerHeaderRefresh();
}

void VLUserMsgVC::viewWillLayoutSubviews() {
  const double top = 0;  // the view starts under the navigation bar
  tableView()->setFrame(
      platform::Rect(0, top, view()->bounds().width(), view()->bounds().height() - top));
}

std::shared_ptr<platform::TableViewCell> VLUserMsgVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLUserMsgCell>(table, indexPath, "msg_row_");
  // The table needs a cell in any case, so a failed dequeue gives a plain empty one instead of
  // null.
  if (!cell) return std::make_shared<platform::TableViewCell>();
  if (const auto* model = list().row(indexPath.row)) cell->setModel(*model);
  return cell;
}

void VLUserMsgVC::didSelectRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath& indexPath) {
  const auto* row = list().row(indexPath.row);
  // Covers both a missing row and a row that holds a null message.
  if (!row || !*row) return;
  // The row pointer leads into the list, so the shared pointer is copied out to keep the message
  // alive whatever happens to the list.
  auto model = *row;
  VLSuWebVC::pushFrom(*this, model->title, model->url);
  // A message already read sends no request and so does not run refreshBlock either.
  if (!model->isRead()) readNewsWithModel(model, indexPath);
}

void VLUserMsgVC::readNewsWithModel(std::shared_ptr<VLUserMsgModel> model,
                                    const platform::IndexPath& path) {
  platform::Json body = platform::Json::object();
  putParameter(body, "id", *model->msgId);
  putParameter(body, "username", ShareVale::sharedInstance().userName());
  // The row reads as read once the server agrees, only while the list is shown.
  KVDTevNetTool::sharedTool().PostReadingWithURLString(
      std::string(paths::kMynewsNews), body,
      readThen([](const platform::Json& reply) { return userCentreStatus(reply) == 1; },
               platform::bindWeak(this,
                                  [model, path](VLUserMsgVC& p, bool agreed) {
                                    if (!agreed) return;
                                    // Changed before the reload, because the reloaded cell reads
                                    // its dot from isRead() on the shared message.
                                    model->status = "1";
                                    platform::View::performWithoutAnimation([&p, path] {
                                      p.tableView()->reloadRowsAtIndexPaths(
                                          {path}, platform::TableViewRowAnimation::None);
                                    });
                                    if (p.refreshBlock) {
                                      // Running a copy lets the block replace or clear
                                      // refreshBlock without destroying the function that is still
                                      // executing.
                                      const auto block = p.refreshBlock;
                                      block();
                                    }
                                  })),
      [](const platform::HttpError&) {});
}

}  // namespace channel
