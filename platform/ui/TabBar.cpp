/*
 * Keeps a list of items and a parallel list of buttons, and pushes each item's text, image,
 * colours and font into the button at the same position. Replacing the items rebuilds the buttons;
 * a change to an item, the selection or the item styling only runs refresh over the existing ones.
 * Selection is an index into the items, with kNoSelection for none. Taps go to the handler if one
 * is set, and the bar then waits for setSelectedIndex instead of selecting by itself. The
 * background and the line above the bar are separate subviews with their own setters.
 */
#include "platform/ui/TabBar.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"

#include <algorithm>

namespace platform {

namespace {

constexpr Color kDefaultBarColor = Color::fromWhite(0.97);
constexpr Color kDefaultSelectedColor = Color::rgb255(0, 122, 255);
constexpr Color kDefaultUnselectedColor = Color::fromWhite(0.57);
constexpr Color kDisabledColor = Color::fromWhite(0.75);
constexpr Color kDefaultShadowColor = Color::fromWhite(0, 0.3);
constexpr double kTitleFontSize = 10;

// One device pixel in points: a scale of 3 gives a third of a point. Scales below 1 count as 1,
// which also rules out a division by zero.
double hairline() {
  return 1.0 / std::max(1.0, Screen::main().scale());
}

}  // namespace

TabBar::TabBar() : View(Rect(0, 0, Screen::main().bounds().width(), kHeight)) {
  setDebugName("tab bar");
  backgroundView_ = std::make_shared<ImageView>(bounds());
  backgroundView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                       AutoresizingMask::FlexibleHeight);
  backgroundView_->setHidden(true);
  // Added before the shadow and the buttons, so it lies behind them.
  addSubview(backgroundView_);
  applyBackground();
  // A null image creates the default line, so shadowView_ is set before layoutSubviews uses it.
  setShadowImage(nullptr);
}

TabBar::~TabBar() = default;

// ---- Items -----------------------------------------------------------------------------

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool /*animated*/) {
  // Null entries are dropped here, which lets the other methods dereference every item.
  std::erase(items, nullptr);
  // Read before items_ is replaced, because the selection follows the item and not its position.
  // With A, B, C and B selected, setting B, C moves the index from 1 to 0; setting A, C leaves no
  // selection.
  const auto selected = selectedItem();
  items_ = std::move(items);
  const auto it = std::find(items_.begin(), items_.end(), selected);
  selected_ = it == items_.end() ? kNoSelection : size_t(it - items_.begin());
  observeItems();
  rebuild();
}

std::shared_ptr<TabBarItem> TabBar::selectedItem() const {
  return selected_ < items_.size() ? items_[selected_] : nullptr;
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
  // An item that is not in the bar, or null, clears the selection.
  const auto it = std::find(items_.begin(), items_.end(), item);
  setSelectedIndex(it == items_.end() ? kNoSelection : size_t(it - items_.begin()));
}

// An index past the end, kNoSelection included, clears the selection. The tap handler is not
// called, so the handler's owner can use this to show its choice without being asked again.
void TabBar::setSelectedIndex(size_t index) {
  selected_ = index < items_.size() ? index : kNoSelection;
  refresh();
}

void TabBar::observeItems() {
  // The handles of the previous items are replaced as a set. Each callback holds the bar weakly
  // and refreshes all buttons, whichever item changed.
  observations_.clear();
  for (const auto& item : items_) {
    observations_.push_back(
        item->observeChanges(bindWeak(this, [](TabBar& self) { self.refresh(); })));
  }
}

void TabBar::rebuild() {
  for (const auto& button : buttons_) button->removeFromSuperview();
  buttons_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto button = std::make_shared<TabBarButton>();
    // The button remembers its position and not its item. That stays correct because each setItems
    // call makes new buttons.
    button->addTarget(ControlEvents::TouchUpInside, bindWeak(this, [i](TabBar& self, Control&) {
                        // A copy of the handler is called, so it stays alive even if the call
                        // replaces tapHandler_.
                        if (auto handler = self.tapHandler_)
                          handler(i);
                        else
                          self.setSelectedIndex(i);
                      }));
    addSubview(button);
    buttons_.push_back(std::move(button));
  }
  refresh();
  setNeedsLayout();
}

// The first colour found wins: the item's attributes for the state, the bar's attributes for the
// state, then the tint or its default. A disabled item looks only at its own Disabled attributes
// before falling back to grey, whether selected or not.
Color TabBar::titleColor(const TabBarItem& item, bool selected) const {
  const ControlState state = selected ? ControlState::Selected : ControlState::Normal;
  if (!item.isEnabled()) {
    const auto attributes = item.titleTextAttributes(ControlState::Disabled);
    if (attributes && attributes->foregroundColor) return *attributes->foregroundColor;
    return kDisabledColor;
  }
  if (auto attributes = item.titleTextAttributes(state); attributes && attributes->foregroundColor)
    return *attributes->foregroundColor;
  if (auto attributes = titleTextAttributes(state); attributes && attributes->foregroundColor)
    return *attributes->foregroundColor;
  if (selected) return tintColor().value_or(kDefaultSelectedColor);
  return unselectedTint_.value_or(kDefaultUnselectedColor);
}

Font TabBar::titleFont(const TabBarItem& item, bool selected) const {
  const ControlState state = selected ? ControlState::Selected : ControlState::Normal;
  // The item's fonts come before the bar's, and within each the state's font before the Normal
  // one. An item with only a Normal font therefore keeps it when selected, even if the bar has a
  // Selected font.
  for (const auto& attributes :
       {item.titleTextAttributes(state), item.titleTextAttributes(ControlState::Normal),
        titleTextAttributes(state), titleTextAttributes(ControlState::Normal)}) {
    if (attributes && attributes->font) return *attributes->font;
  }
  return Font::systemFont(kTitleFontSize, FontWeight::Medium);
}

void TabBar::refresh() {
  // Stops at the shorter list, since setItems replaces items_ before rebuild replaces the buttons.
  for (size_t i = 0; i < buttons_.size() && i < items_.size(); ++i) {
    const auto& item = *items_[i];
    const bool selected = i == selected_;
    TabBarButton::Content content;
    content.title = item.title();
    // A selected item without a selected image keeps its normal one.
    content.image = selected && item.selectedImage() ? item.selectedImage() : item.image();
    content.titleColor = titleColor(item, selected);
    content.tint = selected ? tintColor().value_or(kDefaultSelectedColor)
                            : unselectedTint_.value_or(kDefaultUnselectedColor);
    content.titleFont = titleFont(item, selected);
    content.badge = item.badgeValue();
    buttons_[i]->setContent(content);
    buttons_[i]->setSelected(selected);
    buttons_[i]->setEnabled(item.isEnabled());
  }
}

// ---- Look ------------------------------------------------------------------------------

void TabBar::applyBackground() {
  // With an image the bar's own colour is clear, so transparent parts of the image do not show the
  // bar tint.
  setBackgroundColor(backgroundImage_ ? Color::clear() : barTintColor_.value_or(kDefaultBarColor));
  backgroundView_->setImage(backgroundImage_);
  backgroundView_->setHidden(backgroundImage_ == nullptr);
}

void TabBar::setBarTintColor(std::optional<Color> color) {
  barTintColor_ = color;
  applyBackground();
}

void TabBar::setBackgroundImage(ImageRef image) {
  backgroundImage_ = std::move(image);
  applyBackground();
}

void TabBar::setShadowImage(ImageRef image) {
  shadowImage_ = std::move(image);
  // The view is replaced and not updated, because an image needs an ImageView and the default line
  // is a plain coloured View.
  if (shadowView_) shadowView_->removeFromSuperview();
  if (shadowImage_) {
    shadowView_ = std::make_shared<ImageView>(shadowImage_);
    shadowView_->setContentMode(ContentMode::ScaleToFill);
  } else {
    shadowView_ = std::make_shared<View>();
    shadowView_->setBackgroundColor(kDefaultShadowColor);
  }
  shadowView_->setDebugName("tab bar shadow");
  shadowView_->setUserInteractionEnabled(false);
  addSubview(shadowView_);
  setNeedsLayout();
}

void TabBar::setUnselectedItemTintColor(std::optional<Color> color) {
  unselectedTint_ = color;
  refresh();
}

void TabBar::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
  titleAttributes_[state] = attributes;
  refresh();
}

std::optional<TextAttributes> TabBar::titleTextAttributes(ControlState state) const {
  const auto it = titleAttributes_.find(state);
  if (it == titleAttributes_.end()) return std::nullopt;
  return it->second;
}

// ---- Visibility and layout ---------------------------------------------------------------

void TabBar::setHidden(bool hidden) {
  // Two independent flags decide visibility, and the bar shows only when both are false. Ending
  // the suppression thus does not reveal a bar that was hidden by request.
  requestedHidden_ = hidden;
  View::setHidden(requestedHidden_ || suppressed_);
}

void TabBar::setSuppressed(bool suppressed) {
  suppressed_ = suppressed;
  View::setHidden(requestedHidden_ || suppressed_);
}

Size TabBar::sizeThatFits(Size size) const {
  return {size.width, kHeight};
}

void TabBar::layoutSubviews() {
  const double width = bounds().width();
  // At least 1, so an empty bar does not divide by zero. Five buttons in a 375 point bar are 75
  // points wide each. Their height is kHeight even when the bar's frame is taller, which keeps
  // them at its top.
  const double count = double(std::max<size_t>(1, buttons_.size()));
  const double buttonWidth = width / count;
  for (size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(Rect(buttonWidth * double(i), 0, buttonWidth, kHeight));
  // An image gives the line its own height; without one, or with a height of 0, it is a hairline.
  const double line =
      shadowImage_ && shadowImage_->size().height > 0 ? shadowImage_->size().height : hairline();
  // The negative y puts the line just above the bar's top edge, outside its bounds.
  shadowView_->setFrame(Rect(0, -line, width, line));
}

}  // namespace platform
