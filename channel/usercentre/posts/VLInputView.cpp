/*
 * Runs a comment bar whose text view grows with its content, follows the keyboard and can swap it
 * for an emoji keyboard. Typing and emoji keys both end in textChanged, which restyles the text,
 * works out the height and tells the delegate. Keyboard notifications and the end of editing place
 * the bar in its superview, and the white strip beneath it is placed along with it. wire()
 * connects the callbacks late, once a shared pointer owns the bar. Text positions and the length
 * limit count UTF-16 units.
 */
#include "channel/usercentre/posts/VLInputView.h"

#include <algorithm>

#include "channel/helpers/QNColor.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/VLImage.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComposedCharacters.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Utf16Index.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

namespace channel {

namespace {

using platform::Color;
using platform::Font;
using platform::Rect;

constexpr double kInputFontSize = 16;
// Longer text leaves the bar at this height.
constexpr std::size_t kInputMaxLines = 4;

Font inputFont() {
  return Font::systemFont(kInputFontSize);
}

// A value that is no object, a missing key and an entry that is no number all end in the fallback
// instead of a JSON error.
double inputNumber(const platform::Json& object, const char* key, double fallback) {
  return object.is_object() && object.contains(key) && object[key].is_number()
             ? object[key].get<double>()
             : fallback;
}

// The longest start of `text` of at most `units` UTF-16 units that ends
// on a whole character (an emoji sequence is never cut).
std::string fittingStart(const std::string& text, std::size_t units) {
  // Enough bytes for `units` units and the character after them, so a
  // long paste is not scanned whole.
  const std::string head = platform::validUtf8(std::string_view(text).substr(0, units * 4 + 8));
  // end moves over whole characters only. With 3 units left and two emoji of 2 units each, the
  // second would end at 4, so end stays at 2 and one emoji goes in.
  std::size_t end = 0;
  for (const auto& character : platform::composedCharacterRanges(head)) {
    if (character.end() > units) break;
    end = character.end();
  }
  return platform::AttributedString(head).substringText({0, end});
}

double keyWindowBottomInset() {
  auto window = platform::Application::shared().keyWindow();
  return window ? window->safeAreaInsets().bottom : 0;
}

}  // namespace

VLInputView::VLInputView() : VLInputView(Rect()) {}

VLInputView::VLInputView(const Rect& frame) : View(frame) {
  // Draws again when the size changes, so the thin top line from draw() is not stretched along
  // with old content.
  setContentMode(platform::ContentMode::Redraw);
  setBackgroundColor(Color::white());
  setAccessibilityIdentifier("comment_input");
  keyboardType = kKeyboardSystem;
  // The bar starts at rest: while this is true, heightThatFits returns the resting height.
  keepsPreModeTextViewWillEdited = true;
  // The background goes in first so that the text lies over it. textView() also calls wire(),
  // which has no effect yet because nothing owns the bar during construction.
  addSubview(bgView());
  addSubview(textView());
  addSubview(emojiBtn());
  addSubview(sendBtn());
}

VLInputView::~VLInputView() = default;

// Delegates and observers need the bar's own weak reference, which exists
// only once it is owned.
void VLInputView::wire() {
  // Several callers reach this, and a second registration would run each click twice. The parts
  // are used below without a check, since the constructor has made them before a weak reference
  // can exist.
  if (wired_) return;
  const auto weak = platform::weakSelf(this).lock();
  // wired_ is still false here, so a later call tries again.
  if (!weak) return;
  wired_ = true;
  textView_->setDelegate(std::weak_ptr<platform::EditableTextViewDelegate>(weak));
  emojiBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(std::weak_ptr<VLInputView>(weak),
                                          [](VLInputView& self, platform::Control&) {
                                            self.toggleKeyboardDidClick();
                                          }));
  sendBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(std::weak_ptr<VLInputView>(weak),
                         [](VLInputView& self, platform::Control&) { self.doSendBtnClick(); }));
  auto& center = platform::NotificationCenter::defaultCenter();
  showObserver_ = center.addObserverForName(
      platform::UIKeyboardWillShowNotification,
      platform::bindWeak(std::weak_ptr<VLInputView>(weak),
                         [](VLInputView& self, const platform::Notification& note) {
                           self.keyboardWillShow(note);
                         }));
  hideObserver_ = center.addObserverForName(
      platform::UIKeyboardWillHideNotification,
      platform::bindWeak(std::weak_ptr<VLInputView>(weak),
                         [](VLInputView& self, const platform::Notification& note) {
                           self.keyboardWillHide(note);
                         }));
}

void VLInputView::didMoveToSuperview() {
  View::didMoveToSuperview();
  // A bar being added to a superview is already owned, so the connection can be made here.
  wire();
}

// ---- Parts -----------------------------------------------------------------------

const std::shared_ptr<platform::EditableTextView>& VLInputView::textView() {
  if (!textView_) {
    textView_ = std::make_shared<platform::EditableTextView>(bounds());
    textView_->setAccessibilityIdentifier("comment_input_text");
    textView_->setBackgroundColor(Color::clear());
    textView_->setFont(inputFont());
    textView_->setScrollsToTop(false);
    textView_->setReturnKeyType(platform::ReturnKeyType::Send);
    textView_->setEnablesReturnKeyAutomatically(true);
    textView_->setPlaceholder(kPlaceholder);
    textView_->setPlaceholderColor(QNColor::colorWithHexString("#B4B4B4"));
    textView_->setTextContainerInset(platform::EdgeInsets(0, 0, 0, 0));
  }
  // Serves a bar whose text view is used before it has a superview. This does not recurse, because
  // wire() uses the member and not this getter.
  wire();
  return textView_;
}

const std::shared_ptr<platform::View>& VLInputView::bgView() {
  if (!bgView_) {
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(QNColor::colorWithHexString("#f0f0f0"));
    bgView_->setCornerRadius(3);
    bgView_->setClipsToBounds(true);
  }
  return bgView_;
}

const std::shared_ptr<platform::Button>& VLInputView::emojiBtn() {
  if (!emojiBtn_) {
    emojiBtn_ = std::make_shared<platform::Button>();
    emojiBtn_->setAccessibilityIdentifier("comment_input_emoji");
    emojiBtn_->setImage(VLImage::sdkImageNamed("vl_tab_emoji0.png"),
                        platform::ControlState::Normal);
    emojiBtn_->setTouchInsets(platform::EdgeInsets(-12, -20, -12, -20));
  }
  return emojiBtn_;
}

const std::shared_ptr<platform::Button>& VLInputView::sendBtn() {
  if (!sendBtn_) {
    sendBtn_ = std::make_shared<platform::Button>();
    sendBtn_->setAccessibilityIdentifier("comment_input_send");
    sendBtn_->setTitle(std::string("发送"), platform::ControlState::Normal);
    sendBtn_->setTitleColor(QNColor::colorWithHexString("#6137E7"), platform::ControlState::Normal);
    sendBtn_->titleLabel()->setFont(Font::systemFont(17, platform::FontWeight::Medium));
  }
  return sendBtn_;
}

const std::shared_ptr<platform::EmojiKeyboard>& VLInputView::stickerKeyboard() {
  if (!stickerKeyboard_) {
    // The items follow the order of emojis_, so the index the keyboard reports can look up the
    // same emoji in emojiKeyboardDidSelectEmoji.
    emojis_ = VLStickerDataManager::sharedInstance().allEmojis();
    std::vector<platform::EmojiKeyboardItem> items;
    for (const auto& emoji : emojis_) items.push_back({emoji.image, emoji.image});
    stickerKeyboard_ = std::make_shared<platform::EmojiKeyboard>(std::move(items));
    stickerKeyboard_->setFrame(
        Rect(0, 0, bounds().width(), platform::EmojiKeyboard::preferredHeight()));
    stickerKeyboard_->setAccessibilityIdentifier("comment_emoji_keyboard");
    // The delegate is set only when the keyboard is made, so the first call should come after the
    // bar is owned.
    if (auto self = platform::weakSelf(this).lock())
      stickerKeyboard_->setDelegate(std::weak_ptr<platform::EmojiKeyboardDelegate>(self));
  }
  return stickerKeyboard_;
}

// Makes the strip without adding it anywhere: it belongs beside the bar, and keyboardWillShow
// inserts it into the superview.
const std::shared_ptr<platform::View>& VLInputView::bottomBGView() {
  if (!bottomBGView_) {
    bottomBGView_ = std::make_shared<platform::View>();
    bottomBGView_->setBackgroundColor(Color::white());
    bottomBGView_->setAccessibilityIdentifier("comment_input_bottom");
  }
  return bottomBGView_;
}

// ---- Text and heights -------------------------------------------------------------

std::string VLInputView::plainText() {
  return textView()->plainText();
}

void VLInputView::clearText() {
  textView()->setText("");
  textView()->setFont(inputFont());
  // Goes through the bar's own method, which also takes away the emoji keyboard and returns the
  // bar to its resting state.
  if (textView()->isEditing()) resignFirstResponder();
}

// n lines have n - 1 gaps: with a line height of 20, four lines take 80 plus three times
// kLineSpacing. lines must be at least 1, since 0 would count minus one gap.
double VLInputView::heightWithLine(std::size_t lines) {
  const double h = textView()->emptyLineHeight();
  const double n = static_cast<double>(lines);
  return n * h + (n - 1) * kLineSpacing;
}

// At rest the height is fixed, however long the text. While editing, the used height is held
// between one and four lines before the upper and lower insets are added, so an empty text still
// gets one full line.
double VLInputView::heightThatFits() {
  if (keepsPreModeTextViewWillEdited) return kRestHeight;
  const double used = textView()->usedRectForTextContainer().height();
  const double text = std::clamp(used, heightWithLine(1), heightWithLine(kInputMaxLines));
  return text + 2 * kTextInset;
}

// ---- Keyboards -----------------------------------------------------------------------

void VLInputView::changeKeyboardTo(std::size_t type) {
  // Leaves at once when nothing changes, so repeated calls do not reload the input views.
  if (type == keyboardType) return;
  switch (type) {
    case kKeyboardEmoji:
      emojiBtn()->setImage(VLImage::sdkImageNamed("vl_tab_emoji1.png"),
                           platform::ControlState::Normal);
      textView()->setInputView(stickerKeyboard());
      textView()->reloadInputViews();
      break;
    case kKeyboardSystem:
      emojiBtn()->setImage(VLImage::sdkImageNamed("vl_tab_emoji0.png"),
                           platform::ControlState::Normal);
      textView()->setInputView(nullptr);
      textView()->reloadInputViews();
      break;
    // Does not reload the input views, as resignFirstResponder picks this state just before the
    // text view gives up focus.
    case kKeyboardNone:
      emojiBtn()->setImage(VLImage::sdkImageNamed("vl_tab_emoji0.png"),
                           platform::ControlState::Normal);
      textView()->setInputView(nullptr);
      break;
    default: break;
  }
  keyboardType = type;
}

void VLInputView::toggleKeyboardDidClick() {
  // Focus comes first because textViewShouldBeginEditing selects the system keyboard. The toggle
  // below then switches from it, so a tap on the resting bar opens the emoji keyboard directly.
  if (!textView()->isEditing()) textView()->becomeFirstResponder();
  changeKeyboardTo(keyboardType == kKeyboardSystem ? kKeyboardEmoji : kKeyboardSystem);
}

// The send button, the return key and the emoji keyboard's send key all meet here. The text is
// neither read nor cleared; that is left to the delegate, and without one nothing happens.
void VLInputView::doSendBtnClick() {
  if (auto d = delegate.lock()) d->inputViewDidClickSendButton(*this);
}

// Reads the member instead of textView(), which is not const and could create and connect parts.
bool VLInputView::isFirstResponder() const {
  return textView_ && textView_->isFirstResponder();
}

bool VLInputView::resignFirstResponder() {
  View::resignFirstResponder();
  // Set before the text view gives up focus, so the hide notification and the end of editing
  // already measure the resting height.
  keepsPreModeTextViewWillEdited = true;
  changeKeyboardTo(kKeyboardNone);
  setNeedsLayout();
  return textView()->resignFirstResponder();
}

void VLInputView::keyboardWillShow(const platform::Notification& note) {
  auto superview = this->superview();
  if (!superview) return;
  // Moves the strip into the bar's present superview, directly below the bar, so it does not cover
  // it.
  if (bottomBGView()->superview() != superview) {
    bottomBGView()->removeFromSuperview();
    superview->insertSubviewBelow(bottomBGView(), shared_from_this());
  }
  const auto& info = note.userInfo;
  const double duration =
      inputNumber(info, platform::UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration);
  // Without an end frame this is a null value, for which inputNumber gives a keyboard height of 0.
  const auto end = info.is_object() && info.contains(platform::UIKeyboardFrameEndUserInfoKey)
                       ? info[platform::UIKeyboardFrameEndUserInfoKey]
                       : platform::Json();
  const double keyboardHeight = inputNumber(end, "height", 0);
  const double height = superview->bounds().height();
  double lift = 0;
  // A superview as tall as the screen needs no correction; otherwise the bar is placed lower by
  // lift. With a screen of 800, no bottom inset, a superview of 700, a keyboard of 300 and h = 40,
  // y is 700 - 300 - 40 + 49 = 409.
  if (height != platform::Screen::main().bounds().height())
    lift = keyWindowBottomInset() > 0 ? 83 : 49;
  const double h = heightThatFits();
  const Rect target(frame().x(), height - keyboardHeight - h + lift, frame().width(), h);
  // The target is worked out beforehand and the bar is held weakly, so the animation neither
  // depends on later state nor keeps the bar alive.
  platform::View::animate(duration, [weak = platform::weakSelf(this), target] {
    if (auto self = weak.lock()) {
      self->setFrame(target);
      self->placeBottomBackground();
    }
  });
}

void VLInputView::keyboardWillHide(const platform::Notification& note) {
  auto superview = this->superview();
  if (!superview) return;
  // Taken out until the next keyboardWillShow inserts it again; placing it below merely keeps its
  // frame up to date.
  bottomBGView()->removeFromSuperview();
  const double duration = inputNumber(
      note.userInfo, platform::UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration);
  const double h = heightThatFits();
  // Rests on the superview's safe area: a height of 800, h = 50 and an inset of 34 give y = 716.
  const Rect target(frame().x(), superview->bounds().height() - h - superviewBottomInset(),
                    frame().width(), h);
  platform::View::animate(duration, [weak = platform::weakSelf(this), target] {
    if (auto self = weak.lock()) {
      self->setFrame(target);
      self->placeBottomBackground();
    }
  });
}

double VLInputView::superviewBottomInset() const {
  auto superview = this->superview();
  return superview ? superview->safeAreaInsets().bottom : 0;
}

// Fills the space from the bar's lower edge to the screen height. On a screen of 800, a bar ending
// at 500 gets a strip of 300, and one ending at 820 gets 0 rather than a negative height.
void VLInputView::placeBottomBackground() {
  const auto f = frame();
  bottomBGView()->setFrame(
      Rect(0, f.maxY(), f.width(),
           std::max(0.0, platform::Screen::main().bounds().height() - f.maxY())));
}

void VLInputView::setFrameAnimated(const Rect& target, bool animated) {
  // Typing that does not change the height ends here and starts no animation.
  if (target == frame()) return;
  textView()->scrollRangeToVisible(textView()->selectedRange());
  if (!animated) {
    setFrame(target);
    placeBottomBackground();
    setNeedsLayout();
    return;
  }
  // Starting from the current state lets a second change of height continue from where a running
  // animation stands instead of jumping.
  platform::View::animate(kAnimationDuration, 0, platform::AnimationOptions::BeginFromCurrentState,
                          [weak = platform::weakSelf(this), target] {
                            if (auto self = weak.lock()) {
                              self->setFrame(target);
                              self->placeBottomBackground();
                              // Laying out inside the block moves the buttons and the text view
                              // together with the bar.
                              self->layoutIfNeeded();
                            }
                          });
}

// ---- Editing ---------------------------------------------------------------------------

bool VLInputView::textViewShouldBeginEditing(platform::EditableTextView&) {
  // Cleared before the keyboard appears, so keyboardWillShow measures the text instead of taking
  // the resting height.
  keepsPreModeTextViewWillEdited = false;
  changeKeyboardTo(kKeyboardSystem);
  auto d = delegate.lock();
  // Without a delegate editing is allowed.
  return d ? d->inputViewShouldBeginEditing(*this) : true;
}

bool VLInputView::shouldChangeTextInRange(platform::EditableTextView& view,
                                          platform::TextRange range,
                                          const std::string& replacement) {
  // The return key arrives as a single newline and sends. A longer paste containing newlines is
  // not equal to it and goes on to the length check.
  if (replacement == "\n") {
    doSendBtnClick();
    return false;
  }
  const std::size_t length = view.attributedText().length();
  // What remains once range is replaced; capping range at the text length keeps the subtraction
  // from wrapping. With 98 units, a range of 3 and a limit of, say, 100, kept is 95 and five new
  // units fit.
  const std::size_t kept = length - std::min(range.length, length);
  const std::size_t added = platform::utf16Length(replacement);
  // A replacement no longer than what it removes passes even when the text is over the limit, so
  // deleting stays possible.
  if (added <= range.length || kept + added <= kMaxLength) return true;
  // What fits goes in (asking again, now within the limit); the rest is
  // dropped and the player told why.
  const std::string fitting = fittingStart(replacement, kMaxLength > kept ? kMaxLength - kept : 0);
  if (!fitting.empty()) view.replaceRange(range, fitting);
  KVDMessage::showMessage(std::string(kTooLongMessage));
  return false;
}

void VLInputView::textViewDidEndEditing(platform::EditableTextView&) {
  // Has to come before heightThatFits, which then returns the resting height however long the text
  // is.
  keepsPreModeTextViewWillEdited = true;
  if (auto superview = this->superview()) {
    const double h = heightThatFits();
    setFrame(Rect(frame().x(), superview->bounds().height() - h - superviewBottomInset(),
                  frame().width(), h));
    placeBottomBackground();
  }
  if (auto d = delegate.lock()) d->inputViewDidEndEditing(*this);
}

void VLInputView::textViewDidChange(platform::EditableTextView&) {
  textChanged();
}

// Typing arrives through textViewDidChange, while insertEmoji and deleteBackward call this
// themselves. Restyling comes first because line spacing affects the height measured next.
void VLInputView::textChanged() {
  refreshTextUI();
  const double h = heightThatFits();
  const auto f = frame();
  // The lower edge stays and the bar grows upwards: y = 500 with height 40 ends at 540, so h = 60
  // moves y to 480.
  setFrameAnimated(Rect(f.x(), f.maxY() - h, f.width(), h), true);
  if (textView()->isEditing()) {
    // Takes off the left margin of 10 and a gap of 10 before the emoji button, as layoutSubviews
    // does.
    const double w = std::max(0.0, emojiBtn()->frame().x() - 20);
    const double th = h - 2 * kTextInset;
    textView()->setFrame(Rect(10, kTextInset, w, th < 0 ? h : th));
  }
  if (auto d = delegate.lock()) d->inputViewDidChange(*this);
}

void VLInputView::refreshTextUI() {
  auto& view = *textView();
  // Marked text is an input method's unfinished composition, and replacing the text now would
  // break it off.
  if (view.attributedText().empty() || view.markedTextRange()) return;
  const auto old = view.attributedText();
  const auto selection = view.selectedRange();
  platform::TextAttributes attributes;
  attributes.font = inputFont();
  attributes.foregroundColor = QNColor::colorWithHexString("#3B3B3B");
  platform::ParagraphStyle paragraph;
  paragraph.lineSpacing = kLineSpacing;
  attributes.paragraphStyle = paragraph;
  const platform::AttributedString restyled(view.plainText(), attributes);
  // layoutSubviews calls this as well; writing equal text would collapse the player's selection on
  // each layout pass.
  if (restyled == old) return;
  view.setAttributedText(restyled);
  // Shifts the caret by the change in length, which keeps its distance from the end: at 5, with
  // the length going from 10 to 12, it lands at 7. A negative result becomes 0, and a selection
  // shrinks to a caret.
  const auto moved = static_cast<std::ptrdiff_t>(selection.location) +
                     static_cast<std::ptrdiff_t>(restyled.length()) -
                     static_cast<std::ptrdiff_t>(old.length());
  view.setSelectedRange({static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, moved)), 0});
}

// ---- Emoji keyboard ---------------------------------------------------------------------

void VLInputView::emojiKeyboardDidSelectEmoji(platform::EmojiKeyboard&,
                                              const platform::EmojiKeyboardItem&,
                                              std::size_t index) {
  // An index outside the list becomes null, which insertEmoji ignores.
  insertEmoji(index < emojis_.size() ? &emojis_[index] : nullptr);
}

void VLInputView::emojiKeyboardDidTapDelete(platform::EmojiKeyboard&) {
  deleteBackward();
}

void VLInputView::emojiKeyboardDidTapSend(platform::EmojiKeyboard&) {
  doSendBtnClick();
}

void VLInputView::insertEmoji(const VLEmoji* emoji) {
  if (!emoji) return;
  auto& view = *textView();
  // Clamped because the subtraction and the replacement below need a range inside the text.
  const auto selection = view.selectedRange().clamped(view.attributedText().length());
  platform::TextAttributes attributes;
  attributes.font = inputFont();
  const auto run = platform::AttributedString::textBacked(emoji->image, emoji->image, attributes);
  // An emoji goes in whole or not at all: under a limit of 100, a run of 2 units after 99 would
  // make 101 and is refused.
  if (view.attributedText().length() - selection.length + run.length() > kMaxLength) {
    KVDMessage::showMessage(std::string(kTooLongMessage));
    return;
  }
  auto text = view.attributedText();
  text.replaceCharacters(selection, run);
  view.setAttributedText(text);
  // Set after the text, since the new position may lie beyond the end of the old one.
  view.setSelectedRange({selection.location + run.length(), 0});
  textChanged();
}

void VLInputView::deleteBackward() {
  auto& view = *textView();
  const auto selection = view.selectedRange().clamped(view.attributedText().length());
  // Nothing stands before the caret, so the delegate is not told of a change.
  if (selection.location == 0 && selection.length == 0) return;
  auto text = view.attributedText();
  std::size_t cursor = selection.location;
  if (selection.length > 0) {
    text.deleteCharacters(selection);
  } else {
    // At least 1, so the key has an effect, and at most cursor, so cursor - m cannot wrap. With
    // the caret at 6 after an emoji with skin tone, m is 4, units 2 to 5 go and the caret lands at
    // 2.
    const std::size_t m =
        std::min(cursor, std::max<std::size_t>(1, emojiDeleteLength(text.string(), cursor)));
    text.deleteCharacters({cursor - m, m});
    cursor -= m;
  }
  view.setAttributedText(text);
  view.setSelectedRange({cursor, 0});
  textChanged();
}

// ---- Layout, drawing and touches ----------------------------------------------------------

void VLInputView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // Works from right to left, each frame depending on the one before. A width of 375 puts the send
  // button at 320 and the emoji button at 291, which leaves 271 for the text. Both buttons hang
  // from the lower edge, so they stay down as the bar grows.
  sendBtn()->setFrame(Rect(b.width() - 5 - 50, b.height() - kTextInset - 24, 50, 24));
  emojiBtn()->setFrame(Rect(sendBtn()->frame().x() - 5 - 24, sendBtn()->frame().y(), 24, 24));
  // Negative when the bar is lower than its two insets; the text then takes the full height
  // instead.
  const double textHeight = b.height() - 2 * kTextInset;
  textView()->setFrame(Rect(10, kTextInset, std::max(0.0, emojiBtn()->frame().x() - 20),
                            textHeight < 0 ? b.height() : textHeight));
  bgView()->setFrame(Rect(10, 5, textView()->frame().width(), std::max(0.0, b.height() - 10)));
  refreshTextUI();
}

void VLInputView::draw(platform::GraphicsContext& context, const Rect& rect) const {
  View::draw(context, rect);
  // One device pixel in points: a third of a point at scale 3.
  const double pixel = 1.0 / platform::Screen::main().scale();
  context.setFillColor(QNColor::colorWithHexString("#D2D2D2"));
  context.fillRect(Rect(0, 0, bounds().width(), pixel));
}

bool VLInputView::pointInside(platform::Point point) const {
  // While editing, the bar claims points outside its bounds too, so that touchesBegan can see such
  // a touch and end the editing.
  if (textView_ && textView_->isEditing()) return true;
  return View::pointInside(point);
}

void VLInputView::touchesBegan(const platform::TouchSet& touches) {
  // The empty check stands before front(), which needs at least one touch. A touch outside the
  // bounds is used up here and not passed on to View.
  if (textView_ && textView_->isEditing() && !touches.empty() &&
      !bounds().contains(touches.front()->locationInView(this))) {
    resignFirstResponder();
    return;
  }
  View::touchesBegan(touches);
}

}  // namespace channel
