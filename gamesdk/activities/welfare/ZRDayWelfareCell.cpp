#include "gamesdk/activities/welfare/ZRDayWelfareCell.h"

#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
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

constexpr const char* kCoinShopMenuId = "9";
constexpr int kLuxuryStepTag = 13;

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
  ruleBtn_->setTitle("规则", platform::ControlState::Normal);
  content->addSubview(ruleBtn_);

  progressBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/voucher_gift_progressbg.png",
                              coinShopRect(113, 146, kDayTrackBarWidth, 12));
  content->addSubview(progressBg_);
  progressImg_ = coinShopImage("ZRDAXSDK.bundle/gifts/voucher_gift_progress.png",
                               coinShopRect(0, 0, kDayTrackBarWidth, 12));
  progressBg_->addSubview(progressImg_);

  numsArray_.clear();
  for (int i = 0; i < 4; ++i) {
    auto step = ZRDayChildBtn::create(coinShopRect(88 + 82 * i, 125, 58, 50));
    step->setTag(10 + i);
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
  auto recoTitle =
      coinShopImage("ZRDAXSDK.bundle/gifts/btn_reco_title.png", coinShopRect(30, 2, 72, 18));
  recoTitle->setUserInteractionEnabled(false);
  recordBtn_->addSubview(recoTitle);
  auto shopTitle =
      coinShopImage("ZRDAXSDK.bundle/gifts/btn_shop_title.png", coinShopRect(25, 2, 55, 15));
  shopTitle->setUserInteractionEnabled(false);
  shopBtn_->addSubview(shopTitle);
}

void ZRDayWelfareCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                        long /*subViewIndex*/) {
  activities::applyDayGiftLook(
      *dayGiftImage(), activities::dayGiftLook(activities::DayGiftCell::CoinShop, false, true),
      false);
  if (menuId != kCoinShopMenuId) return;

  model_.reset();
  if (data) {
    const auto found = data->find(kCoinShopMenuId);
    if (found != data->end()) {
      if (const auto* record = std::get_if<ZRJHPropsModel>(&found->second)) model_ = *record;
    }
  }

  topTipLabel()->setText(model_ ? model_->rule_1 : std::string());
  titleLabel()->setText("泽恩商城");
  ruleLabel()->setFont(platform::Font::named("Helvetica", 10));
  ruleLabel()->setTextColor(platform::Color::red());
  ruleLabel()->setText(model_ ? model_->rule_2 : std::string());

  if (!userInfo()) return;
  // The reply holds the cell until it ran.
  auto self = std::static_pointer_cast<ZRDayWelfareCell>(shared_from_this());
  viewModel()->getShopCoinsWithUserInfo(
      *userInfo(),
      [self](const platform::Json& reply) {
        platform::mainQueue()->async([self, reply] { self->showCoins(reply); });
      },
      [](const std::optional<std::string>&) {});
}

void ZRDayWelfareCell::showCoins(const platform::Json& data) {
  std::string coins;
  if (const platform::Json* value = platform::record_access::presentMember(data, "coins")) {
    platform::record_access::readText(*value, coins);
  }
  coinLabel_->setText("泽恩币:" + coins);

  const platform::Json* gifts = platform::record_access::presentMember(data, "gift");
  if (gifts == nullptr || !platform::record_access::isArray(*gifts) ||
      platform::record_access::arraySize(*gifts) != 4)
    return;
  for (size_t i = 0; i < numsArray_.size() && i < 4; ++i) {
    const auto& step = numsArray_[i];
    step->setGetProgressBlocks(platform::bindWeak(this, [](ZRDayWelfareCell& cell, double width) {
      cell.progressImg_->setFrame(coinShopRect(0, 0, width, 12));
    }));
    auto coin =
        platform::recordFrom<ZRJHShopCoinModel>(platform::record_access::arrayElement(*gifts, i));
    const std::int64_t status = coin.gift_status;
    step->setCoinModel(std::move(coin));
    step->getGiftStauts(status, static_cast<int>(i));
  }
}

void ZRDayWelfareCell::subBtnClick(ZRDayChildBtn& step) {
  if (!step.coinModel() || step.coinModel()->gift_status != 1 || !userInfo()) return;
  const bool luxury = step.tag() == kLuxuryStepTag;
  auto self = std::static_pointer_cast<ZRDayWelfareCell>(shared_from_this());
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

void installCoinShopCells() {
  ZRContentCellRegistry::shared().install<ZRDayWelfareCell>("ZRDayWelfareCell");
}

}  // namespace gamesdk
