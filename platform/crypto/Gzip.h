#ifndef PLATFORM_CRYPTO_GZIP_H_
#define PLATFORM_CRYPTO_GZIP_H_
// gzip compression and a bounded decompression for data from outside.
#include <cstddef>
#include <memory>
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

// The same with the compressor's state kept from one stream to the next:
// deflate's state is about 256 KB, so making it for every small message costs
// more than compressing the message. One thread at a time.
class GzipCompressor {
 public:
  GzipCompressor();
  ~GzipCompressor();
  GzipCompressor(const GzipCompressor&) = delete;
  GzipCompressor& operator=(const GzipCompressor&) = delete;

  Expected<std::string> gzip(std::string_view bytes);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// gunzip with the decompressor's state (and its window) kept likewise.
class GzipDecompressor {
 public:
  GzipDecompressor();
  ~GzipDecompressor();
  GzipDecompressor(const GzipDecompressor&) = delete;
  GzipDecompressor& operator=(const GzipDecompressor&) = delete;

  Expected<std::string> gunzip(std::string_view compressed,
                               std::size_t outputLimit = kDefaultGunzipLimit);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform

#endif  // PLATFORM_CRYPTO_GZIP_H_
