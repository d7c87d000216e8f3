/*
 * Opens the list of options as a scroll view of buttons inside a clear backdrop that covers the
 * whole window, and closes it again. A tap on the title button toggles between showDropDown and
 * hideDropDown; a tap on an option goes through choose, which closes the list before it reports.
 * While the menu is open, backdrop_ and list_ hold those views; hideDropDown moves both out before
 * its animation starts, so a menu opened again meanwhile builds new ones. Option colours, fonts
 * and heights are read only in buildList, so changing them on an open list needs
 * reloadOptionsData.
 */
#include "platform/ui/DropDownMenu.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

DropDownMenu::DropDownMenu() : DropDownMenu(Rect{}) {}

DropDownMenu::DropDownMenu(const Rect& frame) : View(frame) {
  button_ = std::make_shared<Button>(Rect{{}, frame.size});
  button_->setTitleColor(Color::black(), ControlState::Normal);
  button_->titleLabel()->setFont(Font::systemFont(15));
  // The menu's own weak self is not ready in a constructor: the action
  // finds the menu through the button's superview.
  button_->addTarget(ControlEvents::TouchUpInside, [](Control& sender) {
    if (auto* menu = dynamic_cast<DropDownMenu*>(sender.superview())) {
      if (menu->isShown())
        menu->hideDropDown();
      else
        menu->showDropDown();
    }
  });
  addSubview(button_);
  arrow_ = std::make_shared<ImageView>();
  arrow_->setContentMode(ContentMode::ScaleAspectFit);
  addSubview(arrow_);
}

DropDownMenu::~DropDownMenu() {
  // The backdrop belongs to the window, not to this view, so it would stay on screen after the
  // menu is gone.
  if (backdrop_) backdrop_->removeFromSuperview();
}

void DropDownMenu::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  reloadOptionsData();
}

std::string DropDownMenu::title() const {
  return button_->titleForState(ControlState::Normal).value_or("");
}

void DropDownMenu::setTitle(const std::string& title) {
  button_->setTitle(title, ControlState::Normal);
}

void DropDownMenu::setTitleFont(const Font& font) {
  button_->titleLabel()->setFont(font);
}

void DropDownMenu::setTitleColor(const Color& color) {
  button_->setTitleColor(color, ControlState::Normal);
}

void DropDownMenu::setTitleBackgroundColor(const Color& color) {
  button_->setBackgroundColor(color);
}

void DropDownMenu::setTitleAlignment(ContentHorizontalAlignment alignment) {
  button_->setContentHorizontalAlignment(alignment);
}

void DropDownMenu::setTitleEdgeInsets(const EdgeInsets& insets) {
  button_->setTitleEdgeInsets(insets);
}

void DropDownMenu::setRotateIcon(ImageRef icon) {
  arrow_->setImage(std::move(icon));
}

void DropDownMenu::setRotateIconSize(Size size) {
  rotateIconSize_ = size;
  setNeedsLayout();
}

void DropDownMenu::setRotateIconMarginRight(double margin) {
  rotateIconMarginRight_ = margin;
  setNeedsLayout();
}

void DropDownMenu::layoutSubviews() {
  const Rect b = bounds();
  button_->setFrame(b);
  // Bounds and centre, not the frame, because the arrow carries a rotation while the list is open.
  // With the default 15-point arrow and 7.5 margin, a menu 100 by 30 puts the centre at (85, 15).
  arrow_->setBounds({0, 0, rotateIconSize_.width, rotateIconSize_.height});
  arrow_->setCenter(
      {b.width() - rotateIconMarginRight_ - rotateIconSize_.width / 2, b.height() / 2});
}

long DropDownMenu::optionCount() {
  // A data source wins even when it reports no options; a negative count is taken as zero.
  if (auto source = dataSource()) return std::max(0L, source->numberOfOptionsInDropDownMenu(*this));
  return static_cast<long>(options_.size());
}

std::string DropDownMenu::optionTitle(long index) {
  if (auto source = dataSource()) return source->titleForOptionAtIndex(*this, index);
  return index >= 0 && index < static_cast<long>(options_.size()) ? options_[index] : std::string();
}

std::shared_ptr<ScrollView> DropDownMenu::optionList() const {
  return shown_ ? list_ : nullptr;
}

void DropDownMenu::buildList(double width) {
  // The loop runs over a copy, since each removal changes the list's own subviews.
  for (const auto& sub : std::vector<std::shared_ptr<View>>(list_->subviews()))
    sub->removeFromSuperview();
  auto source = dataSource();
  const long count = optionCount();
  double rowHeight = source ? source->heightForOptionInDropDownMenu(*this) : 30;
  // Written as a negation so that NaN also falls back to 30.
  if (!(rowHeight > 0)) rowHeight = 30;
  // The menu holds the list and the list its buttons, so a strong reference in their actions would
  // be a cycle.
  const auto weak = weakSelf(this);
  for (long i = 0; i < count; ++i) {
    auto option =
        std::make_shared<Button>(Rect{0, static_cast<double>(i) * rowHeight, width, rowHeight});
    option->setBackgroundColor(optionBackgroundColor_);
    option->setTitle(optionTitle(i), ControlState::Normal);
    option->setTitleColor(optionTextColor_, ControlState::Normal);
    option->titleLabel()->setFont(optionFont_);
    option->titleLabel()->setNumberOfLines(optionNumberOfLines_);
    option->setContentHorizontalAlignment(optionTextAlignment_);
    if (auto icon = source ? source->iconForOptionAtIndex(*this, i) : nullptr) {
      option->setImage(icon, ControlState::Normal);
      option->imageView()->setContentMode(ContentMode::ScaleAspectFit);
    }
    option->setTag(static_cast<int>(i));
    option->addTarget(ControlEvents::TouchUpInside,
                      bindWeak(weak, [i](DropDownMenu& menu, Control&) { menu.choose(i); }));
    list_->addSubview(option);
    // A line lies inside the bottom of its row: with rows of 30 and a line of 0.5, the first is at
    // y 29.5. It is added after its option to lie above it, and the last row gets none.
    if (i + 1 < count && optionLineHeight_ > 0) {
      auto line = std::make_shared<View>(Rect{
          0, static_cast<double>(i + 1) * rowHeight - optionLineHeight_, width, optionLineHeight_});
      line->setBackgroundColor(optionLineColor_);
      line->setUserInteractionEnabled(false);
      list_->addSubview(line);
    }
  }
  const double full = static_cast<double>(count) * rowHeight;
  list_->setContentSize({width, full});
  // Ten rows of 30 with a maximum of 200 give a height of 200 over a content of 300, which
  // scrolls. The callers apply this height to the frame.
  listHeight_ = maximumListHeight_ ? std::min(full, *maximumListHeight_) : full;
}

void DropDownMenu::showDropDown() {
  if (shown_) return;
  auto window = this->window();
  if (!window) return;
  // Keeps the menu alive if the delegate drops the last other reference to it. Unlike
  // shared_from_this, this does not throw when no shared pointer owns the menu.
  const auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->dropDownMenuWillShow(*this);
  shown_ = true;
  backdrop_ = std::make_shared<View>(window->bounds());
  backdrop_->setBackgroundColor(Color::clear());
  auto outside = std::make_shared<TapGestureRecognizer>();
  outside->addTarget(bindWeak(this, [](DropDownMenu& menu, GestureRecognizer& recognizer) {
    if (recognizer.state() == GestureRecognizerState::Recognized) menu.hideDropDown();
  }));
  backdrop_->addGestureRecognizer(outside);
  window->addSubview(backdrop_);

  // The list lives in the backdrop, so its place is needed in window coordinates. It is computed
  // once per opening and does not follow a menu that moves later.
  const Rect anchor = convertRect(bounds(), window.get());
  list_ = std::make_shared<ScrollView>(Rect{anchor.minX(), anchor.maxY(), anchor.width(), 0});
  list_->setBackgroundColor(optionBackgroundColor_);
  list_->setShowsVerticalScrollIndicator(false);
  list_->setBounces(false);
  buildList(anchor.width());
  backdrop_->addSubview(list_);

  const double height = listHeight_;
  auto list = list_;
  View::animate(
      animationDuration_,
      [list, anchor, height, arrow = arrow_] {
        list->setFrame({anchor.minX(), anchor.maxY(), anchor.width(), height});
        arrow->setTransform(AffineTransform::makeRotation(kPi));
      },
      bindWeak(this, [](DropDownMenu& menu, bool) {
        // A menu closed before the opening animation ends does not report that it was shown.
        if (!menu.shown_) return;
        if (auto d = menu.delegate()) d->dropDownMenuDidShow(menu);
      }));
}

void DropDownMenu::hideDropDown() {
  if (!shown_) return;
  const auto keep = weak_from_this().lock();
  // The delegate is told while the list is still open, so optionList() still returns it here.
  if (auto d = delegate()) d->dropDownMenuWillHide(*this);
  shown_ = false;
  auto backdrop = std::move(backdrop_);
  auto list = std::move(list_);
  backdrop_.reset();
  list_.reset();
  // Touches end at once; the list shrinks away and leaves afterwards.
  backdrop->setUserInteractionEnabled(false);
  const Rect from = list->frame();
  const auto weak = weakSelf(this);
  View::animate(
      animationDuration_,
      [list, from, arrow = arrow_] {
        list->setFrame({from.minX(), from.minY(), from.width(), 0});
        arrow->setTransform(AffineTransform::identity());
      },
      // Weak: the backdrop holds the list, whose animation holds this block.
      [gone = std::weak_ptr<View>(backdrop), weak](bool) {
        // The backdrop leaves the window even when the menu has been destroyed during the
        // animation.
        if (auto backdrop = gone.lock()) backdrop->removeFromSuperview();
        // A menu opened again before this block runs is not reported as hidden.
        if (auto menu = weak.lock(); menu && !menu->shown_) {
          if (auto d = menu->delegate()) d->dropDownMenuDidHide(*menu);
        }
      });
}

void DropDownMenu::reloadOptionsData() {
  if (!shown_ || !list_) return;
  // Position and width stay; only the height follows the new options, without animation.
  const Rect f = list_->frame();
  buildList(f.width());
  list_->setFrame({f.minX(), f.minY(), f.width(), listHeight_});
}

void DropDownMenu::choose(long index) {
  // Ignores a tap that arrives once closing has begun, so one opening yields at most one choice.
  if (!shown_) return;
  const auto keep = weak_from_this().lock();
  const std::string title = optionTitle(index);
  setTitle(title);
  hideDropDown();
  if (auto d = delegate()) d->didSelectOptionAtIndex(*this, index, title);
  // A copy, so that the handler may replace itself through setOnSelect while it runs.
  const SelectHandler handler = onSelect_;
  if (handler) handler(index, title);
}

}  // namespace platform
