#include "platform/log/RedactSecrets.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kMask = "***";

// A word that is, or ends with, one of these names a secret.
constexpr std::array<std::string_view, 21> kSecretWords = {
    "token",  "password",      "passwd", "pwd",     "sign", "signature", "key",
    "secret", "authorization", "cookie", "idcard",  "idno", "idnumber",  "cardno",
    "ticket", "phone",         "mobile", "captcha", "yzm",  "sessionid", "sessid"};
// Short or common words that name a secret only as a whole word ("iv", not
// "div"), and the verification codes' names ("sms_code", "verifyCode").
constexpr std::array<std::string_view, 10> kWholeSecretWords = {
    "tk",       "iv", "tel", "sj", "vcode", "smscode", "verifycode", "verificationcode",
    "authcode", "sid"};
// Authentication schemes: "authorization=Basic abc" hides the scheme and
// the credentials after it together.
constexpr std::array<std::string_view, 6> kAuthSchemes = {"basic",     "bearer", "digest",
                                                          "negotiate", "ntlm",   "oauth"};
// A bare "code" is a reply's status ("code":200) unless its value has the
// shape of an SMS code: 4 to 8 digits.
constexpr std::string_view kCodeName = "code";
constexpr std::size_t kMinSmsCodeDigits = 4;
constexpr std::size_t kMaxSmsCodeDigits = 8;

// Escaped quotes nest this deep at most (JSON inside JSON inside JSON...).
constexpr std::size_t kMaxEscapes = 7;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool isAlnum(char c) {
  return isDigit(c) || isUpper(c) || isLower(c);
}
bool isNameChar(char c) {
  return isAlnum(c) || c == '_' || c == '-' || c == '.' || c == '[' || c == ']';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
char toLower(char c) {
  return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isSecretWord(std::string_view word, bool allowSuffix) {
  if (word.size() < 2) return false;  // no secret word is shorter
  // The last letters first: most words differ there.
  for (std::string_view secret : kSecretWords) {
    if (word.back() != secret.back()) continue;
    if (word == secret || (allowSuffix && endsWith(word, secret))) return true;
  }
  for (std::string_view secret : kWholeSecretWords) {
    if (word.back() == secret.back() && word == secret) return true;
  }
  return false;
}

// Names longer than this are rare; they take the slow road.
constexpr std::size_t kLongestQuickName = 128;

// The words of `name`, lowercased and back to back in `letters`, word k
// being letters[starts[k], starts[k + 1]): "X-AuthToken_v2" -> x, auth,
// token, v, 2. Answers the number of words.
template <typename Letters, typename Starts>
std::size_t splitWords(std::string_view name, Letters& letters, Starts& starts) {
  std::size_t count = 0;
  std::size_t used = 0;
  starts[0] = 0;
  const auto closeWord = [&] {
    if (used > starts[count]) starts[++count] = used;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!isAlnum(c)) {
      closeWord();
      continue;
    }
    if (used > starts[count]) {
      const char previous = name[i - 1];
      const bool camelStart = isLower(previous) && isUpper(c);
      const bool acronymEnd =
          isUpper(previous) && isUpper(c) && i + 1 < name.size() && isLower(name[i + 1]);
      const bool digitEdge = isDigit(previous) != isDigit(c);
      if (camelStart || acronymEnd || digitEdge) closeWord();
    }
    letters[used++] = toLower(c);
  }
  closeWord();
  return count;
}

// A word, or two to four consecutive words together, names a secret.
bool isSecretName(std::string_view name) {
  std::array<char, kLongestQuickName> quickLetters;
  std::array<std::size_t, kLongestQuickName + 1> quickStarts;
  std::vector<char> slowLetters;
  std::vector<std::size_t> slowStarts;
  std::size_t count = 0;
  const char* letters = quickLetters.data();
  const std::size_t* starts = quickStarts.data();
  if (name.size() <= kLongestQuickName) {
    count = splitWords(name, quickLetters, quickStarts);
  } else {
    slowLetters.resize(name.size());
    slowStarts.resize(name.size() + 1);
    count = splitWords(name, slowLetters, slowStarts);
    letters = slowLetters.data();
    starts = slowStarts.data();
  }
  const auto span = [&](std::size_t first, std::size_t last) {
    return std::string_view(letters + starts[first], starts[last + 1] - starts[first]);
  };
  for (std::size_t first = 0; first < count; ++first) {
    if (isSecretWord(span(first, first), true)) return true;
    for (std::size_t last = first + 1; last < count && last < first + 4; ++last)
      if (isSecretWord(span(first, last), false)) return true;
  }
  return false;
}

// A quote, possibly escaped: ", ', \" or \\\" ... Answers its length, 0 if none.
std::size_t quoteAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  while (i < text.size() && text[i] == '\\' && i - at < kMaxEscapes) ++i;
  if (i < text.size() && (text[i] == '"' || text[i] == '\'')) return i - at + 1;
  return 0;
}

// Where a quoted value opened by `quote` closes (the index of its closing quote).
std::optional<std::size_t> closingQuote(std::string_view text, std::size_t from,
                                        std::string_view quote) {
  if (quote.size() == 1) {
    for (std::size_t i = from; i < text.size(); ++i) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == quote[0]) {
        return i;
      }
    }
    return std::nullopt;
  }
  const std::size_t found = text.find(quote, from);
  return found == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(found);
}

enum class ValueEnd {
  Tight,  // form values and JSON scalars: up to white space or punctuation
  Line,   // header-like values: may hold spaces ("Bearer abc")
};

bool endsValue(char c, ValueEnd rule) {
  switch (c) {
    case '\r':
    case '\n':
    case '"':
    case '\'':
    case '\\':
    case ',':
    case ';':
    case '&':
    case '}':
    case ']':
    case ')': return true;
    case ' ':
    case '\t':
    case '<':
    case '>':
    case '#': return rule == ValueEnd::Tight;
    default: return false;
  }
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character a "%XX" escape at `at` stands for, if there is one.
std::optional<char> percentEscapeAt(std::string_view text, std::size_t at) {
  const auto hex = hexValue;
  if (at + 3 > text.size() || text[at] != '%') return std::nullopt;
  const int high = hex(text[at + 1]), low = hex(text[at + 2]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<char>(high * 16 + low);
}

// Just past the object or list opening at `at`, brackets inside quoted texts
// not counted; the text's end when it never closes (hiding more is safe).
std::size_t balancedEnd(std::string_view text, std::size_t at) {
  int depth = 0;
  std::size_t i = at;
  while (i < text.size()) {
    if (const std::size_t quote = quoteAt(text, i)) {
      const auto close = closingQuote(text, i + quote, text.substr(i, quote));
      if (!close) return text.size();
      i = *close + quote;
      continue;
    }
    const char c = text[i++];
    if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i;
    }
  }
  return text.size();
}

// The end of a value after a percent-encoded separator ("token%3Dabc"): up
// to white space, a raw quote or an ampersand, raw or encoded. Encoded
// punctuation inside stays masked: hiding more is the safe side.
std::size_t encodedValueEnd(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && !endsValue(text[end], ValueEnd::Tight)) {
    if (percentEscapeAt(text, end) == '&') break;
    ++end;
  }
  return end;
}

struct Pair {
  std::size_t keyEnd;      // just past the key (and its closing quote)
  std::size_t valueBegin;  // first character of the value, after any opening quote
  std::size_t valueEnd;    // just past the value, before any closing quote
  bool secret;
};

// Whether `name` is the bare "code" (any case).
bool isCodeName(std::string_view name) {
  if (name.size() != kCodeName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (toLower(name[i]) != kCodeName[i]) return false;
  return true;
}

bool looksLikeSmsCode(std::string_view value) {
  if (value.size() < kMinSmsCodeDigits || value.size() > kMaxSmsCodeDigits) return false;
  for (char c : value)
    if (!isDigit(c)) return false;
  return true;
}

// The length of the percent-encoded quotes at `at` ("%22", "%5C%22",
// "%27"...), 0 if none.
std::size_t encodedQuoteAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  while (percentEscapeAt(text, i) == '\\' && i - at < 3 * kMaxEscapes) i += 3;
  const auto quote = percentEscapeAt(text, i);
  return quote == '"' || quote == '\'' ? i + 3 - at : 0;
}

// The end of an encoded value opened by the encoded quote `quote` at
// `from`: just past its closing quote, or the plain rule's end.
std::size_t encodedQuotedValueEnd(std::string_view text, std::size_t from, std::size_t quote) {
  const std::string_view opening = text.substr(from, quote);
  for (std::size_t i = from + quote; i + quote <= text.size(); ++i) {
    if (endsValue(text[i], ValueEnd::Tight) && text[i] != ',') break;
    if (text.compare(i, quote, opening) == 0) return i + quote;
    // Quote escapes compare without case ("%5c%22"): the common spellings.
    if (quote == 3 && text[i] == '%' && percentEscapeAt(text, i) == percentEscapeAt(opening, 0))
      return i + 3;
  }
  return encodedValueEnd(text, from);
}

// A JSON escape of a character, "\\u0074" (behind as many escaping
// backslashes as quotes may have), at `at`: its length, 0 if none. `letter`
// is the character, or a space for one outside ASCII (a word break).
std::size_t unicodeEscapeAt(std::string_view text, std::size_t at, char& letter) {
  std::size_t i = at;
  while (i < text.size() && text[i] == '\\' && i - at < kMaxEscapes) ++i;
  if (i == at || i + 5 > text.size() || text[i] != 'u') return 0;
  int value = 0;
  for (std::size_t k = i + 1; k < i + 5; ++k) {
    const int digit = hexValue(text[k]);
    if (digit < 0) return 0;
    value = value * 16 + digit;
  }
  letter = value < 0x80 ? static_cast<char>(value) : ' ';
  return i + 5 - at;
}

// A key's name with its escapes read as the characters they stand for.
std::string unescapedName(std::string_view name) {
  std::string out;
  char letter = 0;
  for (std::size_t i = 0; i < name.size();) {
    if (const std::size_t escape = unicodeEscapeAt(name, i, letter)) {
      out.push_back(letter);
      i += escape;
    } else {
      out.push_back(name[i++]);
    }
  }
  return out;
}

bool isAuthScheme(std::string_view word) {
  for (std::string_view scheme : kAuthSchemes) {
    if (word.size() != scheme.size()) continue;
    std::size_t i = 0;
    while (i < word.size() && toLower(word[i]) == scheme[i]) ++i;
    if (i == word.size()) return true;
  }
  return false;
}

// A markup element whose name names a secret, "<token>abc</token>": its
// text, up to its own closing tag, is the value. Only an element closed
// right after its text counts ("vector<key> x" is not one).
std::optional<Pair> elementAt(std::string_view text, std::size_t at) {
  if (text[at] != '<') return std::nullopt;
  std::size_t nameEnd = at + 1;
  while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
  if (nameEnd == at + 1 || nameEnd >= text.size() || text[nameEnd] != '>') return std::nullopt;
  const std::string_view name = text.substr(at + 1, nameEnd - at - 1);
  const std::size_t begin = nameEnd + 1;
  std::size_t end = text.find_first_of("<\r\n", begin);
  const bool closed = end != std::string_view::npos && text.substr(end).size() >= name.size() + 3 &&
                      text[end] == '<' && text[end + 1] == '/' &&
                      text.substr(end + 2, name.size()) == name &&
                      text[end + 2 + name.size()] == '>';
  if (!closed) return std::nullopt;
  return Pair{begin, begin, end, isSecretName(name)};
}

// Just past the name starting at `from`: name characters and escapes of
// characters; `escaped` tells whether there were escapes.
std::size_t nameEndFrom(std::string_view text, std::size_t from, bool& escaped) {
  std::size_t end = from;
  char letter = 0;
  while (end < text.size()) {
    if (isNameChar(text[end])) {
      ++end;
    } else if (const std::size_t escape = unicodeEscapeAt(text, end, letter)) {
      escaped = true;
      end += escape;
    } else {
      break;
    }
  }
  return end;
}

// Where to look for a key next when none starts at `at`, where a quote of
// `quote` characters begins: escaping backslashes, then the quote
// ("\\\"k\\\"..."). Each start within the
// run opens the same name, and only the one whose quote the name's closing
// quote repeats exactly can make a key: the others are passed over rather
// than each read again.
std::size_t nextQuotedKeyStart(std::string_view text, std::size_t at, std::size_t quote) {
  bool escaped = false;
  const std::size_t nameEnd = nameEndFrom(text, at + quote, escaped);
  std::size_t closing = 0;  // the closing quote's backslashes
  while (nameEnd + closing < text.size() && text[nameEnd + closing] == '\\') ++closing;
  const bool sameQuote = nameEnd > at + quote && nameEnd + closing < text.size() &&
                         text[nameEnd + closing] == text[at + quote - 1];
  if (sameQuote && closing < quote - 1) return at + (quote - 1 - closing);
  return at + quote;
}

// Whether a key or a markup element may start at a character: a name's,
// a quote's (escaped or not) or a tag's. Elsewhere nothing is read.
bool mayStartPair(char c) {
  return isNameChar(c) || c == '"' || c == '\'' || c == '\\' || c == '<';
}

// Reads `key <sep> value` starting at `at`, with sep ':' or '='. The key is a
// quoted name or a bare name beginning at `at`.
std::optional<Pair> pairAt(std::string_view text, std::size_t at) {
  const std::size_t keyQuote = quoteAt(text, at);
  // A name starts a key unless it continues another name ("%26" ends one).
  const bool continuesName =
      at > 0 && isNameChar(text[at - 1]) && !(at >= 3 && percentEscapeAt(text, at - 3));
  char letter = 0;
  if (keyQuote == 0 &&
      ((!isNameChar(text[at]) && unicodeEscapeAt(text, at, letter) == 0) || continuesName))
    return std::nullopt;
  bool escapedName = false;
  const std::size_t nameEnd = nameEndFrom(text, at + keyQuote, escapedName);
  std::string_view name = text.substr(at + keyQuote, nameEnd - at - keyQuote);
  if (name.empty()) return std::nullopt;
  std::string unescaped;
  if (escapedName) {
    unescaped = unescapedName(name);
    name = unescaped;
  }

  std::size_t i = nameEnd;
  if (keyQuote > 0) {
    if (text.substr(i, keyQuote) != text.substr(at, keyQuote)) return std::nullopt;
    i += keyQuote;
  }
  // Percent-encoded JSON: "token%22%3A%22abc" ("token" closed by an encoded quote).
  const std::size_t encodedKeyQuote = keyQuote == 0 ? encodedQuoteAt(text, i) : 0;
  if (encodedKeyQuote > 0) {
    const auto next = percentEscapeAt(text, i + encodedKeyQuote);
    if (next == ':' || next == '=') i += encodedKeyQuote;
  }
  const std::size_t keyEnd = i;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i >= text.size()) return std::nullopt;
  // A percent-encoded separator: "token%3Dabc" in an encoded query or form.
  if (const auto encoded = percentEscapeAt(text, i); encoded == '=' || encoded == ':') {
    const std::size_t valueBegin = i + 3;
    if (encoded == ':' && percentEscapeAt(text, valueBegin) == '/') return std::nullopt;
    const std::size_t valueQuote = encodedQuoteAt(text, valueBegin);
    const std::size_t valueEnd = valueQuote > 0
                                     ? encodedQuotedValueEnd(text, valueBegin, valueQuote)
                                     : encodedValueEnd(text, valueBegin);
    Pair pair{keyEnd, valueBegin, valueEnd, isSecretName(name)};
    if (!pair.secret && isCodeName(name)) {
      const std::size_t inner = valueBegin + valueQuote;
      const std::size_t innerEnd = valueQuote > 0 ? valueEnd - valueQuote : valueEnd;
      pair.secret = innerEnd > inner && looksLikeSmsCode(text.substr(inner, innerEnd - inner));
    }
    return pair;
  }
  if (text[i] != ':' && text[i] != '=') return std::nullopt;
  const char separator = text[i++];
  // "a::b", "a==b" and "https://" are not pairs; "a => b" is.
  if (i < text.size() && (text[i] == separator || (separator == ':' && text[i] == '/'))) {
    return std::nullopt;
  }
  if (separator == '=' && i < text.size() && text[i] == '>') ++i;
  while (i < text.size() && isBlank(text[i])) ++i;

  Pair pair{keyEnd, i, i, isSecretName(name)};
  const bool maybeSmsCode = !pair.secret && isCodeName(name);
  if (i >= text.size()) return pair;
  if (text[i] == '{' || text[i] == '[') {
    // A secret's object or list goes whole; any other's is scanned for its own pairs.
    if (pair.secret) pair.valueEnd = balancedEnd(text, i);
    return pair;
  }

  if (const std::size_t valueQuote = quoteAt(text, i)) {
    pair.valueBegin = i + valueQuote;
    const auto close = closingQuote(text, pair.valueBegin, text.substr(i, valueQuote));
    pair.valueEnd = close ? *close : text.find_first_of("\r\n", pair.valueBegin);
    if (pair.valueEnd == std::string_view::npos) pair.valueEnd = text.size();
    if (maybeSmsCode)
      pair.secret = looksLikeSmsCode(text.substr(pair.valueBegin, pair.valueEnd - pair.valueBegin));
    return pair;
  }
  const ValueEnd rule = (keyQuote == 0 && separator == ':') ? ValueEnd::Line : ValueEnd::Tight;
  std::size_t end = i;
  while (end < text.size() && !endsValue(text[end], rule)) ++end;
  if (rule == ValueEnd::Line) {
    while (end > i && isBlank(text[end - 1])) --end;
  }
  // "authorization=Basic abc": the credentials after the scheme as well.
  if (pair.secret && rule == ValueEnd::Tight && isAuthScheme(text.substr(i, end - i))) {
    std::size_t next = end;
    while (next < text.size() && isBlank(text[next])) ++next;
    if (next > end && next < text.size() && !endsValue(text[next], rule)) {
      end = next;
      while (end < text.size() && !endsValue(text[end], rule)) ++end;
    }
  }
  pair.valueEnd = end;
  if (maybeSmsCode) pair.secret = looksLikeSmsCode(text.substr(i, end - i));
  return pair;
}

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

// Digits in groups of the given sizes joined by one separator, a space or
// a dash, the same each time ("138 1234 5678"), not running on into a
// word, a decimal or a further group: answers the length, 0 if none.
std::size_t digitGroupsAt(std::string_view text, std::size_t at,
                          std::initializer_list<std::size_t> sizes) {
  std::size_t i = at;
  char separator = 0;
  for (const std::size_t size : sizes) {
    if (i != at) {
      if (i >= text.size() || (text[i] != ' ' && text[i] != '-')) return 0;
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

// A mobile number written in groups, "138 1234 5678" or "138-1234-5678",
// maybe after the country code "86" and the same separator.
std::size_t groupedMobileAt(std::string_view text, std::size_t at) {
  if (isMobileStart(text.substr(at))) return digitGroupsAt(text, at, {3, 4, 4});
  if (text.substr(at, 2) == "86" && at + 3 < text.size() && isMobileStart(text.substr(at + 3)))
    return digitGroupsAt(text, at, {2, 3, 4, 4});
  return 0;
}

// A bank card number: 16 digits, whole or in four groups of four.
std::size_t cardNumberAt(std::string_view text, std::size_t at) {
  if (const std::size_t whole = digitGroupsAt(text, at, {16})) return whole;
  return digitGroupsAt(text, at, {4, 4, 4, 4});
}

// 17 digits then a digit or X, not inside a longer number or word, region
// code first, birth date at characters 7 to 14. Mobile and card numbers
// as well.
// The length of the number to hide at `at`, the start of a run of digits;
// 0 when it is none of those.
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

// Only a run of digits can start one; the text between is copied in spans.
std::string maskIdNumbers(std::string text) {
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

// Where to cut `text` at most `limit` bytes in: not inside a UTF-8
// character, nor inside a word or number (whose tail could be a secret's
// start that no longer reads as one).
std::size_t cutPoint(std::string_view text, std::size_t limit) {
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::size_t wordStart = cut;
  while (wordStart > 0 && isAlnum(text[wordStart - 1])) --wordStart;
  return wordStart > 0 ? wordStart : cut;
}

}  // namespace

std::string redactLogLine(std::string_view line, std::size_t limit) {
  if (line.size() <= limit) return redactSecrets(line);
  const std::size_t cut = cutPoint(line, limit);
  std::string out = redactSecrets(line.substr(0, cut));
  if (!out.empty() && out.back() != ' ') out += ' ';
  out += "[";
  out += std::to_string(line.size() - cut);
  out += " more bytes not logged]";
  return out;
}

std::string redactSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;  // the text before this is in `out`
  std::size_t i = 0;
  while (i < text.size()) {
    if (!mayStartPair(text[i])) {
      ++i;
      continue;
    }
    auto pair = elementAt(text, i);
    if (!pair) pair = pairAt(text, i);
    if (!pair) {
      if (const std::size_t quote = quoteAt(text, i); quote > 1) {
        i = nextQuotedKeyStart(text, i, quote);
        continue;
      }
      // Step over a whole bare name so its tail is never read as a new key.
      ++i;
      if (isNameChar(text[i - 1])) {
        while (i < text.size() && isNameChar(text[i])) ++i;
      }
      continue;
    }
    if (!pair->secret || pair->valueBegin == pair->valueEnd) {
      // Keep the key; its value is scanned like any other text (nested pairs, URLs).
      i = pair->keyEnd;
      continue;
    }
    out.append(text.substr(copied, pair->valueBegin - copied));
    out += kMask;
    i = copied = pair->valueEnd;
  }
  out.append(text.substr(copied));
  return maskIdNumbers(std::move(out));
}

}  // namespace platform
