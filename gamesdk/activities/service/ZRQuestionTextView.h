#ifndef GAMESDK_ACTIVITIES_SERVICE_ZRQUESTIONTEXTVIEW_H_
#define GAMESDK_ACTIVITIES_SERVICE_ZRQUESTIONTEXTVIEW_H_
// The multi-line input of a free-text question: typed text wraps inside
// the view's width; a placeholder label (installed by the host) shows while
// the text is empty; a tap makes it the keyboard's input, after asking the
// should-begin callback; the return key inserts a line break. The host
// gives it an accessory view shown over the keyboard.
//
// Main queue only.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRQuestionTextView : public platform::View, public platform::KeyInput {
 public:
  using ShouldBegin = std::function<bool(ZRQuestionTextView&)>;

  explicit ZRQuestionTextView(const platform::Rect& frame);
  ~ZRQuestionTextView() override;

  const std::string& text() const { return editing_.text().string(); }
  void setText(std::string_view text);
  const platform::Font& font() const { return font_; }
  void setFont(const platform::Font& font);

  // Shown (as a subview) while the text is empty.
  const std::shared_ptr<platform::Label>& placeholderLabel() const { return placeholderLabel_; }
  void setPlaceholderLabel(std::shared_ptr<platform::Label> label);
  // The laid-out text.
  const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }

  void setShouldBeginEditing(ShouldBegin callback) { shouldBegin_ = std::move(callback); }
  void setReturnKeyType(platform::ReturnKeyType type) { traits_.returnKeyType = type; }
  void setInputAccessoryView(std::shared_ptr<platform::View> view) {
    accessoryView_ = std::move(view);
  }

  bool canBecomeFirstResponder() const override { return true; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void touchesEnded(const platform::TouchSet& touches) override;
  void willMoveToWindow(platform::Window* newWindow) override;
  void layoutSubviews() override;

  // ---- KeyInput
  bool hasText() const override { return !editing_.text().empty(); }
  void insertText(std::string_view text) override;
  void deleteBackward() override;
  void setMarkedText(std::string_view text, platform::TextRange selectedRange) override;
  void unmarkText() override;
  std::optional<platform::TextRange> markedTextRange() const override {
    return editing_.markedRange();
  }
  platform::TextRange selectedRange() const override { return editing_.selectedRange(); }
  void setSelectedRange(platform::TextRange range) override { editing_.setSelectedRange(range); }
  platform::TextInputTraits textInputTraits() const override { return traits_; }
  std::shared_ptr<platform::View> inputView() const override { return nullptr; }
  std::shared_ptr<platform::View> inputAccessoryView() const override { return accessoryView_; }

 private:
  void changed();

  platform::TextEditing editing_;
  platform::Font font_ = platform::Font::systemFont(11);
  platform::TextInputTraits traits_;
  std::shared_ptr<platform::Label> textLabel_;
  std::shared_ptr<platform::Label> placeholderLabel_;
  std::shared_ptr<platform::View> accessoryView_;
  ShouldBegin shouldBegin_;
  bool isEditing_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_SERVICE_ZRQUESTIONTEXTVIEW_H_
