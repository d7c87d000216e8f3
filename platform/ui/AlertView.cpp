/*
 * Builds the buttons and labels from a Content and places them by hand, either as a centred panel
 * or as a sheet at the bottom. setContent replaces the buttons and only marks the layout as stale;
 * layoutSubviews then computes the frames and draws the separators anew. buttons_ runs parallel to
 * content_.actions, and the layout code reaches both by the indices that shownOrder gives. Events
 * come in three ways: taps go to handler_, a change of an action's enabled state arrives through
 * its changed_ hook, and keyboard notifications start an animated relayout.
 */
#include "platform/ui/AlertView.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kSideInset = 16;
constexpr double kTextTop = 20;
constexpr double kTitleMessageGap = 4;
constexpr double kFieldHeight = 24;
constexpr double kFieldGap = 4;
constexpr double kHairline = 0.5;
constexpr double kSheetMargin = 8;

Color tint() {
  return Color::rgb255(0, 122, 255);
}
Color destructiveRed() {
  return Color::rgb255(255, 59, 48);
}
Color separatorColor() {
  return Color::fromWhite(0.8);
}
Color panelColor() {
  return Color::rgb255(248, 248, 248);
}

// The least room the texts keep however little the screen leaves them.
constexpr double kLeastTextRoom = 60;

// The title above the message, each as high as its text at `width`, from
// `top` (an empty one is hidden and takes no room), together no higher than
// `room`: a text too long for it ends with an ellipsis where the room ends,
// so the actions stay on the screen. Returns the bottom of the last one
// shown; 0 when neither is.
double stackTexts(Label& title, Label& message, double top, double width, double room) {
  const bool hasTitle = !title.text().empty();
  const bool hasMessage = !message.text().empty();
  title.setHidden(!hasTitle);
  message.setHidden(!hasMessage);
  if (!hasTitle && !hasMessage) return 0;
  const auto needed = [width](Label& label, bool shown) {
    return shown ? std::ceil(label.sizeThatFits({width, 0}).height) : 0.0;
  };
  const double gap = hasTitle && hasMessage ? kTitleMessageGap : 0;
  // The minimum is applied before the gap comes off, so even a negative room leaves 60 points, or
  // 56 for the texts when both are shown.
  room = std::max(kLeastTextRoom, room) - gap;
  double titleHeight = needed(title, hasTitle);
  double messageHeight = needed(message, hasMessage);
  // With 196 points left, a title needing 180 and a message needing 40 get 156 and 40: the short
  // message leaves its spare room to the title. If they need 150 and 100, both get 98.
  if (titleHeight + messageHeight > room) {
    // Each keeps at least half the room, or what it needs when less.
    titleHeight = std::min(titleHeight, std::max(room / 2, room - messageHeight));
    messageHeight = std::min(messageHeight, room - titleHeight);
  }
  double y = top;
  const auto place = [&](Label& label, double height) {
    label.setFrame({kSideInset, y, width, height});
    y += height;
  };
  if (hasTitle) place(title, titleHeight);
  y += gap;
  if (hasMessage) place(message, messageHeight);
  return y;
}

}  // namespace

AlertView::AlertView(const Rect& frame) : View(frame) {
  setDebugName("alert");
  setBackgroundColor(Color::black().withAlpha(0.4));
  setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);

  panel_ = std::make_shared<View>();
  panel_->setDebugName("alert panel");
  panel_->setBackgroundColor(panelColor());
  panel_->setCornerRadius(13);
  panel_->setMasksToBounds(true);
  addSubview(panel_);

  cancelPanel_ = std::make_shared<View>();
  cancelPanel_->setDebugName("alert cancel panel");
  cancelPanel_->setBackgroundColor(Color::white());
  cancelPanel_->setCornerRadius(13);
  cancelPanel_->setMasksToBounds(true);
  cancelPanel_->setHidden(true);
  addSubview(cancelPanel_);

  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setTextAlignment(TextAlignment::Center);
  // Wrapped; the last line that fits ends with an ellipsis when the text
  // is too long for the screen.
  titleLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
  panel_->addSubview(titleLabel_);
  messageLabel_ = std::make_shared<Label>();
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setTextAlignment(TextAlignment::Center);
  messageLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
  panel_->addSubview(messageLabel_);

  // The panel moves clear of the keyboard with it. The handles die with
  // the view, so the callbacks may use it.
  auto relayout = [this](const Notification&) {
    // A panel not laid out yet takes its place at once.
    View::performWithoutAnimation([this] { layoutIfNeeded(); });
    // The layout is forced inside the block so that the frames change while the animation is in
    // effect; left to a later layout pass, the panel would jump.
    View::animate(Keyboard::kAnimationDuration, [this] {
      setNeedsLayout();
      layoutIfNeeded();
    });
  };
  keyboardShows_ = NotificationCenter::defaultCenter().addObserverForName(
      UIKeyboardWillShowNotification, relayout);
  keyboardHides_ = NotificationCenter::defaultCenter().addObserverForName(
      UIKeyboardWillHideNotification, relayout);
}

AlertView::~AlertView() {
  // The actions are shared with the controller and may outlive this view, so the hooks it put on
  // them are taken off.
  for (const auto& action : content_.actions) action->changed_ = nullptr;
}

void AlertView::setContent(Content content) {
  // The clean-up has to come before content_ is replaced, since the old actions and fields are
  // reached through it.
  for (const auto& action : content_.actions) action->changed_ = nullptr;
  for (const auto& button : buttons_) button->removeFromSuperview();
  for (const auto& field : content_.textFields) {
    // A field that has meanwhile been moved to another parent is left there. The field objects are
    // shared, not rebuilt, so text already typed survives a reload.
    if (field->superview() == panel_.get()) field->removeFromSuperview();
  }
  buttons_.clear();
  content_ = std::move(content);

  const bool sheet = content_.style == AlertControllerStyle::ActionSheet;
  titleLabel_->setText(content_.title.value_or(""));
  titleLabel_->setFont(sheet ? Font::systemFont(13, FontWeight::Semibold)
                             : Font::systemFont(17, FontWeight::Semibold));
  titleLabel_->setTextColor(sheet ? Color::gray() : Color::black());
  messageLabel_->setText(content_.message.value_or(""));
  messageLabel_->setFont(Font::systemFont(13));
  messageLabel_->setTextColor(sheet ? Color::gray() : Color::black());

  if (!sheet) {
    for (const auto& field : content_.textFields) panel_->addSubview(field);
  }
  const std::weak_ptr<AlertView> weakSelf = platform::weakSelf(this);
  for (const auto& action : content_.actions) {
    auto button = std::make_shared<Button>();
    button->setDebugName("alert action");
    button->setTitle(action->title(), ControlState::Normal);
    const bool cancel = action->style() == AlertActionStyle::Cancel;
    // Cancel-style actions are bold even when another action is preferred, so two buttons can be
    // bold at once.
    const bool bold = cancel || action == content_.preferredAction;
    const double size = sheet ? 20 : 17;
    button->titleLabel()->setFont(
        Font::systemFont(size, bold ? FontWeight::Semibold : FontWeight::Regular));
    button->setTitleColor(
        action->style() == AlertActionStyle::Destructive ? destructiveRed() : tint(),
        ControlState::Normal);
    button->setTitleColor(Color::fromWhite(0.6), ControlState::Disabled);
    button->setEnabled(action->isEnabled());
    // The button's callback does not own the action; content_ keeps it alive for as long as it is
    // shown.
    const std::weak_ptr<AlertAction> weakAction = action;
    button->addTarget(ControlEvents::TouchUpInside,
                      bindWeak(weakSelf, [weakAction](AlertView& self, Control&) {
                        auto chosen = weakAction.lock();
                        if (chosen && self.handler_) {
                          // A copy, so that the function stays alive while it runs even if
                          // handler_ is replaced during the call.
                          const auto handler = self.handler_;
                          handler(chosen);
                        }
                      }));
    // An action holds a single hook, so if two views show the same action, the one filled last
    // hears of its changes.
    action->changed_ = bindWeak(weakSelf, [](AlertView& self) { self.syncEnabledStates(); });
    (sheet && cancel ? cancelPanel_ : panel_)->addSubview(button);
    buttons_.push_back(std::move(button));
  }
  setNeedsLayout();
}

void AlertView::syncEnabledStates() {
  // Both sizes are checked because setContent installs the hooks while buttons_ is still growing,
  // when it is shorter than the list of actions.
  for (size_t i = 0; i < buttons_.size() && i < content_.actions.size(); ++i)
    buttons_[i]->setEnabled(content_.actions[i]->isEnabled());
}

// Compares by identity, not by title, and answers null for an action that is not in the current
// content.
std::shared_ptr<Button> AlertView::buttonForAction(const AlertAction& action) const {
  for (size_t i = 0; i < content_.actions.size() && i < buttons_.size(); ++i) {
    if (content_.actions[i].get() == &action) return buttons_[i];
  }
  return nullptr;
}

bool AlertView::actionsSideBySide() const {
  if (content_.style != AlertControllerStyle::Alert || content_.actions.size() != 2) return false;
  // Each title must fit on one line in half the panel.
  const double room = kAlertWidth / 2 - 2 * 8;
  // The room is 270 / 2 - 16 = 119 points, which leaves 8 on each side of a title. The fonts set
  // in setContent are measured, so a bold title may fail where a regular one would fit.
  for (const auto& button : buttons_) {
    if (TextMeasurer::size(button->currentTitle(), button->titleLabel()->font()).width > room)
      return false;
  }
  return true;
}

// Answers indices into content_.actions and buttons_, not positions on screen. Actions A, Cancel,
// B give 0, 2, 1; A and Cancel side by side give 1, 0. Only the first cancel-style action is
// moved, and a further one keeps its place among the others.
std::vector<size_t> AlertView::shownOrder() const {
  std::vector<size_t> order;
  std::optional<size_t> cancel;
  for (size_t i = 0; i < content_.actions.size(); ++i) {
    if (!cancel && content_.actions[i]->style() == AlertActionStyle::Cancel)
      cancel = i;
    else
      order.push_back(i);
  }
  if (cancel) {
    // Side by side the cancel action goes left; in a column, last.
    if (actionsSideBySide())
      order.insert(order.begin(), *cancel);
    else
      order.push_back(*cancel);
  }
  return order;
}

std::shared_ptr<View> AlertView::separator(View& in, const Rect& frame) {
  std::shared_ptr<View> line;
  // New lines appear in place, even inside an animated relayout.
  View::performWithoutAnimation([&] {
    line = std::make_shared<View>(frame);
    line->setBackgroundColor(separatorColor());
    line->setUserInteractionEnabled(false);
    in.addSubview(line);
  });
  // Remembered so that the next layoutSubviews can remove the line before new ones are made.
  separators_.push_back(line);
  return line;
}

double AlertView::layoutAlertPanel(double width, double freeHeight) {
  const double contentWidth = width - 2 * kSideInset;
  // Height set aside below the texts: a plain margin without fields, otherwise margins plus 28
  // points a field. One field reserves 60, and the code below uses 16 + 24 + 4 + 12 = 56 of it.
  const double fields =
      content_.textFields.empty()
          ? kTextTop
          : 32 + static_cast<double>(content_.textFields.size()) * (kFieldHeight + kFieldGap);
  const double actions = static_cast<double>(actionsSideBySide() ? 1 : buttons_.size());
  // With 300 points free, no fields and two actions side by side, the texts may take 300 - 20 - 20
  // - 44 = 216.
  const double room = freeHeight - kTextTop - fields - actions * kAlertButtonHeight;
  double y = stackTexts(*titleLabel_, *messageLabel_, kTextTop, contentWidth, room);
  // y is 0 when there are no texts, and then no margin is added, so the buttons start at the
  // panel's top edge. With fields, the 16 points added below serve as the margin instead.
  if (y > 0) y += content_.textFields.empty() ? kTextTop : 0;
  if (!content_.textFields.empty()) {
    y += 16;
    for (const auto& field : content_.textFields) {
      field->setFrame({kSideInset, y, contentWidth, kFieldHeight});
      y += kFieldHeight + kFieldGap;
    }
    // Takes back the gap after the last field, so that exactly 16 points remain under it.
    y += 16 - kFieldGap;
  }
  const auto order = shownOrder();
  if (actionsSideBySide()) {
    separator(*panel_, {0, y, width, kHairline});
    const double half = width / 2;
    // shownOrder has already put a cancel-style action first, which makes it the left one.
    buttons_[order[0]]->setFrame({0, y, half, kAlertButtonHeight});
    buttons_[order[1]]->setFrame({half, y, width - half, kAlertButtonHeight});
    separator(*panel_, {half, y, kHairline, kAlertButtonHeight});
    y += kAlertButtonHeight;
  } else {
    for (size_t index : order) {
      separator(*panel_, {0, y, width, kHairline});
      buttons_[index]->setFrame({0, y, width, kAlertButtonHeight});
      y += kAlertButtonHeight;
    }
  }
  return y;
}

// Fills the main panel from its top first, to learn its height, then places the panels from the
// bottom of the screen upwards.
void AlertView::layoutActionSheet() {
  const Rect b = bounds();
  // The shorter side is used, so the sheet keeps the same width when the view is turned on its
  // side.
  const double width = std::min(b.width(), b.height()) - 2 * kSheetMargin;
  const double x = (b.width() - width) / 2;
  const double contentWidth = width - 2 * kSideInset;
  // What is left for the texts after the safe area, the outer margins, the 14 points above and
  // below the texts, and 65 points a button. A 667 point view without insets and with three
  // buttons leaves 667 - 16 - 28 - 195 = 428.
  const double room = b.height() - safeAreaInsets().top - safeAreaInsets().bottom -
                      2 * kSheetMargin - 2 * 14 -
                      static_cast<double>(buttons_.size()) * (kSheetButtonHeight + kSheetMargin);
  double y = stackTexts(*titleLabel_, *messageLabel_, 14, contentWidth, room);
  if (y > 0) y += 14;
  std::optional<size_t> cancel;
  bool first = true;
  for (size_t index : shownOrder()) {
    // Set aside here and placed after the loop, because its button lives in cancelPanel_ and adds
    // nothing to the main panel's height.
    if (!cancel && content_.actions[index]->style() == AlertActionStyle::Cancel) {
      cancel = index;
      continue;
    }
    // The first button needs a line above it only when texts precede it.
    if (!first || y > 0) separator(*panel_, {0, y, width, kHairline});
    first = false;
    buttons_[index]->setFrame({0, y, width, kSheetButtonHeight});
    y += kSheetButtonHeight;
  }
  // The lower edge for the next panel. In a 667 point view without insets it starts at 659; a
  // cancel panel takes 602 to 659, and the main panel then ends at 594.
  double bottom = b.height() - kSheetMargin - safeAreaInsets().bottom;
  cancelPanel_->setHidden(!cancel);
  if (cancel) {
    cancelPanel_->setFrame({x, bottom - kSheetButtonHeight, width, kSheetButtonHeight});
    // Relative to cancelPanel_, so the button fills it from the origin.
    buttons_[*cancel]->setFrame({0, 0, width, kSheetButtonHeight});
    bottom -= kSheetButtonHeight + kSheetMargin;
  }
  // With no texts and no action besides the cancel one, the main panel would be empty, so it is
  // hidden.
  panel_->setHidden(y <= 0);
  panel_->setFrame({x, bottom - y, width, y});
}

void AlertView::layoutSubviews() {
  View::layoutSubviews();
  // Each pass creates its separators again, so the old ones must go first or they would pile up.
  for (const auto& line : separators_) line->removeFromSuperview();
  separators_.clear();
  if (content_.style == AlertControllerStyle::ActionSheet) {
    layoutActionSheet();
    return;
  }
  cancelPanel_->setHidden(true);
  const Rect b = bounds();
  const double width = std::min(kAlertWidth, b.width());
  // Centred in the part of the view that the keyboard leaves free.
  double free = b.height();
  if (Keyboard::shared().isVisible()) {
    const Rect keyboard = convertRectFrom(Keyboard::shared().frame(), nullptr);
    // The clamp covers a keyboard that lies wholly above or below this view. In a view 667 high
    // with the keyboard's top at 451, 451 points are free, and a panel 151 high is placed at y =
    // 150.
    free = std::clamp(keyboard.y(), 0.0, b.height());
  }
  const double height = layoutAlertPanel(width, free);
  // A panel taller than the free part starts at the top edge rather than above it.
  const double y = std::max(0.0, (free - height) / 2);
  panel_->setFrame({std::round((b.width() - width) / 2), std::round(y), width, height});
}

}  // namespace platform
