/*
 * Keeps a table of message handlers by name and a list of user scripts, and routes an arriving
 * message to the entry of its name. An entry fills one of two slots, a weak object or a callback,
 * and delivery tries the callback first. Observers are notified after the table or the list has
 * changed, so one that reads the names back sees the new state.
 */
#include "platform/ui/UserContentController.h"

#include "platform/log/Log.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScriptMessageHandler.h"

namespace platform {

bool UserContentController::addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler,
                                                    const std::string& name) {
  // A refusal leaves the table as it was and notifies no one.
  if (name.empty() || handlers_.contains(name)) {
    log::warn("script message handler \"{}\" refused: the name is empty or taken", name);
    return false;
  }
  handlers_[name] = Entry{std::move(handler), {}};
  changes_.notify();
  return true;
}

bool UserContentController::addScriptMessageHandler(const std::string& name,
                                                    MessageCallback callback) {
  if (name.empty() || handlers_.contains(name) || !callback) {
    log::warn("script message handler \"{}\" refused: the name is empty or taken", name);
    return false;
  }
  handlers_[name] = Entry{{}, std::move(callback)};
  changes_.notify();
  return true;
}

void UserContentController::removeScriptMessageHandler(const std::string& name) {
  if (handlers_.erase(name) > 0) changes_.notify();
}

void UserContentController::removeAllScriptMessageHandlers() {
  if (handlers_.empty()) return;
  handlers_.clear();
  changes_.notify();
}

bool UserContentController::hasScriptMessageHandler(const std::string& name) const {
  return handlers_.contains(name);
}

std::vector<std::string> UserContentController::scriptMessageHandlerNames() const {
  std::vector<std::string> names;
  // The map iterates in key order, which is what makes the result sorted.
  for (const auto& [name, entry] : handlers_) names.push_back(name);
  return names;
}

void UserContentController::addUserScript(UserScript script) {
  userScripts_.push_back(std::move(script));
  changes_.notify();
}

void UserContentController::removeAllUserScripts() {
  userScripts_.clear();
  changes_.notify();
}

bool UserContentController::didReceiveScriptMessage(const ScriptMessage& message) {
  const auto it = handlers_.find(message.name());
  if (it == handlers_.end()) return false;
  // Copies: the handler may remove itself (or others) while it runs.
  const auto keep = weak_from_this().lock();
  if (auto callback = it->second.callback) {
    callback(message);
    return true;
  }
  // The lock owns the handler for the length of the call. When the object is gone the message is
  // dropped, but its entry stays, so the name remains taken until it is removed.
  if (auto handler = it->second.handler.lock()) {
    handler->userContentController(*this, message);
    return true;
  }
  return false;
}

ObserverHandle UserContentController::observeChanges(std::function<void()> callback) {
  return changes_.add(std::move(callback));
}

}  // namespace platform
