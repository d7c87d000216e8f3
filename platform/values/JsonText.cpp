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
//
// It also counts what each array and object holds, in the order they open,
// so the parser gives each its room at once: growing one element at a time
// reallocates (and, for objects, copies) the members again and again, and a
// large text's growth touches fresh pages each time. The counts are only
// room: in a malformed text they may be off, and an array counts a value
// only where one begins after its bracket or a comma, so a text can ask for
// no more room than the values it writes.
struct TextShape {
  int deepest = 0;
  std::size_t mostMembers = 0;
  bool hasNul = false;
  std::vector<std::uint32_t> sizes;
};

bool isJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

TextShape shapeOf(std::string_view text) {
  TextShape shape;
  struct Open {
    std::size_t slot = 0;  // in shape.sizes
    std::uint32_t count = 0;
    bool isArray = false;
    bool awaitingValue = false;  // an array after its bracket or a comma
  };
  std::vector<Open> open;
  // A value begins here: an array waiting for one counts it.
  const auto valueBegins = [&] {
    if (!open.empty() && open.back().awaitingValue) {
      ++open.back().count;
      open.back().awaitingValue = false;
    }
  };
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
      valueBegins();
      inText = true;
    } else if (c == '[' || c == '{') {
      valueBegins();
      open.push_back({shape.sizes.size(), 0, c == '[', c == '['});
      shape.sizes.push_back(0);
      shape.deepest = std::max(shape.deepest, static_cast<int>(open.size()));
      if (shape.deepest > kMaxJsonDepth) break;
    } else if (c == ']' || c == '}') {
      if (!open.empty()) {
        shape.sizes[open.back().slot] = open.back().count;
        open.pop_back();
      }
    } else if (c == ':') {
      if (!open.empty() && !open.back().isArray) {
        shape.mostMembers = std::max<std::size_t>(shape.mostMembers, ++open.back().count);
        if (shape.mostMembers > kMaxJsonObjectMembers) break;
      }
    } else if (c == ',') {
      if (!open.empty() && open.back().isArray) open.back().awaitingValue = true;
    } else if (c == '\0') {
      shape.hasNul = true;
      break;
    } else if (!isJsonSpace(c)) {
      valueBegins();
    }
  }
  return shape;
}

// Builds the value as the library's own DOM parser does (a repeated key
// keeps its first place and takes the last value), giving each array and
// object the room the shape counted for it.
class Builder {
 public:
  Builder(Json& root, const std::vector<std::uint32_t>& sizes) : root_(root), sizes_(sizes) {}

  bool null() { return add(nullptr); }
  bool boolean(bool value) { return add(value); }
  bool number_integer(Json::number_integer_t value) { return add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
  bool number_float(Json::number_float_t value, const std::string& /*text*/) { return add(value); }
  bool string(std::string& value) { return add(value); }
  bool binary(Json::binary_t& value) { return add(Json::binary(value)); }

  bool start_object(std::size_t /*elements*/) {
    Json* object = place(Json::value_t::object);
    object->get_ref<Json::object_t&>().reserve(nextSize());
    open_.push_back(object);
    return true;
  }
  bool key(std::string& key) {
    member_ = &open_.back()->get_ref<Json::object_t&>()[key];
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) {
    Json* array = place(Json::value_t::array);
    array->get_ref<Json::array_t&>().reserve(nextSize());
    open_.push_back(array);
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                   const nlohmann::detail::exception& failure) {
    error_ = failure.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  template <class Value>
  bool add(Value&& value) {
    place(Json(std::forward<Value>(value)));
    return true;
  }
  // Where a new value goes: the root, the end of the open array, or the
  // member whose key came last.
  Json* place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    if (open_.back()->is_array()) {
      auto& array = open_.back()->get_ref<Json::array_t&>();
      array.push_back(std::move(value));
      return &array.back();
    }
    *member_ = std::move(value);
    return member_;
  }
  std::size_t nextSize() { return next_ < sizes_.size() ? sizes_[next_++] : 0; }

  Json& root_;
  const std::vector<std::uint32_t>& sizes_;
  std::size_t next_ = 0;
  std::vector<Json*> open_;
  Json* member_ = nullptr;
  std::string error_;
};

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
    Json root;
    Builder builder(root, shape.sizes);
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
      return unexpected(kJsonSyntaxError, builder.error());
    return root;
  } catch (const std::exception& failure) {
    return unexpected(kJsonSyntaxError, failure.what());
  }
}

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
