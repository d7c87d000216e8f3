// The countdown button on the manual clock: its titles second by second,
// disabled while counting, and its end.
#include "platform/ui/CountdownButton.h"

#include "platform/testing/UITest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;

namespace {

class CountdownButtonTest : public UITest {
 protected:
  // The member initialisers have already made the button when this body runs. The title set here
  // is the one a countdown falls back to when no finished title is given.
  CountdownButtonTest() {
    button->setTitle("获取验证码", ControlState::Normal);
    button->addTarget(ControlEvents::TouchUpInside, [this](Control&) { ++taps; });
    show(button);
  }
  std::string title() const { return button->titleForState(ControlState::Normal).value_or(""); }

  std::shared_ptr<CountdownButton> button =
      std::make_shared<CountdownButton>(Rect{20, 20, 120, 40});
  int taps = 0;
};

}  // namespace

TEST_F(CountdownButtonTest, CountsDownEachSecondThenGivesTheButtonBack) {
  // The SMS code buttons: "剩余%d秒" from 30, then "重新获取".
  int finished = 0;
  button->setCountDownFormat("剩余%d秒");
  button->setFinishedTitle("重新获取");
  button->setOnFinished([&](CountdownButton& b) {
    ++finished;
    EXPECT_TRUE(b.isEnabled());
  });
  button->startCountDownWithSecond(30);

  std::vector<std::string> titles{title()};
  std::vector<bool> enabled{button->isEnabled()};
  // Goes one second past the end to catch a late title change or a second finished call.
  for (int second = 1; second <= 31; ++second) {
    advance(1s);
    titles.push_back(title());
    enabled.push_back(button->isEnabled());
  }
  for (int second = 0; second < 30; ++second) {
    // The index is the seconds gone by: titles[0] shows 30, titles[29] shows 1, and titles[30] is
    // already the finished title, so 0 is never shown.
    EXPECT_EQ(titles[second], "剩余" + std::to_string(30 - second) + "秒")
        << "at " << second << " s";
    EXPECT_FALSE(enabled[second]) << "at " << second << " s";
  }
  EXPECT_EQ(titles[30], "重新获取");
  EXPECT_TRUE(enabled[30]);
  EXPECT_EQ(titles[31], "重新获取");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(button->isCounting());
}

TEST_F(CountdownButtonTest, TheDefaultFormatAndTheTitleItHadBefore) {
  button->startCountDownWithSecond(60);
  EXPECT_EQ(title(), "60s");
  EXPECT_EQ(button->secondsLeft(), 60);
  advance(59s);
  EXPECT_EQ(title(), "1s");
  advance(1s);
  EXPECT_EQ(title(), "获取验证码");
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(CountdownButtonTest, NoTapsWhileCounting) {
  button->startCountDownWithSecond(3);
  driver().tap(*button);
  EXPECT_EQ(taps, 0);
  advance(3s);
  driver().tap(*button);
  EXPECT_EQ(taps, 1);
}

TEST_F(CountdownButtonTest, RestartStopAndBlocks) {
  std::vector<long> changing;
  int finished = 0;
  button->countDownChanging([&](CountdownButton&, long seconds) {
    changing.push_back(seconds);
    return std::to_string(seconds) + "秒后重发";
  });
  button->countDownFinished([](CountdownButton&, long) { return std::string("重新发送"); });
  button->setOnFinished([&](CountdownButton&) { ++finished; });

  button->startCountDownWithSecond(5);
  advance(2s);
  button->startCountDownWithSecond(5);  // re-armed from the full time
  advance(4s);
  EXPECT_EQ(title(), "1秒后重发");
  // The block runs at each start and after each second: 5, 4, 3 in the first run, then 5 again and
  // 4, 3, 2, 1 over the next four seconds.
  EXPECT_EQ(changing, (std::vector<long>{5, 4, 3, 5, 4, 3, 2, 1}));
  advance(1s);
  EXPECT_EQ(title(), "重新发送");
  EXPECT_EQ(finished, 1);

  button->startCountDownWithSecond(5);
  advance(2s);
  button->stopCountDown();
  advance(10s);
  // Stopping freezes the button as it is: 5 - 2 leaves 3 in the title, the button stays disabled
  // and the finished action is not called.
  EXPECT_EQ(title(), "3秒后重发");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(finished, 1);

  // A button released while counting leaves nothing behind.
  button->startCountDownWithSecond(5);
  button->removeFromSuperview();
  // The superview has let go above and this drops the fixture's own pointer; advancing past the
  // five seconds must then call nothing.
  button.reset();
  advance(10s);
  EXPECT_EQ(finished, 1);
}

TEST_F(CountdownButtonTest, FormatsTheFirstIntegerConversion) {
  struct Case {
    const char* format;
    long seconds;
    const char* expected;
  };
  // Only the first integer conversion is replaced, so "%d/%d" with 4 gives "4/%d". Zero padding is
  // ignored, %% becomes a single %, and text such as %@ or a lone % at the end stays as written.
  const Case cases[] = {
      {"剩余%d秒", 30, "剩余30秒"},
      {"%lds", 60, "60s"},
      {"%ld", 7, "7"},
      {"(%i)", 9, "(9)"},
      {"%lu 秒", 12, "12 秒"},
      {"%02d", 5, "5"},
      {"100%%, %d", 3, "100%, 3"},
      {"%d/%d", 4, "4/%d"},
      {"no number", 1, "no number"},
      {"%@ left", 2, "%@ left"},
      {"trailing %", 1, "trailing %"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountdownButton::formatSeconds(c.format, c.seconds), c.expected) << c.format;
}
