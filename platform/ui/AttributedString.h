#ifndef PLATFORM_UI_ATTRIBUTEDSTRING_H_
#define PLATFORM_UI_ATTRIBUTEDSTRING_H_
// Text with attributes on its ranges, as the platform's attributed strings.
// The text is UTF-8; ranges and lengths count UTF-16 code units, as the
// platform's do, so a range found in product code means the same text here.
// A range that reaches past the end is clamped; nothing here fails on a range.
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextRange.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AttributedString {
 public:
  struct Run {
    TextRange range;
    TextAttributes attributes;

    friend bool operator==(const Run&, const Run&) = default;
  };

  AttributedString() = default;
  // Ill-formed UTF-8 in `text` is replaced by U+FFFD.
  explicit AttributedString(std::string_view text, const TextAttributes& attributes = {});
  // One object-replacement character carrying the attachment.
  static AttributedString withAttachment(TextAttachment attachment);

  const std::string& string() const { return text_; }
  // In UTF-16 code units.
  size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }

  // Adds (merges) the set attributes over the range.
  void addAttributes(const TextAttributes& attributes, TextRange range);
  // Replaces every attribute over the range.
  void setAttributes(const TextAttributes& attributes, TextRange range);
  void removeAttribute(TextAttributeKey key, TextRange range);
  // Shorthands over the whole text.
  void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, {0, length_}); }

  // The attributes at `index` and, when asked, the longest range around it
  // with the same attributes. Past the end: no attributes and the empty
  // range at the end.
  TextAttributes attributesAt(size_t index, TextRange* effectiveRange = nullptr) const;
  // The runs of equal attributes that meet `range`, clipped to it, in order.
  // `visit` may set `stop` to end early.
  void enumerateAttributes(
      TextRange range,
      const std::function<void(const TextAttributes&, TextRange, bool& stop)>& visit) const;
  // Every run, covering the whole text.
  const std::vector<Run>& runs() const { return runs_; }

  void append(const AttributedString& other);
  void append(std::string_view text, const TextAttributes& attributes = {});
  void insert(const AttributedString& other, size_t index);
  // Replaces the characters of `range` with `other`.
  void replaceCharacters(TextRange range, const AttributedString& other);
  // Replaces the characters of `range` with `text`, which takes the
  // attributes of the first replaced character (or of the one before).
  void replaceCharacters(TextRange range, std::string_view text);
  void deleteCharacters(TextRange range) { replaceCharacters(range, AttributedString()); }

  AttributedString substring(TextRange range) const;
  // The text of a range (UTF-16 units), as UTF-8.
  std::string substringText(TextRange range) const;
  // A run showing `shown` that stands for `backing` (see TextBackedString).
  static AttributedString textBacked(std::string_view shown, std::string_view backing,
                                     const TextAttributes& attributes = {});
  // Marks `range` as standing for `backing`.
  void setTextBacked(std::string_view backing, TextRange range);
  // The text of a range with every text-backed run that lies in it whole
  // replaced by its backing text; other characters (and the part of a
  // backed run the range cuts) as shown.
  std::string plainText(TextRange range) const;
  std::string plainText() const { return plainText({0, length_}); }
  // The first occurrence of `needle` at or after `from` (UTF-16 units).
  std::optional<TextRange> rangeOf(std::string_view needle, size_t from = 0) const;

  // UTF-8 byte offset of a UTF-16 offset (clamped).
  size_t byteOffset(size_t utf16Offset) const;

  friend bool operator==(const AttributedString&, const AttributedString&) = default;

 private:
  // Splits the run holding `index` so a run starts there; answers that run's position.
  size_t splitAt(size_t index);
  void coalesce();
  template <class Change>
  void changeRange(TextRange range, Change change);

  std::string text_;
  size_t length_ = 0;
  std::vector<Run> runs_;
};

}  // namespace platform

#endif  // PLATFORM_UI_ATTRIBUTEDSTRING_H_
