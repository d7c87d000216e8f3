#include "platform/values/JsonText.h"

#include <algorithm>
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
class Dumper {
 public:
  Dumper()
      : serializer_(nlohmann::detail::output_adapter<char, std::string>(buffer_), ' ',
                    Json::error_handler_t::replace) {}

  // The text of `value` (valid until the next call on this thread).
  std::string_view dump(const Json& value, int indent) {
    buffer_.clear();
    serializer_.dump(value, indent >= 0, false, indent >= 0 ? static_cast<unsigned>(indent) : 0u);
    return buffer_;
  }
  // A large text's room is not kept for the rest of the thread's life.
  void release() {
    if (buffer_.capacity() > kKeptBytes) std::string().swap(buffer_);
  }

 private:
  static constexpr std::size_t kKeptBytes = 64 * 1024;
  std::string buffer_;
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
  out.append(dumper.dump(value, -1));
  dumper.release();
}

}  // namespace platform
