/*
 * Draws one online-time tier as a row with a title block, up to five reward columns and a single
 * claim button, for both orientations from one template. The constructor creates all columns
 * hidden, and binData() later shows as many as the tier has items and works out whether the button
 * can claim. Column i is the pair listArray_[i] and marginArray_[i], so the two vectors must stay
 * in step. Control handlers reach the row through anchor_, which the destructor expires. Reward
 * taps open a tip, while the claim tap reports the tier's tid through the event block.
 */
#include "gamesdk/activities/welfare/ZROWChildCell.h"

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/activities/welfare/ZROnlineWelfareCell.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {

namespace {

// Five columns just fit before the claim button. In landscape the last prop button spans 54 + 4 *
// 64 = 310 to 372 and the claim button starts at 373; in portrait it spans 236 to 286, with the
// claim button at 287. Another column would need new numbers in both looks.
constexpr int kOnlineColumns = 5;

// Design units of the row's canvas.
struct OnlineRowLook {
  double width;
  // Width of the title block, and so also the x of the first column's margin line.
  double corner;
  // Step from one column to the next, used for margins and prop buttons alike.
  double column;
  double propX;
  double propWidth;
  platform::Rect getBtn;
  const char* title;
  // The claim title wraps onto two lines.
  bool twoLineTitle;
  std::string_view normalPicture;
  std::string_view disabledPicture;
  platform::Color disabledColor;
};

constexpr OnlineRowLook kLandscapeRow{
    .width = 458,
    .corner = 48,
    .column = 64,
    .propX = 54,
    .propWidth = 62,
    .getBtn = {373, 25, 75, 26},
    .title = "一键领取",
    .twoLineTitle = false,
    .normalPicture = "ZRDAXSDK.bundle/gifts/time_btn_normal",
    .disabledPicture = "ZRDAXSDK.bundle/gifts/time_btn_disabled",
    .disabledColor = platform::Color::rgb255(121, 94, 24),
};

constexpr OnlineRowLook kPortraitRow{
    .width = 325,
    .corner = 38,
    .column = 50,
    .propX = 36,
    .propWidth = 50,
    .getBtn = {287, 14, 36, 48},
    .title = "一键\n领取",
    .twoLineTitle = true,
    .normalPicture = "ZRDAXSDK.bundle/portrait/online_btn_normal",
    .disabledPicture = "ZRDAXSDK.bundle/portrait/online_btn_disabled",
    .disabledColor = platform::Color::rgb255(85, 84, 84),
};

// Being constexpr, it lets drawIt() and binData() pick their look at compile time from the
// template's orientation.
constexpr const OnlineRowLook& onlineRowLook(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kPortraitRow : kLandscapeRow;
}

}  // namespace

// drawIt() runs while no shared_ptr owns the row yet, which is why its handlers bind to
// anchor_.weak() and not to the row's own weak pointer.
template <platform::DesignOrientation Orientation>
OnlineWelfareRow<Orientation>::OnlineWelfareRow(platform::TableViewCellStyle style,
                                                std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
  contentView()->setBackgroundColor(platform::Color::rgb255(246, 222, 157));
  drawIt();
}

template <platform::DesignOrientation Orientation>
OnlineWelfareRow<Orientation>::~OnlineWelfareRow() {
  // Runs before the members are destroyed, so a handler that fires during teardown finds the
  // anchor expired and does not touch a half-destroyed row.
  anchor_.expire();
}

template <platform::DesignOrientation Orientation>
void OnlineWelfareRow<Orientation>::drawIt() {
  constexpr const OnlineRowLook& look = onlineRowLook(kOrientation);
  contentBg_ =
      std::make_shared<platform::View>(platform::designRect(kOrientation, {0, 0, look.width, 78}));
  contentView()->addSubview(contentBg_);
  titleBg_ =
      std::make_shared<platform::View>(platform::designRect(kOrientation, {0, 0, look.corner, 78}));
  titleBg_->setBackgroundColor(platform::Color::rgb255(251, 205, 85));
  contentBg_->addSubview(titleBg_);
  titleLabel_ = std::make_shared<platform::Label>(
      platform::designRect(kOrientation, {0, 0, look.corner, 78}));
  // The title bound later contains a line break, so the label must not be held to one line.
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  titleLabel_->setFont(
      platform::Font::named("YouSheBiaoTiHei", platform::designScale(kOrientation, 10)));
  titleLabel_->setTextColor(platform::Color::rgb255(103, 81, 48));
  titleBg_->addSubview(titleLabel_);
  // Margin and button are pushed in the same pass, which gives them the same index for binData().
  // Both stay hidden until a tier has an item for them.
  for (int k = 0; k < kOnlineColumns; ++k) {
    auto margin = std::make_shared<platform::View>(
        platform::designRect(kOrientation, {look.corner + look.column * k, 0, 2, 76}));
    margin->setBackgroundColor(platform::Color::white());
    margin->setHidden(true);
    contentBg_->addSubview(margin);
    marginArray_.push_back(margin);
    auto button = std::make_shared<ZRJHPropsButton>(
        platform::designRect(kOrientation, {look.propX + look.column * k, 12, look.propWidth, 66}));
    button->setUserInteractionEnabled(true);
    button->setHidden(true);
    button->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(anchor_.weak(), [](OnlineWelfareRow& row, platform::Control& sender) {
          row.clickFixedBtn(static_cast<ZRJHPropsButton&>(sender));
        }));
    contentBg_->addSubview(button);
    listArray_.push_back(button);
  }
  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(platform::designRect(kOrientation, look.getBtn));
  getBtn_->titleLabel()->setFont(
      platform::Font::named("YouSheBiaoTiHei", platform::designScale(kOrientation, 12)));
  if (look.twoLineTitle) {
    getBtn_->titleLabel()->setNumberOfLines(2);
    getBtn_->titleLabel()->setLineBreakMode(platform::LineBreakMode::WordWrapping);
  }
  getBtn_->setTitle(std::string(look.title), platform::ControlState::Normal);
  getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(anchor_.weak(),
                         [](OnlineWelfareRow& row, platform::Control&) { row.getBtnClick(); }));
  contentBg_->addSubview(getBtn_);
  auto divider =
      std::make_shared<platform::View>(platform::designRect(kOrientation, {0, 76, look.width, 2}));
  divider->setBackgroundColor(platform::Color::white());
  contentBg_->addSubview(divider);
}

// Sets the title first, then gathers the rules that carry an item, derives the claim button's
// state from them and finally fills the columns. The tier is copied into listmodel_ for the later
// claim report.
template <platform::DesignOrientation Orientation>
void OnlineWelfareRow<Orientation>::binData(const OTMenu_InfoList& tier) {
  constexpr const OnlineRowLook& look = onlineRowLook(kOrientation);
  listmodel_ = tier;
  const std::string title = "累计在线\n" + tier.online_times + "分钟";
  // The portrait column (38 units) is narrower than "累计在线" at 10 units:
  // the title is drawn smaller there rather than wrapped.
  const double size =
      welfare::fontSizeFitting(title, "YouSheBiaoTiHei", platform::designScale(kOrientation, 10),
                               titleLabel_->bounds().width());
  // The range counts characters, not bytes: "累计在线" is four and the line break one, so the minutes
  // start at 5. With online_times "30" the red part covers positions 5 and 6, and "分钟" keeps the
  // base colour.
  titleLabel_->setAttributedText(activities::redRangeText(
      title, platform::Font::named("YouSheBiaoTiHei", size), platform::Color::rgb255(114, 68, 11),
      platform::TextRange{5, platform::AttributedString(tier.online_times).length()},
      platform::Color::rgb255(251, 53, 53)));
  if (tier.pay_rules.empty()) return;

  // Columns show the items of the rules that carry one, in rule order; each
  // column's claimed mark is read from the rule whose item it shows.
  std::vector<const OTPay_Rules*> withItem;
  size_t opened = 0;
  size_t claimed = 0;
  for (const OTPay_Rules& rule : tier.pay_rules) {
    // A rule without an item gets no column and adds nothing to opened or claimed, though it still
    // counts in pay_rules.size().
    if (!rule.items) continue;
    withItem.push_back(&rule);
    if (rule.is_open == 1) {
      ++opened;
      if (rule.is_get == 1) ++claimed;
    }
  }
  const size_t rules = tier.pay_rules.size();
  // Claimed rules are counted only among the open ones, so opened > claimed means that an open
  // reward is still waiting. With five rules, three open and one claimed, the button is on; once
  // all three are claimed it is off until another opens.
  const bool claimable = claimed < rules && opened > claimed;
  getBtn_->setUserInteractionEnabled(claimable);
  getBtn_->setEnabled(claimable);
  // The Normal look also switches to the disabled picture and colour, so an unclaimable row looks
  // the same in either control state. Setting everything on each bind clears what a reused row
  // showed before.
  getBtn_->setBackgroundImage(
      platform::Image::named(claimable ? look.normalPicture : look.disabledPicture),
      platform::ControlState::Normal);
  getBtn_->setBackgroundImage(platform::Image::named(look.disabledPicture),
                              platform::ControlState::Disabled);
  getBtn_->setTitleColor(claimable ? platform::Color::white() : look.disabledColor,
                         platform::ControlState::Normal);
  getBtn_->setTitleColor(look.disabledColor, platform::ControlState::Disabled);

  // Loops over the built columns, not the rules. Three items fill columns 0 to 2 and hide 3 and 4;
  // of seven items the first five are shown, while the other two still count for the claim button.
  for (size_t i = 0; i < listArray_.size(); ++i) {
    const auto& button = listArray_[i];
    if (i >= withItem.size()) {
      button->setHidden(true);
      marginArray_[i]->setHidden(true);
      continue;
    }
    button->setHidden(false);
    // Decided at compile time, so each instantiation contains only its own call. The dereference
    // holds because withItem takes only rules that have an item.
    if constexpr (kOrientation == platform::DesignOrientation::Portrait) {
      button->bindModel(AnyRewardItem(*withItem[i]->items));
    } else {
      button->setModel(AnyRewardItem(*withItem[i]->items));
    }
    marginArray_[i]->setHidden(false);
    // Any is_get other than 0 shows the mark. It is set in both directions because the button is
    // reused across binds.
    button->maskingIcon()->setHidden(withItem[i]->is_get == 0);
  }
}

// Follows the status bar's orientation at the moment of the tap, not the template's Orientation.
// The landscape tip also needs the enclosing ZROnlineWelfareCell as its host.
template <platform::DesignOrientation Orientation>
void OnlineWelfareRow<Orientation>::clickFixedBtn(ZRJHPropsButton& button) {
  if (welfare::statusBarOrientation() == platform::DesignOrientation::Landscape) {
    welfare::showLandscapeRewardTip(button, welfare::activityCellHost<ZROnlineWelfareCell>(button));
  } else {
    welfare::showPortraitRewardTip(button, 55);
  }
}

// Sends one report for the whole tier, naming its tid and no single column. Without an event block
// the tap does nothing.
template <platform::DesignOrientation Orientation>
void OnlineWelfareRow<Orientation>::getBtnClick() {
  if (eventHandlerBlock_) eventHandlerBlock_(3, SubviewBuyOrder{{"good_id", listmodel_.tid}});
}

// The member definitions live in this .cpp, so other files can link only against the orientations
// instantiated here.
template class OnlineWelfareRow<platform::DesignOrientation::Landscape>;
template class OnlineWelfareRow<platform::DesignOrientation::Portrait>;

}  // namespace gamesdk
