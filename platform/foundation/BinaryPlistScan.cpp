/*
 * Answers whether a binary property list contains a string with a NUL character, without building
 * its objects. The entry point checks the header, takes the offset table's place and entry width
 * from the trailer, and walks the table. Each offset goes to stringAt, and the span that gives
 * goes to holdsNul. Offsets and lengths come from the input, so they are checked against the
 * buffer before bytes are read; an object that isn't a readable string is skipped.
 */
#include "platform/foundation/internal/BinaryPlistScan.h"

#include <cstdint>
#include <optional>

namespace platform::binary_plist {
namespace {

constexpr std::string_view kMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// `size` bytes big-endian at `at`, or nothing when they lie outside.
std::optional<std::uint64_t> readUnsigned(std::string_view bytes, std::uint64_t at,
                                          std::uint64_t size) {
  // The size is compared with what remains after `at`, because `at + size` could wrap round for a
  // huge offset and pass.
  if (size == 0 || size > 8 || at > bytes.size() || size > bytes.size() - at) return std::nullopt;
  std::uint64_t value = 0;
  for (std::uint64_t i = 0; i < size; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The object at `offset` when it is a string: where its characters start,
// how many bytes they take and how wide one character is.
struct StringSpan {
  std::uint64_t start = 0;
  std::uint64_t byteCount = 0;
  std::uint64_t unit = 1;
};

std::optional<StringSpan> stringAt(std::string_view bytes, std::uint64_t offset) {
  if (offset >= bytes.size()) return std::nullopt;
  const auto marker = static_cast<unsigned char>(bytes[offset]);
  const unsigned kind = marker >> 4;
  std::uint64_t unit = 0;
  if (kind == 0x5 || kind == 0x7) unit = 1;  // ASCII, UTF-8
  if (kind == 0x6) unit = 2;                 // UTF-16BE
  if (unit == 0) return std::nullopt;
  std::uint64_t count = marker & 0x0F;
  std::uint64_t start = offset + 1;
  // A low nibble of 15 means the length didn't fit. For 5F 11 01 00 the width is 2, the count is
  // 256 and the characters start at offset + 4.
  if (count == 0x0F) {
    // The count follows as an integer object: 0x1N and 2^N bytes.
    if (start >= bytes.size()) return std::nullopt;
    const auto intMarker = static_cast<unsigned char>(bytes[start]);
    if (intMarker >> 4 != 0x1 || (intMarker & 0x0F) > 3) return std::nullopt;
    const std::uint64_t width = std::uint64_t{1} << (intMarker & 0x0F);
    auto value = readUnsigned(bytes, start + 1, width);
    if (!value) return std::nullopt;
    count = *value;
    start += 1 + width;
  }
  // Bounding the count first keeps the multiplication below from wrapping: 2^63 two-byte units
  // would otherwise come to 0 bytes.
  if (count > bytes.size() / unit) return std::nullopt;
  const std::uint64_t byteCount = count * unit;
  if (start > bytes.size() || byteCount > bytes.size() - start) return std::nullopt;
  return StringSpan{start, byteCount, unit};
}

bool holdsNul(std::string_view bytes, const StringSpan& span) {
  for (std::uint64_t i = 0; i < span.byteCount; i += span.unit) {
    bool zero = true;
    // A wide character is NUL only when both its bytes are zero; "A" in UTF-16BE is 00 41 and
    // doesn't count.
    for (std::uint64_t j = 0; j < span.unit; ++j) zero = zero && bytes[span.start + i + j] == '\0';
    if (zero) return true;
  }
  return false;
}

}  // namespace

bool hasStringWithNul(std::string_view bytes) {
  if (bytes.size() < kMagic.size() + kTrailerSize || bytes.substr(0, kMagic.size()) != kMagic)
    return false;
  const std::uint64_t trailer = bytes.size() - kTrailerSize;
  const auto offsetSize = readUnsigned(bytes, trailer + 6, 1);
  const auto objectCount = readUnsigned(bytes, trailer + 8, 8);
  const auto tableOffset = readUnsigned(bytes, trailer + 24, 8);
  if (!offsetSize || !objectCount || !tableOffset || *offsetSize == 0 || *offsetSize > 8)
    return false;
  // The table must end before the trailer. Dividing avoids an overflowing product: 100 bytes with
  // 2-byte entries allow at most 50 objects.
  if (*tableOffset > trailer || *objectCount > (trailer - *tableOffset) / *offsetSize) return false;
  for (std::uint64_t i = 0; i < *objectCount; ++i) {
    auto offset = readUnsigned(bytes, *tableOffset + i * *offsetSize, *offsetSize);
    if (!offset) return false;
    if (auto span = stringAt(bytes, *offset); span && holdsNul(bytes, *span)) return true;
  }
  return false;
}

}  // namespace platform::binary_plist
