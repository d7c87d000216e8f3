#ifndef PLATFORM_UI_SCRIPTMESSAGEHANDLER_H_
#define PLATFORM_UI_SCRIPTMESSAGEHANDLER_H_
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

#endif  // PLATFORM_UI_SCRIPTMESSAGEHANDLER_H_
