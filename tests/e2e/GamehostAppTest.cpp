// The gamehost program with the real app and the real web engine, against
// the stand-in servers: the sample game page talks to the app through
// WebKit, the app talks to the servers, and the servers' journal shows what
// arrived and whether its sign was valid.
#include "tests/e2e/GamehostFixture.h"

#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "platform/render/RenderedImage.h"
#include "platform/values/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gamehost_e2e::callbackSeen;
using gamehost_e2e::kLoginThroughWindow;
using gamehost_e2e::kPageLoadedAndLoginPressed;

// A path of the web stand-in that a test routes to show what the servers
// have seen.
constexpr const char* kHeartbeatArrived = "/test/heartbeat-arrived";

// A script condition: the web stand-in (the game page's own site) answers
// `path` now. Asked synchronously, so each look of a "waitPage" asks again.
std::string webStandInAnswers(const std::string& path) {
  return "(function () { var r = new XMLHttpRequest(); r.open('GET', '" + path +
         "', false); r.send(); return r.status === 200; })()";
}

class GamehostAppTest : public gamehost_e2e::GamehostFixture {
 protected:
  std::vector<devserver::JournalEntry> sdkRequests(std::string_view path) {
    return devServer_.journal().withPath("sdk", path);
  }
};

// The whole road through real WebKit; gamehost runs the channel SDK, whose
// login window the script goes through; the order goes to the SDK server.
TEST_F(GamehostAppTest, LoginRoleReportAndPayGoThroughWebKitToTheServers) {
  const fs::path picture = devServer_.dataFolder() / "logged-in.png";
  const std::string script = kPageLoadedAndLoginPressed + kLoginThroughWindow +
                             R"({"step": "waitPage", "js": ")" + callbackSeen("loginNotify") +
                             R"(", "timeout": 60}
{"step": "eval", "js": "JSON.parse(window.gamePage.callbacks.filter(function (t) { return JSON.parse(t).action === 'loginNotify'; })[0]).data.super_user_id"}
{"step": "snapshot", "file": ")" +
                             picture.string() + R"("}
{"step": "eval", "js": "document.getElementById('uploadGameRoleInfo').click(); 'sent'"}
{"step": "waitPage", "js": ")" +
                             callbackSeen("uploadGameRoleInfo") + R"(", "timeout": 30}
{"step": "eval", "js": "document.getElementById('pay').click(); 'sent'"}
)";
  const int code = runGamehostUntil(script, [&] { return !sdkRequests("/order/index").empty(); });
  ASSERT_EQ(code, kQuitOnArrival) << transcript_;
  // The page read back the player the login answered with.
  EXPECT_NE(transcript_.find("data.super_user_id ... ok (\"10001\")"), std::string::npos)
      << transcript_;

  ASSERT_FALSE(sdkRequests("/login/index").empty()) << transcript_;
  // The role report and the order are signed.
  for (const char* path : {"/role/index", "/order/index"}) {
    const auto requests = sdkRequests(path);
    ASSERT_FALSE(requests.empty()) << path << " never reached the server\n" << transcript_;
    for (const auto& request : requests)
      EXPECT_EQ(request.sign, devserver::SignCheck::Valid) << path << ": " << request.signNote;
  }

  // The picture holds the page, not an empty window.
  auto image = platform::RenderedImage::readPng(picture);
  ASSERT_TRUE(image.has_value()) << image.error().message;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image->height(); y += 7) {
    for (int x = 0; x < image->width(); x += 7) {
      const auto p = image->pixel(x, y);
      colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
    }
  }
  EXPECT_GT(colours.size(), 8u);
}

// gamehost runs the channel SDK and the operations service themselves: the
// channel's launch asks the channel server for its service data; the page's
// role report reaches the channel server, asks the operations server for
// that role's boot index and opens the push socket (which asks for the
// booked games, the login ban and the gift in this order, then beats every
// 6 s); the logout reaches the channel server.
TEST_F(GamehostAppTest, TheRoleReportAndLogoutReachTheChannelAndOperationsServers) {
  // The push stand-in's usual answer to the heartbeat also sets a flag, and
  // the web stand-in answers kHeartbeatArrived only once it is set: the
  // page logs out after the first heartbeat, however long that took.
  devServer_.scenario()
      .on("push", "FRAME", "/webSocket")
      .when("commandId", "10001")
      .reply(devserver::Reply::text(devserver::WebSocketStandInCommands::heartbeatAnswer(false))
                 .setting("heartbeat"));
  devServer_.scenario().on("web", "GET", kHeartbeatArrived).whenSet("heartbeat").replyText("yes");
  const std::string script = kPageLoadedAndLoginPressed + kLoginThroughWindow +
                             R"({"step": "waitPage", "js": ")" + callbackSeen("loginNotify") +
                             R"(", "timeout": 60}
{"step": "eval", "js": "document.getElementById('uploadGameRoleInfo').click(); 'sent'"}
{"step": "waitPage", "js": ")" +
                             callbackSeen("uploadGameRoleInfo") + R"(", "timeout": 30}
{"step": "waitPage", "js": ")" +
                             webStandInAnswers(kHeartbeatArrived) + R"(", "timeout": 60}
{"step": "eval", "js": "document.getElementById('logout').click(); 'sent'"}
{"step": "waitPage", "js": "!window.gamePage.player", "timeout": 30}
)";
  // The run ends once the page has heard the logout and the channel server
  // has it.
  const auto loggedOut = [&] {
    return !devServer_.journal().withPath("channel", "/sdkapicoupon2/login/logout").empty() &&
           transcriptSoFar().find("!window.gamePage.player ... ok") != std::string::npos;
  };
  const int code = runGamehostUntil(script, loggedOut);
  ASSERT_EQ(code, kQuitOnArrival) << transcript_;
  for (const char* path : {"Service/getkefu", "User/setRole", "login/logout"}) {
    EXPECT_FALSE(
        devServer_.journal().withPath("channel", std::string("/sdkapicoupon2/") + path).empty())
        << path << " never reached the channel server\n"
        << transcript_;
  }
  const auto roles = sdkRequests("/role/index");
  ASSERT_FALSE(roles.empty()) << transcript_;
  const auto boots = devServer_.journal().withPath("operations", "/report/boot");
  ASSERT_FALSE(boots.empty()) << transcript_;
  const auto& role = roles.back();
  const auto& boot = boots.back();
  EXPECT_GT(boot.sequence, role.sequence);
  EXPECT_EQ(boot.queryField("super_user_id"), role.formField("super_user_id"));
  EXPECT_EQ(boot.queryField("server_id"), role.formField("service_id"));
  EXPECT_EQ(boot.queryField("player_id"), role.formField("role_id"));
  // The SDK server's id of the role, from its reply.
  EXPECT_EQ(boot.queryField("role_id"), std::optional<std::string>("50001"));
  EXPECT_EQ(boot.queryField("game_id"), std::optional<std::string>("101996"));

  const auto frames = devServer_.journal().withPath("push", "/webSocket");
  std::vector<std::string> commands;
  for (const auto& frame : frames) commands.push_back(frame.formField("commandId").value_or("?"));
  ASSERT_GE(commands.size(), 4u) << transcript_;
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 3),
            (std::vector<std::string>{"10003", "10005", "10006"}));
  EXPECT_GT(frames.front().sequence, roles.front().sequence);
  EXPECT_EQ(frames.front().formField("superUserId"), roles.back().formField("super_user_id"));
  EXPECT_EQ(frames.front().formField("uid"), std::optional<std::string>("50001"));
  const auto beat = std::find(commands.begin(), commands.end(), "10001");
  ASSERT_NE(beat, commands.end()) << transcript_;
  // Not before its interval (which the app's own tests time on their clock).
  const auto& heartbeat = frames[beat - commands.begin()];
  EXPECT_GT(heartbeat.time - frames.front().time, std::chrono::milliseconds(5000));
}

// The lines of the view tree the "dump" step printed under the first view
// whose line holds `marker` (that view and its subtree).
std::string dumpedSubtree(const std::string& transcript, const std::string& marker) {
  const auto at = transcript.find(marker);
  if (at == std::string::npos) return {};
  const auto lineStart = transcript.rfind('\n', at) + 1;
  const auto indent = transcript.find_first_not_of(' ', lineStart) - lineStart;
  std::string subtree;
  std::istringstream lines(transcript.substr(lineStart));
  std::string line;
  for (bool first = true; std::getline(lines, line); first = false) {
    const auto depth = line.find_first_not_of(' ');
    if (!first && (depth == std::string::npos || depth <= indent)) break;
    subtree += line + "\n";
  }
  return subtree;
}

// The SDK server refuses the login with a "400": its text reaches the
// player on the progress HUD over the game.
TEST_F(GamehostAppTest, ARefusedLoginShowsItsTextOnTheHud) {
  const std::string refusal = "账号异常，登录失败";
  devServer_.scenario()
      .on("sdk", "POST", "/login/index")
      .whenForm("uid", "demo_player_1")
      .replyJson({{"code", 400}, {"msg", refusal}, {"data", platform::Json::array()}});
  const fs::path picture = devServer_.dataFolder() / "refused.png";
  const std::string script = kPageLoadedAndLoginPressed + kLoginThroughWindow +
                             R"({"step": "wait", "debugName": "progress HUD", "timeout": 60}
{"step": "dump"}
{"step": "snapshot", "file": ")" +
                             picture.string() + R"("}
)";
  const int code = runGamehost(script);
  ASSERT_EQ(code, 0) << transcript_;
  ASSERT_FALSE(sdkRequests("/login/index").empty()) << transcript_;
  const std::string hud = dumpedSubtree(transcript_, "HudView \"progress HUD\"");
  ASSERT_FALSE(hud.empty()) << transcript_;
  EXPECT_NE(hud.find("text=\"" + refusal + "\""), std::string::npos) << hud;
  EXPECT_TRUE(fs::exists(picture));
}

TEST_F(GamehostAppTest, AForeignOriginFrameIsNotHeard) {
  // A frame of another origin posts "login" as the game page would, while
  // it loads; once it has loaded, the game page itself does. Both go over
  // the one web process's connection, in the order they were posted, and
  // the app logs each as it receives it: once the page's message is in the
  // log, the frame's is there too, heard or ignored.
  const std::string frame =
      "data:text/html,<script>window.webkit.messageHandlers.eventComplete.postMessage("
      "JSON.stringify({action:'login',data:{from:'frame'}}));</script>";
  const std::string script =
      R"S({"step": "waitPage", "js": "window.gamePage !== undefined && document.readyState === 'complete'", "timeout": 60}
{"step": "eval", "js": "var f = document.createElement('iframe'); f.onload = function () { window.frameLoaded = true; }; f.src = \")S" +
      frame + R"S(\"; document.body.appendChild(f); 'added'"}
{"step": "waitPage", "js": "window.frameLoaded === true", "timeout": 30}
{"step": "eval", "js": "window.gamePage.post('login', {from: 'page'}); 'sent'"}
)S";
  const std::string pageHeard =
      "game screen: message \"eventComplete\": {\"action\":\"login\",\"data\":{\"from\":\"page\"}}";
  // The bridge's traffic is logged at Debug.
  const int code = runGamehostUntil(
      script, [&] { return transcriptSoFar().find(pageHeard) != std::string::npos; }, 240,
      {"--log-level", "debug"});
  ASSERT_EQ(code, kQuitOnArrival) << transcript_;
  // The frame's message reached the app through WebKit and was dropped;
  // the page's own was heard.
  EXPECT_NE(transcript_.find("game screen: ignored 1 message(s) from frames other than the game "
                             "page's main frame since the last note, the latest \"eventComplete\" "
                             "from a sub frame"),
            std::string::npos)
      << transcript_;
  EXPECT_EQ(transcript_.find("\"from\":\"frame\"}} "), std::string::npos) << transcript_;
  EXPECT_NE(transcript_.find(pageHeard), std::string::npos) << transcript_;
}

// A web process that ends under the game (a crash, or killed for memory)
// would leave a blank window; the app loads the game page again.
TEST_F(GamehostAppTest, AGamePageWhoseWebProcessEndedIsLoadedAgain) {
  const std::string script =
      R"({"step": "waitPage", "js": "window.gamePage !== undefined && document.readyState === 'complete'", "timeout": 60}
{"step": "eval", "js": "window.beforeTheCrash = true; 'marked'"}
{"step": "terminateWebProcess"}
{"step": "waitPage", "js": "window.gamePage !== undefined && document.readyState === 'complete' && window.beforeTheCrash === undefined", "timeout": 60}
)";
  const int code = runGamehost(script);
  ASSERT_EQ(code, 0) << transcript_;
  EXPECT_NE(transcript_.find("script passed"), std::string::npos) << transcript_;
  EXPECT_NE(transcript_.find("the game page's web process ended; again in 1000 ms"),
            std::string::npos)
      << transcript_;
}

}  // namespace

namespace {

// The channel's order (good "2") opens the channel's pay centre; platform
// coins pay at the channel server and the page hears the paid order.
TEST_F(GamehostAppTest, TheChannelOrderPaysThroughThePayCentre) {
  // No customer-service gift pushed after the login and no questionnaire
  // invitation from the online report: their pop-ups would cover the pay
  // centre whenever they arrive.
  devServer_.scenario()
      .on("operations", "GET", "/report/online")
      .replyJson(
          platform::Json{{"code", 200}, {"msg", "success"}, {"data", platform::Json::array()}});
  devServer_.scenario()
      .on("push", "FRAME", "/webSocket")
      .when("commandId", "10006")
      .replyJson(platform::Json{{"commandId", "10006"},
                                {"code", 200},
                                {"msg", "success"},
                                {"data", platform::Json{{"isHaveGift", "0"}}}});
  const std::string script = kPageLoadedAndLoginPressed + kLoginThroughWindow +
                             R"({"step": "waitPage", "js": ")" + callbackSeen("loginNotify") +
                             R"step(", "timeout": 60}
{"step": "eval", "js": "document.getElementById('uploadGameRoleInfo').click(); 'sent'"}
{"step": "waitPage", "js": ")step" +
                             callbackSeen("uploadGameRoleInfo") + R"step(", "timeout": 30}
{"step": "eval", "js": "document.getElementById('good_id').value = '2'; document.getElementById('pay').click(); 'sent'"}
{"step": "wait", "text": "（余额:120平台币）", "timeout": 30}
{"step": "tap", "id": "VLPayVC.pay"}
{"step": "waitPage", "js": "window.gamePage.callbacks.some(function (t) { var m = JSON.parse(t); return m.action === 'payNotify' && m.data && m.data.status === '1'; })", "timeout": 30}
{"step": "wait", "id": "VLPayVC.pay", "gone": true, "timeout": 10}
)step";
  const int code = runGamehost(script);
  ASSERT_EQ(code, 0) << transcript_;
  ASSERT_EQ(
      devServer_.journal().withPath("channel", "/sdkapicoupon2/PayBillion/getPayWayios").size(), 1u)
      << transcript_;
  const auto paid = devServer_.journal().withPath("channel", "/sdkapicoupon2/TtbpayBillion/ttbnew");
  ASSERT_EQ(paid.size(), 1u) << transcript_;
  // The subsidy is on for platform coins in the demo list.
  EXPECT_EQ(paid[0].bodyField("sb"), std::optional<std::string>("1"));
  EXPECT_EQ(paid[0].bodyField("xx"), std::optional<std::string>("0.90"));
}

// The steps of the demo tour's sections whose heading starts with one of
// `headings`. A heading is a comment line naming its section before a colon
// ("# Pay: the order goes..."); a section runs to the next heading.
std::string tourSections(const std::vector<std::string_view>& headings) {
  static const std::regex kHeading("^# [A-Z][^:.]*: ");
  std::ifstream tour(fs::path(GAMEHOST_SOURCE_DIR) / "demo" / "tour.script");
  std::string line, script;
  bool keep = false;
  while (std::getline(tour, line)) {
    if (std::regex_search(line, kHeading)) {
      keep = std::any_of(headings.begin(), headings.end(),
                         [&](std::string_view heading) { return line.starts_with(heading); });
    }
    if (keep && !line.starts_with("#")) script += line + "\n";
  }
  return script;
}

// The main road of the demo tour (launch, login, role report, pay, store,
// logout) against the stand-ins with the drawn pictures. The whole tour is
// played by scripts/run-demo in the release build; this road is what the
// sanitizer builds replay.
TEST_F(GamehostAppTest, TheMainRoadOfTheDemoTourPlaysThrough) {
  fs::copy(GAMEHOST_BUNDLE_DIR, bundle_,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy_file(devServer_.settingsPath(), bundle_ / "Settings.plist",
                fs::copy_options::overwrite_existing);
  const fs::path pictures = GAMEHOST_TOUR_ARTIFACT_DIR;
  fs::remove_all(pictures);
  fs::create_directories(pictures);
  // The tour's own known layout faults: its snapshots are checked as there,
  // a finding failing its step.
  const fs::path known = fs::path(GAMEHOST_SOURCE_DIR) / "demo" / "known-layout-faults.txt";
  const std::string script =
      R"({"step": "layoutCheck", "failing": true, "knownFaults": ")" + known.string() + "\"}\n" +
      tourSections({"# Launch", "# Login", "# The age badge", "# Role report",
                    "# Customer-service gift", "# Pay:", "# Open the store", "# Logout"});
  ASSERT_NE(script.find("\"file\": \"06-store.png\""), std::string::npos) << script;
  ASSERT_NE(script.find("bg_sure"), std::string::npos) << script;
  ASSERT_NE(script.find("logout sent"), std::string::npos) << script;
  const int code = runGamehost(script, 600, pictures);
  ASSERT_EQ(code, 0) << transcript_;
  EXPECT_TRUE(fs::exists(pictures / "02-login.png")) << transcript_;
  EXPECT_TRUE(fs::exists(pictures / "05-pay.png")) << transcript_;
  EXPECT_TRUE(fs::exists(pictures / "06-store.png")) << transcript_;
  EXPECT_TRUE(fs::exists(pictures / "07-logout.png")) << transcript_;
  EXPECT_FALSE(sdkRequests("/login/index").empty()) << transcript_;
}

}  // namespace
