#include "platform/log/RedactSecrets.h"

#include <array>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kMask = "***";

// A word that is, or ends with, one of these names a secret.
constexpr std::array<std::string_view, 19> kSecretWords = {
    "token",  "password",      "passwd", "pwd",     "sign", "signature", "key",
    "secret", "authorization", "cookie", "idcard",  "idno", "idnumber",  "cardno",
    "ticket", "phone",         "mobile", "captcha", "yzm"};
// Short or common words that name a secret only as a whole word ("iv", not
// "div"), and the verification codes' names ("sms_code", "verifyCode").
constexpr std::array<std::string_view, 9> kWholeSecretWords = {
    "tk", "iv", "tel", "sj", "vcode", "smscode", "verifycode", "verificationcode", "authcode"};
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

// "X-AuthToken_v2" -> x, auth, token, v, 2
std::vector<std::string> wordsOf(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!isAlnum(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    if (!word.empty()) {
      const char previous = name[i - 1];
      const bool camelStart = isLower(previous) && isUpper(c);
      const bool acronymEnd =
          isUpper(previous) && isUpper(c) && i + 1 < name.size() && isLower(name[i + 1]);
      const bool digitEdge = isDigit(previous) != isDigit(c);
      if (camelStart || acronymEnd || digitEdge) {
        words.push_back(std::move(word));
        word.clear();
      }
    }
    word.push_back(toLower(c));
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool isSecretWord(std::string_view word, bool allowSuffix) {
  for (std::string_view secret : kSecretWords) {
    if (word == secret || (allowSuffix && endsWith(word, secret))) return true;
  }
  for (std::string_view secret : kWholeSecretWords) {
    if (word == secret) return true;
  }
  return false;
}

bool isSecretName(std::string_view name) {
  const std::vector<std::string> words = wordsOf(name);
  for (std::size_t first = 0; first < words.size(); ++first) {
    if (isSecretWord(words[first], true)) return true;
    std::string joined = words[first];
    for (std::size_t last = first + 1; last < words.size() && last < first + 4; ++last) {
      joined += words[last];
      if (isSecretWord(joined, false)) return true;
    }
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

// The character a "%XX" escape at `at` stands for, if there is one.
std::optional<char> percentEscapeAt(std::string_view text, std::size_t at) {
  const auto hex = [](char c) -> int {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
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

// Reads `key <sep> value` starting at `at`, with sep ':' or '='. The key is a
// quoted name or a bare name beginning at `at`.
std::optional<Pair> pairAt(std::string_view text, std::size_t at) {
  const std::size_t keyQuote = quoteAt(text, at);
  // A name starts a key unless it continues another name ("%26" ends one).
  const bool continuesName =
      at > 0 && isNameChar(text[at - 1]) && !(at >= 3 && percentEscapeAt(text, at - 3));
  if (keyQuote == 0 && (!isNameChar(text[at]) || continuesName)) return std::nullopt;
  std::size_t nameEnd = at + keyQuote;
  while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
  const std::string_view name = text.substr(at + keyQuote, nameEnd - at - keyQuote);
  if (name.empty()) return std::nullopt;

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
  // "a::b", "a==b" and "https://" are not pairs.
  if (i < text.size() && (text[i] == separator || (separator == ':' && text[i] == '/'))) {
    return std::nullopt;
  }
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

// 17 digits then a digit or X, not inside a longer number or word, region
// code first, birth date at characters 7 to 14. Mobile numbers as well.
std::string maskIdNumbers(std::string text) {
  constexpr std::size_t kLength = 18;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (isDigit(text[i]) && (i == 0 || !isDigit(text[i - 1]))) {
      if (const std::size_t mobile = mobileNumberAt(text, i)) {
        out += kMask;
        i += mobile;
        continue;
      }
    }
    const bool startsHere =
        (i == 0 || (!isDigit(text[i - 1]) && text[i - 1] != '.')) && i + kLength <= text.size();
    if (startsHere) {
      std::size_t digits = 0;
      while (digits < kLength - 1 && isDigit(text[i + digits])) ++digits;
      const char last = text[i + kLength - 1];
      const bool shape = digits == kLength - 1 && (isDigit(last) || last == 'X' || last == 'x') &&
                         (i + kLength == text.size() || !isAlnum(text[i + kLength]));
      if (shape && text[i] != '0' &&
          isPlausibleBirthDate(std::string_view(text).substr(i + 6, 8))) {
        out += kMask;
        i += kLength;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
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
  std::size_t i = 0;
  while (i < text.size()) {
    const auto pair = pairAt(text, i);
    if (!pair) {
      // Step over a whole bare name so its tail is never read as a new key.
      std::size_t next = i + 1;
      if (isNameChar(text[i])) {
        while (next < text.size() && isNameChar(text[next])) ++next;
      }
      out.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    if (!pair->secret || pair->valueBegin == pair->valueEnd) {
      // Keep the key; its value is scanned like any other text (nested pairs, URLs).
      out.append(text.substr(i, pair->keyEnd - i));
      i = pair->keyEnd;
      continue;
    }
    out.append(text.substr(i, pair->valueBegin - i));
    out += kMask;
    i = pair->valueEnd;
  }
  return maskIdNumbers(std::move(out));
}

}  // namespace platform
