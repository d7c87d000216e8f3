#ifndef PLATFORM_UI_TEXTFIELD_H_
#define PLATFORM_UI_TEXTFIELD_H_
// A one-line text input, as the platform's text field: text or attributed
// text, a placeholder, font, colour and alignment, secure entry (drawn as
// bullets), keyboard traits, a clear button, left and right views, and a
// delegate asked before each edit.
//
// Tapping the field (or becomeFirstResponder) starts editing when the
// delegate agrees: the field becomes its window's first responder and the
// keyboard comes up (Keyboard.h). Edits come from the keyboard through
// KeyInput; each asks shouldChangeCharactersInRange (UTF-16 ranges), then
// sends the EditingChanged event, textFieldDidChange and
// UITextFieldTextDidChangeNotification. Setting the text in code asks
// the delegate nothing and reports nothing.
//
// Editing ends with resignFirstResponder (when the delegate agrees),
// View::endEditing, or when the field leaves its window (without asking);
// focus and the keyboard's edits are TextInputView's.
//
// The text is drawn by an inner label (textLabel()); the clear button is a
// real button (clearButton()) so taps reach it through hit-testing.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextInputView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Button;
class Label;
class TextField;

inline constexpr const char* UITextFieldTextDidBeginEditingNotification =
    "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* UITextFieldTextDidChangeNotification =
    "UITextFieldTextDidChangeNotification";
inline constexpr const char* UITextFieldTextDidEndEditingNotification =
    "UITextFieldTextDidEndEditingNotification";

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// The text field's listener, held weakly; every method has a default.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& textField);
  virtual void textFieldDidBeginEditing(TextField& textField);
  virtual bool textFieldShouldEndEditing(TextField& textField);
  virtual void textFieldDidEndEditing(TextField& textField);
  // Before the keyboard replaces `range` (UTF-16 units of the current
  // text) with `replacement` (empty for a deletion). False refuses it.
  virtual bool shouldChangeCharactersInRange(TextField& textField, TextRange range,
                                             const std::string& replacement);
  // After an edit made by the keyboard or the clear button.
  virtual void textFieldDidChange(TextField& textField);
  virtual void textFieldDidChangeSelection(TextField& textField);
  // The clear button (and clearsOnBeginEditing); false keeps the text.
  virtual bool textFieldShouldClear(TextField& textField);
  // The return key; the answer is not used by the field itself.
  virtual bool textFieldShouldReturn(TextField& textField);
};

extern template class TextInputView<Control>;

class TextField : public TextInputView<Control> {
 public:
  TextField();
  explicit TextField(const Rect& frame);
  ~TextField() override;

  // ---- Text -----------------------------------------------------------------
  const std::string& text() const { return editing_.text().string(); }
  void setText(std::string_view text);
  // The text with the field's font and colour filled in where unset.
  AttributedString attributedText() const;
  void setAttributedText(const AttributedString& text);
  const std::optional<std::string>& placeholder() const { return placeholder_; }
  void setPlaceholder(std::optional<std::string> placeholder);
  // Drawn with the placeholder colour and the field's font where unset.
  std::optional<AttributedString> attributedPlaceholder() const;
  void setAttributedPlaceholder(std::optional<AttributedString> placeholder);

  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
  void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }
  // What the field draws: the text, bullets for secure entry, or the
  // placeholder while empty.
  std::string displayedText() const;

  // ---- Traits -----------------------------------------------------------------
  // The others are TextInputView's.
  bool isSecureTextEntry() const { return traits_.secureTextEntry; }
  void setSecureTextEntry(bool secure);
  void setAutocapitalizationType(TextAutocapitalizationType type) {
    traits_.autocapitalizationType = type;
  }
  void setKeyboardAppearance(KeyboardAppearance appearance) {
    traits_.keyboardAppearance = appearance;
  }

  // ---- Accessory views -------------------------------------------------------
  TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  const std::shared_ptr<Button>& clearButton() const { return clearButton_; }
  std::shared_ptr<View> leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(TextFieldViewMode mode);
  std::shared_ptr<View> rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<View> view);
  TextFieldViewMode rightViewMode() const { return rightViewMode_; }
  void setRightViewMode(TextFieldViewMode mode);
  const std::shared_ptr<Label>& textLabel() const { return label_; }

  // ---- Delegate and editing ---------------------------------------------------
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  bool canBecomeFirstResponder() const override;
  // The return key asks textFieldShouldReturn and is never inserted.
  void insertText(std::string_view text) override;

  // ---- Layout ---------------------------------------------------------------------
  virtual Rect borderRectForBounds(const Rect& bounds) const;
  virtual Rect textRectForBounds(const Rect& bounds) const;
  virtual Rect placeholderRectForBounds(const Rect& bounds) const;
  virtual Rect editingRectForBounds(const Rect& bounds) const;
  virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
  virtual Rect leftViewRectForBounds(const Rect& bounds) const;
  virtual Rect rightViewRectForBounds(const Rect& bounds) const;
  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  // Paints the border style and, while editing, the insertion point.
  void draw(GraphicsContext& context, const Rect& rect) const override;

  void endTracking(const Touch& touch) override;

 private:
  // TextInputView
  bool shouldBeginEditing() override;
  bool shouldEndEditing() override;
  bool shouldChangeText(TextRange range, const std::string& replacement) override;
  void editingDidBegin() override;
  void editingDidEnd() override;
  void selectionDidChange() override;
  void textDidChange() override;
  void caretDidMove() override { setNeedsDisplay(); }
  void updateDisplay() override;
  TextAttributes insertionAttributes() const override;
  std::string acceptedText(std::string_view text) const override;

  void clearTapped();
  bool showsView(TextFieldViewMode mode) const;

  std::optional<std::string> placeholder_;
  std::optional<AttributedString> attributedPlaceholder_;
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  bool clearsOnBeginEditing_ = false;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
  TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
  TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
  std::shared_ptr<View> leftView_;
  std::shared_ptr<View> rightView_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Button> clearButton_;
  std::weak_ptr<TextFieldDelegate> delegate_;
  bool attributed_ = false;  // the text came with its own attributes
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTFIELD_H_
