#ifndef CHANNEL_WIRE_DECODEGZIPBASE64_H_
#define CHANNEL_WIRE_DECODEGZIPBASE64_H_
// The wire codec of the channel's encoded transport.
//
// Request body: the compact JSON of the parameters, Base64 in lines of 64
// characters ("\r\n" between lines), each character c_i written as the
// decimal number code(c_i) + code(T[i mod 64]), joined by "_", wrapped in
// "x" and "y", and gzip-compressed.
//
// Reply body, the other way but strict: inflate (bounded), take the text
// as UTF-16 code units, drop the first and the last whatever they are,
// split at "_", read each part as an integer (leading digits; 0 when none),
// subtract the table's code and keep the low 16 bits, then Base64-decode
// strictly (a line break gives nothing) and parse the JSON.
//
// Nothing logged holds a parameter, a reply value or the table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channel/wire/ScrambleTable.h"
#include "platform/values/Json.h"

namespace channel {

class DecodeGzipBase64 {
 public:
  DecodeGzipBase64() = delete;

  // The request body; nothing when the settings hold no valid table or
  // compression fails.
  static std::optional<std::string> codingJSON(const platform::Json& parameters);
  // The reply's JSON; nothing when it does not decode.
  static std::optional<platform::Json> decodingJSON(std::string_view body);
  // Inflate and parse, without unscrambling (the older transport's replies).
  static std::optional<platform::Json> kvd_decodingJSON(std::string_view body);
  // The characters of `text`, each as a text of its own.
  static std::vector<std::string> getArrayFromStr(std::string_view text);
  // The deployment's scramble table as texts; empty when it is not set.
  static std::vector<std::string> getArray();

  // The same with a given table and inflate limit (tools, benchmarks).
  static std::optional<std::string> codingJSON(const platform::Json& parameters,
                                               const ScrambleTable& table);
  static std::optional<platform::Json> decodingJSON(std::string_view body,
                                                    const ScrambleTable& table,
                                                    std::size_t inflateLimit);

  // The middle layer on its own: Base64 text <-> "x...y".
  static std::string scramble(std::string_view base64, const ScrambleTable& table);
  static std::optional<std::string> unscramble(std::string_view wrapped,
                                               const ScrambleTable& table);
  // The bytes a reply's text stands for: unscramble, then strict Base64
  // (done in one pass for the texts a server writes).
  static std::optional<std::string> replyBytes(std::string_view wrapped,
                                               const ScrambleTable& table);
};

}  // namespace channel

#endif  // CHANNEL_WIRE_DECODEGZIPBASE64_H_
