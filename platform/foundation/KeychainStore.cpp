/*
 * Turns keychain items into the JSON text of the store file and back. load() reads the file and
 * passes its text to parse(), and text() builds the form that parse() accepts. Values are written
 * as hex because they may be arbitrary bytes, while a JSON string must be valid Unicode. Nothing
 * here keeps state between calls.
 */
#include "platform/foundation/internal/KeychainStore.h"

#include <cerrno>
#include <nlohmann/json.hpp>

#include "platform/foundation/Files.h"
#include "platform/log/Log.h"
#include "platform/values/Json.h"

namespace platform::keychain_store {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

std::string toHex(const std::string& bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Taken as unsigned, so a byte above 0x7F cannot give a negative index. 0x4F becomes "4f".
  for (unsigned char byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> fromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = hexDigit(hex[i]);
    int low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high << 4 | low));
  }
  return bytes;
}

}  // namespace

// All or nothing: one malformed item rejects the whole text, so load() sets the file aside instead
// of returning a partial list. If a (service, account) pair comes twice, the later value wins.
std::optional<Items> parse(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which fails is_object() below.
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
    return std::nullopt;
  }
  Items items;
  for (const auto& item : root["items"]) {
    if (!item.is_object()) return std::nullopt;
    auto service = item.find("service");
    auto account = item.find("account");
    auto value = item.find("value");
    if (service == item.end() || account == item.end() || value == item.end() ||
        !service->is_string() || !account->is_string() || !value->is_string()) {
      return std::nullopt;
    }
    auto bytes = fromHex(value->get<std::string>());
    if (!bytes) return std::nullopt;
    items[{service->get<std::string>(), account->get<std::string>()}] = std::move(*bytes);
  }
  return items;
}

Expected<Items> load(const std::filesystem::path& file) {
  auto text = readWholeFile(file);
  if (!text.has_value()) {
    // A missing file is simply an empty store. Other read errors go to the caller, who must not
    // take them for emptiness.
    if (text.error().code == ENOENT) return Items{};
    return unexpected(text.error());
  }
  if (auto items = parse(*text)) return std::move(*items);
  auto aside = keepAside(file);
  // Without the move, answering with no items would let a later write replace the only copy.
  if (!aside.has_value()) return unexpected(aside.error());
  platform::log::warn("keychain store was unreadable and was moved to {}", aside->string());
  return Items{};
}

std::string text(const Items& items) {
  Json list = Json::array();
  for (const auto& [key, value] : items) {
    list.push_back({{"service", key.first}, {"account", key.second}, {"value", toHex(value)}});
  }
  Json root = {{"format", 1}, {"items", std::move(list)}};
  return root.dump(1);
}

}  // namespace platform::keychain_store
