#ifndef PLATFORM_UI_EDITABLETEXTVIEW_H_
#define PLATFORM_UI_EDITABLETEXTVIEW_H_
// A multi-line text input, as the platform's editable text view: it takes
// keys (KeyInput), keeps a selection and an input-method composition, shows
// a placeholder while empty, and may carry its own input view (a custom
// keyboard) that reloadInputViews swaps in.
//
// Tapping it (or becomeFirstResponder) starts editing when the delegate
// agrees: it becomes its window's first responder and the keyboard comes
// up (Keyboard.h: will-show with the keyboard's frame and 0.25 s). Each
// keyboard edit asks shouldChangeTextInRange (UTF-16 ranges over the text)
// and then reports textViewDidChange and UITextViewTextDidChangeNotification.
// A line break is inserted like any text when the delegate agrees. Setting
// the text in code asks the delegate nothing and reports nothing.
//
// The text lies inside textContainerInset and lineFragmentPadding (see
// TextView); usedRectForTextContainer is the laid-out text's box in the
// container, one line high when the text is empty or after a final line
// break. Editing ends as TextInputView.h says.
#include "platform/ui/TextInputView.h"
#include "platform/ui/TextView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class EditableTextView;
class Label;

inline constexpr const char* UITextViewTextDidBeginEditingNotification =
    "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* UITextViewTextDidChangeNotification =
    "UITextViewTextDidChangeNotification";
inline constexpr const char* UITextViewTextDidEndEditingNotification =
    "UITextViewTextDidEndEditingNotification";

// The editable text view's listener, held weakly; every method has a
// default. It also hears the scroll view's and the links' calls.
class EditableTextViewDelegate : public TextViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(EditableTextView& textView);
  virtual void textViewDidBeginEditing(EditableTextView& textView);
  virtual bool textViewShouldEndEditing(EditableTextView& textView);
  virtual void textViewDidEndEditing(EditableTextView& textView);
  // Before the keyboard (or a paste) replaces `range` (UTF-16 units of the
  // current text) with `replacement` (empty for a deletion, "\n" for the
  // return key). False refuses it.
  virtual bool shouldChangeTextInRange(EditableTextView& textView, TextRange range,
                                       const std::string& replacement);
  // After an edit made by the keyboard or a paste.
  virtual void textViewDidChange(EditableTextView& textView);
  virtual void textViewDidChangeSelection(EditableTextView& textView);
};

extern template class TextInputView<TextView>;

class EditableTextView : public TextInputView<TextView> {
 public:
  EditableTextView();
  explicit EditableTextView(const Rect& frame);
  ~EditableTextView() override;

  // ---- Text (UTF-8; ranges in UTF-16 units) --------------------------------
  // Replaces the text in the view's font and colour; the insertion point
  // goes to the end and any composition ends.
  void setText(std::string_view text) override;
  // Runs keep their own attributes; unset fonts and colours show the view's.
  void setAttributedText(const AttributedString& text) override;
  // The view's font and colour over every character.
  void setFont(const Font& font) override;
  void setTextColor(const Color& color) override;
  // What inserted text carries where it does not follow other text (an
  // empty text); the view's font and colour when unset.
  TextAttributes typingAttributes() const;
  void setTypingAttributes(const TextAttributes& attributes);
  // The plain text of a range (text-backed runs give their backing text).
  std::string plainText(TextRange range) const { return attributedText().plainText(range); }
  std::string plainText() const { return attributedText().plainText(); }

  // ---- Placeholder (shown while the text is empty) ------------------------
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const Color& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const Color& color);
  // The label that draws it (hidden while there is text).
  const std::shared_ptr<Label>& placeholderLabel() const { return placeholderLabel_; }

  // ---- Traits (the others are TextInputView's) -----------------------------
  // Whether the return key can be pressed now (always, or only with text).
  bool isReturnKeyEnabled() const { return !traits_.enablesReturnKeyAutomatically || hasText(); }

  // ---- Editing -----------------------------------------------------------------
  std::shared_ptr<EditableTextViewDelegate> editingDelegate() const { return delegate_.lock(); }
  // Also the text view's and the scroll view's delegate.
  void setDelegate(std::weak_ptr<EditableTextViewDelegate> delegate);

  bool canBecomeFirstResponder() const override;

  // Inserts the pasteboard's text over the selection (line breaks kept),
  // asking the delegate first; answers whether the text changed.
  bool paste();
  // Replaces `range` as an edit: asks the delegate, then reports the change.
  bool replaceRange(TextRange range, std::string_view text);

  // ---- Layout ------------------------------------------------------------------------
  // The box of the laid-out text in the text container (container
  // coordinates: the origin is the inset's top left corner); at least one
  // line of the typing font high.
  Rect usedRectForTextContainer() const;
  // The height of one empty line in the typing font (with its line spacing).
  double emptyLineHeight() const;
  // Scrolls the least needed to show the characters of `range` (the
  // insertion point for an empty range).
  void scrollRangeToVisible(TextRange range);
  // The insertion point's box (bounds coordinates).
  Rect caretRect() const;

  // The view showing the insertion point while editing with no selection.
  const std::shared_ptr<View>& caretView() const { return caretView_; }

  void layoutSubviews() override;
  void touchesEnded(const TouchSet& touches) override;

 private:
  // TextInputView
  bool shouldBeginEditing() override;
  bool shouldEndEditing() override;
  bool shouldChangeText(TextRange range, const std::string& replacement) override;
  void editingDidBegin() override;
  void editingDidEnd() override;
  void selectionDidChange() override;
  void textDidChange() override;
  void caretDidMove() override { setNeedsLayout(); }
  // Shows the edited text (and the placeholder when empty).
  void updateDisplay() override;
  TextAttributes insertionAttributes() const override { return typingAttributes(); }

  void updateCaret();

  std::optional<TextAttributes> typingAttributes_;
  std::string placeholder_;
  Color placeholderColor_ = Color::fromWhite(0.7);
  std::shared_ptr<Label> placeholderLabel_;
  std::shared_ptr<View> caretView_;
  std::weak_ptr<EditableTextViewDelegate> delegate_;
};

}  // namespace platform

#endif  // PLATFORM_UI_EDITABLETEXTVIEW_H_
