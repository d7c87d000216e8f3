#include "platform/log/internal/SecretNumbers.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/internal/TextChars.h"

namespace platform::log::detail {
namespace {

constexpr std::string_view kMask = "***";

bool isPlausibleBirthDate(std::string_view digits) {  // YYYYMMDD
  const int century = (digits[0] - '0') * 10 + (digits[1] - '0');
  const int month = (digits[4] - '0') * 10 + (digits[5] - '0');
  const int day = (digits[6] - '0') * 10 + (digits[7] - '0');
  return century >= 18 && century <= 20 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The length of an extension written right after a number ("ext8001",
// "x12"), 0 if none.
std::size_t extensionAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  if (i + 3 <= text.size() && toLower(text[i]) == 'e' && toLower(text[i + 1]) == 'x' &&
      toLower(text[i + 2]) == 't') {
    i += 3;
  } else if (i < text.size() && toLower(text[i]) == 'x') {
    i += 1;
  } else {
    return 0;
  }
  const std::size_t digits = i;
  while (i < text.size() && i - digits < 6 && isDigit(text[i])) ++i;
  if (i == digits || (i < text.size() && isAlnum(text[i]))) return 0;
  return i - at;
}

// A mobile number of 11 digits, "1" then 3 to 9, alone (not inside a longer
// number, a word or a decimal), optionally after the country code "86", and
// with an extension written right after it.
std::size_t mobileNumberAt(std::string_view text, std::size_t at) {
  if (at > 0 && (isAlnum(text[at - 1]) || text[at - 1] == '.')) return 0;
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  const std::size_t extension = extensionAt(text, end);
  if (extension == 0 && end < text.size() &&
      (isAlnum(text[end]) || (text[end] == '.' && end + 1 < text.size() && isDigit(text[end + 1]))))
    return 0;
  std::string_view digits = text.substr(at, end - at);
  if (digits.size() == 13 && digits.substr(0, 2) == "86") digits.remove_prefix(2);
  if (digits.size() != 11 || digits[0] != '1' || digits[1] < '3') return 0;
  return end + extension - at;
}

bool isGroupSeparator(char c) {
  return c == ' ' || c == '-' || c == '.';
}

// Digits in groups of the given sizes joined by one separator, a space, a
// dash or a dot, the same each time ("138 1234 5678", "4111.1111..."), not
// running on into a word, a decimal or a further group: answers the
// length, 0 if none.
std::size_t digitGroupsAt(std::string_view text, std::size_t at,
                          std::initializer_list<std::size_t> sizes) {
  std::size_t i = at;
  char separator = 0;
  for (const std::size_t size : sizes) {
    if (i != at) {
      if (i >= text.size() || !isGroupSeparator(text[i])) return 0;
      if (separator == 0) separator = text[i];
      if (text[i++] != separator) return 0;
    }
    for (std::size_t k = 0; k < size; ++k, ++i)
      if (i >= text.size() || !isDigit(text[i])) return 0;
  }
  if (i < text.size() && isAlnum(text[i])) return 0;
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == separator) && isDigit(text[i + 1]))
    return 0;
  return i - at;
}

bool isMobileStart(std::string_view digits) {
  return digits.size() >= 2 && digits[0] == '1' && digits[1] >= '3';
}

// A mobile number written in groups, "138 1234 5678", "138-1234-5678",
// "138.1234.5678" or "138 12345678", maybe after the country code "86" and
// the same separator.
std::size_t groupedMobileAt(std::string_view text, std::size_t at) {
  if (isMobileStart(text.substr(at))) {
    if (const std::size_t length = digitGroupsAt(text, at, {3, 4, 4})) return length;
    return digitGroupsAt(text, at, {3, 8});
  }
  if (text.substr(at, 2) == "86" && at + 3 < text.size() && isMobileStart(text.substr(at + 3)))
    return digitGroupsAt(text, at, {2, 3, 4, 4});
  return 0;
}

// The Luhn check every card number carries in its last digit.
bool passesLuhn(std::string_view text, std::size_t at, std::size_t length) {
  int sum = 0;
  int position = 0;
  for (std::size_t i = at + length; i-- > at;) {
    if (!isDigit(text[i])) continue;
    int digit = text[i] - '0';
    if (position++ % 2 == 1) digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
    sum += digit;
  }
  return sum % 10 == 0;
}

// A 15- or 19-digit number is a card's when it passes the Luhn check or
// starts as the card schemes do (3 to 6); a 16-digit one always is.
bool mayBeCard(std::string_view text, std::size_t at, std::size_t length) {
  return (text[at] >= '3' && text[at] <= '6') || passesLuhn(text, at, length);
}

// A bank card number: 16 digits, whole or in four groups of four; 15 or 19
// digits (see mayBeCard), whole or grouped as printed (4-6-5, 4-4-4-4-3,
// 6-13).
std::size_t cardNumberAt(std::string_view text, std::size_t at) {
  for (const std::size_t whole : {std::size_t{15}, std::size_t{19}}) {
    if (const std::size_t length = digitGroupsAt(text, at, {whole}))
      return mayBeCard(text, at, length) ? length : 0;
  }
  if (const std::size_t whole = digitGroupsAt(text, at, {16})) return whole;
  std::size_t grouped = digitGroupsAt(text, at, {4, 4, 4, 4, 3});
  if (grouped == 0) grouped = digitGroupsAt(text, at, {4, 6, 5});
  if (grouped == 0) grouped = digitGroupsAt(text, at, {6, 13});
  if (grouped > 0) return mayBeCard(text, at, grouped) ? grouped : 0;
  return digitGroupsAt(text, at, {4, 4, 4, 4});
}

// A mobile number whose first three digits stand in brackets,
// "(138)1234-5678", "(138) 1234 5678": its length from the digits at `at`
// (the bracket before them is the caller's), 0 if none.
std::size_t bracketedMobileAt(std::string_view text, std::size_t at) {
  if (at == 0 || text[at - 1] != '(' || !isMobileStart(text.substr(at))) return 0;
  if (at + 4 > text.size() || !isDigit(text[at + 2]) || text[at + 3] != ')') return 0;
  std::size_t i = at + 4;
  if (i < text.size() && text[i] == ' ') ++i;
  if (const std::size_t rest = digitGroupsAt(text, i, {8})) return i + rest - at;
  if (const std::size_t rest = digitGroupsAt(text, i, {4, 4})) return i + rest - at;
  return 0;
}

// A first-generation resident ID number: 15 digits, region code first
// (1 to 8), a birth date as YYMMDD at characters 7 to 12.
bool isShortIdNumber(std::string_view text, std::size_t at, std::size_t length) {
  if (length != 15 || text[at] < '1' || text[at] > '8') return false;
  const int month = (text[at + 8] - '0') * 10 + (text[at + 9] - '0');
  const int day = (text[at + 10] - '0') * 10 + (text[at + 11] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The number to hide at `at`, the start of a run of digits: its length,
// and in `begin` where the mask starts (before a bracket that belongs to
// it); 0 when it is none of these: a mobile number; a card number; a
// resident ID number (17 digits then a digit or X, or 15 digits, not
// inside a longer number or word, region code first, birth date at
// characters 7 to 14, or 7 to 12).
std::size_t maskedNumberAt(std::string_view text, std::size_t at, std::size_t& begin) {
  constexpr std::size_t kLength = 18;
  begin = at;
  if (const std::size_t mobile = mobileNumberAt(text, at)) return mobile;
  if (const std::size_t bracketed = bracketedMobileAt(text, at)) {
    begin = at - 1;
    return bracketed + 1;
  }
  const bool alone = at == 0 || (!isAlnum(text[at - 1]) && text[at - 1] != '.');
  if (alone) {
    if (const std::size_t grouped = groupedMobileAt(text, at)) return grouped;
    if (const std::size_t card = cardNumberAt(text, at)) return card;
    if (const std::size_t whole = digitGroupsAt(text, at, {15}); isShortIdNumber(text, at, whole))
      return whole;
  }
  if ((at > 0 && text[at - 1] == '.') || at + kLength > text.size()) return 0;
  std::size_t digits = 0;
  while (digits < kLength - 1 && isDigit(text[at + digits])) ++digits;
  const char last = text[at + kLength - 1];
  const bool shape = digits == kLength - 1 && (isDigit(last) || last == 'X' || last == 'x') &&
                     (at + kLength == text.size() || !isAlnum(text[at + kLength]));
  if (shape && text[at] != '0' && isPlausibleBirthDate(text.substr(at + 6, 8))) return kLength;
  return 0;
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

// The numbers to hide, in order. Only a run of digits can start one.
std::vector<Span> maskedSpans(std::string_view text) {
  std::vector<Span> spans;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isDigit(text[i]) || (i > 0 && isDigit(text[i - 1]))) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    const std::size_t masked = maskedNumberAt(text, i, begin);
    if (masked == 0) {
      ++i;
      continue;
    }
    spans.push_back({begin, begin + masked});
    i = begin + masked;
  }
  return spans;
}

// The ASCII form of a full-width character a number may be written with
// (digits, brackets, a dash, a dot, the ideographic space) at `at`: 0 if
// there is none there.
char asciiOfFullWidthAt(std::string_view text, std::size_t at) {
  if (at + 3 > text.size()) return 0;
  const auto b0 = static_cast<unsigned char>(text[at]);
  const auto b1 = static_cast<unsigned char>(text[at + 1]);
  const auto b2 = static_cast<unsigned char>(text[at + 2]);
  if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return ' ';
  if (b0 != 0xEF || b1 != 0xBC) return 0;
  if (b2 >= 0x90 && b2 <= 0x99) return static_cast<char>('0' + (b2 - 0x90));
  switch (b2) {
    case 0x88: return '(';
    case 0x89: return ')';
    case 0x8D: return '-';
    case 0x8E: return '.';
    default: return 0;
  }
}

bool hasFullWidthDigit(std::string_view text) {
  for (std::size_t at = text.find('\xEF'); at != std::string_view::npos;
       at = text.find('\xEF', at + 1)) {
    if (isDigit(asciiOfFullWidthAt(text, at))) return true;
  }
  return false;
}

// The spans of a text that writes digits full-width ("１３８..."): found
// in its ASCII form, answered in the text's own bytes.
std::vector<Span> maskedSpansOfFullWidth(std::string_view text) {
  std::string ascii;
  std::vector<std::size_t> origin;  // origin[k]: where ascii[k] stands in text
  ascii.reserve(text.size());
  origin.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size();) {
    origin.push_back(i);
    if (const char c = asciiOfFullWidthAt(text, i)) {
      ascii.push_back(c);
      i += 3;
    } else {
      ascii.push_back(text[i++]);
    }
  }
  origin.push_back(text.size());
  std::vector<Span> spans = maskedSpans(ascii);
  for (Span& span : spans) span = {origin[span.begin], origin[span.end]};
  return spans;
}

}  // namespace

std::string maskSecretNumbers(std::string text) {
  const std::vector<Span> spans =
      hasFullWidthDigit(text) ? maskedSpansOfFullWidth(text) : maskedSpans(text);
  if (spans.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (const Span& span : spans) {
    out.append(text, copied, span.begin - copied);
    out += kMask;
    copied = span.end;
  }
  out.append(text, copied);
  return out;
}

}  // namespace platform::log::detail
