#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/values/JsonText.h"

namespace platform {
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
          appendText(out, key);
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
  void appendText(std::string& out, std::string_view text) {
    if (isPlain(text)) {
      appendQuoted(out, text);
    } else {
      out.append(serialize(Json(text), -1));
    }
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

void appendJsonText(std::string& out, std::string_view text) {
  Dumper& dumper = threadDumper();
  dumper.appendText(out, text);
  dumper.release();
}

}  // namespace platform
