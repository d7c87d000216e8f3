/*
 * Shows the last of its navigation items as a title and rows of bar items, with a back button
 * titled after the item below. setItems stores the list, subscribes to the top two items and calls
 * rebuild, which takes out the old item views and puts in those of the new top; a change reported
 * by an observed item repeats the subscribing and rebuilding. rebuild sizes the views and asks for
 * layout, and layoutSubviews then positions them. Background, shadow and title styling are kept
 * apart from the items, so they outlast a rebuild.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace platform {

namespace {

constexpr Color kDefaultBarColor = Color::fromWhite(0.97);
constexpr Color kDefaultItemColor = Color::rgb255(0, 122, 255);
constexpr Color kDisabledItemColor = Color::fromWhite(0.6);
constexpr Color kDefaultShadowColor = Color::fromWhite(0, 0.3);
const char* const kBackTitle = "返回";

// One device pixel in points: 0.5 at scale 2, about 0.33 at scale 3. The lower bound of 1 keeps a
// zero scale from dividing by zero.
double hairline() {
  return 1.0 / std::max(1.0, Screen::main().scale());
}

}  // namespace

NavigationBar::NavigationBar() : View(Rect(0, 0, Screen::main().bounds().width(), kHeight)) {
  setDebugName("navigation bar");
  backgroundView_ = std::make_shared<ImageView>(bounds());
  backgroundView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                       AutoresizingMask::FlexibleHeight);
  backgroundView_->setHidden(true);
  // Added before the title and the items, so that the image lies behind them.
  addSubview(backgroundView_);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setFont(Font::systemFont(17, FontWeight::Semibold));
  addSubview(titleLabel_);
  applyBackground();
  setShadowImage(nullptr);
}

NavigationBar::~NavigationBar() = default;

// ---- Items -----------------------------------------------------------------------------

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items,
                             bool /*animated*/) {
  // With the nulls gone, topItem answers null only for an empty list, and a null back item means
  // fewer than two items.
  std::erase(items, nullptr);
  items_ = std::move(items);
  observeItems();
  rebuild();
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
  return items_.empty() ? nullptr : items_.back();
}

// For the items A, B, C this is B, the one a pop would bring back.
std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
  return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

// Subscribes to the top two items and their bar button items. A change may have swapped those
// button items, so the callback subscribes afresh before it rebuilds. The weak pointer stops a
// late callback from touching a bar that is gone.
void NavigationBar::observeItems() {
  observations_.clear();
  const auto weak = std::weak_ptr<View>(weak_from_this());
  auto onChange = [this, weak] {
    if (!weak.expired()) {
      observeItems();
      rebuild();
    }
  };
  for (const auto& item : {topItem(), backItem()}) {
    if (!item) continue;
    observations_.push_back(item->observeChanges(onChange));
    for (const auto& list : {item->leftBarButtonItems(), item->rightBarButtonItems()}) {
      for (const auto& barItem : list) observations_.push_back(barItem->observeChanges(onChange));
    }
    if (const auto& back = item->backBarButtonItem())
      observations_.push_back(back->observeChanges(onChange));
  }
}

// The first match wins: the item's own attributes for this state, the shared appearance, grey when
// disabled, the item's tint, the bar's tint, then the default. Since the disabled test comes
// before the tints, a disabled item with a tint but no attributes turns grey.
Color NavigationBar::itemTitleColor(const BarButtonItem& item, ControlState state) const {
  if (auto attributes = item.titleTextAttributes(state); attributes && attributes->foregroundColor)
    return *attributes->foregroundColor;
  const auto& shared = BarButtonItem::appearance().titleTextAttributes;
  if (auto it = shared.find(state); it != shared.end() && it->second.foregroundColor)
    return *it->second.foregroundColor;
  if (state == ControlState::Disabled) return kDisabledItemColor;
  if (item.tintColor()) return *item.tintColor();
  return tintColor().value_or(kDefaultItemColor);
}

std::shared_ptr<View> NavigationBar::makeItemView(const std::shared_ptr<BarButtonItem>& item) {
  if (auto custom = item->customView()) {
    // A custom view that already has a size keeps it; only one of zero size is asked to fit
    // itself. The view itself is returned, not a wrapper, so its owner can still move it
    // elsewhere.
    if (custom->bounds().size == Size()) custom->sizeToFit();
    return custom;
  }
  auto button = std::make_shared<Button>(ButtonType::Custom);
  if (!item->title().empty()) button->setTitle(item->title(), ControlState::Normal);
  if (item->image()) button->setImage(item->image(), ControlState::Normal);
  for (const auto state : {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled})
    button->setTitleColor(itemTitleColor(*item, state), state);
  Font font = Font::systemFont(
      17, item->style() == BarButtonItemStyle::Done ? FontWeight::Semibold : FontWeight::Regular);
  if (auto attributes = item->titleTextAttributes(ControlState::Normal);
      attributes && attributes->font)
    font = *attributes->font;
  button->titleLabel()->setFont(font);
  button->setEnabled(item->isEnabled());
  button->sizeToFit();
  Rect frame = button->frame();
  // A positive item width is taken as it is, else the fitted width with at least 30. The height is
  // held between 30 and the bar's 44: 20 becomes 30 and 60 becomes 44.
  frame.size.width = item->width() > 0 ? item->width() : std::max(frame.width(), 30.0);
  frame.size.height = std::min(std::max(frame.height(), 30.0), kHeight);
  button->setFrame(frame);
  // The button holds its item weakly, so a button that outlives its item does nothing when tapped.
  std::weak_ptr<BarButtonItem> weakItem = item;
  button->addTarget(ControlEvents::TouchUpInside, [weakItem](Control&) {
    if (auto strong = weakItem.lock()) strong->performAction();
  });
  return button;
}

void NavigationBar::rebuild() {
  for (const auto& views : {leftViews_, rightViews_}) {
    for (const auto& view : views) {
      // A custom view may have been put into another parent since the last rebuild; removing it
      // without this test would pull it out of there.
      if (view->superview() == this) view->removeFromSuperview();
    }
  }
  leftViews_.clear();
  rightViews_.clear();
  if (backButton_) backButton_->removeFromSuperview();
  backButton_.reset();
  if (customTitleView_ && customTitleView_->superview() == this)
    customTitleView_->removeFromSuperview();
  customTitleView_.reset();

  const auto top = topItem();
  if (!top) {
    titleLabel_->setText("");
    setNeedsLayout();
    return;
  }
  const auto below = backItem();
  const bool hasLeft = !top->leftBarButtonItems().empty();
  // Left items take the place of the back button unless the top item says that they supplement it,
  // in which case layoutSubviews puts the button first and the items after it.
  if (below && !top->hidesBackButton() && (!hasLeft || top->leftItemsSupplementBackButton())) {
    // A back item set on the item below decides the title even when its own title is empty; the
    // result is then kBackTitle, not the display title of the item below.
    std::string title =
        below->backBarButtonItem() ? below->backBarButtonItem()->title() : below->displayTitle();
    if (title.empty()) title = kBackTitle;
    backButton_ = std::make_shared<Button>(ButtonType::Custom);
    backButton_->setTitle("‹ " + title, ControlState::Normal);
    backButton_->setTitleColor(tintColor().value_or(kDefaultItemColor), ControlState::Normal);
    backButton_->setAccessibilityIdentifier("navigation_back");
    backButton_->sizeToFit();
    // A long title is cut to a button 120 wide, so a fitted width of 150 becomes 120. Layout later
    // reads this size back and changes only the position.
    backButton_->setFrame(Rect(0, 0, std::min(backButton_->frame().width(), 120.0), 30));
    backButton_->addTarget(ControlEvents::TouchUpInside,
                           bindWeak(this, [](NavigationBar& self, Control&) {
                             if (auto action = self.backAction_)  // a copy: popping may rebuild
                               action();
                           }));
    addSubview(backButton_);
  }
  for (const auto& item : top->leftBarButtonItems()) {
    auto view = makeItemView(item);
    addSubview(view);
    leftViews_.push_back(std::move(view));
  }
  for (const auto& item : top->rightBarButtonItems()) {
    auto view = makeItemView(item);
    addSubview(view);
    rightViews_.push_back(std::move(view));
  }
  if (auto titleView = top->titleView()) {
    customTitleView_ = titleView;
    addSubview(titleView);
  }
  titleLabel_->setText(top->displayTitle());
  // The label stays in the bar with its text up to date while a title view covers for it, so it
  // only has to be shown again once the title view goes.
  titleLabel_->setHidden(customTitleView_ != nullptr);
  setNeedsLayout();
}

std::shared_ptr<View> NavigationBar::shownTitleView() const {
  if (customTitleView_) return customTitleView_;
  return titleLabel_;
}

// ---- Look ------------------------------------------------------------------------------

void NavigationBar::applyBackground() {
  // An image replaces the bar colour with clear, so that no tint shows through its transparent
  // parts. barTintColor_ is kept and comes back when the image is removed.
  setBackgroundColor(backgroundImage_ ? Color::clear() : barTintColor_.value_or(kDefaultBarColor));
  backgroundView_->setImage(backgroundImage_);
  backgroundView_->setHidden(backgroundImage_ == nullptr);
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
  barTintColor_ = color;
  applyBackground();
}

void NavigationBar::setBackgroundImage(ImageRef image) {
  backgroundImage_ = std::move(image);
  applyBackground();
}

// The line is an ImageView or a plain coloured view depending on the image, so the view is
// replaced rather than updated. The constructor calls this with null because layoutSubviews uses
// shadowView_ without a null test.
void NavigationBar::setShadowImage(ImageRef image) {
  shadowImage_ = std::move(image);
  if (shadowView_) shadowView_->removeFromSuperview();
  if (shadowImage_) {
    auto imageView = std::make_shared<ImageView>(shadowImage_);
    imageView->setContentMode(ContentMode::ScaleToFill);
    shadowView_ = imageView;
  } else {
    shadowView_ = std::make_shared<View>();
    shadowView_->setBackgroundColor(kDefaultShadowColor);
  }
  shadowView_->setDebugName("navigation bar shadow");
  shadowView_->setUserInteractionEnabled(false);
  addSubview(shadowView_);
  setNeedsLayout();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
  titleAttributes_ = attributes;
  setNeedsLayout();
}

// ---- Layout -----------------------------------------------------------------------------

Size NavigationBar::sizeThatFits(Size size) const {
  return {size.width, kHeight};
}

// Two cursors move inwards from the margins, left past the back button and the left items, right
// past the right items. What remains between them is the room for the title, so the items must be
// placed first.
void NavigationBar::layoutSubviews() {
  const double width = bounds().width();
  const double height = bounds().height();
  const auto centredY = [&](const View& view) { return (height - view.frame().height()) / 2; };

  double left = kMargin;
  if (backButton_) {
    backButton_->setFrame(Rect(left, centredY(*backButton_), backButton_->frame().width(),
                               backButton_->frame().height()));
    left += backButton_->frame().width() + kSpacing;
  }
  for (const auto& view : leftViews_) {
    view->setFrame(Rect(left, centredY(*view), view->frame().width(), view->frame().height()));
    left += view->frame().width() + kSpacing;
  }
  // The first right item ends up outermost. In a bar 375 wide the cursor starts at 363, a view 40
  // wide is placed at 323, and the next one must end at 315.
  double right = width - kMargin;
  for (const auto& view : rightViews_) {
    right -= view->frame().width();
    view->setFrame(Rect(right, centredY(*view), view->frame().width(), view->frame().height()));
    right -= kSpacing;
  }

  // The title: its natural width, centred on the bar when the items leave
  // room, else in the space between them.
  const auto top = topItem();
  std::shared_ptr<View> title = customTitleView_;
  if (!title) {
    // Text, font and colour are applied on each pass, which is why setTitleTextAttributes only
    // asks for layout. They must be set before the label is measured.
    titleLabel_->setText(top ? top->displayTitle() : std::string());
    titleLabel_->setFont(
        titleAttributes_.font.value_or(Font::systemFont(17, FontWeight::Semibold)));
    titleLabel_->setTextColor(titleAttributes_.foregroundColor.value_or(Color::black()));
    const Size natural = titleLabel_->sizeThatFits(Size(width, height));
    titleLabel_->setFrame(Rect(0, 0, natural.width, std::min(natural.height, height)));
    title = titleLabel_;
  }
  const double space = std::max(0.0, right - left);
  const double titleWidth = std::min(title->frame().width(), space);
  double x = (width - titleWidth) / 2;
  // Keeps the centred title off the items. With width 375, left 100, right 363 and a title 200
  // wide, the centred x of 87.5 moves to 100. When the items leave no room, right can fall below
  // left; the inner max then keeps the upper bound from dropping under the lower one, which
  // std::clamp does not allow.
  x = std::clamp(x, left, std::max(left, right - titleWidth));
  title->setFrame(Rect(x, centredY(*title), titleWidth, title->frame().height()));

  const double line =
      shadowImage_ && shadowImage_->size().height > 0 ? shadowImage_->size().height : hairline();
  // The line starts at the bar's bottom edge and so lies outside its bounds, over whatever is
  // below. A shadow image with a positive height sets the thickness, otherwise it is a hairline.
  shadowView_->setFrame(Rect(0, height, width, line));
}

}  // namespace platform
