// The game comments of the strategy tab: the list, its sort menu, rows and
// badges, likes, paging, the opened comment with its replies, sending, and
// the two explanation pages, through the UI driver against the channel
// stand-in on the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/helpers/QNColor.h"
#include "channel/ui/TextSize.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreScenes.h"
#include "channel/usercentre/VLSuStrategyVC.h"
#include "channel/usercentre/posts/VLInputView.h"
#include "channel/usercentre/posts/VLPingCell.h"
#include "channel/usercentre/posts/VLPingModel.h"
#include "channel/usercentre/posts/VLPingTwoCell.h"
#include "channel/usercentre/posts/VLPingTwoHead.h"
#include "channel/usercentre/posts/VLPingTwoVC.h"
#include "channel/usercentre/posts/VLPingVC.h"
#include "channel/usercentre/welfare/VLWelfareVC.h"
#include "devserver/lib/ChannelCommentBoard.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/DropDownMenu.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/values/TextOf.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

// Runs the strategy tab's comment screens against a test server and checks both what is shown and
// what was sent. Helpers open the comment page, wait for a given number of requests on a path, let
// the answers arrive and read fields back from the journal. The list tests cover sorting, badges,
// likes, paging and refusals; the detail tests cover the opened comment and its replies. Derived
// fixtures work the input bar with its two keyboards, and the last test reads comment records
// straight from JSON. Time moves only when a test advances it.
class GameCommentsTest : public UserCentreWorld {
 protected:
  explicit GameCommentsTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : UserCentreWorld(screen) {}
  void SetUp() override {
    // The base setup comes first; the comment data is then loaded into the scenario of the world
    // it has prepared.
    UserCentreWorld::SetUp();
    ASSERT_TRUE(scenario()
                    .loadFile(devserver::demoScenarioFile().parent_path() / "ping33.json")
                    .has_value());
  }

  // Opens the strategy tab and its "评论" page; waits for the first page.
  std::shared_ptr<VLPingVC> openComments(std::size_t firstPages = 1) {
    if (!open()) return nullptr;
    if (!driver().tap(ViewQuery::text("攻略").onlyVisible()).has_value()) return nullptr;
    advanceSeconds(1);
    auto nav = navOfTab(3);
    auto tab =
        nav ? std::dynamic_pointer_cast<VLSuStrategyVC>(nav->viewControllers().front()) : nullptr;
    if (!tab) return nullptr;
    // Tag 11 on the tab's top bar is the button that leads to the comment page, which is the tab's
    // child at index 1.
    auto segment = tab->topView()->viewWithTag(11);
    if (!segment || !driver().tap(*segment).has_value()) return nullptr;
    advanceSeconds(1);
    auto ping = std::dynamic_pointer_cast<VLPingVC>(tab->childViewControllers().at(1));
    // firstPages is the number of list requests in the journal so far, not those of this opening
    // alone. A test that may already have some passes the earlier count plus one.
    if (!ping || !loaded("Sdkcomments/get", firstPages)) return nullptr;
    return ping;
  }
  bool loaded(const std::string& path, std::size_t count) {
    // A request in the journal only shows that it was sent. The network must settle and the clock
    // move before the rows or toasts of its answer can be checked.
    if (!waitForRequests(path, count)) return false;
    settleNetwork();
    advanceSeconds(0.5);
    return true;
  }
  static std::string field(const devserver::JournalEntry& entry, const char* name) {
    if (entry.channelFields && entry.channelFields->contains(name)) {
      const auto& value = (*entry.channelFields)[name];
      return value.is_string() ? value.get<std::string>() : value.dump();
    }
    return entry.field(name).value_or("<none>");
  }
  std::string lastField(const std::string& path, const char* name) {
    const auto all = requests(path);
    return all.empty() ? "<no request>" : field(all.back(), name);
  }
  // A table holds cells for rows in view, so the row is scrolled in and laid out before its cell
  // is asked for. The answer is null when there is no cell or it is of another class.
  template <class Cell>
  std::shared_ptr<Cell> cellAt(platform::TableView& table, long row) {
    const auto path = platform::IndexPath::forRow(row, 0);
    table.scrollRectToVisible(table.rectForRowAtIndexPath(path), false);
    table.layoutIfNeeded();
    advanceSeconds(0.1);
    return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath(path));
  }
  std::vector<long long> ids(VLPingListVC& list) {
    std::vector<long long> out;
    // Reads the records, not the cells, so rows scrolled out of sight count too.
    for (long i = 0; i < list.list().count(); ++i) out.push_back(list.record(i)->Id);
    return out;
  }
  // Searches depth first through the descendants; the identifier of the view passed in is not
  // looked at.
  static bool holds(const platform::View& view, const std::string& id) {
    for (const auto& sub : view.subviews())
      if (sub->accessibilityIdentifier() == id || holds(*sub, id)) return true;
    return false;
  }
  std::shared_ptr<platform::ViewController> top() {
    auto nav = navOfTab(3);
    return nav ? nav->topViewController() : nullptr;
  }
  // Returns void because the ASSERT macros need that. The pauses let the menu open before its row
  // is tapped and let it close afterwards.
  void chooseSort(VLPingVC& ping, const char* title) {
    ASSERT_TRUE(driver().tap(*ping.menu()->mainButton()).has_value());
    advanceSeconds(0.5);
    ASSERT_TRUE(driver().tap(ViewQuery::text(title).onlyVisible()).has_value());
    advanceSeconds(0.5);
  }
  // Opens row `row` of the list; answers the detail screen once its first
  // page came.
  std::shared_ptr<VLPingTwoVC> openDetail(VLPingVC& ping, long row, std::size_t replyLoads) {
    auto cell = cellAt<VLPingCell>(*ping.tableView(), row);
    // Taps the comment's text, away from the like button and the title badge, which have actions
    // of their own. As with the list, replyLoads counts the requests made so far.
    if (!cell || !driver().tap(*cell->showL()).has_value()) return nullptr;
    advanceSeconds(1);
    auto detail = std::dynamic_pointer_cast<VLPingTwoVC>(top());
    if (!detail || !loaded("Sdkcomments/listscomments", replyLoads)) return nullptr;
    return detail;
  }
};

TEST_F(GameCommentsTest, FirstPageIsByHeatAndTheMenuSwitchesTheOrder) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->menu()->title(), "按热度");
  EXPECT_EQ(lastField("Sdkcomments/get", "px"), "1");
  EXPECT_EQ(lastField("Sdkcomments/get", "pagecode"), "1");
  EXPECT_EQ(lastField("Sdkcomments/get", "username"), "demo_player");
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13}));
  snapshot("usercentre-comments-list", *ping->view(), {"按热度", "一般般吧", "小鱼儿"});

  chooseSort(*ping, "按时间");
  // The count includes the first load, so 2 means that the sort change caused exactly one new
  // request to wait for. It starts again at page 1 with px 0, and its rows replace the earlier
  // ones instead of joining them.
  ASSERT_TRUE(loaded("Sdkcomments/get", 2));
  EXPECT_EQ(lastField("Sdkcomments/get", "px"), "0");
  EXPECT_EQ(lastField("Sdkcomments/get", "pagecode"), "1");
  EXPECT_EQ(ping->menu()->title(), "按时间");
  EXPECT_EQ(ids(*ping), (std::vector<long long>{21, 22}));

  chooseSort(*ping, "按热度");
  ASSERT_TRUE(loaded("Sdkcomments/get", 3));
  EXPECT_EQ(lastField("Sdkcomments/get", "px"), "1");
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13}));
}

TEST_F(GameCommentsTest, LayoutStacksBannerTitleBarAndTable) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->picView()->frame(), platform::Rect(0, 0, ping->view()->bounds().width(), 44));
  // The banner ends at 44 and a gap of 10 follows; the title bar then runs from 54 to 84, where
  // the table starts.
  EXPECT_EQ(ping->topView()->frame().y(), 54);
  EXPECT_EQ(ping->topView()->frame().height(), 30);
  EXPECT_EQ(ping->tableView()->frame().y(), 84);
  EXPECT_EQ(ping->menu()->frame().maxX(), platform::Screen::main().bounds().width() - 16);
  EXPECT_EQ(ping->menu()->frame().width(), 80);
}

TEST_F(GameCommentsTest, RowsShowRewardVipAndTitleBadges) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  struct Case {
    long row;
    bool reward;
    const char* rewardColour;
    const char* rewardImage;
    const char* rewardText;
    bool vip;
    bool title;
    // The title badge starts at 60 when the VIP badge stands before it and moves up to 5 when that
    // is hidden. Row 2 shows no title badge, so its value is not compared.
    double payPicLeft;
  };
  const Case cases[] = {
      {0, true, "#6137E7", "vl_tab_ping_gold1.png", "奖励100金币", true, true, 60},
      {1, true, "#e6a04d", "vl_tab_ping_gold2.png", "奖励50金币", false, true, 5},
      {2, false, "", "", "", false, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    auto cell = cellAt<VLPingCell>(*ping->tableView(), c.row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->goldView()->isHidden(), !c.reward);
    if (c.reward) {
      EXPECT_EQ(cell->goldL()->text(), c.rewardText);
      EXPECT_EQ(cell->goldL()->textColor(), QNColor::colorWithHexString(c.rewardColour));
      EXPECT_EQ(cell->goldPicView()->image(), VLImage::sdkImageNamed(c.rewardImage));
      // A full last line ends at the text column's lower right corner: it
      // must not lie under the turned ribbon.
      const auto& text = cell->showL()->frame();
      // Converting the corner into the picture's own coordinates takes its rotation into account.
      // Its frame would be the upright box around it, which also covers ground the ribbon leaves
      // free.
      const auto corner = cell->goldPicView()->convertPointFrom(
          platform::Point(text.maxX(), text.maxY()), cell->showL()->superview());
      EXPECT_FALSE(cell->goldPicView()->bounds().contains(corner))
          << "a long text runs under the ribbon";
    }
    EXPECT_EQ(cell->vipPic()->isHidden(), !c.vip);
    EXPECT_EQ(cell->payPic()->isHidden(), !c.title);
    if (c.title) {
      EXPECT_EQ(cell->payPicLeft, c.payPicLeft);
    }
  }
}

TEST_F(GameCommentsTest, LikesRaiseTheCountOnlyWhenTheServerAgrees) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  struct Case {
    long row;
    const char* id;
    bool enabledBefore;
    bool sends;
    long long countAfter;
    bool enabledAfter;
  };
  const Case cases[] = {
      {0, "11", true, true, 13, false},    // accepted
      {1, "12", false, false, 30, false},  // already liked: the button is off
      {2, "13", true, true, 0, true},      // refused: nothing changes
  };
  // Counts the likes sent so far. Row 1 sends none, so row 2 waits for the second request, not the
  // third.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    auto cell = cellAt<VLPingCell>(*ping->tableView(), c.row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->goodBtn()->isEnabled(), c.enabledBefore);
    if (c.enabledBefore) {
      const auto tapped = driver().tap(*cell->goodBtn());
      // A tap can succeed and still land on a view lying over the button, so reaching the target
      // is checked as well.
      ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget);
    }
    if (c.sends) {
      ASSERT_TRUE(loaded("Sdkcomments/good", ++sent));
      EXPECT_EQ(lastField("Sdkcomments/good", "comments_id"), c.id);
    } else {
      // Settling first gives a wrongly sent request time to show up in the journal before the
      // count is compared.
      settleNetwork();
      EXPECT_EQ(requests("Sdkcomments/good").size(), sent);
    }
    EXPECT_EQ(cell->numberL()->text(), std::to_string(c.countAfter));
    // The label and the record must agree: cells are filled from records, so a count changed in
    // the label alone would be lost when the row is shown again.
    EXPECT_EQ(ping->record(c.row)->good, c.countAfter);
    EXPECT_EQ(cell->goodBtn()->isEnabled(), c.enabledAfter);
    EXPECT_EQ(
        cell->goodIcon()->image(),
        VLImage::sdkImageNamed(c.enabledAfter ? "vl_tab_ping_good0.png" : "vl_tab_ping_good1.png"));
  }
}

TEST_F(GameCommentsTest, PagesFollowTheNextPageRuleAndEndWithTheLastPage) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  ping->tableViewDidTriggerFooterRefresh();
  ASSERT_TRUE(loaded("Sdkcomments/get", 2));
  EXPECT_EQ(lastField("Sdkcomments/get", "pagecode"), "2");
  // page moves on once the answer is in, and the next request asks for page + 1: after page 2 has
  // loaded, the second trigger sends 3.
  EXPECT_EQ(ping->page, 2);
  ping->tableViewDidTriggerFooterRefresh();
  ASSERT_TRUE(loaded("Sdkcomments/get", 3));
  EXPECT_EQ(lastField("Sdkcomments/get", "pagecode"), "3");
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13, 14, 15}));
  // The finish reaches the footer on a later main-queue turn, so its state is read after some time
  // has passed.
  advanceSeconds(1);
  auto footer = ping->tableView()->refreshFooter();
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->state(), platform::RefreshState::NoMoreData);
  EXPECT_TRUE(shows(kVLNoMoreDataTitle));
}

TEST_F(GameCommentsTest, AFailedOrPagelessNextPageIsAskedAgain) {
  for (const char* user : {"ping_drop2", "ping_noc"}) {
    SCOPED_TRACE(user);
    // The user name selects how the server answers the second page. It is set before the page is
    // opened, because the requests carry it.
    ShareVale::sharedInstance().setUserName(std::string(user));
    const auto before = requests("Sdkcomments/get").size();
    auto ping = openComments(before + 1);
    ASSERT_NE(ping, nullptr);
    ping->tableViewDidTriggerFooterRefresh();
    ASSERT_TRUE(loaded("Sdkcomments/get", before + 2));
    advanceSeconds(1);
    // page must not move on a failed load. If it went to 2 here, the retry would ask for page 3
    // and the rows of page 2 would be skipped.
    EXPECT_EQ(ping->page, 1);
    EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13}));
    ping->tableViewDidTriggerFooterRefresh();
    ASSERT_TRUE(loaded("Sdkcomments/get", before + 3));
    EXPECT_EQ(lastField("Sdkcomments/get", "pagecode"), "2");
    // Gives the next user a fresh world. gtest calls TearDown once more at the end, which pairs
    // with the last SetUp made here.
    TearDown();
    SetUp();
  }
}

TEST_F(GameCommentsTest, ARefusedFirstPageToastsAndKeepsTheRows) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  // Switched after the first page has loaded, so the refusal meets a list that already has rows, a
  // page and a page count to keep.
  ShareVale::sharedInstance().setUserName(std::string("ping_refused"));
  ping->tableViewDidTriggerHeaderRefresh();
  ASSERT_TRUE(loaded("Sdkcomments/get", 2));
  EXPECT_TRUE(waitForText("评论功能暂未开放"));
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13}));
  EXPECT_EQ(ping->page, 1);
  EXPECT_EQ(ping->totalPage, 3);
}

TEST_F(GameCommentsTest, SendingPostsTheTextAsItIsAndToastsTheAnswer) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  struct Case {
    const char* user;
    const char* text;
    const char* toast;
  };
  // The empty text is the accepted one and the real text the refused one. A check for empty text
  // in the app would therefore fail the first row; the server's answer alone decides the toast.
  const Case cases[] = {{"demo_player", "", "评论成功，审核后显示"},
                        {"ping_refused", "好游戏😀", "评论内容不能为空"}};
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    ShareVale::sharedInstance().setUserName(std::string(c.user));
    ping->doCommitWithText(c.text);
    ASSERT_TRUE(loaded("Sdkcomments/commit", ++sent));
    EXPECT_EQ(lastField("Sdkcomments/commit", "content"), c.text);
    // A comment on the game carries no pid at all; replies send the id of the comment they belong
    // to.
    EXPECT_EQ(lastField("Sdkcomments/commit", "pid"), "<none>");
    EXPECT_TRUE(waitForText(c.toast));
    // Removes this row's toast so that it cannot be taken for the next one.
    clearToasts();
  }
  // Still the one request from opening the page: sending a comment does not reload the list.
  EXPECT_EQ(requests("Sdkcomments/get").size(), 1u);
}

TEST_F(GameCommentsTest, DetailShowsTheCommentAsHeaderAndItsReplies) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto detail = openDetail(*ping, 0, 1);
  ASSERT_NE(detail, nullptr);
  // The detail screen holds the list's own record, not a copy. That is how a like given in its
  // header also appears in the list further down.
  EXPECT_EQ(detail->headModel(), ping->record(0));
  EXPECT_EQ(lastField("Sdkcomments/listscomments", "comments_id"), "11");
  EXPECT_EQ(lastField("Sdkcomments/listscomments", "pagecode"), "1");
  EXPECT_EQ(detail->navTitleL()->text(), "评论");
  // The header is as tall as the text measured at size 13 over the screen width less 32, plus
  // 147.5 for its other parts. A change to the header's margins or fixed parts has to be matched
  // here.
  const double expected =
      URLEncodeText::getHeightWithText(ping->record(0)->content,
                                       platform::Screen::main().bounds().width() - 32, 13) +
      147.5;
  EXPECT_EQ(detail->headView()->frame().height(), expected);
  EXPECT_EQ(detail->tableView()->tableHeaderView(), detail->headView());
  EXPECT_EQ(detail->list().count(), 2);
  auto reply = cellAt<VLPingTwoCell>(*detail->tableView(), 0);
  ASSERT_NE(reply, nullptr);
  EXPECT_FALSE(reply->vipPic()->isHidden());
  EXPECT_EQ(reply->payPicLeft, 60);
  // Replies have neither like button nor reward badge; in the detail screen the like button
  // belongs to the header.
  EXPECT_FALSE(holds(*reply, "ping_good"));
  EXPECT_FALSE(holds(*reply, "ping_gold"));
  EXPECT_TRUE(holds(*detail->headView(), "ping_good"));
  EXPECT_FALSE(detail->tableView()->allowsSelection());
  snapshot("usercentre-comments-detail", *detail->view(), {"同意楼上", "好玩！"});

  // A like in the header is the list's record too.
  ASSERT_TRUE(driver().tap(*detail->headView()->goodBtn()).has_value());
  ASSERT_TRUE(loaded("Sdkcomments/good", 1));
  EXPECT_EQ(detail->headView()->goodL()->text(), "13");
  EXPECT_FALSE(detail->headView()->goodBtn()->isEnabled());
  EXPECT_EQ(ping->record(0)->good, 13);
  EXPECT_EQ(ping->record(0)->isgood, 1);

  // Replies carry the opened comment's id.
  detail->doCommitWithText("同意");
  ASSERT_TRUE(loaded("Sdkcomments/commit", 1));
  EXPECT_EQ(lastField("Sdkcomments/commit", "pid"), "11");
  EXPECT_EQ(lastField("Sdkcomments/commit", "content"), "同意");
  // Every request carries the keys the server expects.
  for (const char* path :
       {"Sdkcomments/get", "Sdkcomments/listscomments", "Sdkcomments/good", "Sdkcomments/commit"})
    for (const auto& entry : requests(path)) EXPECT_EQ(entry.signNote, "") << path;
}

TEST_F(GameCommentsTest, BannerAndTitleBadgesOpenTheirPages) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  ASSERT_TRUE(driver().tap(*ping->picView()).has_value());
  advanceSeconds(1);
  // The cast doubles as the check that a web page was pushed: any other screen on top gives null.
  auto web = std::dynamic_pointer_cast<VLSuWebVC>(top());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->name, "评论规则");
  EXPECT_TRUE(web->url.ends_with("/sdkapicoupon2/Agreement/yz")) << web->url;
  EXPECT_TRUE(web->isShowSuperVc);
  // Back to the list without animation, since the badge tapped next sits in one of its rows.
  navOfTab(3)->popViewControllerAnimated(false);
  advanceSeconds(1);

  auto cell = cellAt<VLPingCell>(*ping->tableView(), 0);
  ASSERT_NE(cell, nullptr);
  // The badge lies inside a row whose text opens the detail screen, so its own tap has to win and
  // open the web page.
  ASSERT_TRUE(driver().tap(*cell->payPic()).has_value());
  advanceSeconds(1);
  web = std::dynamic_pointer_cast<VLSuWebVC>(top());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->name, "用户头衔等级说明");
  EXPECT_TRUE(web->url.ends_with("/sdkapicoupon2/Agreement/tx")) << web->url;
}

TEST_F(GameCommentsTest, NibsComeWithTheirOutlets) {
  // Registered here because this test opens no screen first, and the nibs are looked up by name in
  // the shared registry.
  registerUserCentreScenes();
  auto& registry = platform::SceneRegistry::shared();
  for (const char* nib : {"VLPingCell", "VLPingTwoCell", "VLPingTwoHead"})
    EXPECT_TRUE(registry.nib(nib)) << nib;
  auto cell = platform::viewFromNib<VLPingCell>("VLPingCell");
  ASSERT_NE(cell, nullptr);
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           cell->bgView(), cell->iconView(), cell->nameL(), cell->timeL(), cell->showL(),
           cell->goodBtn(), cell->numberL(), cell->goodIcon(), cell->goldView(), cell->goldL(),
           cell->goldPicView(), cell->vipPic(), cell->payPic()})
    EXPECT_TRUE(v);
  // The reward badge lies as a corner ribbon.
  EXPECT_NE(cell->goldL()->transform(), platform::AffineTransform());
  auto reply = platform::viewFromNib<VLPingTwoCell>("VLPingTwoCell");
  ASSERT_NE(reply, nullptr);
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           reply->iconView(), reply->nameL(), reply->timeL(), reply->showL(), reply->vipPic(),
           reply->payPic()})
    EXPECT_TRUE(v);
  auto head = platform::viewFromNib<VLPingTwoHead>("VLPingTwoHead");
  ASSERT_NE(head, nullptr);
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           head->iconView(), head->nameL(), head->timeL(), head->vipPic(), head->payPic(),
           head->showL(), head->goodL(), head->goodPic(), head->goldView(), head->goldL(),
           head->goldPic(), head->goodBtn()})
    EXPECT_TRUE(v);
}

// ---- Input bar ------------------------------------------------------------------------

class CommentBarTest : public GameCommentsTest {
 protected:
  using GameCommentsTest::GameCommentsTest;
  // Starts editing by a tap on the text; the keyboard has come up.
  void beginEditing(VLInputView& bar) {
    // Goes through a real tap, so the keyboard comes up as it does for a player; the pause lets
    // both the keyboard and the bar come to rest.
    ASSERT_TRUE(driver().tap(*bar.textView()).has_value());
    advanceSeconds(0.5);
    ASSERT_TRUE(bar.isFirstResponder());
  }
  // Puts `text` over the selection as a paste does.
  void paste(VLInputView& bar, const std::string& text) {
    // The text travels by way of the shared pasteboard, so it replaces what an earlier paste left
    // there.
    platform::Pasteboard::generalPasteboard().setString(text);
    ASSERT_TRUE(bar.textView()->paste());
    advanceSeconds(0.5);
  }
  static double keyboardHeight() { return platform::Keyboard::shared().frame().height(); }
};

TEST_F(CommentBarTest, RestsAt44OnTheBottomAndRidesUpWithTheKeyboard) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto bar = ping->inputView();
  const double bottom = ping->view()->bounds().height();
  EXPECT_EQ(bar->frame(), platform::Rect(0, bottom - 44, ping->view()->bounds().width(), 44));
  EXPECT_EQ(bar->superview(), ping->view().get());
  EXPECT_EQ(ping->view()->subviews().back(), bar);
  EXPECT_EQ(bar->textView()->placeholder(), "请输入评论内容");
  EXPECT_EQ(ping->tableView()->frame().maxY(), bar->frame().y());

  // The bar follows the keyboard over the notification's 0.25 s.
  ASSERT_TRUE(driver().tap(*bar->textView()).has_value());
  advanceSeconds(0.1);
  // frame already holds the end position while the animation runs; presentation gives the place
  // shown at this moment.
  const double moving = bar->presentation().position.y;
  // The resting bar is 44 high, so its middle is at bottom - 22. With y growing downwards, the two
  // checks place the bar above its rest but still below its goal.
  EXPECT_LT(moving, bottom - 22);
  EXPECT_GT(moving, bar->frame().midY());
  advanceSeconds(0.4);
  EXPECT_EQ(bar->presentation().position.y, bar->frame().midY());
  ASSERT_TRUE(bar->isFirstResponder());
  EXPECT_EQ(bar->keyboardType, VLInputView::kKeyboardSystem);
  // While editing, the bar is as high as its lines of text plus 25.
  const double line = bar->heightWithLine(1) + 25;
  EXPECT_EQ(bar->heightThatFits(), line);
  // The page stops above the tab bar: the bar is lowered by its 49 points.
  EXPECT_EQ(bar->frame().y(), bottom - keyboardHeight() - line + 49);
  EXPECT_NE(bar->bottomBGView()->superview(), nullptr);

  // A tap elsewhere ends editing; the touch goes nowhere else.
  ASSERT_TRUE(driver().tap(*ping->picView()).has_value());
  advanceSeconds(1);
  EXPECT_FALSE(bar->isFirstResponder());
  EXPECT_EQ(bar->keyboardType, VLInputView::kKeyboardNone);
  EXPECT_EQ(bar->frame(), platform::Rect(0, bottom - 44, ping->view()->bounds().width(), 44));
  EXPECT_EQ(bar->bottomBGView()->superview(), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<VLSuWebVC>(top()), nullptr);
}

TEST_F(CommentBarTest, OnAFullHeightViewTheBarSitsOnTheKeyboard) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  // A host as large as the screen has no tab bar below it, so the bar's lower edge meets the
  // keyboard with no correction.
  auto host = std::make_shared<platform::View>(platform::Screen::main().bounds());
  centre()->view()->addSubview(host);
  auto bar = std::make_shared<VLInputView>();
  host->addSubview(bar);
  bar->setFrame(platform::Rect(0, host->bounds().height() - 44, host->bounds().width(), 44));
  beginEditing(*bar);
  EXPECT_EQ(bar->frame().maxY(), host->bounds().height() - keyboardHeight());
  bar->resignFirstResponder();
  advanceSeconds(1);
  EXPECT_EQ(bar->frame().maxY(), host->bounds().height());
  EXPECT_EQ(bar->frame().height(), 44);
}

TEST_F(CommentBarTest, AboveATabBarTheBarIsLoweredByTheTabBarHeight) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  struct Case {
    double bottomInset;
    // The tab bar's 49 plus the bottom inset: 49 + 0 = 49 and 49 + 34 = 83.
    double lift;
  };
  const Case cases[] = {{0, 49}, {34, 83}};
  auto& screen = platform::Screen::main();
  // The main screen is shared, so its insets are kept here and put back at the end for the tests
  // that follow.
  const auto before = screen.safeAreaInsets();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bottomInset);
    // The inset has to be in place before editing starts, as the bar works out its lift when the
    // keyboard comes up.
    screen.setSafeAreaInsets(platform::EdgeInsets(0, 0, c.bottomInset, 0));
    const auto full = screen.bounds();
    auto host = std::make_shared<platform::View>(
        platform::Rect(0, 0, full.width(), full.height() - c.lift));
    centre()->view()->addSubview(host);
    auto bar = std::make_shared<VLInputView>();
    host->addSubview(bar);
    bar->setFrame(platform::Rect(0, host->bounds().height() - 44, full.width(), 44));
    beginEditing(*bar);
    // The host ends c.lift above the screen's bottom while the keyboard rises from that bottom.
    // Adding the lift gives full height less keyboard height, so the bar touches the keyboard
    // again.
    EXPECT_EQ(bar->frame().maxY(), host->bounds().height() - keyboardHeight() + c.lift);
    bar->resignFirstResponder();
    advanceSeconds(1);
    EXPECT_EQ(bar->frame().maxY(), host->bounds().height());
    host->removeFromSuperview();
  }
  screen.setSafeAreaInsets(before);
}

TEST_F(CommentBarTest, GrowsFromOneToFourLinesAndKeepsItsBottomEdge) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto bar = ping->inputView();
  beginEditing(*bar);
  const double bottom = bar->frame().maxY();
  const std::string texts[] = {"1", "1\n2", "1\n2\n3", "1\n2\n3\n4", "1\n2\n3\n4\n5"};
  for (std::size_t n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    // Empties the field so that the paste replaces the previous row's text instead of adding to
    // it.
    bar->textView()->setText("");
    paste(*bar, texts[n - 1]);
    // Height stops growing at four lines. The fifth row keeps its whole text but has the same
    // height as the fourth.
    const double expected = bar->heightWithLine(std::min<std::size_t>(n, 4)) + 25;
    // Lines are 5 apart: three lines take three line heights plus 10.
    EXPECT_EQ(bar->heightWithLine(n),
              static_cast<double>(n) * bar->heightWithLine(1) + static_cast<double>(n - 1) * 5);
    EXPECT_EQ(bar->frame().height(), expected);
    EXPECT_EQ(bar->frame().maxY(), bottom);
    EXPECT_EQ(bar->plainText(), texts[n - 1]);
    if (n == 2) snapshot("usercentre-comments-writing", *bar, {"发送"});
  }
}

TEST_F(CommentBarTest, EmojiButtonSwitchesKeyboardsAlsoAfterASend) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto bar = ping->inputView();
  struct Step {
    const char* name;
    std::function<void()> act;
    std::size_t type;
    bool emojiKeyboard;
  };
  // Asks for the button itself to be hit and names the view that took the touch if not, since the
  // bar moves between the steps.
  const auto tapEmoji = [&] {
    const auto tapped = driver().tap(*bar->emojiBtn());
    ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget)
        << (tapped.has_value() && tapped->hitView ? tapped->hitView->accessibilityIdentifier()
                                                  : "none");
    advanceSeconds(0.5);
  };
  // The steps build on one another, so their order matters: the same tap gives the emoji keyboard
  // or the letters depending on which one was up.
  const Step steps[] = {
      {"from rest", tapEmoji, VLInputView::kKeyboardEmoji, true},
      {"back to letters", tapEmoji, VLInputView::kKeyboardSystem, false},
      {"emoji again", tapEmoji, VLInputView::kKeyboardEmoji, true},
      {"send",
       [&] {
         bar->doSendBtnClick();
         advanceSeconds(1);
       },
       VLInputView::kKeyboardNone, false},
      {"after the send", tapEmoji, VLInputView::kKeyboardEmoji, true},
      {"resign",
       [&] {
         bar->resignFirstResponder();
         advanceSeconds(1);
       },
       VLInputView::kKeyboardNone, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(bar->keyboardType, step.type);
    // The text view's inputView is the sticker keyboard just while emoji are chosen; the
    // comparison must come out false in the other states.
    EXPECT_EQ(bar->textView()->inputView() == bar->stickerKeyboard(), step.emojiKeyboard);
    EXPECT_EQ(
        bar->emojiBtn()->imageForState(platform::ControlState::Normal),
        VLImage::sdkImageNamed(step.emojiKeyboard ? "vl_tab_emoji1.png" : "vl_tab_emoji0.png"));
    if (step.type == VLInputView::kKeyboardNone) {
      EXPECT_EQ(bar->frame().height(), 44);
    }
  }
  // One commit, from the send step, with an empty text: the bar leaves it to the server to judge
  // an empty comment.
  ASSERT_TRUE(loaded("Sdkcomments/commit", 1));
  EXPECT_EQ(lastField("Sdkcomments/commit", "content"), "");
}

TEST_F(CommentBarTest, EmojiKeysInsertAndDeleteRemovesWholeSequences) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto bar = ping->inputView();
  ASSERT_TRUE(driver().tap(*bar->emojiBtn()).has_value());
  advanceSeconds(0.5);
  auto keyboard = bar->stickerKeyboard();
  ASSERT_FALSE(keyboard->emojiKeys().empty());
  ASSERT_TRUE(driver().tap(*keyboard->emojiKeys().front()).has_value());
  advanceSeconds(0.5);
  const auto& faces = VLStickerDataManager::sharedInstance().allEmojis();
  EXPECT_EQ(bar->plainText(), faces.front().image);
  // The face takes two UTF-16 units, so the cursor stands at 2 with nothing selected.
  EXPECT_EQ(bar->textView()->selectedRange(), (platform::TextRange{2, 0}));
  snapshot("usercentre-comments-emoji", *keyboard, {});

  struct Case {
    const char* name;
    std::string text;
    platform::TextRange selection;
    std::string after;
  };
  // Selections are in UTF-16 units. Before the cursor at 3 stands a two-unit face, leaving "a";
  // before the cursor at 5 stands a four-unit flag, leaving the Chinese character. A selection of
  // two from 1 is removed as it is, so "abcd" becomes "ad".
  const Case cases[] = {
      {"face then letter", "a" + faces[1].image, {3, 0}, "a"},
      {"letter", "ab", {2, 0}, "a"},
      {"selection", "abcd", {1, 2}, "ad"},
      {"at the start", "ab", {0, 0}, "ab"},
      {"flag", "中\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3", {5, 0}, "中"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar->textView()->setText(c.text);
    // Set after the text, because the range refers to positions in it.
    bar->textView()->setSelectedRange(c.selection);
    bar->emojiKeyboardDidTapDelete(*keyboard);
    EXPECT_EQ(bar->plainText(), c.after);
  }
}

TEST_F(CommentBarTest, ReturnSendsAndPastedLineBreaksStay) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto bar = ping->inputView();
  beginEditing(*bar);
  paste(*bar, "第一行\n第二行");
  EXPECT_EQ(bar->plainText(), "第一行\n第二行");
  // A typed return sends the comment, whereas the line break inside the pasted text is content and
  // reaches the server unchanged.
  ASSERT_TRUE(platform::Keyboard::shared().pressReturn().has_value());
  advanceSeconds(1);
  ASSERT_TRUE(loaded("Sdkcomments/commit", 1));
  EXPECT_EQ(lastField("Sdkcomments/commit", "content"), "第一行\n第二行");
  EXPECT_TRUE(waitForText("评论成功，审核后显示"));
  EXPECT_EQ(bar->plainText(), "");
  EXPECT_FALSE(bar->isFirstResponder());
  EXPECT_EQ(bar->frame().height(), 44);
  EXPECT_EQ(bar->frame().maxY(), ping->view()->bounds().height());
  EXPECT_EQ(requests("Sdkcomments/get").size(), 1u);
}

TEST_F(CommentBarTest, TextPastTheLimitIsCutAtAWholeCharacterAndTheBarSaysSo) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto bar = ping->inputView();
  beginEditing(*bar);
  // The limit counts UTF-16 units: a Chinese character uses one and an emoji two. Taken from the
  // bar's own constant, so the test follows a change to it.
  const std::size_t limit = VLInputView::kMaxLength;
  const auto times = [](const std::string& piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
  };
  const auto length = [&] { return bar->textView()->attributedText().length(); };
  // Unlike paste, does not insist that the paste is accepted, as these texts run past the limit
  // and may be cut or refused.
  const auto pasteRaw = [&](const std::string& text) {
    platform::Pasteboard::generalPasteboard().setString(text);
    bar->textView()->paste();
    advanceSeconds(0.5);
  };
  const auto toldOnce = [&] {
    const bool told = waitForText(VLInputView::kTooLongMessage);
    // Clears the message so that the next check sees a new one, not this one still on screen.
    clearToasts();
    return told;
  };

  // A paste over the limit leaves the start that fits.
  pasteRaw(times("好", limit + 500));
  EXPECT_EQ(bar->plainText(), times("好", limit));
  EXPECT_TRUE(toldOnce());
  // A key at the limit does nothing but tell.
  ASSERT_TRUE(platform::Keyboard::shared().typeText("a").has_value());
  EXPECT_EQ(length(), limit);
  EXPECT_TRUE(toldOnce());
  // One unit free: an emoji (two units) is not cut in half.
  ASSERT_TRUE(platform::Keyboard::shared().deleteBackward().has_value());
  // Needs three units where one is free. The emoji does not fit, and the x after it is not taken
  // in its place, so the length stays at limit - 1.
  pasteRaw("😀x");
  EXPECT_EQ(length(), limit - 1);
  EXPECT_TRUE(toldOnce());
  // Fills the last free unit. It fits, so no message may appear.
  ASSERT_TRUE(platform::Keyboard::shared().typeText("b").has_value());
  EXPECT_EQ(bar->plainText(), times("好", limit - 1) + "b");
  EXPECT_FALSE(shows(VLInputView::kTooLongMessage));
  // Nor does the emoji keyboard go past it.
  ASSERT_TRUE(driver().tap(*bar->emojiBtn()).has_value());
  advanceSeconds(0.5);
  // A face is refused whole at the limit, whichever keyboard it comes from.
  ASSERT_TRUE(driver().tap(*bar->stickerKeyboard()->emojiKeys().front()).has_value());
  EXPECT_EQ(length(), limit);
  EXPECT_TRUE(toldOnce());

  ASSERT_TRUE(driver().tap(*bar->sendBtn()).has_value());
  ASSERT_TRUE(loaded("Sdkcomments/commit", 1));
  EXPECT_EQ(lastField("Sdkcomments/commit", "content"), times("好", limit - 1) + "b");
}

// Written with an emoji and sent from the emoji keyboard's send key, a
// comment is not in the list at once (no reload after a send) but shows at
// the next sort change: on top by time, after the scenario's rows by heat;
// a pull-down keeps it. A reply written in the detail screen never joins
// the list.
TEST_F(CommentBarTest, ASentCommentShowsAtTheNextSortChangeOrPullDown) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  auto bar = ping->inputView();
  beginEditing(*bar);
  ASSERT_TRUE(platform::Keyboard::shared().typeText("副本很好玩").has_value());
  ASSERT_TRUE(driver().tap(*bar->emojiBtn()).has_value());
  advanceSeconds(0.5);
  ASSERT_TRUE(driver().tap(ViewQuery::text("😠").onlyVisible()).has_value());
  advanceSeconds(0.5);
  // The bar keeps its send button beside the emoji keyboard's send key,
  // as the system keyboard's return key sits beside it when typing.
  const auto sends = driver().findAll(ViewQuery::text("发送").onlyVisible());
  EXPECT_EQ(sends.size(), 2u);
  // This is the emoji keyboard's own send key, a second way to send beside the bar's button.
  ASSERT_TRUE(driver().tap(*bar->stickerKeyboard()->sendKey()).has_value());
  ASSERT_TRUE(loaded("Sdkcomments/commit", 1));
  EXPECT_EQ(lastField("Sdkcomments/commit", "content"), "副本很好玩😠");
  EXPECT_TRUE(waitForText("评论成功，审核后显示"));
  clearToasts();
  // The new comment is missing here because nothing was asked of the server: the journal still
  // holds the one list request.
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13}));
  EXPECT_EQ(requests("Sdkcomments/get").size(), 1u);

  // The board gives its first written comment this id, so it can be told from the scenario's rows.
  const long long sent = devserver::ChannelCommentBoard::kFirstId;
  chooseSort(*ping, "按时间");
  ASSERT_TRUE(loaded("Sdkcomments/get", 2));
  EXPECT_EQ(ids(*ping), (std::vector<long long>{sent, 21, 22}));
  auto top = cellAt<VLPingCell>(*ping->tableView(), 0);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->showL()->text(), "副本很好玩😠");
  // The writer as the Mine page shows the account, not the login name.
  EXPECT_EQ(top->nameL()->text(), "演示玩家");
  EXPECT_EQ(top->timeL()->text(), devserver::ChannelCommentBoard::kJustNow);
  EXPECT_TRUE(shows("副本很好玩😠"));
  snapshot("usercentre-comments-sent", *ping->view(), {"副本很好玩😠", "演示玩家"});

  chooseSort(*ping, "按热度");
  ASSERT_TRUE(loaded("Sdkcomments/get", 3));
  // By heat the new comment follows the scenario's three rows, whereas by time it led the list.
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13, sent}));
  ping->tableViewDidTriggerHeaderRefresh();
  ASSERT_TRUE(loaded("Sdkcomments/get", 4));
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13, sent}));

  auto detail = openDetail(*ping, 0, 1);
  ASSERT_NE(detail, nullptr);
  beginEditing(*detail->inputView());
  ASSERT_TRUE(platform::Keyboard::shared().typeText("回复").has_value());
  ASSERT_TRUE(driver().tap(*detail->inputView()->sendBtn()).has_value());
  ASSERT_TRUE(loaded("Sdkcomments/commit", 2));
  ping->tableViewDidTriggerHeaderRefresh();
  ASSERT_TRUE(loaded("Sdkcomments/get", 5));
  // The reply went out as the second commit, carrying the id of the opened comment, so the
  // reloaded list still has just the one written comment.
  EXPECT_EQ(ids(*ping), (std::vector<long long>{11, 12, 13, sent}));
}

TEST_F(CommentBarTest, DetailBarWritesRepliesWithTheCommentId) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  // Row 1 is comment 12, so the reply has to carry pid 12. Opening a row other than the first
  // shows that the id comes from the opened record.
  auto detail = openDetail(*ping, 1, 1);
  ASSERT_NE(detail, nullptr);
  auto bar = detail->inputView();
  EXPECT_EQ(bar->frame().maxY(), detail->view()->bounds().height());
  // Right under the navigation bar, which the content view already starts below.
  EXPECT_EQ(detail->tableView()->frame().y(), 0);
  EXPECT_EQ(detail->tableView()->frame().maxY(), bar->frame().y());
  beginEditing(*bar);
  ASSERT_TRUE(platform::Keyboard::shared().typeText("好").has_value());
  ASSERT_TRUE(driver().tap(*bar->sendBtn()).has_value());
  ASSERT_TRUE(loaded("Sdkcomments/commit", 1));
  EXPECT_EQ(lastField("Sdkcomments/commit", "pid"), "12");
  EXPECT_EQ(lastField("Sdkcomments/commit", "content"), "好");
}

class CommentBarPortraitTest : public CommentBarTest {
 protected:
  // The screen is handed up through the constructors because the world is built for one size; it
  // cannot be changed from a test body.
  CommentBarPortraitTest() : CommentBarTest(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(CommentBarPortraitTest, PortraitListAndEmojiKeyboard) {
  auto ping = openComments();
  ASSERT_NE(ping, nullptr);
  snapshot("usercentre-comments-portrait-list", *ping->view(), {"按热度", "一般般吧"});
  auto bar = ping->inputView();
  ASSERT_TRUE(driver().tap(*bar->emojiBtn()).has_value());
  advanceSeconds(0.5);
  EXPECT_EQ(bar->keyboardType, VLInputView::kKeyboardEmoji);
  // The same 49 for the tab bar as in landscape. The height is read from the keyboard now showing,
  // so the rule also holds for the emoji keyboard.
  EXPECT_EQ(bar->frame().maxY(), ping->view()->bounds().height() - keyboardHeight() + 49);
  snapshot("usercentre-comments-portrait-emoji", *bar, {});
}

}  // namespace

// A comment is read where it arrives: numbers and texts as they came, "id"
// into `Id`, and the title badge whenever "paypic" has an entry.
TEST(GameCommentRecord, ReadsValuesAsTheyCameAndTheBadgeByItsEntries) {
  struct Case {
    const char* json;
    bool badge;
    const char* address;
  };
  // The badge depends on "paypic" being an object with at least one entry, whatever its key; the
  // address is filled from "pic" alone. An empty object, a plain string or a record that is an
  // array gives no badge and an empty address, and still a usable model.
  const Case cases[] = {
      {R"({"paypic": {"pic": "http://x/p.png"}})", true, "http://x/p.png"},
      {R"({"paypic": {"other": 1}})", true, ""},
      {R"({"paypic": {}})", false, ""},
      {R"({"paypic": "http://x/p.png"})", false, ""},
      {R"([1, 2])", false, ""},
  };
  for (const auto& c : cases) {
    const auto model = VLPingModel::fromJson(platform::Json::parse(c.json));
    EXPECT_EQ(model->hasPayPic(), c.badge) << c.json;
    EXPECT_EQ(model->payPicAddress(), c.address) << c.json;
  }
  // Types are mixed here: "12" and "2" as text are read as numbers, the number 7 becomes text, and
  // the coin amount keeps its written form "1.50", which a trip through a number would shorten to
  // 1.5.
  const auto model = VLPingModel::fromJson(platform::Json::parse(
      R"({"id": "12", "good": 3, "level": "2", "full_name": 7, "goldcoin": "1.50"})"));
  EXPECT_EQ(model->Id, 12);
  EXPECT_EQ(model->good, 3);
  EXPECT_EQ(model->level, 2);
  EXPECT_EQ(model->full_name, "7");
  EXPECT_EQ(platform::textOf(*model->goldcoin), "1.50");
}

}  // namespace channel::testing
