/*
 * Lists a game's servers page by page, with an explanatory note above them when the reply asks for
 * it. The constructor gives the paged-list base the address, the request body and the row mapper,
 * plus a hook that shows or removes the note. viewDidLoad sets up the table and starts loading;
 * cellForRowAtIndexPath then reads the records from the base's list. The note is built on first
 * need and kept, and the root's layout fits it to the width.
 */
#include "channel/usercentre/welfare/VLServerVC.h"

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStoryboard.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/usercentre/welfare/VLServerCell.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordMapper.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

std::shared_ptr<VLServerVC> VLServerVC::fromStoryboard() {
  return platform::Storyboard::named(kUserCentreStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLServerVC>(kScene);
}

VLServerVC::VLServerVC()
    : PagedListVC(
          {.path = [] { return std::string(paths::kServerLists2); },
           .body =
               [](std::int64_t pagecode) {
                 // Built anew for each request, so the game id is the session's current one and
                 // not the one at construction.
                 platform::Json body = platform::Json::object();
                 putParameter(body, "gid", ShareVale::sharedInstance().gameID());
                 body["pagecode"] = pagecode;
                 return body;
               }},
          [](const platform::Json& row) { return platform::recordFrom<VLServerRecord>(row); }) {
  mutableList().setOnFirstReply([this](const platform::Json& reply) {
    const auto head = platform::recordFrom<VLServerListHead>(reply);
    // Passing null takes the note away again, so a later first reply without the flag does not
    // leave an old one standing.
    tableView()->setTableHeaderView(userCentreTruth(*head.autoOpening) ? headView() : nullptr);
  });
}

void VLServerVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLServerVC");
  root->setLayout(platform::bindWeak(this, [](VLServerVC& p, SceneView& v) {
    p.tableView()->setFrame(v.bounds());
    // Reads the field and not headView(), which would build the note during layout even when it is
    // not wanted.
    if (p.headView_) {
      p.headView_->setFrame(Rect(0, 0, v.bounds().width(), kHeadHeight));
      // Only the width follows the view; each label keeps the y and height that headView() gave
      // it.
      for (const auto& label : p.headView_->subviews())
        label->setFrame(Rect(0, label->frame().y(), v.bounds().width(), label->frame().height()));
    }
  }));
  setView(root);
}

void VLServerVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  view()->setBackgroundColor(Color::clear());
  auto& table = tableView();
  table->setAccessibilityIdentifier("server_table");
  table->setBackgroundColor(Color::clear());
  table->registerCellFactory(VLServerCell::kReuseIdentifier, [](const std::string&) {
    return platform::viewFromNib<VLServerCell>(VLServerCell::kReuseIdentifier,
                                               URLEncode::getSdkBundle());
  });
  table->setRowHeight(44);
  // Comes last, when the cell factory and row height are already in place for the rows it brings.
  tableViewDidTriggerHeaderRefresh();
}

// Builds the note once and returns the same view afterwards, so showing it again costs nothing. It
// takes its first width from view(), and later widths come from the root's layout.
const std::shared_ptr<platform::View>& VLServerVC::headView() {
  if (headView_) return headView_;
  const double w = view()->bounds().width();
  headView_ = std::make_shared<platform::View>(Rect(0, 0, w, kHeadHeight));
  headView_->setAccessibilityIdentifier("server_note");
  auto title = userCentreLabel(15, Color::black());
  title->setFont(platform::Font::systemFont(15, platform::FontWeight::Medium));
  title->setFrame(Rect(0, 10, w, 16));
  title->setTextAlignment(platform::TextAlignment::Center);
  title->setText("开服说明：动态开服");
  auto text = userCentreLabel(14, Color::darkGray());
  text->setFrame(Rect(0, 36, w, 40));
  text->setTextAlignment(platform::TextAlignment::Center);
  // Zero lifts the limit on lines, letting the long sentence wrap within its 40 points.
  text->setNumberOfLines(0);
  text->setText("动态开服即上一区服玩家人数达到要求后自动开启下一区服，请以游戏内具体区服为准");
  headView_->addSubview(title);
  headView_->addSubview(text);
  return headView_;
}

std::shared_ptr<platform::TableViewCell> VLServerVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(VLServerCell::kReuseIdentifier, indexPath);
  // The list gives a pointer that may be null; the row then shows an empty record.
  const auto* record = list().row(indexPath.row);
  if (auto server = std::dynamic_pointer_cast<VLServerCell>(cell))
    server->setRecord(record ? *record : VLServerRecord());
  return cell;
}

}  // namespace channel
