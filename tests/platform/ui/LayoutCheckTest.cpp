// The layout check of every tour picture: each fault a player notices
// (a label cut by its panel, a button off screen or under another view,
// text that does not stand out) is found, and a sound screen passes.
#include "platform/testing/LayoutCheck.h"

#include "platform/render/Renderer.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditableTextView.h"
#include "platform/ui/Font.h"
#include "platform/ui/HudView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::LayoutFinding;
using Kind = testing::LayoutFinding::Kind;

const Color kCream = Color::hex(0xFAEBD3);
const Color kBrown = Color::hex(0x795E18);

class LayoutCheckTest : public testing::UITest {
 protected:
  LayoutCheckTest() {
    panel = std::make_shared<View>(Rect(150, 60, 360, 240));
    panel->setBackgroundColor(kCream);
    panel->setClipsToBounds(true);
    title = std::make_shared<Label>(Rect(20, 16, 200, 28));
    title->setText("每日礼包");
    title->setTextColor(kBrown);
    panel->addSubview(title);
    claim = std::make_shared<Button>(Rect(120, 180, 120, 40));
    claim->setBackgroundColor(Color::hex(0xF08726));
    claim->setTitle("领取", ControlState::Normal);
    claim->setTitleColor(Color::white(), ControlState::Normal);
    panel->addSubview(claim);
  }

  std::vector<LayoutFinding> check() {
    show(panel);
    return testing::checkScreenLayout(renderScreen({.scale = 2}));
  }

  std::shared_ptr<View> panel;
  std::shared_ptr<Label> title;
  std::shared_ptr<Button> claim;
};

::testing::AssertionResult findsOnly(const std::vector<LayoutFinding>& found, Kind kind,
                                     const std::string& subject) {
  if (found.size() == 1 && found[0].kind == kind && found[0].subject == subject)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "wanted one " << testing::kindName(kind) << " \"" << subject << "\", found:\n"
         << testing::describeFindings(found);
}

TEST_F(LayoutCheckTest, SoundScreenPasses) {
  show(panel);
  EXPECT_TRUE(testing::isLaidOutSoundly(renderScreen({.scale = 2})));
}

TEST_F(LayoutCheckTest, LabelCutByItsPanelIsClipped) {
  title->setFrame(Rect(320, 16, 200, 28));
  EXPECT_TRUE(findsOnly(check(), Kind::Clipped, "每日礼包"));
}

TEST_F(LayoutCheckTest, ButtonPastTheScreenEdgeIsOffScreen) {
  panel->setClipsToBounds(false);
  claim->setFrame(Rect(-200, 180, 120, 40));
  EXPECT_TRUE(findsOnly(check(), Kind::OffScreen, "领取"));
}

TEST_F(LayoutCheckTest, ButtonUnderALaterSiblingIsCovered) {
  auto banner = std::make_shared<View>(Rect(100, 170, 100, 60));
  banner->setBackgroundColor(Color::hex(0xFCE86D));
  panel->addSubview(banner);
  EXPECT_TRUE(findsOnly(check(), Kind::Covered, "领取"));
}

TEST_F(LayoutCheckTest, ImageButtonCoveredInItsMiddle) {
  auto close = std::make_shared<Button>(Rect(320, 8, 32, 32));
  close->setBackgroundColor(Color::hex(0x8F3E0D));
  panel->addSubview(close);
  auto cornerDot = std::make_shared<View>(Rect(346, 4, 10, 10));
  cornerDot->setBackgroundColor(Color::hex(0xA44638));
  panel->addSubview(cornerDot);
  EXPECT_TRUE(check().empty()) << "a dot on the corner leaves the button readable";
  cornerDot->setFrame(Rect(310, 12, 30, 30));
  EXPECT_TRUE(
      findsOnly(testing::checkScreenLayout(renderScreen({.scale = 2})), Kind::Covered, "Button"));
}

TEST_F(LayoutCheckTest, PaleTextOnAPaleGroundHasLowContrast) {
  struct Case {
    Color text;
    Color ground;
    bool readable;
  };
  const Case cases[] = {
      {Color::white(), kCream, false},
      {Color::white().withAlpha(0.9), Color::hex(0xFCE86D), false},
      {kBrown, kCream, true},
      {Color::white(), Color::hex(0xF08726), true},
  };
  for (const auto& c : cases) {
    title->setTextColor(c.text);
    panel->setBackgroundColor(c.ground);
    const auto found = check();
    if (c.readable)
      EXPECT_TRUE(found.empty()) << testing::describeFindings(found);
    else
      EXPECT_TRUE(findsOnly(found, Kind::LowContrast, "每日礼包"));
  }
}

TEST_F(LayoutCheckTest, TextUnderAPassingMessageIsNotJudged) {
  // The HUD's dark box, centred, lies over the middle of a long title for
  // a moment: what shows through it is not the title's contrast.
  title->setText("每日礼包明日再来");
  title->setTextColor(Color::hex(0x5F2F0E));
  title->setFrame(Rect(20, 106, 320, 28));
  title->setTextAlignment(TextAlignment::Center);
  auto hud = std::make_shared<HudView>(Rect(0, 0, 360, 240));
  hud->setContent(ProgressHUD::Kind::Success, "领取成功");
  panel->addSubview(hud);
  EXPECT_TRUE(check().empty()) << testing::describeFindings(check());
  // Away from the box the title is judged as ever: brown on a brown strip.
  title->setText("每日礼包");
  title->setFrame(Rect(20, 200, 200, 28));
  auto dark = std::make_shared<View>(Rect(10, 196, 300, 36));
  dark->setBackgroundColor(Color::hex(0x5A3A1A));
  panel->insertSubview(dark, 0);
  claim->setHidden(true);
  EXPECT_TRUE(findsOnly(check(), Kind::LowContrast, "每日礼包"));
}

TEST_F(LayoutCheckTest, TextOverAViewInFlightIsNotJudged) {
  // A coin falling through the picture passes under the title: drawn where
  // its animation has it, its model frame already at the end of the fall.
  title->setTextColor(Color::white());
  panel->setBackgroundColor(kBrown);
  auto coin = std::make_shared<View>(Rect(20, 10, 120, 40));
  coin->setBackgroundColor(Color::hex(0xF6BF46));
  panel->insertSubview(coin, 0);
  show(panel);
  View::animate(10, [&] { coin->setFrame(Rect(20, 400, 120, 40)); });
  EXPECT_TRUE(check().empty()) << testing::describeFindings(check());
  // At rest under the title, it is the title's ground and is judged.
  coin->removeAllAnimations();
  coin->setFrame(Rect(20, 10, 120, 40));
  EXPECT_TRUE(findsOnly(check(), Kind::LowContrast, "每日礼包"));
}

TEST_F(LayoutCheckTest, AnOutlineGivesPaleTextItsEdge) {
  const Color paleOrange = Color::hex(0xF6B648);
  panel->setBackgroundColor(paleOrange);
  title->setTextColor(Color::white());
  EXPECT_TRUE(findsOnly(check(), Kind::LowContrast, "每日礼包"));
  TextAttributes outlined;
  outlined.foregroundColor = Color::white();
  outlined.strokeWidth = -2;
  outlined.strokeColor = kBrown;
  title->setAttributedText(AttributedString("每日礼包", outlined));
  const auto found = testing::checkScreenLayout(renderScreen({.scale = 2}));
  EXPECT_TRUE(found.empty()) << testing::describeFindings(found);
}

// A scrolling list's edge is where its rows go out of sight, not a fault:
// a row its table's foot cuts scrolls into sight. Its fixed edges (across
// the axis it scrolls, along one its content fits, past its content's ends)
// and a plain panel's frame still cut.
TEST_F(LayoutCheckTest, OnlyWhatAListScrollsIntoSightMayBeCut) {
  auto list = std::make_shared<ScrollView>(Rect(20, 50, 300, 100));
  list->setClipsToBounds(true);
  auto row = std::make_shared<Label>();
  row->setText("第三行");
  row->setTextColor(kBrown);
  list->addSubview(row);
  panel->addSubview(list);
  show(panel);
  struct Case {
    const char* what;
    Size content;
    Rect row;
    bool scrollEnabled;
    bool cut;
  };
  const Case cases[] = {
      {"a row the list's foot cuts", {300, 130}, {0, 90, 200, 30}, true, false},
      {"a row a long list's foot cuts", {300, 400}, {0, 90, 200, 30}, true, false},
      {"a row a sideways list's right edge cuts", {600, 100}, {270, 40, 200, 30}, true, false},
      {"a list whose content fits", {300, 100}, {0, 90, 200, 30}, true, true},
      {"a list that does not scroll", {300, 400}, {0, 90, 200, 30}, false, true},
      {"a row past the list's side, across its scrolling",
       {300, 400},
       {270, 40, 200, 30},
       true,
       true},
      {"a row past the content's end", {300, 105}, {0, 90, 200, 30}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list->setContentSize(c.content);
    list->setScrollEnabled(c.scrollEnabled);
    row->setFrame(c.row);
    const auto found = testing::checkScreenLayout(renderScreen({.scale = 2}));
    if (c.cut)
      EXPECT_TRUE(findsOnly(found, Kind::Clipped, "第三行"));
    else
      EXPECT_TRUE(found.empty()) << testing::describeFindings(found);
  }
  // The same row cut by a fixed frame: a plain view clipping it.
  list->removeFromSuperview();
  auto frame = std::make_shared<View>(Rect(20, 50, 300, 100));
  frame->setClipsToBounds(true);
  frame->addSubview(row);
  row->setFrame(Rect(0, 90, 200, 30));
  panel->addSubview(frame);
  EXPECT_TRUE(
      findsOnly(testing::checkScreenLayout(renderScreen({.scale = 2})), Kind::Clipped, "第三行"));
}

TEST_F(LayoutCheckTest, APictureMustStayOnTheFrameItIsDrawnOn) {
  auto frame = std::make_shared<ImageView>(Image::filled(kCream, Size(300, 120), 1));
  frame->setFrame(Rect(20, 60, 300, 120));
  panel->insertSubview(frame, 0);
  auto wheel = std::make_shared<ImageView>(Image::filled(kBrown, Size(100, 100), 1));
  wheel->setFrame(Rect(30, 70, 100, 100));
  panel->addSubview(wheel);
  EXPECT_TRUE(check().empty());
  wheel->setFrame(Rect(30, 50, 100, 140));
  EXPECT_TRUE(findsOnly(testing::checkScreenLayout(renderScreen({.scale = 2})), Kind::Clipped,
                        wheel->imageName().empty() ? "ImageView" : wheel->imageName()));
}

// A card in a scrolling list on a frame picture is judged where the list
// shows it: the list's foot cuts what would poke out of the frame.
TEST_F(LayoutCheckTest, APictureIsJudgedOnItsFrameWhereItsListShowsIt) {
  claim->setHidden(true);
  auto frame = std::make_shared<ImageView>(Image::filled(kCream, Size(300, 180), 1));
  frame->setFrame(Rect(20, 20, 300, 180));
  panel->insertSubview(frame, 0);
  auto list = std::make_shared<ScrollView>(Rect(30, 30, 280, 140));
  list->setClipsToBounds(true);
  list->setContentSize({280, 260});
  auto card = std::make_shared<ImageView>(Image::filled(kBrown, Size(260, 80), 1));
  card->setFrame(Rect(10, 100, 260, 80));
  list->addSubview(card);
  panel->addSubview(list);
  EXPECT_TRUE(check().empty()) << testing::describeFindings(check());
  list->setClipsToBounds(false);
  EXPECT_TRUE(findsOnly(testing::checkScreenLayout(renderScreen({.scale = 2})), Kind::Clipped,
                        "ImageView"));
}

TEST_F(LayoutCheckTest, AButtonOnItsFramesEdgeLooksCut) {
  auto frame = std::make_shared<ImageView>(Image::filled(kCream, Size(300, 160), 1));
  frame->setFrame(Rect(20, 60, 300, 160));
  panel->insertSubview(frame, 0);
  claim->setFrame(Rect(120, 160, 120, 40));
  EXPECT_TRUE(check().empty());
  claim->setFrame(Rect(120, 178, 120, 40));
  EXPECT_TRUE(
      findsOnly(testing::checkScreenLayout(renderScreen({.scale = 2})), Kind::Clipped, "领取"));
}

TEST_F(LayoutCheckTest, AClearModalCoverStartsTheFrontLayer) {
  show(panel);
  auto cover = std::make_shared<Button>(rootView()->bounds());
  rootView()->addSubview(cover);
  auto popup = std::make_shared<View>(Rect(100, 100, 300, 150));
  popup->setBackgroundColor(Color::white());
  rootView()->addSubview(popup);
  const auto found = testing::checkScreenLayout(renderScreen({.scale = 2}));
  EXPECT_TRUE(found.empty()) << testing::describeFindings(found);
}

TEST_F(LayoutCheckTest, OnlyTheLayerAboveTheLastBackdropIsChecked) {
  title->setFrame(Rect(250, 16, 200, 28));
  show(panel);
  auto veil = std::make_shared<View>(rootView()->bounds());
  veil->setBackgroundColor(Color::black().withAlpha(0.5));
  rootView()->addSubview(veil);
  auto notice = std::make_shared<Label>(Rect(200, 150, 200, 40));
  notice->setText("活动已结束");
  notice->setBackgroundColor(Color::white());
  notice->setTextColor(Color::black());
  rootView()->addSubview(notice);
  const auto found = testing::checkScreenLayout(renderScreen({.scale = 2}));
  EXPECT_TRUE(found.empty()) << testing::describeFindings(found);
}

TEST_F(LayoutCheckTest, AFaintPlaceholderIsMeant) {
  const Color faint = Color::rgb255(180, 180, 180);
  panel->setBackgroundColor(Color::rgb255(240, 240, 240));
  auto field = std::make_shared<TextField>(Rect(20, 60, 300, 36));
  field->setPlaceholder("请输入账号");
  field->setTextColor(faint);
  panel->addSubview(field);
  auto input = std::make_shared<EditableTextView>(Rect(20, 110, 300, 40));
  input->setPlaceholder("请输入评论内容");
  input->setPlaceholderColor(faint);
  input->setBackgroundColor(Color::clear());
  panel->addSubview(input);
  auto found = check();
  EXPECT_TRUE(found.empty()) << testing::describeFindings(found);
  // Any other text in the placeholders' colour is too faint.
  title->setTextColor(faint);
  found = testing::checkScreenLayout(renderScreen({.scale = 2}));
  EXPECT_TRUE(findsOnly(found, Kind::LowContrast, "每日礼包"));
}

TEST_F(LayoutCheckTest, ATurnedTextIsCoveredWhereItsBandIs) {
  // A corner ribbon: a label turned by -45 degrees in a clipping corner.
  auto corner = std::make_shared<View>(Rect(280, 160, 64, 64));
  corner->setClipsToBounds(true);
  auto ribbon = std::make_shared<Label>(Rect(0, 0, 96, 20));
  ribbon->setText("奖励100金币");
  ribbon->setFont(Font::systemFont(9));
  ribbon->setTextColor(Color::hex(0x6137E7));
  ribbon->setTextAlignment(TextAlignment::Center);
  ribbon->setCenter(Point(40, 40));
  ribbon->setTransform(AffineTransform::makeRotation(-std::numbers::pi / 4));
  corner->addSubview(ribbon);
  panel->addSubview(corner);
  // Over the corner of the ribbon's box, off its slanted band.
  auto text = std::make_shared<View>(Rect(280, 160, 35, 35));
  text->setBackgroundColor(Color::white());
  panel->addSubview(text);
  auto found = check();
  EXPECT_TRUE(found.empty()) << testing::describeFindings(found);
  text->setFrame(Rect(305, 185, 35, 35));
  found = testing::checkScreenLayout(renderScreen({.scale = 2}));
  EXPECT_TRUE(findsOnly(found, Kind::Covered, "奖励100金币"));
}

TEST_F(LayoutCheckTest, WhatLiesWhollyBehindAPanelIsNotJudged) {
  // A form laid over the panel's content (the real-name form over the login
  // pages): a progress box left under it, its own title and fields over the
  // hidden texts, and white under the hidden white button title.
  const auto found = [&] { return testing::checkScreenLayout(renderScreen({.scale = 2})); };
  show(panel);
  auto progress = std::make_shared<View>(Rect(60, 10, 90, 90));
  progress->setBackgroundColor(Color::black().withAlpha(0.7));
  panel->addSubview(progress);
  ASSERT_TRUE(findsOnly(found(), Kind::Covered, "每日礼包"));
  auto form = std::make_shared<View>(panel->bounds());
  form->setBackgroundColor(Color::white());
  auto formTitle = std::make_shared<Label>(Rect(0, 20, 360, 24));
  formTitle->setText("实名认证");
  formTitle->setTextAlignment(TextAlignment::Center);
  form->addSubview(formTitle);
  auto field = std::make_shared<View>(Rect(15, 170, 330, 40));
  field->setBackgroundColor(Color::hex(0xF2F3F1));
  form->addSubview(field);
  panel->addSubview(form);
  EXPECT_TRUE(found().empty()) << testing::describeFindings(found());

  // A dimming cover under a pop-up (no full-screen veil): what it dims is
  // background, whatever the pop-up lies on.
  form->removeFromSuperview();
  progress->removeFromSuperview();
  auto veil = std::make_shared<View>(panel->bounds());
  veil->setBackgroundColor(Color::black().withAlpha(0.5));
  panel->addSubview(veil);
  auto popup = std::make_shared<View>(Rect(60, 30, 240, 160));
  popup->setBackgroundColor(Color::white());
  panel->addSubview(popup);
  EXPECT_TRUE(found().empty()) << testing::describeFindings(found());

  // Half under the pop-up with nothing dimming it, the title is covered.
  veil->removeFromSuperview();
  EXPECT_TRUE(findsOnly(found(), Kind::Covered, "每日礼包"));
}

TEST_F(LayoutCheckTest, AButtonIsJudgedWhereItDraws) {
  auto frame = std::make_shared<ImageView>(Image::filled(kCream, Size(300, 160), 1));
  frame->setFrame(Rect(20, 60, 300, 160));
  panel->insertSubview(frame, 0);
  claim->setFrame(Rect(120, 140, 120, 40));
  // A 40-point touch area with a 20-point disc in its middle, flush with
  // the frame's top edge: the disc keeps 10 points from it.
  ImagePixels badge{40, 40, std::vector<std::uint32_t>(40 * 40, 0)};
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) badge.argb[y * 40 + x] = 0xFF8F3E0D;
  auto close = std::make_shared<Button>(Rect(270, 60, 40, 40));
  close->setBackgroundImage(Image::fromPixels(badge), ControlState::Normal);
  panel->addSubview(close);
  EXPECT_TRUE(check().empty()) << testing::describeFindings(check());
  // Drawn to the edges of the same frame, it sits on the border.
  close->setBackgroundImage(Image::filled(Color::hex(0x8F3E0D), Size(40, 40), 1),
                            ControlState::Normal);
  EXPECT_TRUE(
      findsOnly(testing::checkScreenLayout(renderScreen({.scale = 2})), Kind::Clipped, "Button"));
  // An empty button, drawing nothing, shows no place on the frame at all.
  close->setBackgroundImage(nullptr, ControlState::Normal);
  EXPECT_TRUE(check().empty()) << testing::describeFindings(check());
}

}  // namespace
}  // namespace platform
