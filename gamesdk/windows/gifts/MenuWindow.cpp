/*
 * Holds the state and server requests shared by windows that show a list of menus. A chosen item
 * goes through requestMenuData, and its reply reaches the caller's didLoad only while the window
 * is alive and open. The next request cancels countdowns under the id in lastMenu_, so a subclass
 * has to keep that field at the menu it bound last. Delayed work and observers reach the window
 * through weak bindings, so a pending callback does not keep it alive.
 */
#include "gamesdk/windows/gifts/MenuWindow.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/values/Json.h"

namespace gamesdk {
namespace {

// A reply field as text: a text as it is, a number written out, else "".
std::string replyText(const platform::Json& data, const char* key) {
  if (!data.is_object()) return {};
  auto found = data.find(key);
  if (found == data.end()) return {};
  // Strings are taken with get because dump() would keep their JSON quotes. The text "A1" comes
  // back as A1, and the number 1001 as 1001.
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number()) return found->dump();
  return {};
}

}  // namespace

GiftsMenuList menuListOf(std::vector<ZRJHMenuItem> menus) {
  GiftsMenuList list;
  list.reserve(menus.size());
  // Each record gets its own shared object, so the window and the menu cells work on the same item
  // and a change to its isExpand is seen by both.
  for (auto& menu : menus) list.push_back(std::make_shared<ZRJHMenuItem>(std::move(menu)));
  return list;
}

MenuWindow::MenuWindow(ActivityWindowClass windowClass, KeptMenus kept)
    : ActivityWindowBase(windowClass), kept_(kept) {}
MenuWindow::~MenuWindow() = default;

void MenuWindow::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  userInfo_ = std::move(role);
}

void MenuWindow::setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) {
  if (kept_ == KeptMenus::Gifts) menus_ = menuListOf(std::move(menus));
}

void MenuWindow::setMenuHallInfo(std::vector<ZRJHMenuItem> menus) {
  if (kept_ == KeptMenus::Hall) menus_ = menuListOf(std::move(menus));
}

void MenuWindow::closeClick() {
  close(true);
}

void MenuWindow::dissmiss() {
  close(false);
}

void MenuWindow::handleApplicationDidBecomeActive() {
  refreshData();
}

const std::shared_ptr<ZRJHPropsGiftsViewModel>& MenuWindow::viewModel() {
  if (!viewModel_) viewModel_ = std::make_shared<ZRJHPropsGiftsViewModel>();
  return viewModel_;
}

ZRJSuperRoleModel MenuWindow::role() const {
  return userInfo_ ? *userInfo_ : ZRJSuperRoleModel{};
}

std::string MenuWindow::currentMenuId() const {
  return currentItem_ ? currentItem_->menu_id : std::string();
}

// The item must not be null, as its id is read straight away. A failed request is dropped silently
// and leaves the content on screen as it was.
void MenuWindow::requestMenuData(const std::shared_ptr<ZRJHMenuItem>& item,
                                 std::function<void()> didLoad) {
  const ZRJSuperRoleModel asker = role();
  const platform::Json params = {{"game_id", asker.game_id},
                                 {"server_id", asker.service_id},
                                 {"role_id", asker.superrole_id},
                                 {"menu_id", item->menu_id},
                                 {"super_user_id", asker.super_user_id}};
  viewModel()->loadMenuDataWithDic(
      params,
      platform::bindWeak(
          this,
          [didLoad = std::move(didLoad)](MenuWindow& self, const ActivityMenuMap* map) {
            // didLoad gets no data of its own, so the caller reads the loaded map from the view
            // model.
            if (!map || self.isClosed()) return;
            didLoad();
          }),
      [](const std::optional<std::string>&) {});
  // Never the empty prefix: it would mean every countdown.
  if (lastMenu_) removeTimeKeyWith(lastMenu_->menu_id + "-");
}

void MenuWindow::bindMenuLater() {
  using namespace std::chrono_literals;
  platform::mainQueue()->after(1s, platform::bindWeak(this, [](MenuWindow& self) {
                                 if (self.isClosed()) return;
                                 // The index is read when the timer fires, so a menu chosen during
                                 // that second is the one bound.
                                 self.bindMenu(self.index_);
                               }));
}

void MenuWindow::observeRefreshes() {
  observeWhileShown(
      platform::bindWeak(this, [](MenuWindow& self) { self.refreshData(); }),
      platform::bindWeak(this, [](MenuWindow& self) { self.handleApplicationDidBecomeActive(); }));
}

ZRJHPropsGiftsViewModel::JsonSuccess MenuWindow::orderReplyOnMainQueue(
    std::function<void(const std::string& orderId, const std::string& remark)> received) {
  return [received = std::move(received)](const platform::Json& reply) {
    // Both fields are copied out before the hop, because the reply is only lent for the length of
    // this call.
    std::string orderId = replyText(reply, "order_id");
    std::string remark = replyText(reply, "remark");
    platform::mainQueue()->async([received, orderId = std::move(orderId),
                                  remark = std::move(remark)] { received(orderId, remark); });
  };
}

}  // namespace gamesdk
