#include "platform/log/RedactSecrets.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/log/internal/SecretNumbers.h"
#include "platform/log/internal/TextChars.h"
#include "platform/values/Utf8.h"

namespace platform {
namespace {

using log::detail::isAlnum;
using log::detail::isBlank;
using log::detail::isDigit;
using log::detail::isLower;
using log::detail::isUpper;
using log::detail::toLower;

constexpr std::string_view kMask = "***";

// A word that is, or ends with, one of these names a secret.
constexpr std::array<std::string_view, 34> kSecretWords = {
    "token",       "tokens", "password",  "passwords", "passwd",        "pwd",      "sign",
    "signature",   "key",    "secret",    "secrets",   "authorization", "cookie",   "cookies",
    "idcard",      "idno",   "idnumber",  "cardno",    "ticket",        "phone",    "mobile",
    "captcha",     "yzm",    "sessionid", "sessid",    "passphrase",    "passcode", "credential",
    "credentials", "auth",   "jwt",       "otp",       "cvv",           "cvc"};
// Short or common words that name a secret only as a whole word ("iv", not
// "div"; "pin", not "spin"), and the verification codes' names ("sms_code",
// "verifyCode", "check_code").
constexpr std::array<std::string_view, 14> kWholeSecretWords = {
    "tk",       "iv",  "tel",  "sj",  "vcode",   "smscode",  "verifycode", "verificationcode",
    "authcode", "sid", "pass", "pin", "session", "checkcode"};
// Chinese names of secrets: a key holding one names a secret.
constexpr std::array<std::string_view, 12> kChineseSecretWords = {
    "密码", "口令", "验证码", "校验码", "动态码", "令牌",
    "密钥", "秘钥", "身份证", "手机",   "卡号",   "证件号"};
// A value under a name ending so is a header's whole line ("Cookie: a=1;
// b=2", "Authorization: Digest username=\"u\", response=\"...\"").
constexpr std::array<std::string_view, 3> kWholeLineNames = {"cookie", "cookies", "authorization"};
constexpr std::array<std::string_view, 1> kAuthorizationNames = {"authorization"};
// Authentication schemes: "authorization=Basic abc" hides the scheme and
// the credentials after it together.
constexpr std::array<std::string_view, 6> kAuthSchemes = {"basic",     "bearer", "digest",
                                                          "negotiate", "ntlm",   "oauth"};
// A bare "code" is a reply's status ("code":200) unless its value has the
// shape of an SMS code: 4 to 8 digits.
constexpr std::string_view kCodeName = "code";
constexpr std::size_t kMinSmsCodeDigits = 4;
constexpr std::size_t kMaxSmsCodeDigits = 8;
// A bare "response" is a digest's answer when its value is a hash in hex.
constexpr std::string_view kResponseName = "response";

// Escaped quotes nest this deep at most (JSON inside JSON inside JSON...).
constexpr std::size_t kMaxEscapes = 7;

bool isNameChar(char c) {
  return isAlnum(c) || c == '_' || c == '-' || c == '.' || c == '[' || c == ']';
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

// A run of letters and digits, read whole without regard to case
// ("pAsSwOrD" splits into no words of its own), names a secret.
bool hasSecretRun(std::string_view name) {
  std::string run;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && isAlnum(name[i])) {
      run.push_back(toLower(name[i]));
      continue;
    }
    if (isSecretWord(run, true)) return true;
    run.clear();
  }
  return false;
}

bool hasChineseSecretWord(std::string_view name) {
  for (std::string_view word : kChineseSecretWords)
    if (name.find(word) != std::string_view::npos) return true;
  return false;
}

// A word, or two to four consecutive words together, names a secret; so
// does a whole run of letters, or a Chinese name of a secret.
bool isSecretName(std::string_view name) {
  if (hasSecretRun(name) || hasChineseSecretWord(name)) return true;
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
  Tight,      // form values and JSON scalars: up to white space or punctuation
  Line,       // header-like values: may hold spaces ("Bearer abc")
  WholeLine,  // a cookie or authorization header's: to the line's end
  Cookies,    // cookies in a form: to the line's end or an ampersand
};

bool endsValue(char c, ValueEnd rule) {
  if (rule == ValueEnd::WholeLine || rule == ValueEnd::Cookies)
    return c == '\r' || c == '\n' || (c == '&' && rule == ValueEnd::Cookies);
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

// An encoded character at `at` of the pairs' punctuation, once ("%3D") or
// twice ("%253D", a query carried in another's value): the character and
// the escape's length.
struct Encoded {
  char character = 0;
  std::size_t length = 0;
};
Encoded encodedAt(std::string_view text, std::size_t at) {
  const auto once = percentEscapeAt(text, at);
  if (!once) return {};
  if (*once == '%') {
    if (at + 5 > text.size()) return {};
    const int high = hexValue(text[at + 3]), low = hexValue(text[at + 4]);
    if (high < 0 || low < 0) return {};
    return {static_cast<char>(high * 16 + low), 5};
  }
  return {*once, 3};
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
    if (encodedAt(text, end).character == '&') break;
    ++end;
  }
  return end;
}

struct Pair {
  std::size_t keyEnd;      // just past the key (and its closing quote)
  std::size_t valueBegin;  // first character of the value, after any opening quote
  std::size_t valueEnd;    // just past the value, before any closing quote
  bool secret;
  // A markup element's attributes, between its name and its text: read
  // for pairs of their own.
  std::size_t attributesBegin = 0;
  std::size_t attributesEnd = 0;
  // The key is a form field's "value" (or a meta tag's "content").
  bool namesFieldValue = false;
};

// Whether `name` is `word` (lower case) in any case.
bool isNamed(std::string_view name, std::string_view word) {
  if (name.size() != word.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (toLower(name[i]) != word[i]) return false;
  return true;
}

// Whether `name` ends with one of `words` (lower case) in any case.
template <std::size_t N>
bool endsWithOneOf(std::string_view name, const std::array<std::string_view, N>& words) {
  for (std::string_view word : words) {
    if (name.size() < word.size()) continue;
    if (isNamed(name.substr(name.size() - word.size()), word)) return true;
  }
  return false;
}

bool looksLikeSmsCode(std::string_view value) {
  if (value.size() < kMinSmsCodeDigits || value.size() > kMaxSmsCodeDigits) return false;
  for (char c : value)
    if (!isDigit(c)) return false;
  return true;
}

// A digest's answer: an MD5, SHA-1 or SHA-256 in hex.
bool looksLikeDigest(std::string_view value) {
  if (value.size() != 32 && value.size() != 40 && value.size() != 64) return false;
  for (char c : value)
    if (hexValue(c) < 0) return false;
  return true;
}

// Whether `text` holds `word` (lower case) in any case.
bool holdsNamed(std::string_view text, std::string_view word) {
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
    if (isNamed(text.substr(i, word.size()), word)) return true;
  return false;
}

// How far back an address's start is looked for from one of its parameters.
constexpr std::size_t kAddressLookBack = 512;

// Whether the key at `at` is a parameter of an address: it follows "?", "&"
// or "#" (maybe percent-encoded, once or twice), in a run without blanks or
// quotes that holds a scheme's "://" (maybe encoded) not far before it:
// "https://h/cb?code=...", "r=https%3A%2F%2Fh%2Fcb%3Fcode%3D...".
bool isAddressParameter(std::string_view text, std::size_t at) {
  if (at == 0) return false;
  const auto isMark = [](char c) { return c == '?' || c == '&' || c == '#'; };
  bool afterMark = isMark(text[at - 1]);
  for (const std::size_t length : {std::size_t{3}, std::size_t{5}}) {
    if (afterMark || at < length) continue;
    const Encoded encoded = encodedAt(text, at - length);
    afterMark = encoded.length == length && isMark(encoded.character);
  }
  if (!afterMark) return false;
  const std::size_t limit = at > kAddressLookBack ? at - kAddressLookBack : 0;
  std::size_t begin = at;
  while (begin > limit) {
    const char c = text[begin - 1];
    if (isBlank(c) || c == '\r' || c == '\n' || c == '"' || c == '\'' || c == '<' || c == '>')
      break;
    --begin;
  }
  const std::string_view run = text.substr(begin, at - begin);
  return run.find("://") != std::string_view::npos || holdsNamed(run, "%3a%2f%2f") ||
         holdsNamed(run, "%253a%252f%252f");
}

// Whether a scalar `value` under `name`, a key at `at` that names no
// secret, is one all the same: an SMS code under "code", or any value of a
// "code" that is an address's parameter (an authorization code handed to a
// callback address); a digest under "response".
bool isSecretByShape(std::string_view text, std::size_t at, std::string_view name,
                     std::string_view value) {
  if (isNamed(name, kCodeName))
    return looksLikeSmsCode(value) || (!value.empty() && isAddressParameter(text, at));
  if (isNamed(name, kResponseName)) return looksLikeDigest(value);
  return false;
}

// The length of the percent-encoded quotes at `at` ("%22", "%5C%22",
// "%27"...), 0 if none.
std::size_t encodedQuoteAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  Encoded encoded = encodedAt(text, i);
  while (encoded.character == '\\' && i - at < 5 * kMaxEscapes) {
    i += encoded.length;
    encoded = encodedAt(text, i);
  }
  return encoded.character == '"' || encoded.character == '\'' ? i + encoded.length - at : 0;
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
// backslashes as quotes may have), at `at`: its length, 0 if none;
// `codePoint` is the character.
std::size_t unicodeEscapeAt(std::string_view text, std::size_t at, char32_t& codePoint) {
  std::size_t i = at;
  while (i < text.size() && text[i] == '\\' && i - at < kMaxEscapes) ++i;
  if (i == at || i + 5 > text.size() || text[i] != 'u') return 0;
  char32_t value = 0;
  for (std::size_t k = i + 1; k < i + 5; ++k) {
    const int digit = hexValue(text[k]);
    if (digit < 0) return 0;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  codePoint = value;
  return i + 5 - at;
}

// A CJK ideograph (U+3400 to U+9FFF) in UTF-8 at `at`: 3, its length, or 0.
// Chinese key names are made of them; Chinese punctuation is not.
std::size_t ideographAt(std::string_view text, std::size_t at) {
  if (at + 3 > text.size()) return 0;
  const auto b0 = static_cast<unsigned char>(text[at]);
  const auto b1 = static_cast<unsigned char>(text[at + 1]);
  const auto b2 = static_cast<unsigned char>(text[at + 2]);
  if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
  const unsigned codePoint = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
  return codePoint >= 0x3400 && codePoint <= 0x9FFF ? 3 : 0;
}

// A character a percent escape may stand for inside a name: a letter, a
// digit, "_" or "-", or a byte of a character outside ASCII.
bool isEncodedNameChar(char c) {
  return isAlnum(c) || c == '_' || c == '-' || static_cast<unsigned char>(c) >= 0x80;
}

// The length of the name character at `at`, 0 if none: ASCII name
// characters, ideographs, and escapes ("\\u0074", "%74") of characters,
// which set `escaped`.
std::size_t nameCharAt(std::string_view text, std::size_t at, bool& escaped) {
  if (isNameChar(text[at])) return 1;
  if (const std::size_t ideograph = ideographAt(text, at)) return ideograph;
  char32_t codePoint = 0;
  if (const std::size_t escape = unicodeEscapeAt(text, at, codePoint)) {
    escaped = true;
    return escape;
  }
  if (const auto encoded = percentEscapeAt(text, at); encoded && isEncodedNameChar(*encoded)) {
    escaped = true;
    return 3;
  }
  return 0;
}

// A key's name with its escapes read as the characters they stand for.
std::string unescapedName(std::string_view name) {
  std::string out;
  char32_t codePoint = 0;
  for (std::size_t i = 0; i < name.size();) {
    if (const std::size_t escape = unicodeEscapeAt(name, i, codePoint)) {
      appendUtf8(out, codePoint);
      i += escape;
    } else if (const auto encoded = percentEscapeAt(name, i)) {
      out.push_back(*encoded);
      i += 3;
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

// Just past the name starting at `from`: name characters and escapes of
// characters; `escaped` tells whether there were escapes.
std::size_t nameEndFrom(std::string_view text, std::size_t from, bool& escaped) {
  std::size_t end = from;
  while (end < text.size()) {
    const std::size_t length = nameCharAt(text, end, escaped);
    if (length == 0) break;
    end += length;
  }
  return end;
}

// Blanks and line breaks, raw or written as escapes inside a JSON text
// ("\\n"), from `from` on: where they end.
std::size_t layoutEnd(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size()) {
    if (isBlank(text[i]) || text[i] == '\r' || text[i] == '\n') {
      ++i;
    } else if (text[i] == '\\' && i + 1 < text.size() &&
               (text[i + 1] == 'n' || text[i + 1] == 'r' || text[i + 1] == 't')) {
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

// The same, read back from `end` to no further than `from`: where they start.
std::size_t layoutStart(std::string_view text, std::size_t from, std::size_t end) {
  std::size_t i = end;
  while (i > from) {
    if (isBlank(text[i - 1]) || text[i - 1] == '\r' || text[i - 1] == '\n') {
      --i;
    } else if (i >= from + 2 && text[i - 2] == '\\' &&
               (text[i - 1] == 'n' || text[i - 1] == 'r' || text[i - 1] == 't')) {
      i -= 2;
    } else {
      break;
    }
  }
  return i;
}

constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

// Just past the tag whose attributes start at `from` (a blank after the
// tag's name): its ">" on the same line, "/>" only when `empty` may end
// it; 0 if none.
std::size_t tagEnd(std::string_view text, std::size_t from, bool empty) {
  const std::size_t end = text.find_first_of("<>\r\n", from);
  if (end == std::string_view::npos || text[end] != '>' || (!empty && text[end - 1] == '/'))
    return 0;
  return end + 1;
}

// A markup element, "<token>abc</token>", "<token type=\"t\">abc</token>"
// or "<token><![CDATA[abc]]></token>": its text up to its own closing tag,
// or its CDATA section's content, is the value. Only an element closed
// right after its text counts ("vector<key> x" is not one); an unclosed
// CDATA section of a secret runs to the end. The attributes are read for
// pairs of their own.
std::optional<Pair> elementAt(std::string_view text, std::size_t at) {
  if (text[at] != '<') return std::nullopt;
  bool escaped = false;
  std::size_t nameEnd = nameEndFrom(text, at + 1, escaped);
  // A namespace's prefix: "<ns:password>".
  if (nameEnd > at + 1 && nameEnd < text.size() && text[nameEnd] == ':') {
    const std::size_t localEnd = nameEndFrom(text, nameEnd + 1, escaped);
    if (localEnd > nameEnd + 1) nameEnd = localEnd;
  }
  if (nameEnd == at + 1 || escaped || nameEnd >= text.size()) return std::nullopt;
  std::size_t begin = 0;  // just past the opening tag
  if (text[nameEnd] == '>') {
    begin = nameEnd + 1;
  } else if (isBlank(text[nameEnd])) {
    begin = tagEnd(text, nameEnd, false);
  }
  if (begin == 0) return std::nullopt;
  const std::string_view name = text.substr(at + 1, nameEnd - at - 1);
  // Unless its text is masked, the attributes and the text are read as any other.
  Pair pair{nameEnd, begin, begin, isSecretName(name), nameEnd, begin - 1};
  if (!pair.secret) return pair;
  // The text may stand on lines of its own between the tags.
  const std::size_t valueBegin = layoutEnd(text, begin);
  if (text.substr(valueBegin, kCdataOpen.size()) == kCdataOpen) {
    pair.valueBegin = valueBegin + kCdataOpen.size();
    const std::size_t close = text.find(kCdataClose, pair.valueBegin);
    pair.valueEnd = close == std::string_view::npos ? text.size() : close;
    return pair;
  }
  const std::size_t end = text.find('<', valueBegin);
  const bool closed = end != std::string_view::npos && text.substr(end).size() >= name.size() + 3 &&
                      text[end + 1] == '/' && text.substr(end + 2, name.size()) == name &&
                      text[end + 2 + name.size()] == '>';
  if (!closed) return std::nullopt;
  pair.valueBegin = valueBegin;
  pair.valueEnd = layoutStart(text, valueBegin, end);
  return pair;
}

// Attributes that say what a form field holds.
constexpr std::array<std::string_view, 4> kFieldKindAttributes = {"type", "name", "id",
                                                                  "autocomplete"};

// A tag whose field is a secret, "<input type=\"password\" value=\"...\">"
// or "<meta name=\"csrf-token\" content=\"...\">": just past its ">", the
// end of the stretch where a "value" or "content" is a secret; 0 if the
// tag at `at` is none.
std::size_t secretFieldTagEnd(std::string_view text, std::size_t at) {
  if (text[at] != '<') return 0;
  std::size_t i = at + 1;
  while (i < text.size() && isAlnum(text[i])) ++i;
  if (i == at + 1 || i >= text.size() || !isBlank(text[i])) return 0;
  const std::size_t end = tagEnd(text, i, true);
  if (end == 0) return 0;
  const std::size_t last = end - 1;  // the tag's ">"
  bool secret = false;
  while (i < last && !secret) {
    while (i < last && !isNameChar(text[i])) ++i;
    const std::size_t nameBegin = i;
    while (i < last && isNameChar(text[i])) ++i;
    const std::string_view name = text.substr(nameBegin, i - nameBegin);
    if (i >= last || text[i] != '=') continue;
    ++i;
    std::size_t valueBegin = i;
    std::size_t valueEnd = i;
    if (text[i] == '"' || text[i] == '\'') {
      valueBegin = i + 1;
      valueEnd = text.find(text[i], valueBegin);
      if (valueEnd == std::string_view::npos || valueEnd > last) valueEnd = last;
      i = valueEnd + 1;
    } else {
      while (valueEnd < last && !isBlank(text[valueEnd])) ++valueEnd;
      i = valueEnd;
    }
    bool namesKind = false;
    for (std::string_view attribute : kFieldKindAttributes)
      namesKind = namesKind || isNamed(name, attribute);
    secret = namesKind && isSecretName(text.substr(valueBegin, valueEnd - valueBegin));
  }
  return secret ? end : 0;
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

// Whether a key or a markup element may start at `at`: a name's, a
// quote's (escaped or not) or a tag's. Elsewhere nothing is read.
bool mayStartPair(std::string_view text, std::size_t at) {
  const char c = text[at];
  bool escaped = false;
  return c == '"' || c == '\'' || c == '\\' || c == '<' || nameCharAt(text, at, escaped) > 0;
}

// A separator at `at`, ':' or '=', also full-width ("：", "＝"): its
// length, 0 if none; `separator` is its ASCII form.
std::size_t separatorAt(std::string_view text, std::size_t at, char& separator) {
  if (text[at] == ':' || text[at] == '=') {
    separator = text[at];
    return 1;
  }
  if (text.substr(at, 3) == "：") {
    separator = ':';
    return 3;
  }
  if (text.substr(at, 3) == "＝") {
    separator = '=';
    return 3;
  }
  return 0;
}

// A line break that a folded header line continues after (a blank starts
// the next line): its length with that blank, 0 if none.
std::size_t foldAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  if (i < text.size() && text[i] == '\r') ++i;
  if (i >= text.size() || text[i] != '\n') return 0;
  ++i;
  return i < text.size() && isBlank(text[i]) ? i + 1 - at : 0;
}

struct SpaceRule {
  bool breaks;         // raw line breaks (between a JSON key and its value)
  bool escapedBreaks;  // "\n" written inside a JSON text
  bool folds;          // a folded header line's break
};

std::size_t skipSpace(std::string_view text, std::size_t i, SpaceRule rule) {
  while (i < text.size()) {
    if (isBlank(text[i]) || (rule.breaks && (text[i] == '\r' || text[i] == '\n'))) {
      ++i;
    } else if (rule.escapedBreaks && text[i] == '\\' && i + 1 < text.size() &&
               (text[i + 1] == 'n' || text[i + 1] == 'r' || text[i + 1] == 't')) {
      i += 2;
    } else if (const std::size_t fold = rule.folds ? foldAt(text, i) : 0) {
      i += fold;
    } else {
      break;
    }
  }
  return i;
}

// The end of a bare value starting at `from` by `rule`; header-like values
// go on over folded lines.
std::size_t bareValueEnd(std::string_view text, std::size_t from, ValueEnd rule) {
  const bool folds = rule != ValueEnd::Tight;
  const bool wholeLine = rule == ValueEnd::WholeLine || rule == ValueEnd::Cookies;
  std::size_t end = from;
  while (end < text.size()) {
    if (!endsValue(text[end], rule)) {
      // An escaped line break inside a JSON text ends a whole line's value too.
      if (wholeLine && text[end] == '\\' && end + 1 < text.size() &&
          (text[end + 1] == 'n' || text[end + 1] == 'r'))
        break;
      ++end;
    } else if (const std::size_t fold = folds ? foldAt(text, end) : 0) {
      end += fold;
    } else {
      break;
    }
  }
  if (rule != ValueEnd::Tight) {
    while (end > from && isBlank(text[end - 1])) --end;
  }
  return end;
}

// Whether the name character ending just before `at` continues into `at`
// ("%26" and other escapes of punctuation end a name).
bool continuesName(std::string_view text, std::size_t at) {
  if (at == 0) return false;
  if (at >= 3 && percentEscapeAt(text, at - 3)) return false;
  return isNameChar(text[at - 1]) || (at >= 3 && ideographAt(text, at - 3) > 0);
}

// How a bare value ends under a secret `name`.
ValueEnd bareValueRule(std::string_view name, bool secret, bool headerLike) {
  if (secret && endsWithOneOf(name, kWholeLineNames)) {
    if (headerLike) return ValueEnd::WholeLine;
    // "cookie=a=1; b=2"; an authorization in a form ends as a form value.
    if (!endsWithOneOf(name, kAuthorizationNames)) return ValueEnd::Cookies;
  }
  return headerLike ? ValueEnd::Line : ValueEnd::Tight;
}

// A bare name read from just after a "%" begins with the escape's hex
// digits ("%3Fcode" reads "3Fcode", "%253Fcode" reads "253Fcode"): where
// the name itself begins, for the keys known by their whole name.
std::size_t nameAfterEscape(std::string_view text, std::size_t at, std::size_t nameEnd) {
  if (at == 0 || text[at - 1] != '%') return at;
  const Encoded escape = encodedAt(text, at - 1);
  const std::size_t begin = at - 1 + escape.length;
  return escape.length > 0 && begin < nameEnd ? begin : at;
}

// Reads `key <sep> value` starting at `at`, with sep ':' or '=' (or their
// full-width forms). The key is a quoted name or a bare name beginning at
// `at`.
std::optional<Pair> pairAt(std::string_view text, std::size_t at) {
  const std::size_t keyQuote = quoteAt(text, at);
  bool escapedName = false;
  if (keyQuote == 0 && (nameCharAt(text, at, escapedName) == 0 || continuesName(text, at)))
    return std::nullopt;
  // A quoted name may have blanks about it inside its quotes: " token ".
  std::size_t nameBegin = at + keyQuote;
  if (keyQuote > 0) {
    while (nameBegin < text.size() && isBlank(text[nameBegin])) ++nameBegin;
  }
  const std::size_t nameEnd = nameEndFrom(text, nameBegin, escapedName);
  std::string_view name = text.substr(nameBegin, nameEnd - nameBegin);
  if (name.empty()) return std::nullopt;
  std::string unescaped;
  if (escapedName) {
    unescaped = unescapedName(name);
    name = unescaped;
  }
  // The name and place the value's shape is judged by ("code" in "%3Fcode").
  const std::size_t shapeAt =
      keyQuote == 0 && !escapedName ? nameAfterEscape(text, at, nameEnd) : at;
  const std::string_view shapeName = shapeAt == at ? name : text.substr(shapeAt, nameEnd - shapeAt);

  std::size_t i = nameEnd;
  if (keyQuote > 0) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (text.substr(i, keyQuote) != text.substr(at, keyQuote)) return std::nullopt;
    i += keyQuote;
  }
  // Percent-encoded JSON: "token%22%3A%22abc" ("token" closed by an encoded quote).
  const std::size_t encodedKeyQuote = keyQuote == 0 ? encodedQuoteAt(text, i) : 0;
  if (encodedKeyQuote > 0) {
    const char next = encodedAt(text, i + encodedKeyQuote).character;
    if (next == ':' || next == '=') i += encodedKeyQuote;
  }
  const std::size_t keyEnd = i;
  // A quoted key's value may follow on another line (pretty JSON).
  const bool quoted = keyQuote > 0;
  i = skipSpace(text, i, SpaceRule{quoted, keyQuote > 1, false});
  if (i >= text.size()) return std::nullopt;
  // A percent-encoded separator: "token%3Dabc" in an encoded query or form.
  if (const Encoded encoded = encodedAt(text, i);
      encoded.character == '=' || encoded.character == ':') {
    const std::size_t valueBegin = i + encoded.length;
    if (encoded.character == ':' && encodedAt(text, valueBegin).character == '/')
      return std::nullopt;
    const std::size_t valueQuote = encodedQuoteAt(text, valueBegin);
    const std::size_t valueEnd = valueQuote > 0
                                     ? encodedQuotedValueEnd(text, valueBegin, valueQuote)
                                     : encodedValueEnd(text, valueBegin);
    Pair pair{keyEnd, valueBegin, valueEnd, isSecretName(name)};
    if (!pair.secret) {
      const std::size_t inner = valueBegin + valueQuote;
      const std::size_t innerEnd = valueQuote > 0 ? valueEnd - valueQuote : valueEnd;
      pair.secret = innerEnd > inner &&
                    isSecretByShape(text, shapeAt, shapeName, text.substr(inner, innerEnd - inner));
    }
    return pair;
  }
  char separator = 0;
  const std::size_t separatorLength = separatorAt(text, i, separator);
  if (separatorLength == 0) return std::nullopt;
  i += separatorLength;
  // "a::b", "a==b" and "https://" are not pairs; "a => b" is.
  if (i < text.size() && (text[i] == separator || (separator == ':' && text[i] == '/'))) {
    return std::nullopt;
  }
  if (separator == '=' && i < text.size() && text[i] == '>') ++i;
  const bool headerLike = !quoted && separator == ':';
  i = skipSpace(text, i, SpaceRule{quoted, keyQuote > 1, headerLike});

  Pair pair{keyEnd, i, i, isSecretName(name)};
  pair.namesFieldValue = isNamed(name, "value") || isNamed(name, "content");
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
    if (!pair.secret)
      pair.secret = isSecretByShape(text, shapeAt, shapeName,
                                    text.substr(pair.valueBegin, pair.valueEnd - pair.valueBegin));
    return pair;
  }
  const ValueEnd rule = bareValueRule(name, pair.secret, headerLike);
  std::size_t end = bareValueEnd(text, i, rule);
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
  if (!pair.secret)
    pair.secret = isSecretByShape(text, shapeAt, shapeName, text.substr(i, end - i));
  return pair;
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

// The pairs of `text` with the values of secrets masked (numbers not yet).
std::string redactPairs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;         // the text before this is in `out`
  std::size_t fieldValuesTo = 0;  // before this, a field's "value" is a secret
  std::size_t i = 0;
  while (i < text.size()) {
    if (!mayStartPair(text, i)) {
      ++i;
      continue;
    }
    if (text[i] == '<') {
      if (const std::size_t end = secretFieldTagEnd(text, i)) fieldValuesTo = end;
    }
    auto pair = elementAt(text, i);
    if (!pair) pair = pairAt(text, i);
    if (!pair) {
      if (const std::size_t quote = quoteAt(text, i); quote > 1) {
        i = nextQuotedKeyStart(text, i, quote);
        continue;
      }
      // Step over a whole bare name so its tail is never read as a new key.
      bool escaped = false;
      const std::size_t nameEnd = nameEndFrom(text, i, escaped);
      i = nameEnd > i ? nameEnd : i + 1;
      continue;
    }
    if (pair->namesFieldValue && i < fieldValuesTo) pair->secret = true;
    if (!pair->secret || pair->valueBegin == pair->valueEnd) {
      // Keep the key; its value is scanned like any other text (nested pairs, URLs).
      i = pair->keyEnd;
      continue;
    }
    if (pair->attributesEnd > pair->attributesBegin) {
      out.append(text.substr(copied, pair->attributesBegin - copied));
      out += redactPairs(
          text.substr(pair->attributesBegin, pair->attributesEnd - pair->attributesBegin));
      copied = pair->attributesEnd;
    }
    out.append(text.substr(copied, pair->valueBegin - copied));
    out += kMask;
    i = copied = pair->valueEnd;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string redactLogLine(std::string_view line, std::size_t limit) {
  return redactLogLine(line, limit, line.size());
}

std::string redactLogLine(std::string_view head, std::size_t limit, std::size_t wholeSize) {
  if (wholeSize <= head.size() && head.size() <= limit) return redactSecrets(head);
  const std::size_t cut = head.size() > limit ? cutPoint(head, limit) : head.size();
  std::string out = redactSecrets(head.substr(0, cut));
  if (!out.empty() && out.back() != ' ') out += ' ';
  out += "[";
  out += std::to_string(wholeSize - cut);
  out += " more bytes not logged]";
  return out;
}

std::string redactSecrets(std::string_view text) {
  return log::detail::maskSecretNumbers(redactPairs(text));
}

}  // namespace platform
