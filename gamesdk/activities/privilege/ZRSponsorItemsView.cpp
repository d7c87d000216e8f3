/*
 * Draws one sponsor entry and turns its data into texts, reward lists, buttons and a countdown,
 * with one set of parts serving both the landscape column and the portrait table row. The view and
 * the row each own a SponsorEntryParts and build it once into themselves; after that, a bind
 * refills the same views for whichever entry comes next. A bind stores the entry, starts or
 * cancels its countdown, sizes the lists and ends by placing the buttons. Taps and the countdown
 * leave through three blocks, which are read when they fire, so an owner may set them after
 * binding.
 */
#include "gamesdk/activities/privilege/ZRSponsorItemsView.h"

#include <cmath>

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/privilege/MallOfferLogic.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {

namespace {

constexpr platform::Color kSponsorBrown = platform::Color::rgb255(183, 97, 12);
constexpr platform::Color kSponsorItemColor = platform::Color::rgb255(164, 100, 36);

// Zero lines means no line limit, so the reward texts can wrap to the height that bind measures
// for them. countLabel is the exception and is set back to one line after this call.
std::shared_ptr<platform::Label> sponsorLabel(const char* font, double size, platform::Color color,
                                              platform::TextAlignment alignment) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::named(font, size));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setNumberOfLines(0);
  return label;
}

// The height limit of 1e6 leaves only the width to constrain the text. Rounding up and adding a
// point keeps the last line from being cut: a measured 20.3 gives 22.
double sponsorTextHeight(const std::string& text, const platform::Font& font, double width) {
  const platform::Rect box = platform::TextMeasurer::boundingRect(text, font, {width, 1e6});
  return std::ceil(box.height()) + 1;
}

}  // namespace

// Turns design units into points for this entry's orientation. W, H and SW below are read from
// frames and are points already, so they must not be scaled again.
double SponsorEntryParts::scaled(double designUnits) const {
  return platform::designScale(orientation_, designUnits);
}

// There is no guard here: a second call would add a second set of views to the host, so both
// owners check before calling. The object has to be held by a shared_ptr by then, because the
// button handler binds to it weakly.
void SponsorEntryParts::build(platform::View& host, const platform::Rect& bgFrame) {
  const auto s = [this](double v) { return scaled(v); };
  descBg = std::make_shared<platform::ImageView>(bgFrame);
  descBg->setImageNamed(onPortraitCanvas() ? "ZRDAXSDK.bundle/portrait/img_sponsorBg"
                                           : "ZRDAXSDK.bundle/mall/img_sponsorBg");
  // The button and the scroll view are children of this image view, so it has to let touches
  // through to them.
  descBg->setUserInteractionEnabled(true);
  host.addSubview(descBg);
  const double W = bgFrame.width();
  const double H = bgFrame.height();

  propsName = sponsorLabel("FZCuYuan-M03S", s(10), kSponsorBrown, platform::TextAlignment::Center);
  ruleContent = sponsorLabel("FZCuYuan-M03S", s(9), kSponsorBrown, platform::TextAlignment::Center);
  propsImg = std::make_shared<platform::ImageView>();
  scrollView = std::make_shared<platform::ScrollView>();
  // In portrait the name, picture and rule sit inside two backdrops, so their frames are relative
  // to those: ruleContent at y 3 within propsImgBg lies at 35 in the background.
  if (onPortraitCanvas()) {
    propsNameBg = std::make_shared<platform::ImageView>(platform::Rect{s(2), s(8), s(100), s(19)});
    propsNameBg->setImageNamed("ZRDAXSDK.bundle/portrait/bg_propsname");
    descBg->addSubview(propsNameBg);
    propsName->setFrame({0, 0, s(100), s(19)});
    propsNameBg->addSubview(propsName);
    propsImgBg = std::make_shared<platform::ImageView>(platform::Rect{s(12), s(32), s(77), s(74)});
    propsImgBg->setImageNamed("ZRDAXSDK.bundle/portrait/bg_propsImg");
    descBg->addSubview(propsImgBg);
    propsImg->setFrame({s(20), s(20), s(39), s(39)});
    propsImgBg->addSubview(propsImg);
    ruleContent->setFrame({0, s(3), s(78), s(10)});
    propsImgBg->addSubview(ruleContent);
    scrollView->setFrame({s(95), s(32), s(105), s(78)});
    scrollView->setContentSize({s(105), s(78)});
  } else {
    propsName->setFrame({s(5), s(12), W - s(10), s(18)});
    descBg->addSubview(propsName);
    ruleContent->setFrame({s(25), s(36), s(60), s(12)});
    descBg->addSubview(ruleContent);
    propsImg->setFrame({s(36), s(50), s(32), s(32)});
    descBg->addSubview(propsImg);
    // In a landscape column 226 units high the list gets 226 - 146 = 80 units, from 96 to 176, and
    // so ends above the buttons, which start at 186.
    scrollView->setFrame({s(5), s(96), W - s(10), H - s(146)});
    scrollView->setContentSize({W - s(10), H - s(146)});
  }
  scrollView->setClipsToBounds(true);
  descBg->addSubview(scrollView);
  const double SW = scrollView->frame().width();
  getnowTitle = sponsorLabel("FZCuYuan-M03S", s(8), kSponsorBrown, platform::TextAlignment::Left);
  getnowTitle->setText("立即领取");
  getnowTitle->setFrame({s(2), s(5), SW - s(4), s(10)});
  getnowDesc = sponsorLabel("Helvetica", s(8), kSponsorItemColor, platform::TextAlignment::Left);
  getnowDesc->setFrame({s(5), s(15), SW - s(10), s(10)});
  getdayTitle = sponsorLabel("FZCuYuan-M03S", s(8), kSponsorBrown, platform::TextAlignment::Left);
  getdayTitle->setText("每日领取");
  getdayTitle->setFrame({s(2), getnowDesc->frame().maxY(), SW - s(4), s(10)});
  getdayDesc = sponsorLabel("Helvetica", s(8), kSponsorItemColor, platform::TextAlignment::Left);
  getdayDesc->setFrame({s(5), getdayTitle->frame().maxY(), SW - s(10), s(10)});
  for (const auto& label : {getnowTitle, getnowDesc, getdayTitle, getdayDesc})
    scrollView->addSubview(label);

  const double buttonFont = onPortraitCanvas() ? 10 : 7;
  // This button gets no action; it only displays a state, either the claimed title or the free
  // title beside the price.
  disableBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
  disableBtn->setTitle(std::string(activities::kOfferClaimedTitle), platform::ControlState::Normal);
  disableBtn->setBackgroundImage(
      platform::Image::named(onPortraitCanvas() ? "ZRDAXSDK.bundle/portrait/btn_re_disable"
                                                : "ZRDAXSDK.bundle/mall/btn_re_disable"),
      platform::ControlState::Normal);
  disableBtn->setTitleColor(platform::Color::rgb255(89, 89, 89), platform::ControlState::Normal);
  disableBtn->titleLabel()->setFont(platform::Font::named("FZCuYuan-M03S", s(buttonFont)));
  disableBtn->setAccessibilityIdentifier("SponsorEntry.disableBtn");
  descBg->addSubview(disableBtn);

  stateBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
  stateBtn->setBackgroundImage(
      platform::Image::named(onPortraitCanvas() ? "ZRDAXSDK.bundle/portrait/btn_lottery_normal"
                                                : "ZRDAXSDK.bundle/mall/btn_lottery_normal"),
      platform::ControlState::Normal);
  stateBtn->setTitleColor(platform::Color::rgb255(143, 62, 13), platform::ControlState::Normal);
  stateBtn->titleLabel()->setFont(platform::Font::named("FZCuYuan-M03S", s(buttonFont)));
  stateBtn->setAccessibilityIdentifier("SponsorEntry.stateBtn");
  // Lifting the finger outside the button counts as a tap too.
  stateBtn->addTarget(
      platform::ControlEvents::TouchUpInside | platform::ControlEvents::TouchUpOutside,
      platform::bindWeak(
          this, [](SponsorEntryParts& self, platform::Control&) { self.stateBtnClick(); }));
  descBg->addSubview(stateBtn);

  countLabel = sponsorLabel("FZCuYuan-M03S", s(buttonFont), platform::Color::rgb255(235, 46, 20),
                            platform::TextAlignment::Right);
  countLabel->setNumberOfLines(1);
  countLabel->setAccessibilityIdentifier("SponsorEntry.countLabel");
  descBg->addSubview(countLabel);
  // The list type is spelled out because buttons and a label have different pointer types, from
  // which a braced list can't deduce a common one. All three stay hidden until a bind decides
  // which to show.
  for (const auto& view :
       std::initializer_list<std::shared_ptr<platform::View>>{disableBtn, stateBtn, countLabel})
    view->setHidden(true);
}

void SponsorEntryParts::bind(const RPList& entry) {
  // Before build there are no views to fill, and the entry isn't stored either, so binding too
  // early has no effect at all.
  if (!descBg) return;
  const auto s = [this](double v) { return scaled(v); };
  model_ = entry;
  propsImg->setImageURL(entry.prop_img);
  propsName->setText(entry.title);
  ruleContent->setText(entry.rule_content);

  auto& countdown = ZRJHCountdown::shareInstance();
  const std::string key = activities::offerCountdownKey(activities::kSponsorMenuId, entry);
  // A countdown runs only for an entry that is neither open nor bought and has at least 1 left in
  // free_times. In the other cases the timer under this key is cancelled, so one started by an
  // earlier bind of the entry doesn't go on.
  if (entry.is_open != 0 || entry.is_buy != 0 || entry.free_times < 1) {
    countLabel->setHidden(true);
    countdown.cancelTimer(key);
  } else {
    // Both callbacks hold the parts weakly, so a running timer doesn't keep a discarded column or
    // row alive. The second passes no data with its reload event; the owner's block supplies the
    // menu id.
    countdown.time(static_cast<double>(entry.free_times),
                   platform::bindWeak(this, [](SponsorEntryParts& self,
                                               double remaining) { self.tick(remaining); }),
                   platform::bindWeak(this,
                                      [](SponsorEntryParts& self, const std::string&) {
                                        if (self.eventHandlerBlock)
                                          self.eventHandlerBlock(SubviewEventReload, {});
                                      }),
                   key);
  }

  const double SW = scrollView->frame().width();
  // The text is measured narrower than its label as long as s(10) is below 30, which leaves spare
  // height rather than too little. At scale 1 with SW 98 it is measured at 68 and laid out at 88.
  const double measureWidth = SW - 30;
  if (!entry.free_items.empty()) {
    getnowTitle->setHidden(false);
    getnowDesc->setHidden(false);
    getnowTitle->setText("立即领取");
    const std::string lines = activities::offerItemLines(entry.free_items);
    getnowDesc->setText(lines);
    getnowDesc->setFrame(
        {s(5), s(15), SW - s(10), sponsorTextHeight(lines, getnowDesc->font(), measureWidth)});
  } else {
    getnowTitle->setHidden(true);
    getnowDesc->setHidden(true);
  }
  if (!entry.items.empty()) {
    getdayTitle->setHidden(false);
    getdayDesc->setHidden(false);
    getdayTitle->setText("每日领取");
    // The daily list hangs below the immediate one, so getnowDesc must have its final frame first.
    // At scale 1, a 22-point getnowDesc ends at 37 and this title takes 37 to 47.
    getdayTitle->setFrame({s(2), getnowDesc->frame().maxY(), SW - s(4), s(10)});
    const std::string lines = activities::offerItemLines(entry.items);
    getdayDesc->setText(lines);
    const double height = sponsorTextHeight(lines, getdayDesc->font(), measureWidth);
    getdayDesc->setFrame({s(5), getdayTitle->frame().maxY(), SW - s(10), height});
    const double contentWidth = onPortraitCanvas() ? s(105) : SW;
    // The content ends where getdayDesc ends: with the title's foot at 47 and a text height of 22,
    // that is 69.
    scrollView->setContentSize({contentWidth, getdayTitle->frame().maxY() + height});
  } else {
    getdayTitle->setHidden(true);
    getdayDesc->setHidden(true);
  }
  placeButtons(entry);
}

// Starts from all three views hidden, so nothing from the previous entry of a reused row stays
// visible; each case then reveals what it needs.
void SponsorEntryParts::placeButtons(const RPList& entry) {
  const auto s = [this](double v) { return scaled(v); };
  countLabel->setHidden(true);
  stateBtn->setHidden(true);
  disableBtn->setHidden(true);
  const double W = descBg->frame().width();
  const double H = descBg->frame().height();
  // The place of a button that stands alone: centred across the foot of a column, or centred
  // vertically at the right of a row, at 47 to 73 of 120 units.
  const platform::Rect single = onPortraitCanvas()
                                    ? platform::Rect{W - s(80), H / 2 - s(13), s(68), s(26)}
                                    : platform::Rect{W / 2 - s(22), H - s(40), s(44), s(16)};
  // Font and text colour repeat those build gives stateBtn, so a change to one belongs in both
  // places.
  platform::TextAttributes title;
  title.font = platform::Font::named("FZCuYuan-M03S", s(onPortraitCanvas() ? 10 : 7));
  title.foregroundColor = platform::Color::rgb255(143, 62, 13);
  title.shadow = platform::TextShadow{{0, 1}, 0, platform::Color::rgb255(252, 232, 109)};
  switch (activities::offerButtons(entry)) {
    case activities::OfferButtons::Claimed:
      disableBtn->setTitle(std::string(activities::kOfferClaimedTitle),
                           platform::ControlState::Normal);
      disableBtn->setFrame(single);
      disableBtn->setHidden(false);
      break;
    case activities::OfferButtons::Claim:
      stateBtn->setAttributedTitle(
          platform::AttributedString(std::string(activities::kOfferClaimTitle), title),
          platform::ControlState::Normal);
      stateBtn->setFrame(single);
      stateBtn->setHidden(false);
      break;
    case activities::OfferButtons::Pair: {
      stateBtn->setAttributedTitle(
          platform::AttributedString(activities::offerPriceTitle(entry.money), title),
          platform::ControlState::Normal);
      disableBtn->setTitle(std::string(activities::kOfferFreeTitle),
                           platform::ControlState::Normal);
      // In a row 120 units high the stack reads from the top: countdown at 25 to 37, free title at
      // 40 to 66, price at 75 to 101.
      if (onPortraitCanvas()) {
        stateBtn->setFrame({W - s(80), H - s(45), s(68), s(26)});
        disableBtn->setFrame({W - s(80), H - s(80), s(68), s(26)});
        countLabel->setFrame({W - s(80), s(25), s(68), s(12)});
      } else {
        // In a column 108 wide the price takes 6 to 50 and the free title 55 to 99. The countdown
        // is right-aligned and ends at 95, directly above the free title.
        stateBtn->setFrame({s(6), H - s(40), s(44), s(16)});
        disableBtn->setFrame({stateBtn->frame().maxX() + s(5), H - s(40), s(44), s(16)});
        countLabel->setFrame({disableBtn->frame().minX() - s(60),
                              disableBtn->frame().minY() - s(12), s(100), s(12)});
      }
      stateBtn->setHidden(false);
      disableBtn->setHidden(false);
      // The same condition under which bind starts the timer; if the two drifted apart, the label
      // could appear with no countdown feeding it.
      if (entry.free_times >= 1 && entry.is_open == 0 && entry.is_buy == 0)
        countLabel->setHidden(false);
      break;
    }
  }
}

// Writes the text only. Visibility is left to placeButtons, so a tick can't reveal a label that
// was hidden.
void SponsorEntryParts::tick(double remaining) {
  countLabel->setText(activities::daysHoursMinutesText(remaining));
}

// One button serves both claim and purchase, and the entry's flags choose the block, not the title
// shown. The block gets a local copy, which stays valid even if handling it leads to a bind that
// replaces model_.
void SponsorEntryParts::stateBtnClick() {
  if (!model_) return;
  const RPList entry = *model_;
  if (entry.is_open != 0 || entry.is_buy != 0) {
    if (eventpropsBlock) eventpropsBlock(entry);
  } else if (eventbuypropsBlock) {
    eventbuypropsBlock(entry);
  }
}

ZRSponsorItemsView::ZRSponsorItemsView(const platform::Rect& frame) : platform::View(frame) {}

// The background takes the view's size at this moment, so the frame must be final before the call.
// An existing descBg marks the parts as built.
void ZRSponsorItemsView::drawIt() {
  if (parts_->descBg) return;
  parts_->build(*this, {0, 0, frame().width(), frame().height()});
}

ZRPorSponsorItemsCell::ZRPorSponsorItemsCell(platform::TableViewCellStyle style,
                                             const std::string& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
}

// Table rows are reused and bound many times, so the flag keeps the parts from being added again.
// The background's 120 units match the row height the table is given.
void ZRPorSponsorItemsCell::drawIt() {
  if (built_) return;
  built_ = true;
  parts_->build(*contentView(),
                platform::designRect(platform::DesignOrientation::Portrait, {0, 0, 296, 120}));
}

// Builds on first use, since bind does nothing without views.
void ZRPorSponsorItemsCell::bindWithModel(const RPList& entry) {
  drawIt();
  parts_->bind(entry);
}

}  // namespace gamesdk
