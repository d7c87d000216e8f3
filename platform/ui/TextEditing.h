#ifndef PLATFORM_UI_TEXTEDITING_H_
#define PLATFORM_UI_TEXTEDITING_H_
// The editing state a text input keeps: its attributed text, the selection
// and the marked (composing) range, all in UTF-16 units, and the edits a
// keyboard makes on them. Every keyboard edit first asks `shouldChange` with
// the range it replaces and the replacement, as the platform's delegates are
// asked; programmatic changes (setText) ask nothing. No views here: the text
// field and the text view own one each and report the changes themselves.
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextRange.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TextEditing {
 public:
  using ShouldChange = std::function<bool(TextRange range, const std::string& replacement)>;

  const AttributedString& text() const { return text_; }
  // Replaces the whole text without asking; the insertion point goes to
  // the end and any composition ends.
  void setText(AttributedString text);
  // Sets attributes over the whole text; the selection stays.
  void addAttributes(const TextAttributes& attributes);

  TextRange selectedRange() const { return selection_; }
  // Clamped to the text and widened so that it splits no surrogate pair.
  // Answers whether the selection changed.
  bool setSelectedRange(TextRange range);
  const std::optional<TextRange>& markedRange() const { return marked_; }

  // The keyboard's edits. Each answers whether the text changed (false when
  // `shouldChange` refused or there was nothing to do). Inserted text takes
  // the attributes of the text it replaces or follows, `typingAttributes`
  // in an empty text, but never a text backing (it stands for itself).
  bool insertText(std::string_view text, const TextAttributes& typingAttributes,
                  const ShouldChange& shouldChange);
  bool deleteBackward(const ShouldChange& shouldChange);
  bool setMarkedText(std::string_view text, TextRange selectedInMarked,
                     const TextAttributes& typingAttributes, const ShouldChange& shouldChange);
  // Keeps the marked text; answers whether there was any.
  bool unmarkText();
  // Replaces a range as an edit (the clear button, a paste), asking first.
  bool replace(TextRange range, std::string_view text, const TextAttributes& typingAttributes,
               const ShouldChange& shouldChange);

 private:
  bool apply(TextRange range, const std::string& replacement,
             const TextAttributes& typingAttributes, const ShouldChange& shouldChange);

  AttributedString text_;
  TextRange selection_;
  std::optional<TextRange> marked_;
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTEDITING_H_
