/*
 * Tests StaticSite on a small folder tree, first by calling serve directly and then mounted on a
 * real HTTP server. serve has three outcomes: a 200 reply with the file and its type, a 403 for a
 * path that leads out of the folder, and no reply when there is nothing to serve. The last test
 * reads the site that comes with the dev server instead of the temporary tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <unistd.h>

#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/StaticSite.h"
#include "platform/net/HttpClient.h"

using namespace devserver;
namespace fs = std::filesystem;

namespace {

// An ofstream does not create folders, so the parents are made first. The stream is a temporary,
// closed at the end of its statement, so the file is complete on return.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class StaticSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart; anything left under that
    // name is cleared first.
    base = fs::temp_directory_path() / ("static-site-test-" + std::to_string(::getpid()));
    fs::remove_all(base);
    write(base / "site" / "index.html", "<html>game</html>");
    write(base / "site" / "js" / "app.js", "bridge();");
    write(base / "site" / "img" / "Logo.PNG", "png");
    write(base / "site" / "pages" / "index.html", "<html>pages</html>");
    // Lies beside the site folder, not in it. Its text "outside" is what refused replies are
    // searched for.
    write(base / "secret.txt", "outside");
    // A link inside the site that points back to its parent: "/escape/secret.txt" contains no ".."
    // and still ends outside. remove_all deletes the link without following it.
    fs::create_directory_symlink(base, base / "site" / "escape");
  }
  void TearDown() override { fs::remove_all(base); }

  fs::path base;
};

}  // namespace

TEST_F(StaticSiteTest, ServesFilesWithTheirTypesAndRefusesToLeaveTheFolder) {
  StaticSite site(base / "site");
  struct Case {
    std::string path;
    int status;  // 0: not served (the server goes on)
    std::string body;
    std::string type;
  };
  // Paths are decoded before they are judged: "%61" is "a", "%2e" is a dot and "%2F" a slash, and
  // a backslash separates like a slash. A folder is served through its index.html, even without
  // the final slash, so "/pages" works while "/js/", which has none, gives no reply. "Logo.PNG"
  // shows that the type ignores the case of the extension.
  const Case cases[] = {
      {"/", 200, "<html>game</html>", "text/html; charset=utf-8"},
      {"/index.html?v=3", 200, "<html>game</html>", "text/html; charset=utf-8"},
      {"/js/app.js", 200, "bridge();", "application/javascript; charset=utf-8"},
      {"/img/Logo.PNG", 200, "png", "image/png"},
      {"/pages", 200, "<html>pages</html>", "text/html; charset=utf-8"},
      {"/js/%61pp.js", 200, "bridge();", "application/javascript; charset=utf-8"},
      {"/missing.html", 0, "", ""},
      {"/js/", 0, "", ""},
      {"/../secret.txt", 403, "", ""},
      {"/js/../../secret.txt", 403, "", ""},
      {"/%2e%2e/secret.txt", 403, "", ""},
      {"/js/..%2F..%2Fsecret.txt", 403, "", ""},
      {"/js/..\\..\\secret.txt", 403, "", ""},
      {"/escape/secret.txt", 403, "", ""},
  };
  for (const auto& c : cases) {
    const auto reply = site.serve(c.path);
    if (c.status == 0) {
      EXPECT_FALSE(reply.has_value()) << c.path;
      continue;
    }
    ASSERT_TRUE(reply.has_value()) << c.path;
    EXPECT_EQ(reply->status, c.status) << c.path;
    if (c.status == 200) {
      EXPECT_EQ(reply->body, c.body) << c.path;
      EXPECT_EQ(reply->contentType, c.type) << c.path;
    } else {
      EXPECT_EQ(reply->body.find("outside"), std::string::npos) << c.path;
    }
  }
}

TEST_F(StaticSiteTest, MountedSiteAnswersOverHttp) {
  auto scenario = std::make_shared<Scenario>();
  auto journal = std::make_shared<Journal>();
  HttpStandIn server("game", scenario, journal);
  // The StaticSite is a temporary that is gone after this statement, so what mount registers must
  // not depend on it.
  StaticSite(base / "site").mount(server, "/v1/channel/index/748/101996/");
  ASSERT_TRUE(server.start().has_value());
  platform::HttpClient client;
  // The request runs on another thread while get() blocks this one, so the captured references
  // stay valid and calls come one after another.
  auto fetch = [&](const std::string& path) {
    return std::async(std::launch::async,
                      [&] {
                        return client.fetchSync(platform::HttpRequest::get(server.baseUrl() + path),
                                                10);
                      })
        .get();
  };

  const auto page = fetch("/v1/channel/index/748/101996/");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<html>game</html>");
  EXPECT_EQ(page->header("Content-Type"), "text/html; charset=utf-8");

  // The mount prefix is cut off, leaving "js/app.js" to look up in the folder.
  const auto script = fetch("/v1/channel/index/748/101996/js/app.js");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->body, "bridge();");

  const auto traversal = fetch("/v1/channel/index/748/101996/%2e%2e/%2e%2e/secret.txt");
  ASSERT_TRUE(traversal.has_value());
  EXPECT_EQ(traversal->status, 403);

  // Shares the leading text of the prefix but not its last segment, so it is not under the mount.
  const auto elsewhere = fetch("/v1/channel/index/748/101996x/index.html");
  ASSERT_TRUE(elsewhere.has_value());
  EXPECT_EQ(elsewhere->status, 404);
}

// The customer-service site is one page under both of its addresses; the
// page fills in its own title from the address.
TEST(StandInSiteTest, TheCustomerServiceNoticeIsTheCentrePage) {
  StaticSite site(defaultSiteRoot());
  const auto centre = site.serve("/kefu/index");
  const auto notice = site.serve("/kefu/notice");
  ASSERT_TRUE(centre.has_value());
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(centre->status, 200);
  EXPECT_EQ(notice->status, 200);
  // Both titles are looked for in the one body, since the choice between them is made in the page
  // and not by the server.
  EXPECT_EQ(notice->body, centre->body);
  EXPECT_NE(centre->body.find("客服公告"), std::string::npos);
  EXPECT_NE(centre->body.find("客服中心"), std::string::npos);
}
