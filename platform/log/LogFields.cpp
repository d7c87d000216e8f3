/*
 * Turns a text from outside into a short summary for a log line: field names, a few values known
 * to be harmless in kind, and byte counts for the rest. shownFields() first skims the text as a
 * JSON object, then splits it as a form, and falls back to its size when both refuse it. Either
 * reader yields Members, which shownMembers() prints through shownValue(). The members are views
 * into the caller's text, with nothing decoded or copied before printing, so that text must stay
 * alive until the summary is built.
 */
#include "platform/log/LogFields.h"

#include <optional>
#include <vector>

#include "platform/log/internal/TextChars.h"

namespace platform::log {
namespace {

using detail::isAlnum;
using detail::isDigit;

constexpr std::size_t kMaxPlainBytes = 32;

struct Member {
  std::string_view key;    // as written, without quotes
  std::string_view value;  // as written, quotes included
  bool quotedValue = false;
};

// The first kMaxShownFields members, and how many there are.
struct Members {
  std::vector<Member> first;
  std::size_t count = 0;

  void add(Member member) {
    // Members past the limit are counted but not stored, so a text with thousands of fields costs
    // no more memory than one with sixteen.
    if (first.size() < kMaxShownFields) first.push_back(member);
    ++count;
  }
};

bool isPlainName(std::string_view text) {
  if (text.empty() || text.size() > kMaxPlainBytes) return false;
  for (char c : text)
    if (!isAlnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

bool isShownKey(std::string_view key) {
  for (std::string_view shown : kShownFieldKeys)
    if (key == shown) return true;
  return false;
}

// Checks the characters, not the grammar: "-1.5e3" passes, "-" fails for want of a digit.
bool isNumber(std::string_view text) {
  std::size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i >= text.size() || text.size() > kMaxPlainBytes) return false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      digits = true;
    } else if (text[i] != '.' && text[i] != 'e' && text[i] != 'E' && text[i] != '-' &&
               text[i] != '+') {
      return false;
    }
  }
  return digits;
}

bool isJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads the top level of a JSON object without building it: each member's
// key and the bytes of its value. Nothing when the text is not one.
class ObjectSkimmer {
 public:
  explicit ObjectSkimmer(std::string_view text) : text_(text) {}

  // One fault anywhere refuses the whole text, a cut-off object or bytes after the closing brace
  // included; members already read are then discarded.
  std::optional<Members> members() {
    Members out;
    skipSpace();
    if (!take('{')) return std::nullopt;
    skipSpace();
    if (take('}')) return atEnd() ? std::optional(out) : std::nullopt;
    while (true) {
      skipSpace();
      const std::size_t keyBegin = at_;
      if (!skipString()) return std::nullopt;
      // Drops both quotes: for "code" at 0, at_ is now 6, so this takes 4 bytes from 1. Escapes
      // stay as written, so a key spelled with them matches no shown key.
      const std::string_view key = text_.substr(keyBegin + 1, at_ - keyBegin - 2);
      skipSpace();
      if (!take(':')) return std::nullopt;
      skipSpace();
      const std::size_t valueBegin = at_;
      const bool quoted = peek() == '"';
      if (!skipValue()) return std::nullopt;
      out.add(Member{key, text_.substr(valueBegin, at_ - valueBegin), quoted});
      skipSpace();
      if (take('}')) return atEnd() ? std::optional(out) : std::nullopt;
      if (!take(',')) return std::nullopt;
    }
  }

 private:
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  void skipSpace() {
    while (at_ < text_.size() && isJsonSpace(text_[at_])) ++at_;
  }
  bool atEnd() {
    skipSpace();
    return at_ == text_.size();
  }
  bool skipString() {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '\\') {
        // Steps over the escaped character so that \" does not close the string. After a trailing
        // backslash at_ may pass the end; the loop then stops and the failure keeps it from
        // reaching a substr().
        ++at_;
      } else if (c == '"') {
        return true;
      }
    }
    return false;
  }
  // A value; objects and lists by their brackets, texts inside skipped whole.
  bool skipValue() {
    const char first = peek();
    if (first == '"') return skipString();
    if (first == '{' || first == '[') {
      std::size_t depth = 0;
      while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == '"') {
          if (!skipString()) return false;
          continue;
        }
        ++at_;
        if (c == '{' || c == '[') {
          // One depth serves both bracket kinds, and which kind closes which is not checked. The
          // first character is an opener, so depth is at least 1 before any decrement.
          ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
          return true;
        }
      }
      return false;
    }
    const std::size_t begin = at_;
    while (at_ < text_.size() && !isJsonSpace(text_[at_]) && text_[at_] != ',' && text_[at_] != '}')
      ++at_;
    return at_ > begin;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// A form's members, "a=1&b=2"; nothing when the text is not one (a
// member without "=", or a space).
std::optional<Members> formMembers(std::string_view text) {
  if (text.empty() || text.find_first_of(" \t\r\n") != std::string_view::npos) return std::nullopt;
  Members out;
  std::size_t begin = 0;
  // With <= an empty member after a final "&" is still examined, and so refused: "a=1&" is not a
  // form.
  while (begin <= text.size()) {
    std::size_t end = text.find('&', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view member = text.substr(begin, end - begin);
    const std::size_t equals = member.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    out.add(Member{member.substr(0, equals), member.substr(equals + 1), false});
    begin = end + 1;
  }
  return out;
}

std::string shownValue(const Member& member) {
  if (isShownKey(member.key)) {
    if (member.quotedValue) {
      // skipString() accepted this value, so it has both quotes and the subtraction cannot wrap.
      const std::string_view inner = member.value.substr(1, member.value.size() - 2);
      if (inner.empty() || isPlainName(inner)) return "\"" + std::string(inner) + "\"";
    } else if (member.value == "true" || member.value == "false" || member.value == "null" ||
               isNumber(member.value) || isPlainName(member.value)) {
      return std::string(member.value);
    }
  }
  // Counts the bytes as written, so a quoted JSON text of ten letters gives "<12 bytes>".
  return shownSize(member.value);
}

std::string shownMembers(const Members& members) {
  std::string out = "{";
  for (const Member& member : members.first) {
    if (out.size() > 1) out += ", ";
    out += isPlainName(member.key) ? std::string(member.key) : std::string("?");
    out += "=";
    out += shownValue(member);
  }
  // With 20 members, 16 are listed and ", ... 4 more" follows.
  if (members.count > members.first.size())
    out += fmt::format(", ... {} more", members.count - members.first.size());
  out += "}";
  return out;
}

}  // namespace

std::string shownSize(std::string_view text) {
  return fmt::format("<{} bytes>", text.size());
}

std::string shownFields(std::string_view text) {
  // JSON goes first because an object without blanks whose text holds "=" could also be split as a
  // form.
  if (auto members = ObjectSkimmer(text).members()) return shownMembers(*members);
  if (auto members = formMembers(text)) return shownMembers(*members);
  return shownSize(text);
}

}  // namespace platform::log
