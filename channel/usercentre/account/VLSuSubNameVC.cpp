/*
 * Runs a page that lists sub-accounts and lets the player add one, rename one or log out. loadView
 * builds the views, viewDidLoad fills them and calls loadData, and the reply replaces
 * `dataSource`, the one vector the table callbacks read. Both dialogs go through presentNameAlert,
 * which passes on a name only after isValidName accepts it. Adding and renaming never edit the
 * rows themselves: on success they call loadData, and the server's list brings the change. Rows
 * are shared records, so a dialog can keep one while the list is replaced.
 */
#include "channel/usercentre/account/VLSuSubNameVC.h"

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/usercentre/account/VLSuSuNameCell.h"
#include "channel/usercentre/shared/CheckedReply.h"
#include "channel/usercentre/shared/UserCentreStoryboard.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/UserForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "channel/wire/ReplyReader.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16Index.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "platform/values/RecordMapper.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Rect;

using SubNameRows = std::vector<std::shared_ptr<VLSuSubNameModel>>;

// Each record moves into its own shared_ptr, so the row, the cell showing it and an open rename
// dialog refer to one object, `isShow` included.
CheckedReply<SubNameRows> readSubNames(const platform::Json& reply) {
  return readCheckedReply<SubNameRows>(reply, [](const platform::Json& taken) {
    SubNameRows names;
    // The loop binds to a member of the temporary record, which keeps that record alive until the
    // loop ends; the elements can therefore be moved from.
    for (auto& m : platform::recordFrom<VLSuSubNameList>(taken).c)
      names.push_back(std::make_shared<VLSuSubNameModel>(std::move(m)));
    return names;
  });
}

}  // namespace

std::shared_ptr<VLSuSubNameVC> VLSuSubNameVC::fromStoryboard() {
  return platform::Storyboard::named(kUserCentreStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLSuSubNameVC>(kScene);
}

void VLSuSubNameVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setBackgroundColor(Color::hex(0xF5F6F8));
  root->setAccessibilityIdentifier("VLSuSubNameVC");
  auto header = std::make_shared<View>();
  header->setBackgroundColor(Color::white());
  iconView_ = std::make_shared<ImageView>(Rect(16, 12, 44, 44));
  iconView_->setCornerRadius(22);
  // The radius of 22 is half of the 44-point side, which makes a circle; without clipping the
  // image would keep its square corners.
  iconView_->setClipsToBounds(true);
  iconView_->setAccessibilityIdentifier("subname_icon");
  nameL_ = userCentreLabel(16, Color::hex(0x333333));
  nameL_->setAccessibilityIdentifier("subname_account");
  auto add = std::make_shared<Button>();
  add->setTitle(std::string("添加小号"), ControlState::Normal);
  add->setTitleColor(Color::white(), ControlState::Normal);
  add->setBackgroundColor(kUserCentrePurple);
  add->setCornerRadius(14);
  add->titleLabel()->setFont(Font::systemFont(13));
  add->setAccessibilityIdentifier("subname_add");
  header->addSubview(iconView_);
  header->addSubview(nameL_);
  header->addSubview(add);
  tableView_ = std::make_shared<TableView>();
  tableView_->setBackgroundColor(Color::clear());
  tableView_->setAccessibilityIdentifier("subname_list");
  auto out = std::make_shared<Button>();
  out->setTitle(std::string("退出登录"), ControlState::Normal);
  out->setTitleColor(Color::white(), ControlState::Normal);
  out->setBackgroundColor(kUserCentrePurple);
  out->setCornerRadius(22);
  out->setAccessibilityIdentifier("subname_logout");
  root->addSubview(header);
  root->addSubview(tableView_);
  root->addSubview(out);
  // The page owns the view tree that holds these buttons, so their handlers hold the page weakly;
  // a strong reference would form a cycle and keep both alive.
  add->addTarget(platform::ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuSubNameVC& p, Control&) { p.addSubName(); }));
  out->addTarget(platform::ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuSubNameVC& p, Control&) { p.doLogout(); }));
  // Frames are worked out again from the current size at each layout. On a 375 by 667 view the
  // name spans x 72 to 267 and the add button x 275 to 359; the table starts at y 76 and is 667 -
  // 76 - 70 = 521 high, so it ends at 597, ten points above the logout button, which takes y 607
  // to 651. A change to one height needs the matching constants changed too.
  root->setLayout(platform::bindWeak(this, [header, add, out](VLSuSubNameVC& p, SceneView& v) {
    const double w = v.bounds().width();
    const double h = v.bounds().height();
    // The view starts under the navigation bar here.
    const double top = 0;
    header->setFrame(Rect(0, top, w, 68));
    p.nameL()->setFrame(Rect(72, 12, w - 180, 44));
    add->setFrame(Rect(w - 100, 20, 84, 28));
    p.tableView()->setFrame(Rect(0, top + 76, w, h - top - 76 - 70));
    out->setFrame(Rect(24, h - 60, w - 48, 44));
  }));
  setView(root);
}

// `iconUrl` is read once, here, so whoever creates the page has to set it before the view loads.
// `logoutBlock` is read at the tap and may be set later.
void VLSuSubNameVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  setTitle("小号管理");
  VLImageViewExtension::setGameIconWithUrlStr(*iconView_, iconUrl, "vl_noPic.png");
  nameL_->setText(ShareVale::sharedInstance().userName().value_or(""));
  // The cell factory is registered before the data source is set and the first load starts,
  // because cellForRowAtIndexPath dequeues by this identifier.
  tableView_->registerCellFactory(VLSuSuNameCell::kReuseIdentifier, [](const std::string&) {
    return platform::viewFromNib<VLSuSuNameCell>(VLSuSuNameCell::kReuseIdentifier,
                                                 URLEncode::getSdkBundle());
  });
  tableView_->setDataSource(platform::weakSelf(this));
  tableView_->setDelegate(platform::weakSelf(this));
  loadData();
}

void VLSuSubNameVC::toast(const std::optional<std::string>& text) {
  KVDMessage::showMessage(text, view());
}

// Asks for the whole list and swaps it in; nothing is merged. A refused reply leaves the present
// rows as they are and says nothing, while a failed request shows the server error text.
void VLSuSubNameVC::loadData() {
  NetWorkManager::sharedInstance().PostCouponURLReading(
      std::string(paths::kSdkhomeMyxiaohao), userGameForm(),
      readThen(readSubNames,
               platform::bindWeak(this,
                                  [](VLSuSubNameVC& p, CheckedReply<SubNameRows> read) {
                                    if (!read.taken) return;
                                    // The vector is replaced before the reload, since the table
                                    // takes its row count, heights and cells from it.
                                    p.dataSource = std::move(read.record);
                                    p.tableView()->reloadData();
                                  })),
      platform::bindWeak(this, [](VLSuSubNameVC& p, const platform::HttpError&) {
        p.toast(std::string(kUserCentreServerError));
      }));
}

// Length is counted in UTF-16 units, not in visible characters: eight Chinese characters of one
// unit each pass, while an emoji outside the basic plane takes two, so four of them pass and five
// (10 units) fail. An empty name has length 0 and fails. Spaces count like any other character.
bool VLSuSubNameVC::isValidName(const std::string& name) {
  const auto length = platform::utf16Length(name);
  return length >= 1 && length <= kLongestName;
}

// Shared by the add and rename dialogs, which differ in the title and in `confirmed`. The callback
// gets the page as an argument, so callers need not capture it. The page must be owned by a
// shared_ptr, as shared_from_this is called here.
void VLSuSubNameVC::presentNameAlert(
    const std::string& title, std::function<void(VLSuSubNameVC&, const std::string&)> confirmed) {
  auto alert = platform::AlertController::alertControllerWithTitle(title, std::nullopt);
  alert->addTextFieldWithConfigurationHandler([](platform::TextField& field) {
    field.setPlaceholder(std::string("名称不能超过8个字符"));
    field.setAccessibilityIdentifier("subname_field");
  });
  alert->addAction(
      platform::AlertAction::actionWithTitle("取消", platform::AlertActionStyle::Destructive));
  // The alert owns its actions, so an action that held the alert strongly would keep it alive for
  // good.
  const std::weak_ptr<platform::AlertController> weakAlert = alert;
  // The dialog holds the page until it closes.
  auto self = std::static_pointer_cast<VLSuSubNameVC>(shared_from_this());
  alert->addAction(platform::AlertAction::actionWithTitle(
      "确认", platform::AlertActionStyle::Default,
      [self, weakAlert, confirmed](platform::AlertAction&) {
        auto a = weakAlert.lock();
        self->view()->endEditing(true);
        // A vanished alert or one without a field gives an empty string, which the length check
        // below turns down like an empty entry.
        const std::string name =
            a && !a->textFields().empty() ? a->textFields().front()->text() : std::string();
        if (!isValidName(name)) {
          // `confirmed` is not run here, so no request goes out for a bad name; the player has to
          // open the dialog again.
          self->toast(std::string("请输入有效字符"));
          return;
        }
        confirmed(*self, name);
      }));
  presentViewController(alert, true);
}

void VLSuSubNameVC::addSubName() {
  presentNameAlert("添加新小号",
                   [](VLSuSubNameVC& p, const std::string& name) { p.addSubNameWithName(name); });
}

// Sends the name with the session's account, game, channel and app values under short keys. The
// indicator goes up before the request, and each of the two reply handlers takes it down first, so
// a new way out of this method has to do the same.
void VLSuSubNameVC::addSubNameWithName(const std::string& name) {
  auto& session = ShareVale::sharedInstance();
  platform::ViewProgressIndicator::show(view());
  platform::Json body = platform::Json::object();
  putParameter(body, "z", session.userName());
  putParameter(body, "c", session.gameID());
  putParameter(body, "e", session.chanelid());
  putParameter(body, "f", session.appID());
  putParameter(body, "x", std::optional(name));
  NetWorkManager::sharedInstance().PostCouponURLReading(
      std::string(paths::kLoginxiaoAddxiaohao), body,
      readThen(platform::recordFrom<VLSuSubNameAddReply>,
               platform::bindWeak(this,
                                  [](VLSuSubNameVC& p, const VLSuSubNameAddReply& read) {
                                    platform::ViewProgressIndicator::hide(*p.view());
                                    // `code` starts at 0, so a reply that leaves it unset counts
                                    // as a refusal. Success shows no text; the new row appears
                                    // with the reload.
                                    if (read.code == 1) {
                                      p.loadData();
                                      return;
                                    }
                                    // The server's text is put after a fixed prefix: "已存在" becomes
                                    // "小号已存在", and an empty `msg` leaves the prefix alone.
                                    p.toast("小号" + read.msg);
                                  })),
      platform::bindWeak(this, [](VLSuSubNameVC& p, const platform::HttpError&) {
        platform::ViewProgressIndicator::hide(*p.view());
      }));
}

void VLSuSubNameVC::showEditSubnameAlterWithModel(std::shared_ptr<VLSuSubNameModel> model) {
  // The closure keeps the record itself, not its row number, so a reload while the dialog is open
  // cannot make the rename hit another row.
  presentNameAlert("修改小号昵称", [model](VLSuSubNameVC& p, const std::string& name) {
    p.doEditSubNameWithModel(model, name);
  });
}

// The record is only read here: its `username` tells the server which sub-account to rename, and
// the new nickname reaches the screen through loadData. A null record ends the call before any
// request.
void VLSuSubNameVC::doEditSubNameWithModel(std::shared_ptr<VLSuSubNameModel> model,
                                           const std::string& nickname) {
  if (!model) return;
  auto& session = ShareVale::sharedInstance();
  platform::Json body = userForm();
  putParameter(body, "gid", session.gameID());
  putParameter(body, "appid", session.appID());
  putParameter(body, "xiaohao", std::optional(model->username));
  putParameter(body, "nickname", std::optional(nickname));
  NetWorkManager::sharedInstance().PostCouponURLReading(
      std::string(paths::kSdkhomeEditxiaohao), body,
      readThen(readCheckedVerdict,
               platform::bindWeak(this,
                                  [](VLSuSubNameVC& p, const CheckedReply<std::monostate>& read) {
                                    if (read.taken) {
                                      p.loadData();
                                      return;
                                    }
                                    p.toast(read.message);
                                  })),
      platform::bindWeak(this, [](VLSuSubNameVC& p, const platform::HttpError&) {
        p.toast(std::string(kUserCentreServerError));
      }));
}

void VLSuSubNameVC::doLogout() {
  if (!logoutBlock) return;
  // The copy keeps the callable alive while it runs, even if the block clears or replaces
  // `logoutBlock`.
  const auto block = logoutBlock;
  block();
}

long VLSuSubNameVC::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(dataSource.size());
}

// Cells are reused, so the record, index path, identifier and refresh block are all set again each
// time; a leftover index path would refresh the wrong row. If nothing can be dequeued, a plain
// empty cell is returned.
std::shared_ptr<platform::TableViewCell> VLSuSubNameVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell =
      table.dequeueReusableCell<VLSuSuNameCell>(VLSuSuNameCell::kReuseIdentifier, indexPath);
  if (!cell) return std::make_shared<platform::TableViewCell>();
  cell->setModel(dataSource.at(static_cast<std::size_t>(indexPath.row)));
  cell->indexPath = indexPath;
  cell->setAccessibilityIdentifier("subname_row_" + std::to_string(indexPath.row));
  // The page holds the table and the table its cells, so the block holds the page weakly.
  // Reloading the row makes the table ask for its height again, which is how a changed `isShow`
  // takes effect.
  cell->doRefreshBlock =
      platform::bindWeak(this, [](VLSuSubNameVC& p, const platform::IndexPath& path) {
        platform::View::performWithoutAnimation([&p, path] {
          p.tableView()->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
        });
      });
  return cell;
}

double VLSuSubNameVC::heightForRowAtIndexPath(platform::TableView&,
                                              const platform::IndexPath& indexPath) {
  // The cast turns a negative row into a huge number, so the single comparison below covers both
  // ends of the range. A row outside the list gets the collapsed height.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= dataSource.size()) return VLSuSuNameCell::kCollapsedHeight;
  return dataSource[row]->isShow ? VLSuSuNameCell::kExpandedHeight
                                 : VLSuSuNameCell::kCollapsedHeight;
}

void VLSuSubNameVC::didSelectRowAtIndexPath(platform::TableView&,
                                            const platform::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= dataSource.size()) return;
  // Passes the shared record on, not a copy; didSelect ignores rows outside the list, so the
  // dialog starts with a row that exists.
  showEditSubnameAlterWithModel(dataSource[row]);
}

}  // namespace channel
