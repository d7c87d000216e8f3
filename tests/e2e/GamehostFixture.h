#ifndef TESTS_E2E_GAMEHOSTFIXTURE_H_
#define TESTS_E2E_GAMEHOSTFIXTURE_H_
// A test that runs the gamehost program against the stand-in servers: the
// servers with the demo scenario, a bundle of the shipped resources with
// the stand-ins' settings, and gamehost itself (its own Xvfb) running a
// script, its output kept for the failure message.
#include "devserver/lib/DevServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gamehost_e2e {

class GamehostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    if (!fs::exists(GAMEHOST_BINARY)) GTEST_SKIP() << "gamehost is not built";
    devserver::DevServerFixtureOptions options;
    options.loadDemoScenario = true;
    options.installSettings = false;
    auto started = devServer_.start(options);
    ASSERT_TRUE(started.has_value()) << started.error().message;
    // The app's bundle: the shipped resources with the stand-ins' settings.
    bundle_ = devServer_.dataFolder() / "bundle";
    fs::create_directories(bundle_);
    fs::copy(fs::path(GAMEHOST_SOURCE_DIR) / "resources", bundle_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(devServer_.settingsPath(), bundle_ / "Settings.plist",
                  fs::copy_options::overwrite_existing);
  }

  // Runs gamehost with `script`; answers its exit code (-1: killed after
  // the limit) and keeps its output in transcript_.
  // `workDir` (when set) is where the script's relative picture paths land;
  // `moreArguments` follow the fixture's own ("--game-page", URL).
  int runGamehost(const std::string& script, int limitSeconds = 240,
                  const std::filesystem::path& workDir = {},
                  const std::vector<std::string>& moreArguments = {}) {
    namespace fs = std::filesystem;
    const fs::path folder = devServer_.dataFolder();
    const fs::path scriptFile = folder / "run.script";
    std::ofstream(scriptFile) << script;
    const fs::path output = transcriptFile();
    const std::string bundle = bundle_.string();
    const std::string data = (folder / "data").string();
    const std::string scriptPath = scriptFile.string();
    const std::string exitAfter = std::to_string(limitSeconds - 10);
    std::vector<const char*> argv = {GAMEHOST_BINARY, "--bundle", bundle.c_str(), "--data-dir",
                                     data.c_str()};
    argv.insert(argv.end(), {"--screen", "667x375", "--orientation", "landscape", "--scale", "1"});
    argv.insert(argv.end(), {"--script", scriptPath.c_str(), "--exit-after", exitAfter.c_str()});
    for (const auto& argument : moreArguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      // gamehost starts its own Xvfb.
      ::unsetenv("DISPLAY");
      if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(126);
      ::execv(GAMEHOST_BINARY, const_cast<char* const*>(argv.data()));
      ::_exit(127);
    }
    // The child's end wakes the wait through a descriptor of the process;
    // a caller's whileRunning_ is asked again every 50 ms meanwhile (what it
    // looks at tells no descriptor), and so is waitpid where the kernel
    // gives no process descriptor.
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (;;) {
      const pid_t r = ::waitpid(child, &status, WNOHANG);
      if (r == child) break;
      if (whileRunning_) whileRunning_(child);
      const auto now = std::chrono::steady_clock::now();
      if (now > deadline) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        status = -1;
        break;
      }
      auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      if (whileRunning_ || ended < 0) wait = std::min(wait, std::chrono::milliseconds(50));
      pollfd end{ended, POLLIN, 0};
      ::poll(&end, 1, static_cast<int>(wait.count()));
    }
    if (ended >= 0) ::close(ended);
    transcript_ = transcriptSoFar();
    if (status == -1) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // The exit code runGamehostUntil answers when what it waited for came.
  static constexpr int kQuitOnArrival = 143;

  // Runs gamehost with `script`, then keeps it running until `arrived()`
  // holds (looked at every 50 ms; the stand-ins' journal, say) and quits
  // it as SIGTERM does: kQuitOnArrival then, however long it took. If it
  // never holds, gamehost ends at the limit's --exit-after with 0.
  int runGamehostUntil(const std::string& script, const std::function<bool()>& arrived,
                       int limitSeconds = 240, const std::vector<std::string>& moreArguments = {}) {
    bool quit = false;
    whileRunning_ = [&](pid_t gamehost) {
      if (!quit && arrived()) {
        ::kill(gamehost, SIGTERM);
        quit = true;
      }
    };
    const int code = runGamehost(script + R"({"step": "sleep", "seconds": 600}
)",
                                 limitSeconds, {}, moreArguments);
    whileRunning_ = nullptr;
    return code;
  }

  // Where gamehost's output goes while it runs.
  std::filesystem::path transcriptFile() const {
    return devServer_.dataFolder() / "transcript.txt";
  }

  // What gamehost has written so far: a run can end once its output shows
  // an event (its log is written unbuffered, line by line).
  std::string transcriptSoFar() const {
    std::ifstream in(transcriptFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  devserver::DevServerFixture devServer_;
  std::filesystem::path bundle_;
  // Called every 50 ms while gamehost runs, with its process id.
  std::function<void(pid_t)> whileRunning_;
  std::string transcript_;
};

// A script condition: the sample page has received the callback `action`.
inline std::string callbackSeen(const std::string& action) {
  return "window.gamePage.callbacks.some(function (t) { return JSON.parse(t).action === '" +
         action + "'; })";
}

// The sample page is loaded, and its "login" button pressed.
inline const std::string kPageLoadedAndLoginPressed =
    R"({"step": "waitPage", "js": "window.gamePage !== undefined && document.readyState === 'complete'", "timeout": 60}
{"step": "eval", "js": "document.getElementById('login').click(); 'sent'"}
)";

// The channel's login window after the page's "login": the password page,
// then the steps of the demo account (real-name form closed, notice
// closed, the first sub-account).
inline const std::string kLoginThroughWindow =
    R"({"step": "tap", "id": "type_password", "timeout": 60}
{"step": "tap", "id": "pwd_name"}
{"step": "type", "text": "demo_player"}
{"step": "tap", "id": "pwd_password"}
{"step": "type", "text": "123456"}
{"step": "tap", "id": "pwd_agree"}
{"step": "tap", "id": "pwd_login"}
{"step": "tap", "id": "rz_close", "timeout": 30}
{"step": "tap", "id": "notice_close", "timeout": 30}
{"step": "tap", "id": "sub_row_0", "timeout": 30}
)";

}  // namespace gamehost_e2e

#endif  // TESTS_E2E_GAMEHOSTFIXTURE_H_
