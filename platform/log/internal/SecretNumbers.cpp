#include "platform/log/internal/SecretNumbers.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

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

// A mobile number of 11 digits, "1" then 3 to 9, alone (not inside a longer
// number, a word or a decimal), optionally after the country code "86".
std::size_t mobileNumberAt(std::string_view text, std::size_t at) {
  if (at > 0 && (isAlnum(text[at - 1]) || text[at - 1] == '.')) return 0;
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  if (end < text.size() &&
      (isAlnum(text[end]) || (text[end] == '.' && end + 1 < text.size() && isDigit(text[end + 1]))))
    return 0;
  std::string_view digits = text.substr(at, end - at);
  if (digits.size() == 13 && digits.substr(0, 2) == "86") digits.remove_prefix(2);
  if (digits.size() != 11 || digits[0] != '1' || digits[1] < '3') return 0;
  return end - at;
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

// A mobile number written in groups, "138 1234 5678", "138-1234-5678" or
// "138.1234.5678", maybe after the country code "86" and the same separator.
std::size_t groupedMobileAt(std::string_view text, std::size_t at) {
  if (isMobileStart(text.substr(at))) return digitGroupsAt(text, at, {3, 4, 4});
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

// The length of the number to hide at `at`, the start of a run of digits;
// 0 when it is none of these: a mobile number; a card number; a resident
// ID number (17 digits then a digit or X, not inside a longer number or
// word, region code first, birth date at characters 7 to 14).
std::size_t maskedNumberAt(std::string_view text, std::size_t at) {
  constexpr std::size_t kLength = 18;
  if (const std::size_t mobile = mobileNumberAt(text, at)) return mobile;
  const bool alone = at == 0 || (!isAlnum(text[at - 1]) && text[at - 1] != '.');
  if (alone) {
    if (const std::size_t grouped = groupedMobileAt(text, at)) return grouped;
    if (const std::size_t card = cardNumberAt(text, at)) return card;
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

}  // namespace

// Only a run of digits can start one; the text between is copied in spans.
std::string maskSecretNumbers(std::string text) {
  std::string out;
  std::size_t copied = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isDigit(text[i]) || (i > 0 && isDigit(text[i - 1]))) {
      ++i;
      continue;
    }
    const std::size_t masked = maskedNumberAt(text, i);
    if (masked == 0) {
      ++i;
      continue;
    }
    if (copied == 0) out.reserve(text.size());
    out.append(text, copied, i - copied);
    out += kMask;
    i += masked;
    copied = i;
  }
  if (copied == 0) return text;
  out.append(text, copied);
  return out;
}

}  // namespace platform::log::detail
