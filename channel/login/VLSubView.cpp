/*
 * Lists the account's sub-accounts and lets the player choose one or add another. loadData fills
 * dataSource, which the table callbacks read. A tapped row goes through didSelectRowAtIndexPath to
 * checkLoginDataWithModel, which asks the server and passes an accepted model to loginBlock. A new
 * name runs from addSub through confirmNewName to addSubNameWithName, whose reply replaces the
 * list. Whenever this code changes dataSource it reloads the table, and its alerts appear only
 * while myVC is alive.
 */
#include "channel/login/VLSubView.h"

#include <nlohmann/json.hpp>

#include "channel/login/LoginStepNibs.h"
#include "channel/login/VLSubViewCell.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/StepPanelParts.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16Index.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {
using platform::Color;
using platform::Rect;
}  // namespace

std::shared_ptr<VLSubView> VLSubView::ViewFromXib() {
  // Registration comes first, as the panel is then looked up by its nib name.
  registerLoginStepNibs();
  return stepPanelFromNib<VLSubView>("VLSubView");
}

void VLSubView::build() {
  styleStepPanel(*this, "VLSubView");
  iconView_ = std::make_shared<platform::ImageView>(Rect(16, 14, 36, 36));
  iconView_->setCornerRadius(18);
  iconView_->setClipsToBounds(true);
  addSubview(iconView_);
  nameL_ = std::make_shared<platform::Label>();
  nameL_->setFont(platform::Font::boldSystemFont(15));
  nameL_->setTextColor(Color::hex(0x333333));
  nameL_->setAccessibilityIdentifier("sub_account");
  addSubview(nameL_);
  auto add = makeStepButton("添加小号", "sub_add");
  addSubview(add);
  auto tip = std::make_shared<platform::Label>();
  tip->setText("请选择小号进入游戏");
  tip->setFont(platform::Font::systemFont(12));
  tip->setTextColor(Color::hex(0x999999));
  tip->setFrame(Rect(16, 58, 200, 18));
  addSubview(tip);
  tableView_ = std::make_shared<platform::TableView>();
  tableView_->setBackgroundColor(Color::clear());
  tableView_->setAccessibilityIdentifier("sub_list");
  addSubview(tableView_);
  // The id must match the one cellForRowAtIndexPath dequeues. Each cell is built inside the
  // factory, so its labels exist before they are filled.
  tableView_->registerCellFactory("VLSubViewCell", [](const std::string& id) {
    auto cell = std::make_shared<VLSubViewCell>(platform::TableViewCellStyle::Default, id);
    cell->build();
    return cell;
  });
  tableView_->setRowHeight(kRowHeight);
  tableView_->setDataSource(platform::weakSelf(this));
  tableView_->setDelegate(platform::weakSelf(this));
  add->addTarget(platform::ControlEvents::TouchUpInside,
                 platform::bindWeak(this, [](VLSubView& v, platform::Control&) { v.addSub(); }));
  // The closure belongs to this view, so it uses a plain this; a shared pointer would make the
  // view keep itself alive. At a width of 300 the name spans 60 to 200 and the add button 204 to
  // 284, which leaves a margin of 16.
  setLayout([this, add](platform::SceneView& v) {
    const double w = v.bounds().width();
    nameL_->setFrame(Rect(60, 14, w - 160, 36));
    add->setFrame(Rect(w - 96, 18, 80, 28));
    // The list starts just below the tip, which ends at 58 + 18 = 76, and takes the remaining
    // height.
    tableView_->setFrame(Rect(0, 80, w, v.bounds().height() - 80));
  });
}

void VLSubView::layoutSubviews() {
  SceneView::layoutSubviews();
}

// Shows the account name at once and then asks for the list. Session values that are missing are
// sent as empty strings, so the keys are always present. An HTTP error is ignored here: no message
// appears and the current rows stay.
void VLSubView::loadData() {
  nameL_->setText(ShareVale::sharedInstance().userName().value_or(""));
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  body["z"] = session.userName().value_or("");
  body["c"] = session.gameID().value_or("");
  body["e"] = session.chanelid().value_or("");
  body["f"] = session.appID().value_or("");
  body["t"] = "ios";
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kLoginxiaoXiaohao), body,
      platform::bindWeak(
          this,
          [](VLSubView& v, const platform::Json& reply) {
            // A reply that is no object or has no "data" is treated like an empty list, so all
            // these cases end in the message branch below.
            const auto list = reply.is_object() && reply.contains("data")
                                  ? VLSubViewModel::listFromJson(reply["data"])
                                  : std::vector<VLSubViewModel>();
            // Only a list with entries replaces dataSource. After an empty one the earlier rows
            // stay, the icon falls back to the placeholder and the server's "msg" is shown.
            if (!list.empty()) {
              VLImageViewExtension::setGameIconWithUrlStr(
                  *v.iconView_, platform::textOfKey(reply, "headimage"), "vl_noPic.png");
              v.dataSource = list;
              v.tableView_->reloadData();
              return;
            }
            v.iconView_->setImage(VLImage::sdkImageNamed("vl_noPic.png"));
            const auto msg = reply.is_object() ? reply.find("msg") : reply.end();
            // The type is tested again before msg is read. A missing or null "msg" gives a message
            // without text.
            KVDMessage::showMessage(reply.is_object() && msg != reply.end() && !msg->is_null()
                                        ? std::optional(platform::textOf(*msg))
                                        : std::nullopt,
                                    v.shared_from_this());
          }),
      [](const platform::HttpError&) {});
}

long VLSubView::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(dataSource.size());
}

std::shared_ptr<platform::TableViewCell> VLSubView::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell<VLSubViewCell>("VLSubViewCell", indexPath);
  // at throws for a row outside the list, so the table must not hold more rows than dataSource;
  // this is why every change to the list is followed by reloadData.
  const auto& model = dataSource.at(static_cast<std::size_t>(indexPath.row));
  cell->nameL()->setText(model.nickname);
  // The text is read as a yes/no value, not shown as a time: the label appears only when boolValue
  // gives true.
  cell->lastL()->setHidden(!platform::boolValue(std::string_view(model.lasttime)));
  cell->setAccessibilityIdentifier("sub_row_" + std::to_string(indexPath.row));
  return cell;
}

double VLSubView::heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  return kRowHeight;
}

void VLSubView::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
  // Drops a tap on a row that the list does not have. The negative test must come before the cast,
  // which would turn -1 into a huge index.
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource.size()) return;
  // A copy rather than a reference, so that a later change of dataSource cannot alter the chosen
  // model.
  const auto model = dataSource[static_cast<std::size_t>(path.row)];
  // Stored in the shared session before the server is asked, so it is already there when
  // loginBlock runs.
  ShareVale::sharedInstance().xiaohao_nickName = model.nickname;
  checkLoginDataWithModel(model);
}

// Asks the server to accept a login with the chosen sub-account. "username" is the main account
// from the session and "xh" the sub-account. The progress indicator goes up before the request,
// and both the reply and the error handler take it down first.
void VLSubView::checkLoginDataWithModel(const VLSubViewModel& model) {
  auto& session = ShareVale::sharedInstance();
  // The sub-account's name only: its sign stays out of the log.
  platform::log::info("login: sub-account {} chosen", model.username);
  platform::ViewProgressIndicator::show(shared_from_this());
  platform::Json body = platform::Json::object();
  body["username"] = session.userName().value_or("");
  body["cpsId"] = session.chanelid().value_or("");
  body["gid"] = session.gameID().value_or("");
  body["xh"] = model.username;
  body["login_device"] = session.phoneType();
  body["version"] = "4";
  body["imeil"] = session.idfaStr();
  // The reply handler captures the model by value, because the reference passed in may no longer
  // be valid when the answer arrives.
  KVDTevNetTool::sharedTool().PostWithURLString(
      std::string(paths::kIndexAdddllog), body,
      platform::bindWeak(
          this,
          [model](VLSubView& v, const platform::Json& reply) {
            platform::ViewProgressIndicator::hide(v);
            // A missing "a" counts as 0 and so as a refusal: 1 goes on to loginBlock, while 0 or a
            // negative number brings up the alert.
            const auto a =
                reply.is_object() && reply.contains("a") ? platform::integerValue(reply["a"]) : 0;
            if (a > 0) {
              if (v.loginBlock) {
                // Called through a local copy, so the function stays alive even if the callback
                // replaces loginBlock or releases this view.
                const auto block = v.loginBlock;
                block(model);
              }
              return;
            }
            const auto b = reply.is_object() ? reply.find("b") : reply.end();
            // A missing or null "b" still raises the alert, with its title but no message.
            v.showAlterWithTitle(reply.is_object() && b != reply.end() && !b->is_null()
                                     ? std::optional(platform::textOf(*b))
                                     : std::nullopt);
          }),
      platform::bindWeak(this, [](VLSubView& v, const platform::HttpError&) {
        platform::ViewProgressIndicator::hide(v);
        KVDMessage::showMessage(std::string(kStepsServerError), v.shared_from_this());
      }));
}

// Shows a refusal whose only button closes the panel through doLogout. The action holds the view
// weakly, so an open alert does not keep the panel alive. Without a live myVC no alert appears and
// the panel stays as it is.
void VLSubView::showAlterWithTitle(const std::optional<std::string>& text) {
  auto alert = platform::AlertController::alertControllerWithTitle(std::string("提示"), text);
  const auto weak = platform::weakSelf(this);
  alert->addAction(platform::AlertAction::actionWithTitle(
      "确定", platform::AlertActionStyle::Default, [weak](platform::AlertAction&) {
        if (auto v = weak.lock()) v->doLogout();
      }));
  if (auto vc = myVC.lock()) vc->presentViewController(alert, true);
}

// Empties the list and takes the panel off its parent; the session values are not touched here.
// The table is reloaded right after the clearing, so it does not ask for rows that are gone.
void VLSubView::doLogout() {
  dataSource.clear();
  tableView_->reloadData();
  removeFromSuperview();
}

// Asks for the new name in an alert. Cancelling has no handler and changes nothing; confirming
// passes the text to confirmNewName.
void VLSubView::addSub() {
  auto alert =
      platform::AlertController::alertControllerWithTitle(std::string("添加新小号"), std::nullopt);
  alert->addTextFieldWithConfigurationHandler([](platform::TextField& field) {
    field.setPlaceholder(std::string("名称不能超过8个字符"));
    field.setAccessibilityIdentifier("sub_new_name");
  });
  alert->addAction(
      platform::AlertAction::actionWithTitle("取消", platform::AlertActionStyle::Destructive));
  const auto weak = platform::weakSelf(this);
  // The alert owns its actions, so an action holding the alert strongly would form a cycle and
  // neither would be released.
  const std::weak_ptr<platform::AlertController> weakAlert = alert;
  alert->addAction(platform::AlertAction::actionWithTitle(
      "确认", platform::AlertActionStyle::Default, [weak, weakAlert](platform::AlertAction&) {
        auto v = weak.lock();
        auto a = weakAlert.lock();
        // Both are needed: the alert for its text field and the view to carry on. If either is
        // gone, the tap has no effect.
        if (!v || !a) return;
        v->endEditing(true);
        // Without a text field the name is taken as empty, which confirmNewName refuses.
        v->confirmNewName(a->textFields().empty() ? std::string()
                                                  : a->textFields().front()->text());
      }));
  if (auto vc = myVC.lock()) vc->presentViewController(alert, true);
}

void VLSubView::confirmNewName(const std::string& name) {
  // Counted in UTF-16 units, not bytes: "小号" counts as 2, though it takes 6 bytes in UTF-8, and an
  // emoji outside the basic plane counts as 2. Both limits are checked before any request is sent.
  const auto length = platform::utf16Length(name);
  if (length < 1 || length > kLongestName) {
    KVDMessage::showMessage(std::string("请输入有效字符"), shared_from_this());
    return;
  }
  addSubNameWithName(name);
}

// Sends the same session keys as loadData, plus the new name under "x". It does not check the name
// itself, so callers should come through confirmNewName.
void VLSubView::addSubNameWithName(const std::string& name) {
  auto& session = ShareVale::sharedInstance();
  platform::ViewProgressIndicator::show(shared_from_this());
  platform::Json body = platform::Json::object();
  body["z"] = session.userName().value_or("");
  body["c"] = session.gameID().value_or("");
  body["e"] = session.chanelid().value_or("");
  body["f"] = session.appID().value_or("");
  body["x"] = name;
  body["t"] = "ios";
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kLoginxiaoAddxiaohao), body,
      platform::bindWeak(this,
                         [](VLSubView& v, const platform::Json& reply) {
                           platform::ViewProgressIndicator::hide(v);
                           // A missing "code" counts as 0 and so takes the message branch; only 1
                           // means that the name was added.
                           const auto code = reply.is_object() && reply.contains("code")
                                                 ? platform::integerValue(reply["code"])
                                                 : 0;
                           if (code == 1) {
                             // The reply brings the list itself, so the new name appears without
                             // another call to loadData.
                             v.dataSource = VLSubViewModel::listFromJson(reply["data"]);
                             v.tableView_->reloadData();
                             return;
                           }
                           const auto msg = reply.is_object() ? reply.find("msg") : reply.end();
                           KVDMessage::showMessage(reply.is_object() && msg != reply.end() &&
                                                           !msg->is_null()
                                                       ? std::optional(platform::textOf(*msg))
                                                       : std::nullopt);
                         }),
      platform::bindWeak(this, [](VLSubView& v, const platform::HttpError&) {
        // An HTTP error only takes the indicator down; the list stays and no message is shown.
        platform::ViewProgressIndicator::hide(v);
      }));
}

}  // namespace channel
