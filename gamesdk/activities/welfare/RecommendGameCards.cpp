/*
 * Draws the section header and the two kinds of game card for the recommendation grid, a trailer
 * card that takes bookings and a recommendation card that offers a download. Each card's
 * constructor builds its views through drawIt, which runs the shared drawIt first and ends with
 * setupFrame. Binding a game stores it, fills the views and asks for layout; layoutSubviews then
 * runs the card's own setupFrame, which places everything from the current bounds. A tap on the
 * button goes through one shared handler to gameDownClick, which hands the bound game or its ID to
 * the block set on the card.
 */
#include "gamesdk/activities/welfare/RecommendGameCards.h"

#include "gamesdk/activities/common/RewardTipHost.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TextView.h"

#include <algorithm>

namespace gamesdk {

namespace {

using platform::Rect;

constexpr const char* kRecommendIconPlaceholder = "ZRDAXSDK.bundle/gifts/voucher_reco_icon.png";
constexpr const char* kRecommendCardBackground = "ZRDAXSDK.bundle/gifts/voucher_reco_bg_new.png";
constexpr const char* kRecommendDivider = "ZRDAXSDK.bundle/gifts/voucher_dividerLine.png";
constexpr const char* kRecommendButtonNormal = "ZRDAXSDK.bundle/gifts/time_btn_normal";
constexpr const char* kRecommendButtonDisabled = "ZRDAXSDK.bundle/gifts/time_btn_disabled";
constexpr platform::Color kRecommendTextColor = platform::Color::rgb255(127, 95, 69);
constexpr platform::Color kRecommendStrokeColor = platform::Color::rgb255(121, 94, 24);

// The named picture stretched from its middle.
platform::ImageRef recommendResizableImage(const char* name) {
  auto image = platform::Image::named(name);
  // A picture that can't be found goes back as it is, since its size could not be read below.
  if (!image) return image;
  // Half a point short of the middle on each side, so one point is left
  // to stretch (this renderer draws nothing for an empty middle).
  const platform::Size size = image->size();
  // A picture 40 points high gets caps of 19.5 at top and bottom, which leaves 1 point to stretch.
  // Below 1 point the cap would turn negative, so it stops at 0.
  const double top = std::max(0.0, size.height / 2 - 0.5);
  const double left = std::max(0.0, size.width / 2 - 0.5);
  return image->resizable(platform::EdgeInsets{top, left, top, left},
                          platform::ImageResizingMode::Stretch);
}

platform::AttributedString recommendButtonTitle(std::string_view text) {
  platform::TextAttributes look;
  look.font = platform::Font::named("YouSheBiaoTiHei", platform::popup::scaled(12));
  look.foregroundColor = platform::Color::white();
  look.strokeWidth = -2;
  look.strokeColor = kRecommendStrokeColor;
  return platform::AttributedString(text, look);
}

// Keeps the origin and cuts a negative width or height to 0, for frames computed as what is left
// of a card. If 60 units remain and 69.5 are taken, the width is 0 and not -9.5.
Rect recommendRect(double x, double y, double w, double h) {
  return Rect{x, y, std::max(0.0, w), std::max(0.0, h)};
}

}  // namespace

// ---- Header ----------------------------------------------------------------

ZRJHRecommendGameCollectionReusableView::ZRJHRecommendGameCollectionReusableView(
    const platform::Rect& frame)
    : CollectionReusableView(frame) {
  const auto font = platform::Font::named("FZCuYuan-M03S", platform::popup::scaled(15));
  sectionLabel_ = std::make_shared<platform::Label>(platform::popup::scaled(Rect{0, 0, 200, 25}));
  sectionLabel_->setFont(font);
  sectionLabel_->setTextColor(kRecommendTextColor);
  addSubview(sectionLabel_);
  // The second label is made only when the header is built in landscape, so secondLabel_ stays
  // null otherwise. It starts 10 units after the end of the first label.
  if (platform::popup::isLandscape()) {
    secondLabel_ =
        std::make_shared<platform::Label>(platform::popup::scaled(Rect{210, 0, 100, 25}));
    secondLabel_->setFont(font);
    secondLabel_->setTextColor(kRecommendTextColor);
    addSubview(secondLabel_);
  }
}

ZRJHRecommendGameCollectionReusableView::~ZRJHRecommendGameCollectionReusableView() = default;

void ZRJHRecommendGameCollectionReusableView::setSectionTitle(const std::string& title) {
  sectionLabel_->setText(title);
}

void ZRJHRecommendGameCollectionReusableView::setSecondTitle(const std::string& title) {
  // Without a second label the title is dropped, so callers need not check the orientation.
  if (secondLabel_) secondLabel_->setText(title);
}

// ---- Both cards --------------------------------------------------------------

RecommendGameCard::RecommendGameCard(const platform::Rect& frame) : CollectionViewCell(frame) {}
RecommendGameCard::~RecommendGameCard() = default;

// Turns design units into view units. Values taken from bounds() are in view units already and
// must not pass through here again.
double RecommendGameCard::unit(double value) {
  return platform::popup::scaled(value);
}
// Asked anew on every call: setupFrame follows the present orientation, while fonts and alignment
// keep the one found when the card was drawn.
bool RecommendGameCard::landscapeNow() {
  return platform::popup::isLandscape();
}

void RecommendGameCard::drawIt() {
  const bool landscape = landscapeNow();
  contentBg_ = std::make_shared<platform::ImageView>(bounds());
  contentBg_->setImage(recommendResizableImage(kRecommendCardBackground));
  // The button is a child of this picture, so the picture has to let touches through for the
  // button to get them.
  contentBg_->setUserInteractionEnabled(true);
  contentView()->addSubview(contentBg_);

  auto placeholder = platform::Image::named(kRecommendIconPlaceholder);
  // Two icon views share one place, and binModel shows one of them. The second starts hidden so
  // that a card without a game shows a single placeholder.
  icon_ = std::make_shared<platform::ImageView>();
  icon_->setImage(placeholder);
  contentView()->addSubview(icon_);
  iconImge_ = std::make_shared<platform::ImageView>();
  iconImge_->setImage(placeholder);
  iconImge_->setHidden(true);
  contentView()->addSubview(iconImge_);

  nameLabel_ = std::make_shared<platform::Label>();
  nameLabel_->setFont(platform::Font::named("YouSheBiaoTiHei", unit(landscape ? 12 : 10)));
  nameLabel_->setTextColor(kRecommendTextColor);
  nameLabel_->setNumberOfLines(0);
  contentBg_->addSubview(nameLabel_);

  dividerLine_ = std::make_shared<platform::ImageView>();
  dividerLine_->setImageNamed(kRecommendDivider);
  contentBg_->addSubview(dividerLine_);

  contentLabel_ = std::make_shared<platform::TextView>();
  contentLabel_->setEditable(false);
  contentLabel_->setBackgroundColor(platform::Color::clear());
  contentLabel_->setFont(platform::Font::named("Helvetica", unit(landscape ? 10 : 8)));
  contentLabel_->setTextColor(kRecommendTextColor);
  contentBg_->addSubview(contentLabel_);

  downBtn_ = std::make_shared<platform::Button>();
  downBtn_->setBackgroundImage(platform::Image::named(kRecommendButtonNormal),
                               platform::ControlState::Normal);
  // Built before any owner holds the card: the card is found from the button.
  downBtn_->addTarget(platform::ControlEvents::TouchUpInside, [](platform::Control& sender) {
    // Outside a card the search finds nothing and the tap is ignored. Otherwise the call ends in
    // the derived card's gameDownClick, so this one handler serves both booking and download.
    if (auto card = activities::enclosingViewOfType<RecommendGameCard>(sender))
      card->gameDownClick();
  });
  contentBg_->addSubview(downBtn_);
}

void RecommendGameCard::binModel(const std::shared_ptr<ZRJHVoucherListModel>& game) {
  // Kept for the tap handlers and setupFrame, which read the game last bound; a reused card
  // therefore acts for its new game.
  voucherModel_ = game;
  // A null game is replaced by a default-made model, so the lines below can read its fields
  // without checking and overwrite what an earlier game left.
  const ZRJHVoucherListModel shown = game ? *game : ZRJHVoucherListModel{};
  const bool animated = shown.gameBigIcon.find("gif") != std::string::npos;
  icon_->setHidden(!animated);
  iconImge_->setHidden(animated);
  // Only the view being shown gets the new address. The hidden one keeps its old picture until a
  // later game selects it.
  const auto& view = animated ? icon_ : iconImge_;
  view->setImageURL(shown.gameBigIcon, platform::Image::named(kRecommendIconPlaceholder));
  nameLabel_->setText(shown.gameName);
  contentLabel_->setText(shown.gameIntroduction);
  setNeedsLayout();
}

void RecommendGameCard::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  setupFrame();
}

// ---- Trailer card --------------------------------------------------------------

ZRNewgameForeshowCell::ZRNewgameForeshowCell(const platform::Rect& frame)
    : RecommendGameCard(frame) {
  // Called here and not in the base constructor, because a call made there would run the base
  // drawIt and leave out the date label and booking titles.
  drawIt();
}

ZRNewgameForeshowCell::~ZRNewgameForeshowCell() = default;

void ZRNewgameForeshowCell::drawIt() {
  RecommendGameCard::drawIt();
  const bool landscape = landscapeNow();
  nameLabel_->setTextAlignment(landscape ? platform::TextAlignment::Center
                                         : platform::TextAlignment::Left);
  shoufaTimeLabel_ = std::make_shared<platform::Label>();
  shoufaTimeLabel_->setFont(platform::Font::named("Helvetica", unit(landscape ? 10 : 8)));
  shoufaTimeLabel_->setTextColor(kRecommendTextColor);
  contentBg_->addSubview(shoufaTimeLabel_);
  downBtn_->setBackgroundImage(platform::Image::named(kRecommendButtonDisabled),
                               platform::ControlState::Disabled);
  downBtn_->setAttributedTitle(recommendButtonTitle("预约"), platform::ControlState::Normal);
  downBtn_->setAttributedTitle(recommendButtonTitle("已预约"), platform::ControlState::Disabled);
  // Has to come last: setupFrame uses the date label and the button without checking for null.
  setupFrame();
}

void ZRNewgameForeshowCell::binModel(const std::shared_ptr<ZRJHVoucherListModel>& game) {
  RecommendGameCard::binModel(game);
  const std::string openTime = game ? game->openTime : std::string();
  shoufaTimeLabel_->setText((landscapeNow() ? "首发：" : "首发时间：") + openTime);
  long booked = 0;
  if (game) {
    // std::stol throws on empty, non-numeric or too large text, and each of these counts as not
    // booked. So "0" and "" leave the button enabled, while "1" disables it.
    try {
      booked = std::stol(game->isBooking);
    } catch (...) {
      booked = 0;
    }
  }
  // The enabled state alone selects both the picture and the title set in drawIt, so the two
  // change together.
  downBtn_->setEnabled(booked == 0);
}

void ZRNewgameForeshowCell::gameDownClick() {
  if (appointmentBlock_ && voucherModel_) {
    // The local copy keeps the block alive while it runs, even if the call replaces the one held
    // by the card. It receives the shared game itself, not a copy.
    auto block = appointmentBlock_;
    block(voucherModel_);
  }
}

void ZRNewgameForeshowCell::setupFrame() {
  const double w = bounds().width();
  const double h = bounds().height();
  contentBg_->setFrame(bounds());
  if (landscapeNow()) {
    const Rect iconFrame{unit(10), unit(5), unit(45), unit(45)};
    icon_->setFrame(iconFrame);
    iconImge_->setFrame(iconFrame);
    // At scale 1 the icon ends at 55, so the line covers 63 to 63.5, centred in the card's height.
    const Rect divider{iconFrame.maxX() + unit(8), (h - unit(67.5)) / 2, unit(0.5), unit(67.5)};
    dividerLine_->setFrame(divider);
    nameLabel_->setFrame(Rect{0, unit(50), unit(65), unit(40)});
    const Rect date =
        recommendRect(divider.maxX() + unit(6), unit(10), w - divider.maxX() - unit(6), unit(10));
    shoufaTimeLabel_->setFrame(date);
    // Centred in the room right of the line: with w = 150 at scale 1, x is 63.5 + (150 - 63.5 -
    // 55) / 2 = 79.25.
    const Rect button{divider.maxX() + (w - divider.maxX() - unit(55)) / 2, h - unit(25), unit(55),
                      unit(20)};
    downBtn_->setFrame(button);
    // Fills the height between the date and 5 units above the button. With h = 120 at scale 1 the
    // date ends at 20 and the button starts at 95, which leaves 70. The right edge falls at w - 3.
    contentLabel_->setFrame(recommendRect(date.minX() - unit(5), date.maxY(),
                                          date.width() + unit(2),
                                          button.minY() - unit(5) - date.maxY()));
    return;
  }
  const Rect iconFrame{unit(15), unit(5), unit(55), unit(55)};
  icon_->setFrame(iconFrame);
  iconImge_->setFrame(iconFrame);
  const Rect divider{iconFrame.maxX() + unit(10), (h - unit(67.5)) / 2, unit(0.5), unit(67.5)};
  dividerLine_->setFrame(divider);
  const Rect button{w - unit(10) - unit(55), (h - unit(20)) / 2, unit(55), unit(20)};
  downBtn_->setFrame(button);
  // The name takes what is left between line and button, 10 units clear of both. At scale 1 that
  // is w - 165.5, so 134.5 for w = 300, and 0 once the card is narrower than 165.5.
  const Rect name = recommendRect(divider.maxX() + unit(10), unit(5),
                                  button.minX() - unit(10) - divider.maxX() - unit(10), unit(15));
  nameLabel_->setFrame(name);
  const Rect date{name.minX(), name.maxY() + unit(5), name.width(), unit(10)};
  shoufaTimeLabel_->setFrame(date);
  // Starts 5 units left of the date and is 5 wider than the name, so both end at the same right
  // edge.
  contentLabel_->setFrame(recommendRect(date.minX() - unit(5), date.maxY(), name.width() + unit(5),
                                        h - unit(5) - date.maxY()));
}

// ---- Recommendation card ---------------------------------------------------------

ZRVoucherRecommendCell::ZRVoucherRecommendCell(const platform::Rect& frame)
    : RecommendGameCard(frame) {
  drawIt();
}

ZRVoucherRecommendCell::~ZRVoucherRecommendCell() = default;

void ZRVoucherRecommendCell::drawIt() {
  RecommendGameCard::drawIt();
  nameLabel_->setTextAlignment(platform::TextAlignment::Center);
  downBtn_->setAttributedTitle(recommendButtonTitle("下载"), platform::ControlState::Normal);
  // No game is bound yet, so this first pass uses the plain arrangement without a download.
  setupFrame();
}

void ZRVoucherRecommendCell::binModel(const std::shared_ptr<ZRJHVoucherListModel>& game) {
  RecommendGameCard::binModel(game);
  // Set both ways on every bind, so a reused card gets its button back when the next game has a
  // download address.
  downBtn_->setHidden(!game || game->iosDownUrl.empty());
  // Unlike the trailer card, the arrangement here depends on the game, so the frames are set right
  // away as well as at the next layout.
  setupFrame();
}

void ZRVoucherRecommendCell::gameDownClick() {
  if (gameDownBlock_ && voucherModel_) {
    auto block = gameDownBlock_;
    // Passes on only the game's ID, where the trailer card hands over the whole shared game.
    block(voucherModel_->ID);
  }
}

void ZRVoucherRecommendCell::setupFrame() {
  const double w = bounds().width();
  const double h = bounds().height();
  contentBg_->setFrame(bounds());
  // The introduction takes the button's room when there is no download.
  const bool noDownload = !voucherModel_ || voucherModel_->iosDownUrl.empty();
  if (landscapeNow()) {
    Rect iconFrame{unit(15), unit(10), unit(55), unit(55)};
    // Landscape has three arrangements: joined, first launch and plain. When both flags are set
    // joined wins, as its branch returns first.
    const bool joined = voucherModel_ && voucherModel_->lanIsYugaoShoufa;
    const bool firstLaunch = voucherModel_ && voucherModel_->lanIsShoufa;
    if (joined) iconFrame = Rect{unit(2), unit(8), unit(45), unit(45)};
    icon_->setFrame(iconFrame);
    iconImge_->setFrame(iconFrame);
    // Placed even when it is hidden below, because the first-launch button is still centred from
    // its right edge.
    const Rect divider{iconFrame.maxX() + unit(10), (h - unit(67.5)) / 2, unit(0.5), unit(67.5)};
    dividerLine_->setFrame(divider);
    dividerLine_->setHidden(joined || firstLaunch);
    contentLabel_->setHidden(joined || firstLaunch);
    if (joined) {
      // Centred right of the icon, narrowed where the card is too narrow to
      // keep it 5 units off the card's border.
      const double width = std::min(unit(55), w - iconFrame.maxX() - unit(10));
      const Rect button{iconFrame.maxX() + (w - iconFrame.maxX() - width) / 2, h - unit(25), width,
                        unit(20)};
      downBtn_->setFrame(button);
      nameLabel_->setFrame(recommendRect(iconFrame.maxX(), iconFrame.minY(), w - iconFrame.maxX(),
                                         button.minY() - unit(5) - iconFrame.minY()));
      return;
    }
    const Rect button{divider.maxX() + (w - divider.maxX() - unit(75)) / 2, h - unit(34), unit(75),
                      unit(26)};
    downBtn_->setFrame(button);
    if (firstLaunch) {
      // With the line and introduction hidden, the name moves right of the icon and runs to 10
      // units off the card's edge, ending 5 units above the button.
      nameLabel_->setFrame(recommendRect(iconFrame.maxX() + unit(10), iconFrame.minY(),
                                         w - unit(10) - iconFrame.maxX() - unit(10),
                                         button.minY() - unit(5) - iconFrame.minY()));
      return;
    }
    nameLabel_->setFrame(Rect{unit(5), unit(70), unit(75), unit(48)});
    // With h = 130 at scale 1 and no download the text is 115 high and ends at 125. With a
    // download the button starts at 96, so the text is 76 high and ends at 86, 10 above it.
    contentLabel_->setFrame(recommendRect(divider.maxX() + unit(5), unit(10),
                                          w - unit(5) - divider.maxX() - unit(5),
                                          noDownload ? h - unit(15) : button.minY() - unit(20)));
    return;
  }
  const Rect iconFrame{unit(8), unit(8), unit(45), unit(45)};
  icon_->setFrame(iconFrame);
  iconImge_->setFrame(iconFrame);
  // Portrait shows no line, and the button and introduction are placed from the name's right edge
  // instead.
  dividerLine_->setHidden(true);
  const Rect name{unit(3), unit(53), unit(61), unit(35)};
  nameLabel_->setFrame(name);
  const Rect button{name.maxX() + (w - name.maxX() - unit(55)) / 2, h - unit(28), unit(55),
                    unit(20)};
  downBtn_->setFrame(button);
  // With h = 100 at scale 1 the text ends at 90 without a download. Otherwise the button starts at
  // 72 and the text ends at 64. It reaches the card's right edge in both cases.
  contentLabel_->setFrame(recommendRect(name.maxX() - unit(5), unit(5), w - name.maxX() + unit(5),
                                        noDownload ? h - unit(15) : button.minY() - unit(13)));
}

}  // namespace gamesdk
