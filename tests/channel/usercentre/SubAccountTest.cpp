// The sub-account page against the channel stand-in: the record mapping,
// the last-used marker, rows that jump between their two heights, the name
// rule for adding and renaming, refusals and lost replies, and the logout
// road from this page.
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/account/VLSuSuNameCell.h"
#include "channel/usercentre/account/VLSuSubNameModel.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

#include <nlohmann/json.hpp>

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

// The helpers hand back null instead of asserting when a step fails, so each test checks the page
// or cell it got before using it.
class SubAccountWorld : public UserCentreWorld {
 protected:
  // Reaches the page the way a player does: the centre is opened, the Mine page's own reply is
  // awaited, and its sub-account row is tapped. `listRequests` is the total number of list
  // requests that must have gone out before the page is handed over. A tap that finds no visible
  // row, or another screen on top, gives null.
  std::shared_ptr<VLSuSubNameVC> openSubAccounts(const std::string& user,
                                                 std::size_t listRequests = 1) {
    // Set before the centre opens, because the list request and the page's name label are both
    // expected to carry this user.
    ShareVale::sharedInstance().setUserName(user);
    if (!open()) return nullptr;
    auto nav = navOfTab(0);
    if (!waitForRequests("sdkhomexiao/index", 1)) return nullptr;
    settleNetwork();
    if (!driver().tap(ViewQuery::accessibilityId("mine_sub_row").onlyVisible()).has_value())
      return nullptr;
    advanceSeconds(1);
    auto page = std::dynamic_pointer_cast<VLSuSubNameVC>(nav->topViewController());
    if (!page || !waitForRequests("Sdkhome/myxiaohao", listRequests)) return nullptr;
    settleNetwork();
    return page;
  }
  // Lays the table out first, so that the cell reflects the rows as they stand after a reload. A
  // missing cell comes back as null through the cast.
  std::shared_ptr<VLSuSuNameCell> row(VLSuSubNameVC& page, long index) {
    page.tableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<VLSuSuNameCell>(
        page.tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(index, 0)));
  }
  // Types `name` into the open name dialog and confirms it.
  void confirmName(const std::string& title, const std::string& name) {
    // A failed ASSERT here leaves this helper but not the calling test, which goes on to its own
    // checks for a request or a toast.
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), std::optional<std::string>(title));
    EXPECT_EQ(shown->message(), std::nullopt);
    ASSERT_EQ(shown->actions().size(), 2u);
    EXPECT_EQ(shown->actions()[0]->title(), "取消");
    EXPECT_EQ(shown->actions()[0]->style(), platform::AlertActionStyle::Destructive);
    EXPECT_EQ(shown->actions()[1]->title(), "确认");
    EXPECT_EQ(shown->actions()[1]->style(), platform::AlertActionStyle::Default);
    ASSERT_EQ(shown->textFields().size(), 1u);
    EXPECT_EQ(shown->textFields()[0]->placeholder(),
              std::optional<std::string>("名称不能超过8个字符"));
    // The field starts empty for a rename as well: the dialog does not offer the present nickname.
    EXPECT_TRUE(shown->textFields()[0]->text().empty());
    shown->textFields()[0]->setText(name);
    EXPECT_TRUE(shown->chooseAction("确认"));
    advanceSeconds(0.5);
  }
};

// Follows one list reply through three stages: the fields of the request, the records in
// `dataSource`, and the labels of each cell.
TEST_F(SubAccountWorld, ListsRecordsWithNumbersAsTextsAndTheLastUsedMarker) {
  auto page = openSubAccounts("demo_player");
  ASSERT_TRUE(page);
  const auto& sent = *requests("Sdkhome/myxiaohao").back().channelFields;
  EXPECT_EQ(sent.value("username", ""), "demo_player");
  // The two fallbacks differ on purpose: a field missing from the request reads "" and a missing
  // session value reads "?", so two absences cannot pass as a match.
  EXPECT_EQ(sent.value("gid", ""), ShareVale::sharedInstance().gameID().value_or("?"));
  EXPECT_EQ(sent.value("cpsId", ""), ShareVale::sharedInstance().chanelid().value_or("?"));
  EXPECT_EQ(sent.value("appid", ""), ShareVale::sharedInstance().appID().value_or("?"));
  auto titleView =
      std::dynamic_pointer_cast<platform::Label>(platform::navigationItem(*page).titleView());
  ASSERT_TRUE(titleView);
  EXPECT_EQ(titleView->text(), "小号管理");
  EXPECT_EQ(page->nameL()->text(), "demo_player");
  ASSERT_EQ(page->dataSource.size(), 3u);
  // Levels and user names are compared as texts, whichever JSON type the reply used. The request
  // forms test relies on the same "77" when it renames the third record.
  EXPECT_EQ(page->dataSource[0]->rolelevel, "52");
  EXPECT_EQ(page->dataSource[2]->username, "77");
  struct Row {
    const char* name;
    bool last;
    const char* role;
    const char* level;
    const char* server;
  };
  // The third record has no role, level or server, and its labels keep their prefixes with nothing
  // after them.
  const Row rows[] = {{"小号1", true, "角色名：剑客", "等级：52", "区服：一区"},
                      {"小号2", false, "角色名：法师", "等级：8", "区服：二区"},
                      {"小号3", false, "角色名：", "等级：", "区服："}};
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto cell = row(*page, i);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameL()->text(), rows[i].name);
    EXPECT_EQ(cell->lastL()->isHidden(), !rows[i].last);
    EXPECT_EQ(cell->roleL()->text(), rows[i].role);
    EXPECT_EQ(cell->levelL()->text(), rows[i].level);
    EXPECT_EQ(cell->serverL()->text(), rows[i].server);
    EXPECT_TRUE(cell->titlesView()->isHidden());
    EXPECT_EQ(cell->bgView()->borderWidth(), 1);
  }
}

// The rows agree with Foundation's boolValue for strings: leading spaces are skipped, then a
// nonzero number or a word such as "yes" counts as true. So " 7" shows the marker while "no" and
// "" do not.
TEST_F(SubAccountWorld, LastUsedMarkerFollowsTheTruthRule) {
  struct Row {
    platform::Json lasttime;
    bool shown;
  };
  const Row rows[] = {{"1", true},   {"0", false},  {"", false},  {1, true},       {0, false},
                      {"yes", true}, {"no", false}, {" 7", true}, {nullptr, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lasttime.dump());
    platform::Json object = {{"nickname", "n"}};
    // The null row leaves the key out altogether, so it covers a record without "lasttime" and not
    // one holding a JSON null.
    if (!r.lasttime.is_null()) object["lasttime"] = r.lasttime;
    EXPECT_EQ(VLSuSubNameModel::fromJson(object).isLast(), r.shown);
  }
  // Extra keys are ignored; entries that are not objects are skipped.
  const auto list = VLSuSubNameModel::listFromJson(
      platform::Json::array({platform::Json{{"nickname", "a"}, {"other", 1}}, 5, "x"}));
  // Of the three entries, the object, 5 and "x", just the object becomes a record.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].nickname, "a");
  EXPECT_FALSE(list[0].isShow);
  EXPECT_TRUE(VLSuSubNameModel::listFromJson(platform::Json::object()).empty());
}

// The expanded state lives in the record's `isShow`, and the row height follows it: 66 closed, 96
// open. An accepted add loads the list again, after which the first row is closed.
TEST_F(SubAccountWorld, RowsJumpBetweenTheirHeightsAndCollapseAfterAnAdd) {
  auto page = openSubAccounts("demo_player");
  ASSERT_TRUE(page);
  auto& table = *page->tableView();
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {0, 0}), 66);
  auto cell = row(*page, 0);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver().tap(*cell->btn()).has_value());
  EXPECT_TRUE(page->dataSource[0]->isShow);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {0, 0}), 96);
  // The table's own geometry is checked beside the delegate's answer, since a changed `isShow`
  // alone would not move the rows already laid out.
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 96);
  // The cell is fetched again because the table may have put another cell object in this row since
  // the tap.
  auto shown = row(*page, 0);
  EXPECT_FALSE(shown->titlesView()->isHidden());
  EXPECT_TRUE(shown->btn()->isSelected());
  EXPECT_EQ(shown->btnBottom, 40);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, platform::IndexPath::forRow(1, 0)), 66);
  snapshot("usercentre-subaccounts-expanded", *page->view(), {"添加小号"});

  ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("subname_add").onlyVisible()).has_value());
  advanceSeconds(0.5);
  confirmName("添加新小号", "新号");
  ASSERT_TRUE(waitForRequests("loginxiao/addxiaohao", 1));
  // The first list request came from opening the page, so a second one proves that the accepted
  // add reloaded it.
  ASSERT_TRUE(waitForRequests("Sdkhome/myxiaohao", 2));
  settleNetwork();
  EXPECT_FALSE(page->dataSource[0]->isShow);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {0, 0}), 66);
  EXPECT_TRUE(row(*page, 0)->titlesView()->isHidden());
  const auto& add = *requests("loginxiao/addxiaohao").back().channelFields;
  EXPECT_EQ(add.value("z", ""), "demo_player");
  EXPECT_EQ(add.value("c", ""), ShareVale::sharedInstance().gameID().value_or("?"));
  EXPECT_EQ(add.value("e", ""), ShareVale::sharedInstance().chanelid().value_or("?"));
  EXPECT_EQ(add.value("f", ""), ShareVale::sharedInstance().appID().value_or("?"));
  EXPECT_EQ(add.value("x", ""), "新号");
  EXPECT_FALSE(add.contains("t"));
}

// Length is counted in UTF-16 units. One 😀 takes two, so four make 8 and pass while five make 10
// and are refused; counted as characters, five would pass. Eight Chinese characters also pass,
// though they take 24 bytes in UTF-8.
TEST_F(SubAccountWorld, NamesOfOneToEightUnitsGoOutForAddAndRename) {
  struct Row {
    std::string name;
    bool sent;
  };
  const Row rows[] = {{"一二三四五六七八", true},
                      {"一二三四五六七八九", false},
                      {"😀😀😀😀", true},
                      {"😀😀😀😀😀", false},
                      {"", false},
                      {"abcdefgh", true}};
  auto page = openSubAccounts("demo_player");
  ASSERT_TRUE(page);
  // These count the requests that should have gone out, and are raised just for the rows marked as
  // sent.
  std::size_t adds = 0;
  std::size_t renames = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("subname_add").onlyVisible()).has_value());
    advanceSeconds(0.5);
    confirmName("添加新小号", r.name);
    if (r.sent) {
      ASSERT_TRUE(waitForRequests("loginxiao/addxiaohao", ++adds));
      EXPECT_EQ(requests("loginxiao/addxiaohao").back().bodyField("x"),
                std::optional<std::string>(r.name));
    } else {
      EXPECT_TRUE(shows("请输入有效字符"));
    }
    settleNetwork();
    // Cleared after each dialog, so that a refusal toast from the add cannot satisfy the check for
    // the rename.
    clearToasts();
    // Selecting the second row opens the rename dialog, which is why the request below names
    // "demo_player_2".
    page->didSelectRowAtIndexPath(*page->tableView(), platform::IndexPath::forRow(1, 0));
    advanceSeconds(0.5);
    confirmName("修改小号昵称", r.name);
    if (r.sent) {
      ASSERT_TRUE(waitForRequests("Sdkhome/editxiaohao", ++renames));
      const auto& edit = *requests("Sdkhome/editxiaohao").back().channelFields;
      EXPECT_EQ(edit.value("nickname", ""), r.name);
      EXPECT_EQ(edit.value("xiaohao", ""), "demo_player_2");
      EXPECT_EQ(edit.value("username", ""), "demo_player");
      EXPECT_EQ(edit.value("gid", ""), ShareVale::sharedInstance().gameID().value_or("?"));
      EXPECT_EQ(edit.value("appid", ""), ShareVale::sharedInstance().appID().value_or("?"));
    } else {
      EXPECT_TRUE(shows("请输入有效字符"));
    }
    settleNetwork();
    clearToasts();
  }
  // Three of the six names are valid, so both totals end at 3. A refused name that was sent anyway
  // would raise the journal's count above that.
  EXPECT_EQ(requests("loginxiao/addxiaohao").size(), adds);
  EXPECT_EQ(requests("Sdkhome/editxiaohao").size(), renames);
  // "取消" sends nothing.
  ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("subname_add").onlyVisible()).has_value());
  advanceSeconds(0.5);
  ASSERT_TRUE(alert());
  alert()->textFields()[0]->setText("甲");
  EXPECT_TRUE(alert()->chooseAction("取消"));
  // Gives a request sent by mistake the time to arrive before the count is compared.
  settleNetwork();
  EXPECT_EQ(requests("loginxiao/addxiaohao").size(), adds);
}

TEST_F(SubAccountWorld, RefusalsAndLostReplies) {
  auto page = openSubAccounts("demo_player");
  ASSERT_TRUE(page);
  // Kept to show later that none of the four failed calls below reloads the list.
  const auto lists = requests("Sdkhome/myxiaohao").size();
  // Add: judged by "code", refused with "小号" and the server's "msg".
  page->addSubNameWithName("重名");
  // Checked right after the call, before the reply is waited for: the indicator goes up as the
  // request is sent.
  EXPECT_TRUE(platform::ViewProgressIndicator::indicatorIn(*page->view()));
  EXPECT_TRUE(waitForText("小号名称已存在"));
  EXPECT_FALSE(platform::ViewProgressIndicator::indicatorIn(*page->view()));
  clearToasts();
  // A lost add reply only takes the indicator away.
  page->addSubNameWithName("断线");
  // A lost add shows no text to wait for, so the end of the indicator marks the end of the
  // request.
  ASSERT_TRUE(
      waitUntil([&] { return !platform::ViewProgressIndicator::indicatorIn(*page->view()); }));
  EXPECT_FALSE(shows("服务器错误"));
  // Rename: refused with "b"; lost with "服务器错误".
  page->doEditSubNameWithModel(page->dataSource[0], "重名");
  EXPECT_TRUE(waitForText("昵称已存在"));
  clearToasts();
  page->doEditSubNameWithModel(page->dataSource[0], "断线");
  EXPECT_TRUE(waitForText("服务器错误"));
  clearToasts();
  settleNetwork();
  EXPECT_EQ(requests("Sdkhome/myxiaohao").size(), lists);
  EXPECT_EQ(page->dataSource.size(), 3u);
  // A refused list shows nothing and keeps the rows; a lost one says so.
  ShareVale::sharedInstance().setUserName(std::string("uc_refused"));
  page->loadData();
  ASSERT_TRUE(waitForRequests("Sdkhome/myxiaohao", lists + 1));
  settleNetwork();
  EXPECT_FALSE(shows("没有小号"));
  EXPECT_EQ(page->dataSource.size(), 3u);
  ShareVale::sharedInstance().setUserName(std::string("uc_drop"));
  page->loadData();
  EXPECT_TRUE(waitForText("服务器错误"));
  EXPECT_EQ(page->dataSource.size(), 3u);
}

TEST_F(SubAccountWorld, LogoutFromThisPageEndsTheCentre) {
  std::vector<std::pair<std::string, std::string>> failures;
  auto button = KVDHelperBtn::shared();
  // The block captures the local `failures` by reference and sits on a shared button, so it is
  // taken off again at the end of the test.
  button->FailedBlock = [&](const std::string& message, const std::string& code) {
    failures.emplace_back(message, code);
  };
  auto page = openSubAccounts("demo_player");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->iconUrl, "");
  ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("subname_logout").onlyVisible()).has_value());
  advanceSeconds(1);
  // Exactly one report is expected: the logout must not reach the host twice while the centre is
  // being taken down.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], std::make_pair(std::string("注销"), std::string("-9")));
  EXPECT_EQ(centre(), nullptr);
  EXPECT_TRUE(button->isHidden());
  button->FailedBlock = nullptr;
}

}  // namespace
}  // namespace channel::testing
