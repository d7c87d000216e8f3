// The customer-service page in the real web engine, against the stand-in
// servers and their sample pages: the pushed gift's pop-up leads to menu 22,
// whose page receives the player's identity and hands it to its server
// (decrypted here, it names the reported role); the page's frame gets no
// answer; its "jumpActivities" with "9" (a menu of the demo's boot index)
// closes the window and asks for that menu.
#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/EncryptedBody.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/values/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace kefu_fs = std::filesystem;

class KefuPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kefu_fs::exists(GAMEHOST_BINARY)) GTEST_SKIP() << "gamehost is not built";
    devserver::DevServerFixtureOptions options;
    options.loadDemoScenario = true;
    options.installSettings = false;
    auto started = devServer_.start(options);
    ASSERT_TRUE(started.has_value()) << started.error().message;
    bundle_ = devServer_.dataFolder() / "bundle";
    kefu_fs::create_directories(bundle_);
    kefu_fs::copy(kefu_fs::path(GAMEHOST_SOURCE_DIR) / "resources", bundle_,
                  kefu_fs::copy_options::recursive | kefu_fs::copy_options::overwrite_existing);
    kefu_fs::copy_file(devServer_.settingsPath(), bundle_ / "Settings.plist",
                       kefu_fs::copy_options::overwrite_existing);
  }

  // Runs gamehost with `script` (its own Xvfb); its exit code, -1 when
  // killed after the limit; the output in transcript_.
  int runKefuGamehost(const std::string& script, int limitSeconds = 240) {
    const kefu_fs::path folder = devServer_.dataFolder();
    const kefu_fs::path scriptFile = folder / "kefu.script";
    std::ofstream(scriptFile) << script;
    const kefu_fs::path output = folder / "kefu-transcript.txt";
    const std::string bundle = bundle_.string();
    const std::string data = (folder / "data").string();
    const std::string scriptPath = scriptFile.string();
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::unsetenv("DISPLAY");
      ::execl(GAMEHOST_BINARY, GAMEHOST_BINARY, "--bundle", bundle.c_str(), "--data-dir",
              data.c_str(), "--screen", "667x375", "--orientation", "landscape", "--scale", "1",
              "--script", scriptPath.c_str(), "--exit-after",
              std::to_string(limitSeconds - 10).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (;;) {
      const pid_t r = ::waitpid(child, &status, WNOHANG);
      if (r == child) break;
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        status = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    transcript_ = text.str();
    if (status == -1) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  devserver::DevServerFixture devServer_;
  kefu_fs::path bundle_;
  std::string transcript_;
};

// clang-format off
const std::string kKefuLoginAndReport =
    R"kefu({"step": "waitPage", "js": "window.gamePage !== undefined && document.readyState === 'complete'", "timeout": 60}
{"step": "eval", "js": "document.getElementById('login').click(); 'sent'"}
{"step": "tap", "id": "type_password", "timeout": 60}
{"step": "tap", "id": "pwd_name"}
{"step": "type", "text": "demo_player"}
{"step": "tap", "id": "pwd_password"}
{"step": "type", "text": "123456"}
{"step": "tap", "id": "pwd_agree"}
{"step": "tap", "id": "pwd_login"}
{"step": "tap", "id": "rz_close", "timeout": 30}
{"step": "tap", "id": "notice_close", "timeout": 30}
{"step": "tap", "id": "sub_row_0", "timeout": 30}
{"step": "waitPage", "js": "window.gamePage.callbacks.some(function (t) { return JSON.parse(t).action === 'loginNotify'; })", "timeout": 60}
{"step": "eval", "js": "document.getElementById('uploadGameRoleInfo').click(); 'sent'"}
)kefu";
// clang-format on

TEST_F(KefuPageTest, ThePushedGiftLeadsToThePageWhichGetsTheIdentityAndOpensMenus) {
  const std::string script =
      kKefuLoginAndReport +
      R"kefu({"step": "wait", "image": "ZRDAXSDK.bundle/gifts/pop_kefutitle", "timeout": 30}
{"step": "tap", "text": "免费领取"}
{"step": "waitPage", "webview": "kefu.page", "js": "document.getElementById('status').textContent === '身份已接收'", "timeout": 30}
{"step": "sleep", "seconds": 2}
{"step": "eval", "webview": "kefu.page", "js": "setTimeout(function () { post({action: 'jumpActivities', data: '9'}); }, 200); 'sent'"}
{"step": "sleep", "seconds": 3}
)kefu";
  const int code = runKefuGamehost(script);
  ASSERT_EQ(code, 0) << transcript_;

  auto& journal = devServer_.journal();
  EXPECT_FALSE(journal.withPath("web", "/kefu/index").empty()) << transcript_;
  const auto identities = journal.withPath("web", "/kefu/identity");
  ASSERT_EQ(identities.size(), 1u) << transcript_;
  auto cipher =
      devserver::EncryptedBody::create(devserver::demo::kCryptKey, devserver::demo::kCryptIV);
  ASSERT_TRUE(cipher.has_value());
  const auto identity = cipher->decrypt(identities.front().body);
  ASSERT_TRUE(identity.has_value()) << identity.error().message;
  EXPECT_EQ(identity->value("roleId", ""), "9001");
  EXPECT_EQ(identity->value("roleName", ""), "张三");
  EXPECT_EQ(identity->value("serviceId", ""), "1");
  EXPECT_EQ(identity->value("osType", ""), "2");
  // The page's own frame asked too, and got nothing.
  EXPECT_TRUE(journal.withPath("web", "/kefu/frame-answer").empty());

  // The jump closed the window and asked the facade for menu 9, which asks
  // for the boot index again.
  const auto entries = journal.snapshot();
  bool identitySeen = false, bootAfterJump = false;
  for (const auto& entry : entries) {
    if (entry.server == "web" && entry.path == "/kefu/identity") identitySeen = true;
    if (identitySeen && entry.server == "operations" && entry.path == "/report/boot")
      bootAfterJump = true;
  }
  EXPECT_TRUE(bootAfterJump) << transcript_;
}

}  // namespace
