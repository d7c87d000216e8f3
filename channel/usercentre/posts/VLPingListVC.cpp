/*
 * Builds and sends the requests that both comment lists have in common. The pager set up in the
 * constructor asks back for the path and the body of a page, and both answers go through virtuals,
 * so a subclass adds its own path and parameters without touching the paging. Sending a comment
 * takes the account values from the same ShareVale session, and either outcome ends in a toast.
 */
#include "channel/usercentre/posts/VLPingListVC.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/ReplyReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace channel {

// The factory keeps the bare pointer, not a copy of the text, so `identifier` must outlive the
// registration; static constants such as kReuseIdentifier do. It serves as reuse identifier and
// nib name at once.
void registerPingCellFactory(platform::TableView& table, const char* identifier) {
  table.registerCellFactory(identifier, [identifier](const std::string&) {
    return platform::viewFromNib<platform::TableViewCell>(identifier, URLEncode::getSdkBundle());
  });
}

double pingKeyWindowBottomInset() {
  auto window = platform::Application::shared().keyWindow();
  return window ? window->safeAreaInsets().bottom : 0;
}

// The callbacks reach pure virtuals through `this`, so they may run only after the subclass is
// built, not during this constructor.
VLPingListVC::VLPingListVC()
    : PagedListVC({.keys = {.rowsIn = "c", .pagesIn = "c"},
                   .checksStatus = true,
                   .path = [this] { return std::string(listPath()); },
                   .body = [this](std::int64_t pagecode) { return listParameters(pagecode); }},
                  VLPingModel::fromJson) {}

void VLPingListVC::toast(const std::optional<std::string>& text) {
  KVDMessage::showMessage(text, view());
}

platform::Json VLPingListVC::listParameters(std::int64_t pagecode) const {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "appid", session.appID());
  putParameter(body, "gid", session.gameID());
  putParameter(body, "username", session.userName());
  putParameter(body, "cpsId", session.chanelid());
  addListParameters(body);
  // Written after the subclass's parameters, so the pager's page number wins if both set this key.
  body["pagecode"] = pagecode;
  return body;
}

std::shared_ptr<VLPingModel> VLPingListVC::record(long row) const {
  const auto* model = list().row(row);
  return model ? *model : nullptr;
}

void VLPingListVC::doCommitWithText(const std::string& text) {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "gid", session.gameID());
  putParameter(body, "username", session.userName());
  putParameter(body, "appid", session.appID());
  body["content"] = text;
  putParameter(body, "cpsId", session.chanelid());
  addCommitParameters(body);
  // The screen stays until the reply comes.
  auto self = std::dynamic_pointer_cast<VLPingListVC>(shared_from_this());
  KVDTevNetTool::sharedTool().PostReadingWithURLString(
      std::string(paths::kSdkcommentsCommit), body,
      readThen(userCentreMessage,
               [self](const std::optional<std::string>& message) { self->toast(message); }),
      [self](const platform::HttpError&) { self->toast(std::string(kUserCentreServerError)); });
}

}  // namespace channel
