#pragma once
// Receives the script messages posted under the name it was added with
// (UserContentController::addScriptMessageHandler).
namespace platform {

class ScriptMessage;
class UserContentController;

class ScriptMessageHandler {
 public:
  virtual ~ScriptMessageHandler() = default;
  virtual void userContentController(UserContentController& controller,
                                     const ScriptMessage& message) = 0;
};

}  // namespace platform
