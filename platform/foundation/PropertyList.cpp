/*
 * Converts between property list bytes and JSON by way of libplist's node tree. Reading checks the
 * raw bytes, lets libplist build the tree and walks it with toJson(); writing builds a tree with
 * toPlist() and has libplist print it as XML or binary. The file functions wrap these two paths
 * with a whole-file read and an atomic write. Conversion failures carry EINVAL, while a read error
 * keeps its own code. Nodes and buffers from libplist are C memory, so each is tied to an owner or
 * released explicitly.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/foundation/Files.h"
#include "platform/foundation/internal/BinaryPlistScan.h"

namespace platform {
namespace {

// Dates in a property list count seconds from 2001-01-01T00:00:00Z.
constexpr std::int64_t kPropertyListEpoch = 978307200;

// Errors of this module use EINVAL: the bytes are not a property list we take.
constexpr int kBadPropertyList = EINVAL;

// Freeing a node frees its children too, so this belongs on the root only.
struct PlistDeleter {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};

// Three bytes make 24 bits, read out as four 6-bit indexes; missing bytes at the end become '='.
// "Ma" gives the chunk 0x4D6100, the indexes 19, 22 and 4, and so the text "TWE=".
std::string base64(const char* bytes, std::uint64_t length) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Rounds up to whole groups of three: 4 bytes need 6 / 3 * 4 = 8 characters.
  text.reserve((length + 2) / 3 * 4);
  for (std::uint64_t i = 0; i < length; i += 3) {
    // The cast keeps a byte above 0x7F from being sign-extended over the rest of the chunk.
    std::uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < length) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < length) chunk |= static_cast<unsigned char>(bytes[i + 2]);
    text.push_back(kAlphabet[chunk >> 18 & 63]);
    text.push_back(kAlphabet[chunk >> 12 & 63]);
    text.push_back(i + 1 < length ? kAlphabet[chunk >> 6 & 63] : '=');
    text.push_back(i + 2 < length ? kAlphabet[chunk & 63] : '=');
  }
  return text;
}

// The count may be negative for dates before the epoch: -1 gives "2000-12-31T23:59:59Z".
std::string isoDate(std::int32_t seconds) {
  std::time_t unix = static_cast<std::time_t>(kPropertyListEpoch + seconds);
  std::tm utc{};
  gmtime_r(&unix, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Takes over a C string that libplist allocated for the caller and frees it after copying. Null
// gives an empty text.
std::string takeText(char* raw) {
  std::unique_ptr<char, FreeDeleter> owned(raw);
  return raw != nullptr ? std::string(raw) : std::string();
}

// Deeper nesting than any real property list is cut off rather than followed.
constexpr int kMaxDepth = 256;

Json toJson(plist_t node, int depth = 0) {
  // The root is depth 0, so a node at depth 257 becomes null, while everything above it is kept.
  if (depth > kMaxDepth) return nullptr;
  switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
      Json object = Json::object();
      plist_dict_iter iter = nullptr;
      plist_dict_new_iter(node, &iter);
      // The caller must free the iterator; the owner also does so if building the JSON throws.
      std::unique_ptr<void, FreeDeleter> ownedIter(iter);
      for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        // Taken before the end check, so the key is freed on every pass. A null value marks the
        // end of the dictionary.
        std::string name = takeText(key);
        if (value == nullptr) break;
        object[name] = toJson(value, depth + 1);
      }
      return object;
    }
    case PLIST_ARRAY: {
      Json array = Json::array();
      const std::uint32_t size = plist_array_get_size(node);
      for (std::uint32_t i = 0; i < size; ++i)
        array.push_back(toJson(plist_array_get_item(node, i), depth + 1));
      return array;
    }
    case PLIST_STRING: {
      // By pointer and length: a binary list's string may hold a NUL, which
      // plist_get_string_val() asserts against.
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      // The pointer belongs to the node, so it is copied and not freed, unlike the text in the key
      // case below.
      return text != nullptr ? std::string(text, length) : std::string();
    }
    case PLIST_KEY: {
      char* text = nullptr;
      plist_get_key_val(node, &text);
      return takeText(text);
    }
    case PLIST_BOOLEAN: {
      std::uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value != 0;
    }
    case PLIST_UINT: {
      // libplist keeps negative integers as their two's-complement bits.
      std::uint64_t value = 0;
      plist_get_uint_val(node, &value);
      // A value with all 64 bits set comes back as -1.
      return static_cast<std::int64_t>(value);
    }
    case PLIST_UID: {
      std::uint64_t value = 0;
      plist_get_uid_val(node, &value);
      return value;
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return value;
    }
    case PLIST_DATE: {
      std::int32_t seconds = 0;
      std::int32_t micros = 0;
      plist_get_date_val(node, &seconds, &micros);
      // Whole seconds only; the microseconds are dropped.
      return isoDate(seconds);
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      std::uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      std::unique_ptr<char, FreeDeleter> owned(bytes);
      return bytes != nullptr ? base64(bytes, length) : std::string();
    }
    // A node type without a case above reads as null.
    default: return nullptr;
  }
}

// A new node for `value`, or nullptr for null (left out by the caller).
plist_t toPlist(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, member] : value.items()) {
        // The dictionary takes over the new node, which is why only the root is freed later.
        if (plist_t item = toPlist(member)) plist_dict_set_item(dict, key.c_str(), item);
      }
      return dict;
    }
    case Json::value_t::array: {
      plist_t array = plist_new_array();
      for (const auto& member : value) {
        // Skipped nulls close the gap, so later elements move up: [1, null, 2] is written as two
        // elements.
        if (plist_t item = toPlist(member)) plist_array_append_item(array, item);
      }
      return array;
    }
    case Json::value_t::string:
      return plist_new_string(value.get_ref<const std::string&>().c_str());
    case Json::value_t::boolean: return plist_new_bool(value.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer:
      return plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>()));
    case Json::value_t::number_unsigned: return plist_new_uint(value.get<std::uint64_t>());
    case Json::value_t::number_float: return plist_new_real(value.get<double>());
    default: return nullptr;
  }
}

}  // namespace

Expected<Json> parsePropertyList(std::string_view bytes) {
  // libplist takes a 32-bit length, so this limit also keeps the cast below from cutting the size
  // short.
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    return unexpected(kBadPropertyList, "not a property list (empty or too large)");
  }
  // Looks at the raw bytes, so such a list is refused before libplist builds any node.
  if (binary_plist::hasStringWithNul(bytes)) {
    return unexpected(kBadPropertyList, "not a property list we take (a string holds a NUL)");
  }
  plist_t raw = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
  // The pointer stays null when no list could be read, and that alone decides failure.
  if (raw == nullptr) return unexpected(kBadPropertyList, "not a property list");
  PlistPtr root(raw);
  return toJson(root.get());
}

Expected<Json> readPropertyList(const std::filesystem::path& path) {
  auto bytes = readWholeFile(std::filesystem::absolute(path));
  if (!bytes.has_value()) return unexpected(bytes.error());
  auto parsed = parsePropertyList(*bytes);
  if (!parsed.has_value()) {
    // The path is added here because parsePropertyList() sees only bytes.
    return unexpected(parsed.error().code, path.string() + ": " + parsed.error().message);
  }
  return parsed;
}

Expected<std::string> serializePropertyList(const Json& value, PropertyListFormat format) {
  plist_t raw = toPlist(value);
  // Only a null at the top ends here. Nested ones are left out, so {"a": null} becomes an empty
  // dictionary.
  if (raw == nullptr) return unexpected(kBadPropertyList, "a null value has no property list");
  PlistPtr root(raw);
  char* out = nullptr;
  std::uint32_t length = 0;
  if (format == PropertyListFormat::xml) {
    plist_to_xml(root.get(), &out, &length);
  } else {
    plist_to_bin(root.get(), &out, &length);
  }
  if (out == nullptr) return unexpected(kBadPropertyList, "the property list could not be written");
  // Copied by length, since binary output may hold zero bytes. The buffer then goes back through
  // the libplist function for its format.
  std::string text(out, length);
  if (format == PropertyListFormat::xml) {
    plist_to_xml_free(out);
  } else {
    plist_to_bin_free(out);
  }
  return text;
}

Expected<void> writePropertyList(const std::filesystem::path& path, const Json& value,
                                 PropertyListFormat format) {
  // Serialized in full before the file is touched, so a value that cannot be written leaves an
  // existing file as it was.
  auto bytes = serializePropertyList(value, format);
  if (!bytes.has_value()) return unexpected(bytes.error());
  return writeFileAtomically(std::filesystem::absolute(path), *bytes);
}

}  // namespace platform
