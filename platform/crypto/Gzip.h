#pragma once
// gzip compression and a bounded decompression for data from outside.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace platform {

inline constexpr std::size_t kDefaultGunzipLimit = 16 * 1024 * 1024;

// A gzip stream (RFC 1952) of `bytes`.
Expected<std::string> gzip(std::string_view bytes);

// Inflates a gzip or zlib stream, detected from its header. Output larger
// than `outputLimit` fails with CryptoErrorCode::OutputLimitExceeded before
// more than the limit (plus one work buffer) is allocated; damaged or
// truncated input fails with CryptoErrorCode::CorruptData.
Expected<std::string> gunzip(std::string_view compressed,
                             std::size_t outputLimit = kDefaultGunzipLimit);

}  // namespace platform
