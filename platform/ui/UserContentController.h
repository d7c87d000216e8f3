#ifndef PLATFORM_UI_USERCONTENTCONTROLLER_H_
#define PLATFORM_UI_USERCONTENTCONTROLLER_H_
// The script-message handlers (and user scripts) that web views made with
// one configuration share. A page reaches a handler with
// window.webkit.messageHandlers.NAME.postMessage(body).
//
// Handlers are held weakly (an object handler) or as callbacks, so a page
// never keeps its owner alive; a message for a handler that is gone is
// dropped. Main queue only.
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/CallbackList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScriptMessage;
class ScriptMessageHandler;

enum class UserScriptInjectionTime { AtDocumentStart, AtDocumentEnd };

struct UserScript {
  std::string source;
  UserScriptInjectionTime injectionTime = UserScriptInjectionTime::AtDocumentEnd;
  bool forMainFrameOnly = true;
};

class UserContentController : public std::enable_shared_from_this<UserContentController> {
 public:
  using MessageCallback = std::function<void(const ScriptMessage&)>;

  UserContentController() = default;
  UserContentController(const UserContentController&) = delete;
  UserContentController& operator=(const UserContentController&) = delete;

  // Adds a handler under `name`. A name already taken is refused (false),
  // as the platform refuses it; remove the old handler first.
  bool addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler,
                               const std::string& name);
  bool addScriptMessageHandler(const std::string& name, MessageCallback callback);
  void removeScriptMessageHandler(const std::string& name);
  void removeAllScriptMessageHandlers();
  bool hasScriptMessageHandler(const std::string& name) const;
  // The names pages can post to, sorted.
  std::vector<std::string> scriptMessageHandlerNames() const;

  void addUserScript(UserScript script);
  void removeAllUserScripts();
  const std::vector<UserScript>& userScripts() const { return userScripts_; }

  // Hands a message to the handler of its name (web views call this);
  // answers whether a handler took it.
  bool didReceiveScriptMessage(const ScriptMessage& message);

  // Called after handlers or user scripts change (the web engines
  // register the names with the page).
  [[nodiscard]] ObserverHandle observeChanges(std::function<void()> callback);

 private:
  struct Entry {
    std::weak_ptr<ScriptMessageHandler> handler;
    MessageCallback callback;
  };

  std::map<std::string, Entry> handlers_;
  std::vector<UserScript> userScripts_;
  CallbackList<> changes_;
};

}  // namespace platform

#endif  // PLATFORM_UI_USERCONTENTCONTROLLER_H_
