#ifndef TESTS_APP_GAMESCREENFIXTURE_H_
#define TESTS_APP_GAMESCREENFIXTURE_H_
// The game screen in the aggregation core's test world (CoreEntityFixture.h:
// the stand-in servers on loopback, the real core, a scripted channel, a
// recording operations service, a manual clock): the screen is the key
// window's root controller on the scripted web engine, and its calls into
// the core pass through a recorder on their way to the real core.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameCore.h"
#include "app/ViewController.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/values/Json.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace app::testing {

// Records each call of the screen with its argument and the main-queue turn
// it came in, then hands it to the process's core.
class RecordingGameCore : public GameCore {
 public:
  struct Call {
    std::string name;
    std::string argument;
    // Main-queue turns that had run when the call came (see turn()).
    int turn = 0;
  };

  void zrjh_setStartLoginListener(std::weak_ptr<gamesdk::JHLCoreEntityDelegate> listener) override;
  void zrjh_lightLoginStart() override;
  void zrjh_logout() override;
  void zrjh_openGmShop() override;
  void zrjh_openResourceStore() override;
  void zrjh_openSuperDiscount() override;
  void zrjh_superRoleUpdate(const std::string& roleJson) override;
  void zrjh_superOrder(const std::string& orderJson) override;

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of that name, in order.
  std::vector<Call> calls(const std::string& name) const;
  // Every call's name except the listener registration, in order.
  std::vector<std::string> actionNames() const;
  void clear() { calls_.clear(); }

  // The test bumps this whenever it runs the main queue, so a call can be
  // seen to come on a later turn than the message that caused it.
  int turn = 0;

 private:
  void record(std::string name, std::string argument = {});
  std::vector<Call> calls_;
};

class GameScreenTest : public gamesdk::testing::CoreEntityTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ViewController& screen() { return *screen_; }
  std::shared_ptr<ViewController> sharedScreen() { return screen_; }
  RecordingGameCore& coreCalls() { return *coreCalls_; }
  platform::ScriptedWebEngine& engine();
  std::string gamePageURL() const;

  // Finishes the oldest load (the game page at start).
  void finishLoad();
  // Posts `text` from the game page's main frame; false when not taken.
  bool post(const std::string& text);
  bool post(const std::string& text, const platform::FrameInfo& frame);
  bool postJson(const platform::Json& message) { return post(message.dump()); }
  // Runs what the main queue holds now (one more turn for the recorder).
  void runPending();

  // The arguments the page's CallbackFromIOS received since the last
  // forgetCallbacks(), read back from each evaluated script (nothing for a
  // script of another shape), in order.
  std::vector<std::optional<std::string>> callbackTexts();
  // The same, parsed as JSON (null for a text that is no JSON).
  std::vector<platform::Json> callbacks();
  void forgetCallbacks();

  // The JSON of the only call of that name (fails the test otherwise).
  platform::Json onlyArgument(const std::string& name);

 private:
  std::shared_ptr<RecordingGameCore> coreCalls_;
  std::shared_ptr<ViewController> screen_;
  std::size_t scriptsForgotten_ = 0;
};

// Reads a script of the form CallbackFromIOS('...') and answers the text
// the single-quoted literal stands for, as a script engine would; nothing
// when the script has another shape or the literal is malformed.
std::optional<std::string> callbackArgument(const std::string& script);

}  // namespace app::testing

#endif  // TESTS_APP_GAMESCREENFIXTURE_H_
