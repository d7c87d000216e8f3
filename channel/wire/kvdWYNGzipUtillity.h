#ifndef CHANNEL_WIRE_KVDWYNGZIPUTILLITY_H_
#define CHANNEL_WIRE_KVDWYNGZIPUTILLITY_H_
// The gzip utility of the channel's encoded transport, over the platform's
// gzip (default level, window bits 31: a gzip wrapper, memory level 8) and
// its bounded gunzip (a gzip or zlib wrapper), on states kept for reuse
// (GzipStreamPool).
//
// Decompression stops at MaxDecompressedBytes of the deployment settings
// (the platform's gunzip limit when unset): a reply inflating beyond it
// gives nothing, so no server bytes can make the client exhaust memory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace channel {

class kvdWYNGzipUtillity {
 public:
  kvdWYNGzipUtillity() = delete;

  // The gzip stream of `bytes`; nothing (logged) for empty input or a
  // compression failure.
  static std::optional<std::string> gzipData(std::string_view bytes);
  // The inflated bytes of a gzip or zlib stream; empty input comes back
  // unchanged; damaged, truncated or oversized input gives nothing.
  static std::optional<std::string> uncompressZippedData(std::string_view bytes);
  static std::optional<std::string> uncompressZippedData(std::string_view bytes,
                                                         std::size_t outputLimit);

  // MaxDecompressedBytes, else the platform's default limit.
  static std::size_t decompressionLimit();
};

}  // namespace channel

#endif  // CHANNEL_WIRE_KVDWYNGZIPUTILLITY_H_
