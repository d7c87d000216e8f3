/*
 * Merges and clears sets of optional text attributes, and makes backing texts with identities of
 * their own. merge() and remove() name each field, so an attribute added to TextAttributes needs a
 * line in both; empty() compares whole sets and follows by itself.
 */
#include "platform/ui/TextAttributes.h"

#include <atomic>

namespace platform {
namespace {

// Leaves `into` alone when `from` is unset, so merging can replace a value but not clear one; that
// takes remove().
template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
  if (from) into = from;
}

}  // namespace

TextBackedString TextBackedString::make(std::string text) {
  // One counter for all threads: fetch_add gives each call a different number, and relaxed order
  // is enough since nothing else is synchronized through it. Starting at 1 keeps made backings
  // apart from the default identity 0.
  static std::atomic<std::uint64_t> next{1};
  return TextBackedString{std::move(text), next.fetch_add(1, std::memory_order_relaxed)};
}

void TextAttributes::merge(const TextAttributes& over) {
  take(font, over.font);
  take(foregroundColor, over.foregroundColor);
  // A shared_ptr rather than an optional, so take() does not fit; null counts as unset.
  if (over.foregroundPattern) foregroundPattern = over.foregroundPattern;
  take(backgroundColor, over.backgroundColor);
  take(strokeWidth, over.strokeWidth);
  take(strokeColor, over.strokeColor);
  take(shadow, over.shadow);
  take(paragraphStyle, over.paragraphStyle);
  take(underlineStyle, over.underlineStyle);
  take(underlineColor, over.underlineColor);
  take(strikethroughStyle, over.strikethroughStyle);
  take(strikethroughColor, over.strikethroughColor);
  take(kern, over.kern);
  take(baselineOffset, over.baselineOffset);
  take(link, over.link);
  take(attachment, over.attachment);
  take(backedString, over.backedString);
}

void TextAttributes::remove(TextAttributeKey key) {
  switch (key) {
    case TextAttributeKey::Font: font.reset(); break;
    case TextAttributeKey::ForegroundColor: foregroundColor.reset(); break;
    case TextAttributeKey::ForegroundPattern: foregroundPattern.reset(); break;
    case TextAttributeKey::BackgroundColor: backgroundColor.reset(); break;
    case TextAttributeKey::StrokeWidth: strokeWidth.reset(); break;
    case TextAttributeKey::StrokeColor: strokeColor.reset(); break;
    case TextAttributeKey::Shadow: shadow.reset(); break;
    case TextAttributeKey::ParagraphStyle: paragraphStyle.reset(); break;
    case TextAttributeKey::UnderlineStyle: underlineStyle.reset(); break;
    case TextAttributeKey::UnderlineColor: underlineColor.reset(); break;
    case TextAttributeKey::StrikethroughStyle: strikethroughStyle.reset(); break;
    case TextAttributeKey::StrikethroughColor: strikethroughColor.reset(); break;
    case TextAttributeKey::Kern: kern.reset(); break;
    case TextAttributeKey::BaselineOffset: baselineOffset.reset(); break;
    case TextAttributeKey::Link: link.reset(); break;
    case TextAttributeKey::Attachment: attachment.reset(); break;
    case TextAttributeKey::BackedString: backedString.reset(); break;
  }
}

bool TextAttributes::empty() const {
  // A value set to its neutral amount still counts as set: a kern of 0 makes this false.
  return *this == TextAttributes();
}

}  // namespace platform
