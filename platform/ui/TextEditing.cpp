/*
 * Turns keyboard edits into changes to one attributed string and keeps the caret and the composing
 * range in step with it. insertText, deleteBackward, setMarkedText and replace funnel into apply,
 * which clamps the range, asks shouldChange, splices the text and puts the caret after it. apply
 * leaves marked_ alone, so its callers drop or move it once the edit is accepted. A refused edit
 * leaves text, selection and composition as they were.
 */
#include "platform/ui/TextEditing.h"

#include "platform/ui/ComposedCharacters.h"
#include "platform/ui/Utf16Index.h"

namespace platform {

void TextEditing::setText(AttributedString text) {
  text_ = std::move(text);
  // Measured on text_, since the argument has just been moved from.
  selection_ = {text_.length(), 0};
  marked_.reset();
}

void TextEditing::addAttributes(const TextAttributes& attributes) {
  text_.addAttributes(attributes);
}

bool TextEditing::setSelectedRange(TextRange range) {
  const std::string& s = text_.string();
  TextRange clamped = range.clamped(text_.length());
  size_t start = clamped.location;
  size_t end = clamped.end();
  // With a surrogate pair at units 1 and 2, {2, 1} widens to {1, 2}, and the caret {2, 0} moves
  // back to {1, 0} instead of growing into a selection.
  if (placeOfUtf16Offset(s, start).splitsPair) --start;
  if (clamped.length == 0)
    end = start;
  else if (placeOfUtf16Offset(s, end).splitsPair)
    ++end;
  const TextRange snapped{start, end - start};
  if (snapped == selection_) return false;
  selection_ = snapped;
  return true;
}

bool TextEditing::apply(TextRange range, const std::string& replacement,
                        const TextAttributes& typingAttributes, const ShouldChange& shouldChange) {
  range = range.clamped(text_.length());
  if (shouldChange && !shouldChange(range, replacement)) return false;
  if (text_.empty())
    text_ = AttributedString(replacement, typingAttributes);
  else
    text_.replaceCharacters(range, replacement);
  const size_t length = utf16Length(replacement);
  // Typed text stands for itself, also right after a text-backed run.
  text_.removeAttribute(TextAttributeKey::BackedString, {range.location, length});
  selection_ = {range.location + length, 0};
  return true;
}

bool TextEditing::insertText(std::string_view text, const TextAttributes& typingAttributes,
                             const ShouldChange& shouldChange) {
  const TextRange range = marked_.value_or(selection_);
  const std::string replacement = validUtf8(text);
  // An empty insertion still goes ahead when there is a selection or composition for it to delete.
  if (replacement.empty() && range.length == 0 && !marked_) return false;
  if (!apply(range, replacement, typingAttributes, shouldChange)) return false;
  marked_.reset();
  return true;
}

bool TextEditing::deleteBackward(const ShouldChange& shouldChange) {
  if (marked_) {
    // The input method shortens its composition by one character.
    const std::string composing = text_.substringText(*marked_);
    // Measured inside the composition alone, so the step back cannot reach text before it.
    // Deleting the last character leaves an empty string, which makes setMarkedText end the
    // composition.
    const TextRange last = composedCharacterRangeBefore(composing, utf16Length(composing));
    const std::string shorter = AttributedString(composing).substringText({0, last.location});
    return setMarkedText(shorter, {utf16Length(shorter), 0}, {}, shouldChange);
  }
  TextRange range = selection_;
  if (range.length == 0) {
    if (range.location == 0) return false;
    range = composedCharacterRangeBefore(text_.string(), range.location);
  }
  return apply(range, {}, {}, shouldChange);
}

bool TextEditing::setMarkedText(std::string_view text, TextRange selectedInMarked,
                                const TextAttributes& typingAttributes,
                                const ShouldChange& shouldChange) {
  const TextRange range = marked_.value_or(selection_);
  const std::string replacement = validUtf8(text);
  if (!apply(range, replacement, typingAttributes, shouldChange)) return false;
  const size_t length = utf16Length(replacement);
  if (length == 0) {
    marked_.reset();
    return true;
  }
  marked_ = TextRange{range.location, length};
  const TextRange inside = selectedInMarked.clamped(length);
  // Moves the caret that apply left at the end: marked text at 3 with {1, 0} chosen inside it
  // gives {4, 0}.
  setSelectedRange({range.location + inside.location, inside.length});
  return true;
}

bool TextEditing::unmarkText() {
  if (!marked_) return false;
  marked_.reset();
  return true;
}

bool TextEditing::replace(TextRange range, std::string_view text,
                          const TextAttributes& typingAttributes,
                          const ShouldChange& shouldChange) {
  if (!apply(range, validUtf8(text), typingAttributes, shouldChange)) return false;
  // The edit may have moved or removed the marked text, so its old offsets no longer hold.
  marked_.reset();
  return true;
}

}  // namespace platform
