#include "platform/values/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform {
namespace {

// What the text asks of the parser, read without parsing: its deepest
// nesting of arrays and objects, the most members written in one object and
// whether it holds a NUL byte. Brackets, colons and NULs inside texts do not
// count (a NUL there is the parser's error). Stops early once past a limit.
struct TextShape {
  int deepest = 0;
  std::size_t mostMembers = 0;
  bool hasNul = false;
};

TextShape shapeOf(std::string_view text) {
  TextShape shape;
  // Members counted so far in each open object; arrays hold kArray.
  constexpr std::size_t kArray = static_cast<std::size_t>(-1);
  std::vector<std::size_t> open;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      open.push_back(c == '[' ? kArray : 0);
      shape.deepest = std::max(shape.deepest, static_cast<int>(open.size()));
      if (shape.deepest > kMaxJsonDepth) break;
    } else if (c == ']' || c == '}') {
      if (!open.empty()) open.pop_back();
    } else if (c == ':') {
      if (!open.empty() && open.back() != kArray) {
        shape.mostMembers = std::max(shape.mostMembers, ++open.back());
        if (shape.mostMembers > kMaxJsonObjectMembers) break;
      }
    } else if (c == '\0') {
      shape.hasNul = true;
      break;
    }
  }
  return shape;
}

}  // namespace

Expected<Json> parseJson(std::string_view text) {
  if (text.size() > kMaxJsonTextBytes)
    return unexpected(kJsonTooLarge,
                      "JSON text of " + std::to_string(text.size()) + " bytes is too large");
  const TextShape shape = shapeOf(text);
  if (shape.deepest > kMaxJsonDepth)
    return unexpected(kJsonTooDeep, "JSON text nests deeper than " + std::to_string(kMaxJsonDepth));
  if (shape.mostMembers > kMaxJsonObjectMembers)
    return unexpected(kJsonTooManyMembers, "JSON object has more than " +
                                               std::to_string(kMaxJsonObjectMembers) + " members");
  // The parser takes a NUL for the end of the text and would drop what follows.
  if (shape.hasNul) return unexpected(kJsonSyntaxError, "JSON text holds a NUL byte");
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& failure) {
    return unexpected(kJsonSyntaxError, failure.what());
  }
}

namespace {

// One serializer per thread, writing into one buffer: a fresh one costs two
// allocations (its output adapter and its indent text) before it writes a
// byte. It reads the locale once, which only matters for long doubles; Json
// holds doubles, written locale-free.
//
// Compact texts are written by a walk that copies plain parts itself: the
// brackets, integers, booleans, nulls and the texts of printable ASCII
// without quote or backslash (most keys and values), whose JSON form is the
// text in quotes. Every other value (a text to escape or check as UTF-8, a
// fraction) and every other key is written by the serializer, so the result
// is the library's own text.
class Dumper {
 public:
  Dumper()
      : serializer_(nlohmann::detail::output_adapter<char, std::string>(buffer_), ' ',
                    Json::error_handler_t::replace) {}

  // The text of `value` (valid until the next call on this thread).
  std::string_view dump(const Json& value, int indent) {
    if (indent < 0) {
      text_.clear();
      appendCompact(text_, value);
      return text_;
    }
    return serialize(value, indent);
  }
  void appendCompact(std::string& out, const Json& value) {
    switch (value.type()) {
      case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
          if (!first) out += ',';
          first = false;
          if (isPlain(key)) {
            appendQuoted(out, key);
          } else {
            out.append(serialize(Json(key), -1));
          }
          out += ':';
          appendCompact(out, member);
        }
        out += '}';
        return;
      }
      case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& element : value.get_ref<const Json::array_t&>()) {
          if (!first) out += ',';
          first = false;
          appendCompact(out, element);
        }
        out += ']';
        return;
      }
      case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        if (isPlain(text)) {
          appendQuoted(out, text);
          return;
        }
        break;
      }
      case Json::value_t::null: out.append("null"); return;
      case Json::value_t::boolean: out.append(value.get<bool>() ? "true" : "false"); return;
      case Json::value_t::number_integer: appendNumber(out, value.get<std::int64_t>()); return;
      case Json::value_t::number_unsigned: appendNumber(out, value.get<std::uint64_t>()); return;
      default: break;
    }
    out.append(serialize(value, -1));
  }
  // A large text's room is not kept for the rest of the thread's life.
  void release() {
    if (buffer_.capacity() > kKeptBytes) std::string().swap(buffer_);
    if (text_.capacity() > kKeptBytes) std::string().swap(text_);
  }

 private:
  static constexpr std::size_t kKeptBytes = 64 * 1024;

  static bool isPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
  }
  static void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    out.append(text);
    out += '"';
  }
  template <class Integer>
  static void appendNumber(std::string& out, Integer number) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
  }

  std::string_view serialize(const Json& value, int indent) {
    buffer_.clear();
    serializer_.dump(value, indent >= 0, false, indent >= 0 ? static_cast<unsigned>(indent) : 0u);
    return buffer_;
  }

  std::string buffer_;  // the serializer's
  std::string text_;    // the walk's
  nlohmann::detail::serializer<Json> serializer_;
};

Dumper& threadDumper() {
  thread_local Dumper dumper;
  return dumper;
}

}  // namespace

std::string dumpJson(const Json& value) {
  return dumpJsonIndented(value, -1);
}

std::string dumpJsonIndented(const Json& value, int indent) {
  Dumper& dumper = threadDumper();
  std::string text(dumper.dump(value, indent));
  dumper.release();
  return text;
}

void appendJson(std::string& out, const Json& value) {
  Dumper& dumper = threadDumper();
  dumper.appendCompact(out, value);
  dumper.release();
}

}  // namespace platform
