#ifndef CHANNEL_WIRE_GZIPSTREAMPOOL_H_
#define CHANNEL_WIRE_GZIPSTREAMPOOL_H_
// The channel codec's gzip and gunzip on compressor states kept for reuse
// (making deflate's state costs more than compressing a small request).
// The idle states live in the application context; each call borrows one of
// its own, so any thread may call at any time.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace channel {

class GzipStreamPool {
 public:
  GzipStreamPool() = delete;

  static platform::Expected<std::string> gzip(std::string_view bytes);
  static platform::Expected<std::string> gunzip(std::string_view compressed,
                                                std::size_t outputLimit);
};

}  // namespace channel

#endif  // CHANNEL_WIRE_GZIPSTREAMPOOL_H_
