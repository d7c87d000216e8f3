/*
 * Stores UTF-8 text next to a sorted list of attribute runs counted in UTF-16 units. The runs
 * cover the text without gaps or overlaps, neighbours differ in attributes, and empty text has no
 * runs. An edit cuts runs at both ends of its range, changes or swaps the whole runs between the
 * cuts, then merges equal neighbours again. Character edits also turn the UTF-16 offsets into byte
 * offsets, so that text, length and runs change together.
 */
#include "platform/ui/AttributedString.h"

#include "platform/ui/Utf16Index.h"

#include <algorithm>

namespace platform {
namespace {

// U+FFFC OBJECT REPLACEMENT CHARACTER, the platform's attachment character.
constexpr std::string_view kAttachmentCharacter = "\xEF\xBF\xBC";

}  // namespace

// The length is measured on the repaired text, not on the argument, which relies on text_ being
// declared before length_.
AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes)
    : text_(validUtf8(text)), length_(utf16Length(text_)) {
  if (length_ > 0) runs_.push_back({{0, length_}, attributes});
}

AttributedString AttributedString::withAttachment(TextAttachment attachment) {
  return AttributedString(kAttachmentCharacter,
                          TextAttributes{.attachment = std::move(attachment)});
}

size_t AttributedString::splitAt(size_t index) {
  // At or past the end there is nothing to split; the run count serves as the exclusive end of a
  // run loop.
  if (index >= length_) return runs_.size();
  const auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                                   [](size_t i, const Run& run) { return i < run.range.location; });
  // The upper bound is the first run starting after index, so the one before it holds index. It
  // exists because the first run starts at 0.
  const size_t pos = static_cast<size_t>(it - runs_.begin()) - 1;
  Run& run = runs_[pos];
  if (run.range.location == index) return pos;
  // Example: splitting a run {0, 5} at 2 leaves {0, 2}, inserts {2, 3} after it and answers
  // position 1. The tail is built before the length is cut, since it needs the old end.
  Run tail{{index, run.range.end() - index}, run.attributes};
  run.range.length = index - run.range.location;
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(pos) + 1, std::move(tail));
  return pos + 1;
}

void AttributedString::coalesce() {
  std::vector<Run> merged;
  merged.reserve(runs_.size());
  for (auto& run : runs_) {
    if (run.range.length == 0) continue;
    if (!merged.empty() && merged.back().attributes == run.attributes) {
      // Runs are contiguous, so growing the length is enough to absorb the next one.
      merged.back().range.length += run.range.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

template <class Change>
void AttributedString::changeRange(TextRange range, Change change) {
  const TextRange r = range.clamped(length_);
  if (r.length == 0) return;
  const size_t first = splitAt(r.location);
  // The start must be split first: this later cut inserts only after it, so first stays valid,
  // while the opposite order could shift last by one.
  const size_t last = splitAt(r.end());
  for (size_t i = first; i < last; ++i) change(runs_[i].attributes);
  coalesce();
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
  changeRange(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
  changeRange(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::removeAttribute(TextAttributeKey key, TextRange range) {
  changeRange(range, [&](TextAttributes& a) { a.remove(key); });
}

TextAttributes AttributedString::attributesAt(size_t index, TextRange* effectiveRange) const {
  if (index >= length_) {
    if (effectiveRange) *effectiveRange = {length_, 0};
    return {};
  }
  const auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                                   [](size_t i, const Run& run) { return i < run.range.location; });
  // Merging after each edit is what makes this single run the longest range with these attributes.
  const Run& run = *(it - 1);
  if (effectiveRange) *effectiveRange = run.range;
  return run.attributes;
}

void AttributedString::enumerateAttributes(
    TextRange range,
    const std::function<void(const TextAttributes&, TextRange, bool& stop)>& visit) const {
  const TextRange r = range.clamped(length_);
  if (r.length == 0) return;
  bool stop = false;
  // Example: runs {0, 3} and {3, 4} with range {2, 3} are visited as {2, 1} and {3, 2}. The
  // visitor receives references into runs_, so it must not edit this string.
  for (const Run& run : runs_) {
    if (run.range.end() <= r.location) continue;
    if (run.range.location >= r.end()) break;
    const size_t start = std::max(run.range.location, r.location);
    const size_t end = std::min(run.range.end(), r.end());
    visit(run.attributes, {start, end - start}, stop);
    if (stop) break;
  }
}

void AttributedString::append(const AttributedString& other) {
  replaceCharacters({length_, 0}, other);
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
  append(AttributedString(text, attributes));
}

void AttributedString::insert(const AttributedString& other, size_t index) {
  replaceCharacters({std::min(index, length_), 0}, other);
}

void AttributedString::replaceCharacters(TextRange range, const AttributedString& other) {
  TextRange r = range.clamped(length_);
  // Never leave half of a surrogate pair behind.
  const Utf16Place from = placeOfUtf16Offset(text_, r.location);
  const Utf16Place to = placeOfUtf16Offset(text_, r.end());
  // A bound inside a pair moves outwards, the start back by one unit and the end forward by one,
  // so the whole character is replaced.
  const size_t start = from.splitsPair ? r.location - 1 : r.location;
  const size_t end = to.splitsPair ? r.end() + 1 : r.end();
  r = {start, end - start};

  const size_t first = splitAt(r.location);
  const size_t last = splitAt(r.end());
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first),
              runs_.begin() + static_cast<std::ptrdiff_t>(last));
  for (Run& run : runs_) {
    if (run.range.location >= r.end())
      run.range.location = run.range.location - r.length + other.length_;
  }
  // Works on a copy because the runs of other count from its own start and must be moved to the
  // insertion point.
  std::vector<Run> inserted = other.runs_;
  for (Run& run : inserted) run.range.location += r.location;
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first), inserted.begin(),
               inserted.end());

  const size_t byteStart = from.byteOffset;
  // For a cut pair the byte offset is that of the character's first byte, and a character that
  // needs a pair takes four bytes in UTF-8.
  const size_t byteEnd = to.splitsPair ? to.byteOffset + 4 : to.byteOffset;
  text_.replace(byteStart, byteEnd - byteStart, other.text_);
  length_ = length_ - r.length + other.length_;
  coalesce();
}

void AttributedString::replaceCharacters(TextRange range, std::string_view text) {
  const TextRange r = range.clamped(length_);
  TextAttributes attributes;
  // Inserting at 0 in non-empty text therefore takes the style of the following character, and
  // inserting at the end that of the last one. Empty text gives no attributes.
  if (r.location < length_) {
    attributes = attributesAt(r.location);
  } else if (r.location > 0) {
    attributes = attributesAt(r.location - 1);
  }
  replaceCharacters(r, AttributedString(text, attributes));
}

AttributedString AttributedString::substring(TextRange range) const {
  TextRange r = range.clamped(length_);
  // A cut surrogate pair is taken whole.
  const Utf16Place from = placeOfUtf16Offset(text_, r.location);
  const Utf16Place to = placeOfUtf16Offset(text_, r.end());
  const size_t start = from.splitsPair ? r.location - 1 : r.location;
  const size_t end = to.splitsPair ? r.end() + 1 : r.end();
  r = {start, end - start};
  const size_t byteEnd = to.splitsPair ? to.byteOffset + 4 : to.byteOffset;

  AttributedString out(std::string_view(text_).substr(from.byteOffset, byteEnd - from.byteOffset));
  // The constructor made one plain run; the real runs replace it, shifted so that the piece starts
  // at 0.
  out.runs_.clear();
  enumerateAttributes(r, [&](const TextAttributes& a, TextRange piece, bool&) {
    out.runs_.push_back({{piece.location - r.location, piece.length}, a});
  });
  return out;
}

std::string AttributedString::substringText(TextRange range) const {
  const TextRange r = range.clamped(length_);
  const size_t start = placeOfUtf16Offset(text_, r.location).byteOffset;
  return text_.substr(start, placeOfUtf16Offset(text_, r.end()).byteOffset - start);
}

std::optional<TextRange> AttributedString::rangeOf(std::string_view needle, size_t from) const {
  // The needle gets the same repair as the stored text, so ill-formed input can match what it
  // became there. An empty needle finds nothing.
  const std::string wanted = validUtf8(needle);
  if (wanted.empty() || from >= length_) return std::nullopt;
  const Utf16Index index(text_);
  const size_t at = text_.find(wanted, index.byteOffset(from));
  if (at == std::string::npos) return std::nullopt;
  // The search runs on bytes; both the position and the length are turned back into UTF-16 units.
  return TextRange{index.utf16Offset(at), utf16Length(wanted)};
}

size_t AttributedString::byteOffset(size_t utf16Offset) const {
  return placeOfUtf16Offset(text_, utf16Offset).byteOffset;
}

}  // namespace platform

namespace platform {

AttributedString AttributedString::textBacked(std::string_view shown, std::string_view backing,
                                              const TextAttributes& attributes) {
  AttributedString out(shown, attributes);
  out.setTextBacked(backing, {0, out.length()});
  return out;
}

void AttributedString::setTextBacked(std::string_view backing, TextRange range) {
  TextAttributes backed;
  backed.backedString = TextBackedString::make(validUtf8(backing));
  // Merging sets only the backing and puts the same one on each run in the range, which lets
  // plainText join them again.
  addAttributes(backed, range);
}

std::string AttributedString::plainText(TextRange range) const {
  const TextRange r = range.clamped(length_);
  std::string out;
  size_t i = 0;
  while (i < runs_.size()) {
    // One extent: the neighbouring runs that share a backing (other
    // attributes may split a backed run), or one run without any.
    const auto& backing = runs_[i].attributes.backedString;
    size_t j = i + 1;
    while (backing && j < runs_.size() && runs_[j].attributes.backedString == backing) ++j;
    const TextRange extent{runs_[i].range.location,
                           runs_[j - 1].range.end() - runs_[i].range.location};
    i = j;
    const size_t start = std::max(extent.location, r.location);
    const size_t end = std::min(extent.end(), r.end());
    if (start >= end) continue;
    // The backing is used only when the range covers the whole extent. Example: "hi " followed by
    // a two-unit run backed by "[ok]" gives "hi [ok]" for {0, 5}, but {0, 4} gives "hi " and the
    // shown text of that one unit.
    if (backing && start == extent.location && end == extent.end())
      out += backing->text;
    else
      out += substringText({start, end - start});
  }
  return out;
}

}  // namespace platform
