#ifndef CHANNEL_WIRE_SCRAMBLETABLE_H_
#define CHANNEL_WIRE_SCRAMBLETABLE_H_
// The channel codec's 64-entry scramble table: the deployment's
// ChannelScrambleTable, 64 one-character texts (any character of the Basic
// Multilingual Plane). Each request and reply character is offset by the
// code unit of the entry at its index modulo 64.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace channel {

class ScrambleTable {
 public:
  static constexpr std::size_t kSize = 64;

  // Nothing unless there are 64 entries of one BMP character each.
  static std::optional<ScrambleTable> fromEntries(const std::vector<std::string>& entries);
  // The installed settings' table; nothing (logged once per call) when it
  // is missing or malformed.
  static std::optional<ScrambleTable> fromSettings();

  char16_t code(std::size_t index) const { return codes_[index % kSize]; }

 private:
  std::array<char16_t, kSize> codes_{};
};

}  // namespace channel

#endif  // CHANNEL_WIRE_SCRAMBLETABLE_H_
