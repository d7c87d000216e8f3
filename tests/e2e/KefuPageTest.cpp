// The customer-service page in the real web engine, against the stand-in
// servers and their sample pages: the pushed gift's pop-up leads to menu 22,
// whose page receives the player's identity and hands it to its server
// (decrypted here, it names the reported role); the page's frame gets no
// answer; its "jumpActivities" with "9" (a menu of the demo's boot index)
// closes the window and asks for that menu.
#include "tests/e2e/GamehostFixture.h"

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/EncryptedBody.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/values/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

// The player logged in through the channel's window, and the role reported.
const std::string kKefuLoginAndReport =
    gamehost_e2e::kPageLoadedAndLoginPressed + gamehost_e2e::kLoginThroughWindow +
    R"kefu({"step": "waitPage", "js": ")kefu" + gamehost_e2e::callbackSeen("loginNotify") +
    R"kefu(", "timeout": 60}
{"step": "eval", "js": "document.getElementById('uploadGameRoleInfo').click(); 'sent'"}
)kefu";

class KefuPageTest : public gamehost_e2e::GamehostFixture {};

TEST_F(KefuPageTest, ThePushedGiftLeadsToThePageWhichGetsTheIdentityAndOpensMenus) {
  // The jump closes the window: it is asked for once the page's report of
  // the identity has had its answer (the page's resource timing lists a
  // request when its answer is in), so the server has the report.
  const std::string script =
      kKefuLoginAndReport +
      R"kefu({"step": "wait", "image": "ZRDAXSDK.bundle/gifts/pop_kefutitle", "timeout": 30}
{"step": "tap", "text": "免费领取"}
{"step": "waitPage", "webview": "kefu.page", "js": "document.getElementById('status').textContent === '身份已接收'", "timeout": 30}
{"step": "waitPage", "webview": "kefu.page", "js": "performance.getEntriesByType('resource').some(function (e) { return e.name.indexOf('/kefu/identity') >= 0; })", "timeout": 30}
{"step": "eval", "webview": "kefu.page", "js": "setTimeout(function () { post({action: 'jumpActivities', data: '9'}); }, 200); 'sent'"}
)kefu";
  auto& journal = devServer_.journal();
  // The run ends once the jump has asked for the boot index again.
  const auto bootAfterIdentity = [&journal] {
    bool identitySeen = false;
    for (const auto& entry : journal.snapshot()) {
      if (entry.server == "web" && entry.path == "/kefu/identity") identitySeen = true;
      if (identitySeen && entry.server == "operations" && entry.path == "/report/boot") return true;
    }
    return false;
  };
  const int code = runGamehostUntil(script, bootAfterIdentity);
  ASSERT_EQ(code, kQuitOnArrival) << transcript_;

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
  EXPECT_TRUE(bootAfterIdentity()) << transcript_;
}

}  // namespace
