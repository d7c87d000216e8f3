/*
 * Produces a random UUID text and keeps it in a file, so later loads from that file give the same
 * one. Stored text is trimmed and upper-cased before its shape is checked. Text that fails the
 * check is replaced only once the old file has been moved aside.
 */
#include "platform/foundation/VendorIdentifier.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <random>

#include "platform/foundation/Files.h"
#include "platform/foundation/WriteBehindFile.h"

namespace platform {

std::string VendorIdentifier::generate() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
  std::mt19937_64 random(seed);
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; i += 8) {
    std::uint64_t word = random();
    for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // Byte 6 keeps its low four bits and byte 8 its low six, so 0xFF becomes 0x4F and 0xBF.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    // These are byte indexes: at two digits a byte plus earlier hyphens, they land at text
    // positions 8, 13, 18 and 23, where isValid expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

bool VendorIdentifier::isValid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string VendorIdentifier::loadOrCreate(const std::filesystem::path& file) {
  auto stored = readWholeFile(file);
  if (stored.has_value()) {
    std::string text = *stored;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (isValid(text)) return text;
    // When the move fails nothing is written, so the damaged file stays as it was.
    if (!keepAside(file).has_value()) return generate();
  } else if (stored.error().code != ENOENT) {
    return generate();
  }
  std::string fresh = generate();
  // Written behind, off the caller's queue; a later read finds it.
  WriteBehindFile::forPath(file, 0644)->write(fresh + "\n");
  return fresh;
}

}  // namespace platform
