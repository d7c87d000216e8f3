// The card flop game against the stand-in operations server on the manual
// clock: its timeline, its guesses and their replies, the turn direction
// from the game's settings, and pictures of the faces and both results at
// the large landscape and portrait screens (artifacts/lottery/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "gamesdk/activities/lottery/ZRJHThumbCardView.h"
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/foundation/PropertyList.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/common/ActivityCellTest.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::lottery_testing {
namespace {

using namespace std::chrono_literals;
using activity_testing::testRole;

// Shared by the scripted replies, the waits and the journal queries, which all have to name the
// same path to meet.
constexpr const char* kFlopPath = "/getprop/luckflop";

// Two kinds of waiting meet in these tests. The game's delays pass only through advance(), while
// requests and replies need the main queue to run. A test therefore first waits for the reply and
// then moves the clock, so each delay is counted from a known moment.
class ThumbCardTest : public activities_testing::ActivityCellTest {
 protected:
  // Landscape unless a derived fixture passes its own screen. The screen has to be chosen here,
  // before any game is opened, because the layout checks compare against its size.
  explicit ThumbCardTest(const platform::testing::ScreenSetup& screen =
                             platform::testing::ScreenSetup::landscape({896, 414}))
      : ActivityCellTest("flop36.json", "flop", screen) {}

  // A game of the set, opened as the lucky-cards cell opens it.
  std::shared_ptr<ZRJHThumbCardView> open(int type) {
    // Returns at 0 ms of the timeline: the game is laid out and in the window, both cards show
    // their backs, and no card takes touches yet.
    auto game = ZRJHThumbCardView::create();
    game->setUserInfo(std::make_shared<ZRJSuperRoleModel>(testRole()));
    game->setViewModel(std::make_shared<ZRJHPropsGiftsViewModel>());
    game->startWithType(type);
    game->setFlopBlock([this] { ++flops_; });
    game->show();
    driver().settle();
    return game;
  }

  // Opens and plays the opening and the shuffle until the cards take touches.
  std::shared_ptr<ZRJHThumbCardView> openForPicking(int type) {
    // 4 s is the first moment at which the cards take touches; at 3990 ms they still refuse them,
    // as TimelineFromShowToThePrizes checks.
    auto game = open(type);
    advance(4s);
    driver().settle();
    return game;
  }

  // Taps a card and waits until the reply is taken up (the clock stands).
  void guess(platform::Button& card, size_t requests = 1) {
    // `requests` is the total the journal should hold, not the number of new ones: a second guess
    // without a journal clear in between passes 2. A failed ASSERT here ends only this helper, so
    // the calling test goes on with its own checks.
    ASSERT_TRUE(driver().tap(card).has_value());
    ASSERT_TRUE(waitForRequest(kFlopPath, requests));
  }

  // The name of the card's background picture tells which side is up. A card without a picture
  // gives an empty string, which equals none of the expected names.
  static std::string picture(const platform::Button& card) {
    auto image = card.backgroundImageForState(platform::ControlState::Normal);
    return image ? image->name() : std::string();
  }
  static std::string pictureOf(const platform::ImageView& view) {
    return view.image() ? view.image()->name() : std::string();
  }
  // The running turn of a view, or null when there is none under this key or it is no transition.
  // The view owns the animation, so the pointer is good only until the turn ends or is replaced.
  static const platform::Transition* turn(const platform::View& view) {
    return dynamic_cast<const platform::Transition*>(
        view.animationForKey("oglFileAnimation").get());
  }
  // Looks at the window's direct subviews only, which is where the prizes are expected: beside the
  // game and not inside it, so that they can outlive its closing.
  size_t resultPopups() const {
    size_t count = 0;
    for (const auto& view : window()->subviews())
      if (dynamic_cast<const ZRTurnTableGiftView*>(view.get()) != nullptr) ++count;
    return count;
  }
  // The first prize pop-up in the window, or null. Tests that need exactly one check
  // resultPopups() as well.
  std::shared_ptr<ZRTurnTableGiftView> resultPopup() const {
    for (const auto& view : window()->subviews())
      if (auto popup = std::dynamic_pointer_cast<ZRTurnTableGiftView>(view)) return popup;
    return nullptr;
  }
  // The test's own pointer keeps a closed game alive, so being shown is judged by its place in the
  // view tree.
  bool gameShown(const ZRJHThumbCardView& game) const { return game.superview() != nullptr; }
  // Counts since the last journal().clear(); loops over several games either clear the journal for
  // each row or expect the running total.
  size_t requests() { return journal().withPath("operations", kFlopPath).size(); }

  // Runs of the flop block, which the tests take as the sign that a reply has been accepted. It
  // stays 0 when the connection is dropped.
  int flops_ = 0;
};

// Pictures of the platinum set: the back of a card, the face of a correct one, and the blank face
// that a wrong pick turns up. The supreme set has names of its own.
const std::string kBack = "ZRDAXSDK.bundle/gifts/card_baijin_backbg";
const std::string kFace = "ZRDAXSDK.bundle/gifts/card_baijin";
const std::string kEmpty = "ZRDAXSDK.bundle/gifts/card_baijin_emptybg";

TEST_F(ThumbCardTest, LaysOutTheBandsAndCardsOnTheLargeLandscapeScreen) {
  auto game = open(ZRJHThumbCardView::kPlatinumType);
  // The middle of the screen, 448. The left card ends at 240.45 + 118.13 = 358.58, and the right
  // one has to start beyond the middle.
  const double s = 896.0 / 2 / 1;  // half the width
  const auto left = game->cardLeft()->frame();
  EXPECT_NEAR(left.x(), 240.45, 0.01);
  EXPECT_NEAR(left.y(), 105.98, 0.01);
  EXPECT_NEAR(left.width(), 118.13, 0.01);
  EXPECT_NEAR(left.height(), 207.55, 0.01);
  EXPECT_GT(game->cardRight()->frame().x(), s);
  EXPECT_EQ(game->frame(), window()->bounds());
  // The bands fill the space above and below the cards: the top one ends where the cards begin,
  // the bottom one reaches the lower edge of the screen. A tap on either closes the game.
  EXPECT_NEAR(game->topView()->frame().maxY(), left.y(), 0.01);
  EXPECT_NEAR(game->bottomView()->frame().maxY(), 414, 0.01);
  ASSERT_TRUE(game->coverView());
  // The cover hangs in the window and not in the game, so removing the game does not take it
  // along; the closing tests check it separately.
  EXPECT_EQ(game->coverView()->superview(), window().get());
  EXPECT_DOUBLE_EQ(game->coverView()->alpha(), 0.5);
}

class PortraitThumbCardTest : public ThumbCardTest {
 protected:
  PortraitThumbCardTest() : ThumbCardTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
};

TEST_F(PortraitThumbCardTest, LaysOutAroundTheScreenMiddle) {
  auto game = open(ZRJHThumbCardView::kSupremeType);
  // 414 / 375 = 1.104. Vertical places are measured from the screen's middle, 896 / 2 = 448, so
  // the cards start at 448 - 107 * 1.104 = 329.872 and the bottom band at 448 + 80 * 1.104 =
  // 536.32.
  const double s = 414.0 / 375.0;
  const auto left = game->cardLeft()->frame();
  EXPECT_NEAR(left.x(), 45 * s, 0.01);
  EXPECT_NEAR(left.y(), 448 - 107 * s, 0.01);
  EXPECT_NEAR(left.width(), 107 * s, 0.01);
  EXPECT_NEAR(game->cardRight()->frame().x(), 220 * s, 0.01);
  EXPECT_NEAR(game->topView()->frame().height(), 448 - 107 * s, 0.01);
  EXPECT_NEAR(game->bottomView()->frame().y(), 448 + 80 * s, 0.01);
  EXPECT_NEAR(game->resultImage()->frame().y(), left.y() - 80 * s, 0.01);
  // Centred: a banner 210 design points wide is 231.84 here, which leaves (414 - 231.84) / 2 =
  // 91.08 on each side.
  EXPECT_NEAR(game->resultImage()->frame().x(), (414 - 210 * s) / 2, 0.01);
  EXPECT_NEAR(game->restartButton()->frame().y(), left.maxY() + 50 * s, 0.01);
  EXPECT_EQ(game->frame(), window()->bounds());
}

// The prizes of a correct guess come up in a modal box over its own dimming
// cover, which lies over the whole game, banner and button included; closed,
// it leaves both showing, and "继续翻牌" takes its tap.
TEST_F(PortraitThumbCardTest, ThePrizesCoverTheGameUntilClosed) {
  auto game = openForPicking(ZRJHThumbCardView::kPlatinumType);
  guess(*game->cardLeft());
  // Covers both delays after the reply: 1.5 s until the result shows and another 1.5 s until the
  // prizes come.
  advance(3s);
  driver().settle();
  auto popup = resultPopup();
  ASSERT_TRUE(popup);
  const auto& subviews = window()->subviews();
  // Position of a view among the window's subviews. A later subview is drawn over an earlier one,
  // so the greater index lies on top.
  const auto at = [&](const platform::View* view) {
    return std::find_if(subviews.begin(), subviews.end(),
                        [view](const auto& sub) { return sub.get() == view; }) -
           subviews.begin();
  };
  EXPECT_GT(at(popup->coverView().get()), at(game.get()));
  EXPECT_EQ(popup->coverView()->frame(), window()->bounds());
  ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
  driver().settle();
  EXPECT_EQ(resultPopups(), 0u);
  ASSERT_FALSE(game->resultImage()->isHidden());
  ASSERT_FALSE(game->restartButton()->isHidden());
  // The button has to end above the lower edge, or part of it could not be seen or tapped.
  EXPECT_LE(game->restartButton()->frame().maxY(), window()->bounds().maxY());
  ASSERT_TRUE(driver().tap(*game->restartButton()).has_value());
  driver().settle();
  EXPECT_TRUE(game->restartButton()->isHidden());
}

// What shows and what takes touches along the opening, the shuffle and one
// correct guess.
TEST_F(ThumbCardTest, TimelineFromShowToThePrizes) {
  auto game = open(ZRJHThumbCardView::kPlatinumType);
  auto& left = *game->cardLeft();
  auto& right = *game->cardRight();
  // Times count from show(). The cards turn up at 500 ms and back at 1000 ms, the shuffle runs
  // from 1500 to 2750 ms, and touches begin at 4000 ms. The rows at 490 and 3990 ms pin the moment
  // just before a change. During the opening the left card shows the blank face and the right one
  // the prize.
  const struct {
    std::chrono::milliseconds at;
    std::string left;
    std::string right;
    bool flipped;
    bool shuffling;
    bool touches;
  } steps[] = {
      {0ms, kBack, kBack, false, false, false},    {490ms, kBack, kBack, false, false, false},
      {500ms, kEmpty, kFace, true, false, false},  {1000ms, kBack, kBack, true, false, false},
      {1500ms, kBack, kBack, false, true, false},  {2750ms, kBack, kBack, false, false, false},
      {3990ms, kBack, kBack, false, false, false}, {4000ms, kBack, kBack, false, false, true},
  };
  std::chrono::milliseconds now{0};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at.count());
    // Moves the clock by the difference to the last row, for example 10 ms from 490 to 500, so the
    // rows have to stay in ascending order.
    advance(step.at - now);
    now = step.at;
    driver().settle();
    EXPECT_EQ(picture(left), step.left);
    EXPECT_EQ(picture(right), step.right);
    // Each turn lasts 0.25 s, so the one from 500 ms is over at 750 and the one seen at 1000 ms is
    // new. By 1500 ms that one has ended too.
    EXPECT_EQ(turn(left) != nullptr, step.flipped);
    EXPECT_EQ(left.animationForKey("positionAnimation") != nullptr, step.shuffling);
    EXPECT_EQ(right.animationForKey("positionAnimation") != nullptr, step.shuffling);
    EXPECT_EQ(left.isUserInteractionEnabled(), step.touches);
    EXPECT_EQ(right.isUserInteractionEnabled(), step.touches);
    EXPECT_TRUE(game->resultImage()->isHidden());
    EXPECT_TRUE(game->restartButton()->isHidden());
    // Tried at every step before 4000 ms, so the locked time is checked during the turns, the
    // shuffle and the rest after it.
    if (!step.touches) {
      // A tap before the cards take touches does nothing.
      (void)driver().tap(left);
      // Everything sent has been answered: a guess would be journaled.
      ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit));
      EXPECT_EQ(requests(), 0u);
    }
  }

  // r: the reply; the block first, then the picked card turns.
  guess(left);
  // The clock has not moved since the tap, so the block and the turn follow the reply itself and
  // not a delay.
  EXPECT_EQ(flops_, 1);
  EXPECT_EQ(picture(left), kFace);
  EXPECT_EQ(picture(right), kBack);
  ASSERT_NE(turn(left), nullptr);
  EXPECT_TRUE(game->resultImage()->isHidden());
  // The picked card is locked from here until a shuffle has run again, so one game cannot be
  // guessed twice.
  EXPECT_FALSE(left.isUserInteractionEnabled());

  // Stopping 1 ms short and then adding it pins the delay: the banner and the button come exactly
  // 1.5 s after the reply.
  advance(1499ms);
  driver().settle();
  EXPECT_TRUE(game->resultImage()->isHidden());
  advance(1ms);
  driver().settle();
  EXPECT_FALSE(game->resultImage()->isHidden());
  EXPECT_FALSE(game->restartButton()->isHidden());
  EXPECT_EQ(pictureOf(*game->resultImage()), "ZRDAXSDK.bundle/gifts/card_guesscorrect");
  EXPECT_EQ(game->restartButton()->currentTitle(), "继续翻牌");
  EXPECT_FALSE(left.isUserInteractionEnabled());
  EXPECT_FALSE(right.isUserInteractionEnabled());
  // The result comes alone at first; the prizes follow after a second delay of 1.5 s, 3 s after
  // the reply in all.
  EXPECT_EQ(resultPopups(), 0u);

  advance(1499ms);
  driver().settle();
  EXPECT_EQ(resultPopups(), 0u);
  advance(1ms);
  driver().settle();
  ASSERT_EQ(resultPopups(), 1u);
  auto popup = resultPopup();
  EXPECT_EQ(popup->type(), ZRTurnTableGiftView::kFlopType);
  ASSERT_EQ(popup->dataArrM().size(), 2u);
  EXPECT_EQ(popup->dataArrM()[0].name(), "翻中白金1");
  EXPECT_EQ(popup->dataArrM()[1].amount(), 2);
  // The pop-up's cover lies over the game, so it has to be closed before the restart button below
  // can be tapped.
  ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
  driver().settle();

  // "继续翻牌": only the picked card turns back, a shuffle 1 s later, the
  // cards take touches 2.5 s after it.
  ASSERT_TRUE(driver().tap(*game->restartButton()).has_value());
  driver().settle();
  EXPECT_EQ(picture(left), kBack);
  EXPECT_NE(turn(left), nullptr);
  EXPECT_EQ(turn(right), nullptr);
  EXPECT_TRUE(game->resultImage()->isHidden());
  EXPECT_TRUE(game->restartButton()->isHidden());
  // Counted from the restart tap: no shuffle at 999 ms, a shuffle at 1000 ms, and touches at 1000
  // + 2500 = 3500 ms.
  advance(999ms);
  driver().settle();
  EXPECT_EQ(left.animationForKey("positionAnimation"), nullptr);
  advance(1ms);
  driver().settle();
  EXPECT_NE(left.animationForKey("positionAnimation"), nullptr);
  advance(2499ms);
  driver().settle();
  EXPECT_FALSE(right.isUserInteractionEnabled());
  advance(1ms);
  driver().settle();
  EXPECT_TRUE(right.isUserInteractionEnabled());
  // The journal still holds the first guess, so the total to wait for is 2. The right card is now
  // the one that turns up, and the left one keeps its back.
  guess(right, 2);
  EXPECT_EQ(flops_, 2);
  EXPECT_EQ(picture(right), kFace);
  EXPECT_EQ(picture(left), kBack);
  EXPECT_TRUE(gameShown(*game));
}

TEST_F(ThumbCardTest, TheShuffleCrossesCentreToCentreFiveTimes) {
  auto game = open(ZRJHThumbCardView::kPlatinumType);
  // The moment the shuffle starts, so both animations are attached and can be read.
  advance(1500ms);
  const auto leftCentre = game->cardLeft()->frame().center();
  const auto rightCentre = game->cardRight()->frame().center();
  // The pointer belongs to the card's animation and must not be used after the clock moves past
  // the shuffle's end, which is why all its fields are read before the next advance.
  const auto* move = dynamic_cast<const platform::BasicAnimation*>(
      game->cardLeft()->animationForKey("positionAnimation").get());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->keyPath, "position");
  // The two cards move in opposite directions between the same two centres. std::get throws if the
  // value is no point, which also fails the test.
  EXPECT_EQ(std::get<platform::Point>(move->fromValue), leftCentre);
  EXPECT_EQ(std::get<platform::Point>(move->toValue), rightCentre);
  EXPECT_DOUBLE_EQ(move->duration, 0.25);
  // Five runs of 0.25 s make the 1.25 s between 1500 and 2750 ms. Without autoreverse each run
  // starts again from the card's own place.
  EXPECT_DOUBLE_EQ(move->repeatCount, 5);
  EXPECT_FALSE(move->autoreverses);
  const auto* back = dynamic_cast<const platform::BasicAnimation*>(
      game->cardRight()->animationForKey("positionAnimation").get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::get<platform::Point>(back->fromValue), rightCentre);
  EXPECT_EQ(std::get<platform::Point>(back->toValue), leftCentre);
  // Both end at their own places.
  advance(1250ms);
  driver().settle();
  EXPECT_EQ(game->cardLeft()->animationForKey("positionAnimation"), nullptr);
  EXPECT_EQ(game->cardLeft()->frame().center(), leftCentre);
}

// The five kinds of reply to a guess.
TEST_F(ThumbCardTest, RepliesDecideTheResult) {
  // The code is a number here and text in the next row; both have to count as success. The second
  // item has only a mid and must still become a prize.
  const platform::Json twoItems = {
      {"code", 200},
      {"msg", "success"},
      {"data", {{"list", {{{"mid", "1"}, {"name", "甲"}, {"amount", 3}}, {{"mid", "2"}}}}}}};
  // `prizes` of 0 means that no pop-up may come, even after a correct guess. A null `hud` leaves
  // the error texts unchecked, and `status` plays no part for a dropped reply.
  const struct {
    const char* name;
    std::optional<platform::Json> reply;  // nothing: dropped
    int status;
    bool correct;
    size_t prizes;
    const char* hud;
  } rows[] = {
      {"200 with two items (a number code)", twoItems, 200, true, 2, nullptr},
      {"200 without list", platform::Json{{"code", "200"}, {"msg", "ok"}, {"data", {}}}, 200, true,
       0, nullptr},
      {"300 with msg", platform::Json{{"code", "300"}, {"msg", "令牌不足"}}, 200, false, 0,
       nullptr},
      {"400 with msg", platform::Json{{"code", "400"}, {"msg", "参数错误"}}, 200, false, 0,
       "参数错误"},
      {"dropped", std::nullopt, 0, false, 0, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Journal, error texts and block count start afresh, as every row opens a new game in the same
    // test and would otherwise see the counts of the rows before.
    journal().clear();
    hud().clear();
    flops_ = 0;
    // Matches remark "1", that of the platinum set opened below. Each row scripts the same request
    // again, so the test relies on the newest rule being the one in force.
    if (row.reply)
      scenario()
          .on("operations", "POST", kFlopPath)
          .whenForm("remarks", "1")
          .replyJson(*row.reply, row.status);
    else
      scenario()
          .on("operations", "POST", kFlopPath)
          .whenForm("remarks", "1")
          .reply(devserver::Reply::drop());
    auto game = openForPicking(ZRJHThumbCardView::kPlatinumType);
    guess(*game->cardLeft());
    if (!row.reply) {
      // The failure gives the cards back; a new tap sends a new guess.
      platform::mainQueue()->runUntil([&] { return !game->isGuessing(); }, 10s);
      driver().settle();
      EXPECT_EQ(flops_, 0);
      EXPECT_EQ(picture(*game->cardLeft()), kBack);
      EXPECT_TRUE(game->cardLeft()->isUserInteractionEnabled());
      EXPECT_TRUE(game->cardRight()->isUserInteractionEnabled());
      // The drop is still scripted, so this guess gets no result either; only its request matters,
      // the second in this row's journal.
      guess(*game->cardRight(), 2);
      EXPECT_EQ(requests(), 2u);
      ASSERT_TRUE(driver().tap(*game->topView()).has_value());
      driver().settle();
      continue;
    }
    EXPECT_EQ(flops_, 1);
    // Only the picked card's picture tells the outcome: the prize face for code 200, the blank one
    // for 300 and 400.
    EXPECT_EQ(picture(*game->cardLeft()), row.correct ? kFace : kEmpty);
    advance(3s);
    driver().settle();
    EXPECT_EQ(pictureOf(*game->resultImage()), row.correct
                                                   ? "ZRDAXSDK.bundle/gifts/card_guesscorrect"
                                                   : "ZRDAXSDK.bundle/gifts/card_guesserror");
    EXPECT_EQ(game->restartButton()->currentTitle(), row.correct ? "继续翻牌" : "重新开始");
    // The pop-up depends on the items and not on the outcome alone: "200 without list" is a
    // correct guess with the same banner but no prizes to show.
    EXPECT_EQ(resultPopups(), row.prizes > 0 ? 1u : 0u);
    if (row.prizes > 0) {
      EXPECT_EQ(resultPopup()->dataArrM().size(), row.prizes);
    }
    if (row.hud) {
      const auto texts = hud().errorTexts();
      EXPECT_NE(std::find(texts.begin(), texts.end(), row.hud), texts.end());
    }
    // Closed first because its cover would keep the taps below from reaching the game.
    if (auto popup = resultPopup()) {
      (void)driver().tap(*popup->closeBtn());
      driver().settle();
    }
    // Each branch leaves the window without this row's game. A wrong guess closes it by the
    // button; after a correct one that button would start another shuffle, so a band is tapped
    // instead.
    if (!row.correct) {
      // "重新开始" closes the game.
      ASSERT_TRUE(driver().tap(*game->restartButton()).has_value());
      driver().settle();
      EXPECT_FALSE(gameShown(*game));
      EXPECT_EQ(game->coverView()->superview(), nullptr);
    } else {
      ASSERT_TRUE(driver().tap(*game->bottomView()).has_value());
      driver().settle();
    }
  }
}

TEST_F(ThumbCardTest, TheGuessIsSignedAndCarriesTheSetsRemark) {
  // The remark is what tells the server which set is played; the face and back pictures change
  // along with it.
  const struct {
    int type;
    const char* remark;
    const char* face;
    const char* back;
  } rows[] = {
      {ZRJHThumbCardView::kPlatinumType, "1", "ZRDAXSDK.bundle/gifts/card_baijin",
       "ZRDAXSDK.bundle/gifts/card_baijin_backbg"},
      {ZRJHThumbCardView::kSupremeType, "2", "ZRDAXSDK.bundle/gifts/card_zhizun",
       "ZRDAXSDK.bundle/gifts/card_zhizun_backbg"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.remark);
    journal().clear();
    auto game = open(row.type);
    EXPECT_EQ(picture(*game->cardLeft()), row.back);
    // 500 ms turns the right card up, which shows the set's face. The 3500 ms below complete the
    // 4000 ms after which the cards can be picked.
    advance(500ms);
    driver().settle();
    EXPECT_EQ(picture(*game->cardRight()), row.face);
    advance(3500ms);
    driver().settle();
    guess(*game->cardRight());
    // The journal was cleared at the top of the loop, so exactly one request shows that a pick
    // sends a single guess.
    const auto sent = journal().withPath("operations", kFlopPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
    EXPECT_EQ(sent[0].formField("remarks"), row.remark);
    EXPECT_EQ(sent[0].formField("menu_id"), "19");
    EXPECT_EQ(sent[0].formField("good_id"), "1");
    EXPECT_EQ(sent[0].formField("role_id"), testRole().superrole_id);
    EXPECT_EQ(sent[0].formField("super_user_id"), testRole().super_user_id);
    ASSERT_TRUE(driver().tap(*game->topView()).has_value());
    // The prizes of a correct guess still come; they leave with their close.
    advance(3s);
    driver().settle();
    // Closed here so that the pop-up and its cover are gone before the next set's game opens.
    if (auto popup = resultPopup()) {
      ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
    }
    driver().settle();
  }
}

TEST_F(ThumbCardTest, ASecondTapInFlightSendsNothing) {
  // Holds the reply at the server until opened, so the taps below are certain to fall while the
  // guess is under way, however fast the machine is.
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("operations", "POST", kFlopPath)
      .whenForm("remarks", "1")
      .reply(devserver::Reply::json(platform::Json{{"code", "300"}, {"msg", "x"}}).heldBy(gate));
  auto game = openForPicking(ZRJHThumbCardView::kPlatinumType);
  ASSERT_TRUE(driver().tap(*game->cardLeft()).has_value());
  // The lock is set by the tap itself: nothing has waited for the server yet, and both cards
  // already refuse touches.
  EXPECT_TRUE(game->isGuessing());
  EXPECT_FALSE(game->cardLeft()->isUserInteractionEnabled());
  EXPECT_FALSE(game->cardRight()->isUserInteractionEnabled());
  (void)driver().tap(*game->cardRight());
  (void)driver().tap(*game->cardLeft());
  // One held reply shows that the guess has reached the server before the gate opens.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
  gate->open();
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return flops_ == 1; }, 10s));
  // Everything sent has been answered: a second request would be journaled.
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  EXPECT_EQ(requests(), 1u);
  // Code "300" makes this a wrong guess, so the picked card turns up blank. The other card keeps
  // its back and stays locked although the reply is in.
  EXPECT_EQ(picture(*game->cardLeft()), kEmpty);
  EXPECT_EQ(picture(*game->cardRight()), kBack);
  EXPECT_FALSE(game->cardRight()->isUserInteractionEnabled());
}

TEST_F(ThumbCardTest, ABandTapClosesButTheReplyAndThePrizesStillCome) {
  auto game = openForPicking(ZRJHThumbCardView::kPlatinumType);
  guess(*game->cardLeft());
  // Between the two delays: the result has been showing since 1.5 s, while the prizes are due at 3
  // s. The further 1 s below reaches that moment with the game already closed.
  advance(2s);
  ASSERT_TRUE(driver().tap(*game->topView()).has_value());
  driver().settle();
  EXPECT_FALSE(gameShown(*game));
  EXPECT_EQ(game->coverView()->superview(), nullptr);
  EXPECT_EQ(resultPopups(), 0u);
  advance(1s);
  driver().settle();
  EXPECT_EQ(resultPopups(), 1u);
}

TEST_F(ThumbCardTest, ABandTapInFlightStillReloadsAndShowsThePrizes) {
  auto gate = std::make_shared<devserver::ReplyGate>();
  // One item with nothing but a mid is enough for the prizes to come.
  scenario()
      .on("operations", "POST", kFlopPath)
      .whenForm("remarks", "1")
      .reply(devserver::Reply::json(
                 platform::Json{{"code", "200"}, {"data", {{"list", {{{"mid", "9"}}}}}}})
                 .heldBy(gate));
  auto game = openForPicking(ZRJHThumbCardView::kPlatinumType);
  ASSERT_TRUE(driver().tap(*game->cardLeft()).has_value());
  // The request's loading overlay covers the bands meanwhile; close as they do.
  game->dissmiss();
  driver().settle();
  EXPECT_FALSE(gameShown(*game));
  // The request went out before the game was closed, and closing must not take it back.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
  gate->open();
  // The block still has to run for a game that has left the window, since the guess was made and
  // its outcome counts.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return flops_ == 1; }, 10s));
  advance(3s);
  driver().settle();
  EXPECT_EQ(resultPopups(), 1u);
}

TEST_F(ThumbCardTest, TheSettingsChooseTheTurnEveryTime) {
  // The settings file lies in the main bundle. One game is used for all rows while the file
  // changes beneath it, so a value kept from the first reading would fail the later rows.
  const auto plist = platform::Bundle::mainBundle().bundlePath() / "ZRJHPLIST.plist";
  const struct {
    const char* name;
    std::optional<platform::Json> list;  // nothing: no file
    const char* subtype;
  } rows[] = {
      {"text 1", platform::Json{{"roation", "1"}}, "fromBottom"},
      {"number 1", platform::Json{{"roation", 1}}, "fromBottom"},
      {"0", platform::Json{{"roation", "0"}}, "fromRight"},
      {"other text", platform::Json{{"roation", "bottom"}}, "fromRight"},
      {"missing key", platform::Json{{"game_id", 101996}}, "fromRight"},
      {"missing file", std::nullopt, "fromRight"},
  };
  auto game = open(ZRJHThumbCardView::kPlatinumType);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes the file of the row before; a file that does not exist is no error. Since "missing
    // file" comes last, the test also leaves none behind.
    std::filesystem::remove(plist);
    if (row.list) {
      ASSERT_TRUE(platform::writePropertyList(plist, *row.list).has_value());
    }
    // Called directly, without the timeline, so the clock need not move. Each call has to put a
    // new turn in place of the last one under the same key.
    game->animationWithView(game->cardLeft(), kFace);
    const auto* flip = turn(*game->cardLeft());
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->type, "oglFlip");
    // Only a 1, as text or as a number, turns the card from the bottom. Any other value, a missing
    // key or a missing file falls back to the right.
    EXPECT_EQ(flip->subtype, row.subtype);
    EXPECT_DOUBLE_EQ(flip->duration, 0.25);
    EXPECT_EQ(picture(*game->cardLeft()), kFace);
  }
  // A view that is no card turns without a picture change.
  game->animationWithView(game->resultImage(), kFace);
  EXPECT_NE(turn(*game->resultImage()), nullptr);
  EXPECT_EQ(pictureOf(*game->resultImage()), "");
}

struct ThumbCardScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
};

// The names become part of the picture files and of the test names, so each must be unique and
// made of letters, digits or underscores.
const ThumbCardScreen kThumbCardScreens[] = {
    {"landscape", platform::testing::ScreenSetup::landscape({896, 414})},
    {"portrait", platform::testing::ScreenSetup::portrait({414, 896})},
};

class ThumbCardSnapshotTest : public ThumbCardTest,
                              public ::testing::WithParamInterface<ThumbCardScreen> {
 protected:
  // GetParam() can be used this early because the parameter is set before the fixture is
  // constructed.
  ThumbCardSnapshotTest() : ThumbCardTest(GetParam().screen) {}
  void SetUp() override {
    ThumbCardTest::SetUp();
    linkPictures();
  }
  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  void snapshot(const std::string& what, const platform::View& shown,
                std::initializer_list<std::string> texts = {}) {
    // Finishes pending layout and drawing work first, so the picture shows the state at the
    // current clock time.
    driver().settle();
    const std::filesystem::path folder(LOTTERY_ARTIFACT_DIR);
    // Creates missing parent folders too and accepts an existing folder, so the snapshots may come
    // in any order. The screen's name in the file, as in flop-correct-portrait.png, keeps the two
    // runs from overwriting each other.
    std::filesystem::create_directories(folder);
    platform::testing::writeCheckedPicture(
        driver(), folder / (what + "-" + std::string(GetParam().name) + ".png"), shown, texts);
  }
};

TEST_P(ThumbCardSnapshotTest, FacesAndResults) {
  const struct {
    int type;
    const char* name;
  } rows[] = {{ZRJHThumbCardView::kPlatinumType, "flop-correct"},
              {ZRJHThumbCardView::kSupremeType, "flop-wrong"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto game = open(row.type);
    // The cards turn up at 500 ms, rest from 750 and turn back at 1000, so at 800 ms both faces
    // stand still.
    advance(800ms);
    if (row.type == ZRJHThumbCardView::kPlatinumType) snapshot("flop-faces", *game);
    // 800 + 3200 = 4000 ms, when the cards start taking touches.
    advance(3200ms);
    // The journal is not cleared between the rows, so the second game waits for a total of 2.
    guess(*game->cardLeft(), row.type == ZRJHThumbCardView::kPlatinumType ? 1 : 2);
    // The result shows 1.5 s after the reply and the prizes 1.5 s later, so this picture has the
    // banner without the pop-up over it.
    advance(1500ms);
    snapshot(row.name, *game);
    advance(1500ms);
    // Without prizes there is no pop-up, and the game is closed straight away.
    if (auto popup = resultPopup()) {
      snapshot("flop-prizes", *popup, {"翻中白金1", "一键领取"});
      (void)driver().tap(*popup->closeBtn());
    }
    ASSERT_TRUE(driver().tap(*game->topView()).has_value());
    driver().settle();
  }
}

// Runs the snapshots once for each screen and uses its name in place of an index, which gives test
// names ending in /landscape and /portrait.
INSTANTIATE_TEST_SUITE_P(Screens, ThumbCardSnapshotTest, ::testing::ValuesIn(kThumbCardScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gamesdk::lottery_testing
