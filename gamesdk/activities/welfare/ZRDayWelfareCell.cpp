/*
 * Draws the landscape coin shop page and runs its daily gift track. Binding stores the menu
 * record, fills the texts and then requests the user's coins; the reply is moved to the main
 * queue, where it sets the balance and hands each of the four steps its gift record. A tap on a
 * step either claims its gift or shows a tip, depending on that stored record, and a successful
 * claim sends a reload event. The steps are built before any reply can be shown, and replies find
 * them by position.
 */
#include "gamesdk/activities/welfare/ZRDayWelfareCell.h"

#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/FloatTipPresentation.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/values/RecordAccess.h"
#include "platform/values/RecordMapper.h"

#include <cmath>

namespace gamesdk {

namespace {

// Serves both as the filter on incoming binds and as the key of this page's record in the menu
// data.
constexpr const char* kCoinShopMenuId = "9";
// The tag of the last step: drawIt numbers the steps 10 + i, and the luxury gift has index 3.
// Changing the base of the tags means changing this too.
constexpr int kLuxuryStepTag = 13;

// Scales origin and size by the same landscape factor, so callers write plain design units
// throughout.
platform::Rect coinShopRect(double x, double y, double w, double h) {
  return platform::Rect{
      platform::Point{platform::scaleForLandscape(x), platform::scaleForLandscape(y)},
      platform::Size{platform::scaleForLandscape(w), platform::scaleForLandscape(h)}};
}

std::shared_ptr<platform::ImageView> coinShopImage(std::string_view picture,
                                                   const platform::Rect& frame) {
  auto view = std::make_shared<platform::ImageView>(frame);
  view->setImageNamed(picture);
  return view;
}

}  // namespace

ZRDayWelfareCell::~ZRDayWelfareCell() = default;

void ZRDayWelfareCell::drawIt() {
  ZRRightViewCell::drawIt();
  const auto& content = contentView();

  coinBg_ =
      coinShopImage("ZRDAXSDK.bundle/gifts/bg_coin_frame.png", coinShopRect(380, 70, 110, 25));
  content->addSubview(coinBg_);
  coinBgLogo_ =
      coinShopImage("ZRDAXSDK.bundle/gifts/bg_coinlogo.png", coinShopRect(370, 70, 25, 25));
  content->addSubview(coinBgLogo_);
  coinLabel_ = std::make_shared<platform::Label>(coinShopRect(10, 2, 100, 22));
  coinLabel_->setFont(platform::Font::named("FZCuYuan-M03S", platform::scaleForLandscape(9)));
  coinLabel_->setTextColor(platform::Color::rgb255(127, 95, 69));
  coinLabel_->setTextAlignment(platform::TextAlignment::Center);
  coinBg_->addSubview(coinLabel_);

  ruleBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  ruleBtn_->setFrame(coinShopRect(400, 98, 75, 26));
  ruleBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                               platform::ControlState::Normal);
  platform::TextAttributes ruleTitle;
  ruleTitle.font = platform::Font::named("YouSheBiaoTiHei", platform::scaleForLandscape(14));
  ruleTitle.foregroundColor = platform::Color::white();
  ruleTitle.strokeWidth = -2;
  ruleTitle.strokeColor = platform::Color::rgb255(121, 94, 24);
  ruleBtn_->setAttributedTitle(platform::AttributedString("规则", ruleTitle),
                               platform::ControlState::Normal);
  ruleBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRDayWelfareCell& cell, platform::Control&) {
                        cell.voucherRuleClick();
                      }));
  content->addSubview(ruleBtn_);

  // The bar is added before the steps, so the step buttons lie over it. It runs from x 113 to 378,
  // and the filled picture sits inside it at 0, 0, which is why showCoins only has to change a
  // width.
  progressBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/voucher_gift_progressbg.png",
                              coinShopRect(113, 146, kDayTrackBarWidth, 12));
  content->addSubview(progressBg_);
  progressImg_ = coinShopImage("ZRDAXSDK.bundle/gifts/voucher_gift_progress.png",
                               coinShopRect(0, 0, kDayTrackBarWidth, 12));
  progressBg_->addSubview(progressImg_);

  // Emptied first because showCoins matches this array to the gifts by position; steps left from
  // an earlier draw would take the new ones' places.
  numsArray_.clear();
  for (int i = 0; i < 4; ++i) {
    // Steps are 82 units apart, so their left edges fall at 88, 170, 252 and 334.
    auto step = ZRDayChildBtn::create(coinShopRect(88 + 82 * i, 125, 58, 50));
    step->setTag(10 + i);
    // The cell owns the step, so a strong reference to the cell in the handler would keep both
    // alive for good. The cast in the handler holds because this handler is added only to
    // ZRDayChildBtn objects.
    step->addTarget(platform::ControlEvents::TouchUpInside,
                    platform::bindWeak(this, [](ZRDayWelfareCell& cell, platform::Control& sender) {
                      cell.subBtnClick(static_cast<ZRDayChildBtn&>(sender));
                    }));
    content->addSubview(step);
    numsArray_.push_back(step);
  }

  shopBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/bg_voucher.png", coinShopRect(15, 190, 465, 177));
  shopBg_->setUserInteractionEnabled(true);
  content->addSubview(shopBg_);
  shoptopBg_ =
      coinShopImage("ZRDAXSDK.bundle/gifts/bg_shoptop.png", coinShopRect(25, 185, 445, 20));
  shoptopBg_->setUserInteractionEnabled(true);
  content->addSubview(shoptopBg_);

  // The start state has the record tab selected and larger. These frames repeat the ones
  // recordBtnClick uses for that tab, so change both places together or the tabs will jump on the
  // first tap.
  recordBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  recordBtn_->setFrame(coinShopRect(130, 180, 130, 30));
  recordBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/btn_shop_select"),
                                 platform::ControlState::Normal);
  recordBtn_->setSelected(true);
  content->addSubview(recordBtn_);
  shopBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  shopBtn_->setFrame(coinShopRect(260, 182, 105, 25));
  shopBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/btn_shop_normal"),
                               platform::ControlState::Normal);
  content->addSubview(shopBtn_);
  recoTitleBg_ =
      coinShopImage("ZRDAXSDK.bundle/gifts/btn_reco_title.png", coinShopRect(30, 2, 72, 18));
  // The title picture lies on top of the tab and must not take touches, so that a tap on it
  // reaches the button.
  recoTitleBg_->setUserInteractionEnabled(false);
  recordBtn_->addSubview(recoTitleBg_);
  shopTitleBg_ =
      coinShopImage("ZRDAXSDK.bundle/gifts/btn_shop_title.png", coinShopRect(25, 2, 55, 15));
  shopTitleBg_->setUserInteractionEnabled(false);
  shopBtn_->addSubview(shopTitleBg_);
  for (const auto& tab : {recordBtn_, shopBtn_}) {
    tab->addTarget(platform::ControlEvents::TouchUpInside,
                   platform::bindWeak(this, [](ZRDayWelfareCell& cell, platform::Control& sender) {
                     cell.recordBtnClick(static_cast<platform::Button&>(sender));
                   }));
  }
}

void ZRDayWelfareCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                        long /*subViewIndex*/) {
  // Runs before the menu check, so the day gift image gets its look even when the bind is for
  // another menu.
  activities::applyDayGiftLook(
      *dayGiftImage(), activities::dayGiftLook(activities::DayGiftCell::CoinShop, false, true),
      false);
  if (menuId != kCoinShopMenuId) return;

  // Cleared first, so that missing data, a missing key or a record of another type leaves no model
  // from an earlier bind. The texts below then become empty.
  model_.reset();
  if (data) {
    const auto found = data->find(kCoinShopMenuId);
    if (found != data->end()) {
      if (const auto* record = std::get_if<ZRJHPropsModel>(&found->second)) model_ = *record;
    }
  }

  topTipLabel()->setText(model_ ? model_->rule_1 : std::string());
  titleLabel()->setText("泽恩商城");
  // Measured after the text is set, since the frame takes the size the new title needs.
  const platform::Size titleSize = titleLabel()->sizeThatFits(platform::Size{0, 0});
  titleLabel()->setFrame(platform::Rect{
      platform::Point{platform::scaleForLandscape(30), platform::scaleForLandscape(62)},
      titleSize});
  ruleLabel()->setFont(platform::Font::named("Helvetica", 10));
  ruleLabel()->setTextColor(platform::Color::red());
  ruleLabel()->setText(model_ ? model_->rule_2 : std::string());
  // The width is fixed and the height follows the text, so font and text have to be set before
  // measuring. A fitted height of 23.2 is rounded up to 24 and gets 5 more, giving 29.
  const double ruleWidth = platform::scaleForLandscape(360);
  const double ruleHeight =
      std::ceil(ruleLabel()->sizeThatFits(platform::Size{ruleWidth, 0}).height) + 5;
  ruleLabel()->setFrame(platform::Rect{
      platform::Point{platform::scaleForLandscape(30), platform::scaleForLandscape(92)},
      platform::Size{ruleWidth, ruleHeight}});

  if (!userInfo()) return;
  // The reply holds the cell until it ran.
  auto self = std::static_pointer_cast<ZRDayWelfareCell>(shared_from_this());
  // Only success changes the page. On failure the balance and the steps keep what they showed
  // before.
  viewModel()->getShopCoinsWithUserInfo(
      *userInfo(),
      [self](const platform::Json& reply) {
        // Views are changed on the main queue. The reply is captured by value because the
        // reference need not outlive this callback.
        platform::mainQueue()->async([self, reply] { self->showCoins(reply); });
      },
      [](const std::optional<std::string>&) {});
}

void ZRDayWelfareCell::showCoins(const platform::Json& data) {
  // Stays empty when the member is absent, so the label then shows its prefix without an amount.
  std::string coins;
  if (const platform::Json* value = platform::record_access::presentMember(data, "coins")) {
    platform::record_access::readText(*value, coins);
  }
  coinLabel_->setText("泽恩币:" + coins);

  const platform::Json* gifts = platform::record_access::presentMember(data, "gift");
  // The track has exactly four places. With any other count, or no array, the steps stay as they
  // are, although the balance above has already been updated.
  if (gifts == nullptr || !platform::record_access::isArray(*gifts) ||
      platform::record_access::arraySize(*gifts) != 4)
    return;
  for (size_t i = 0; i < numsArray_.size() && i < 4; ++i) {
    const auto& step = numsArray_[i];
    // Installed before getGiftStauts below, which reports its width straight away. The width
    // arrives in design units and is scaled here. The weak binding avoids a cycle, since the cell
    // owns the step that stores this block.
    step->setGetProgressBlocks(platform::bindWeak(this, [](ZRDayWelfareCell& cell, double width) {
      cell.progressImg_->setFrame(coinShopRect(0, 0, width, 12));
    }));
    auto coin =
        platform::recordFrom<ZRJHShopCoinModel>(platform::record_access::arrayElement(*gifts, i));
    // Read out before the record is moved into the step on the next line.
    const std::int64_t status = coin.gift_status;
    step->setCoinModel(std::move(coin));
    step->getGiftStauts(status, static_cast<int>(i));
  }
}

void ZRDayWelfareCell::showStepTip(ZRDayChildBtn& step) {
  // The tip goes on the open landscape gifts window, found by its type.
  auto host = findOpenWindow<ZRJHPropsGiftsView>(ActivityWindowClass::ZRJHPropsGiftsView);
  // With no such window open there is nothing to place the tip on, and the tap has no effect.
  if (!host) return;
  auto tip = std::make_shared<ZRFloatTipView>();
  // Before the first usable reply a step has no record, so the tip gets a default one.
  tip->setCoinmodel(step.coinModel().value_or(ZRJHShopCoinModel{}));
  // The tip is placed in the window, not in the cell, so the step's position has to be converted
  // to the window's coordinates first.
  const platform::Rect stepInHost = step.convertRect(step.bounds(), host.get());
  const platform::Size size = tip->frame().size;
  double y = stepInHost.origin.y;
  const double bottom = platform::scaleForLandscape(367);
  // Moves the tip up when it would pass the 367-unit line. At scale 1, a tip 100 high beside a
  // step at y 300 would end at 400, so it starts at 267 instead.
  if (y + size.height > bottom) y = bottom - size.height;
  showFloatTip(
      host, tip,
      platform::Rect{platform::Point{stepInHost.origin.x + platform::scaleForLandscape(55), y},
                     size});
}

// Only status 1 leads to a claim. Any other status, or a step without a record, shows the tip and
// sends no request.
void ZRDayWelfareCell::subBtnClick(ZRDayChildBtn& step) {
  if (!step.coinModel() || step.coinModel()->gift_status != 1) {
    showStepTip(step);
    return;
  }
  if (!userInfo()) return;
  // Picks both the request and the success message; it is captured by value because the reply
  // comes after this method has returned.
  const bool luxury = step.tag() == kLuxuryStepTag;
  auto self = std::static_pointer_cast<ZRDayWelfareCell>(shared_from_this());
  // Holds the cell until the reply has been handled. The step is not restyled here: the reload
  // event carries the menu id, or an empty string when no record is bound.
  auto success = [self, luxury](const platform::Json&) {
    platform::mainQueue()->async([self, luxury] {
      if (auto hud = hudPresenter()) hud->showErrorWithStatus(luxury ? "领取成功" : "签到成功");
      self->sendEvent(SubviewEventReload, self->model_ ? self->model_->menu_id : std::string());
    });
  };
  if (luxury) {
    viewModel()->shopLoopgiftWithUserInfo(*userInfo(), success,
                                          [](const std::optional<std::string>&) {});
  } else {
    viewModel()->shopSigninWithUserInfo(*userInfo(), success,
                                        [](const std::optional<std::string>&) {});
  }
}

const char* const kCoinShopRulesText =
    "1、每个账号都能兑换泽恩币，泽恩币只在此页面泽恩商城兑换相等价值道具；\n"
    " 2、可以兑换我们公司旗下的任意一款游戏的泽恩商城，包括本游戏；\n"
    " 3、活动最终解释权归本公司所有。";

void ZRDayWelfareCell::recordBtnClick(platform::Button& tab) {
  // Compared by identity, so a button other than shopBtn_ counts as the record tab.
  const bool shop = &tab == shopBtn_.get();
  const std::string_view selected = "ZRDAXSDK.bundle/gifts/btn_shop_select";
  const std::string_view normal = "ZRDAXSDK.bundle/gifts/btn_shop_normal";
  recordBtn_->setSelected(!shop);
  shopBtn_->setSelected(shop);
  // The two tabs keep sharing the span from 130 to 365 and meet without a gap: at 235 when the
  // shop tab is selected, at 260 otherwise. Changing one width means moving the other tab's start.
  recordBtn_->setFrame(shop ? coinShopRect(130, 182, 105, 25) : coinShopRect(130, 180, 130, 30));
  shopBtn_->setFrame(shop ? coinShopRect(235, 180, 130, 30) : coinShopRect(260, 182, 105, 25));
  recordBtn_->setBackgroundImage(platform::Image::named(shop ? normal : selected),
                                 platform::ControlState::Normal);
  shopBtn_->setBackgroundImage(platform::Image::named(shop ? selected : normal),
                               platform::ControlState::Normal);
  recoTitleBg_->setFrame(shop ? coinShopRect(25, 2, 55, 15) : coinShopRect(30, 2, 72, 18));
  shopTitleBg_->setFrame(shop ? coinShopRect(30, 2, 72, 18) : coinShopRect(25, 2, 55, 15));
}

void ZRDayWelfareCell::voucherRuleClick() {
  auto popup = ZRJHVoucherRuleView::create();
  popup->setContentString(kCoinShopRulesText);
  popup->show();
}

void installCoinShopCells() {
  // The key repeats the class name as text; a lookup by that name depends on this call having run.
  ZRContentCellRegistry::shared().install<ZRDayWelfareCell>("ZRDayWelfareCell");
}

}  // namespace gamesdk
