#include "platform/crypto/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

#include "platform/crypto/CryptoErrorCode.h"

namespace platform {
namespace {

constexpr int kGzipWindowBits = 15 + 16;        // deflate writing a gzip wrapper
constexpr int kAutoDetectWindowBits = 15 + 32;  // inflate reading a zlib or gzip wrapper
constexpr std::size_t kWorkBufferSize = 64 * 1024;

// zlib counts in uInt; feed large input in slices it can take.
void feedInput(z_stream& stream, std::string_view& rest) {
  const std::size_t slice = std::min<std::size_t>(rest.size(), std::numeric_limits<uInt>::max());
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
  stream.avail_in = static_cast<uInt>(slice);
  rest.remove_prefix(slice);
}

// A deflate or inflate state, made once and reset before each further stream.
template <bool Deflate>
class ZStream {
 public:
  ZStream() {
    if constexpr (Deflate)
      ok_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                         Z_DEFAULT_STRATEGY) == Z_OK;
    else
      ok_ = inflateInit2(&stream_, kAutoDetectWindowBits) == Z_OK;
  }
  ~ZStream() {
    if (!ok_) return;
    if constexpr (Deflate)
      deflateEnd(&stream_);
    else
      inflateEnd(&stream_);
  }
  ZStream(const ZStream&) = delete;
  ZStream& operator=(const ZStream&) = delete;

  // The state ready for a new stream; nothing when it could not be made.
  z_stream* begin() {
    if (!ok_) return nullptr;
    if (used_) {
      const int reset = Deflate ? deflateReset(&stream_) : inflateReset(&stream_);
      if (reset != Z_OK) return nullptr;
    }
    used_ = true;
    return &stream_;
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
  bool used_ = false;
};

// Grows `output` geometrically like std::string would, but never reserves past
// `limit`: a small bomb must not make us allocate twice the cap.
void appendWithinLimit(std::string& output, std::string_view more, std::size_t limit) {
  const std::size_t needed = output.size() + more.size();
  if (needed > output.capacity())
    output.reserve(std::min(std::max(needed, output.capacity() * 2), limit));
  output.append(more);
}

}  // namespace

struct GzipCompressor::State {
  ZStream<true> stream;
};

struct GzipDecompressor::State {
  ZStream<false> stream;
};

GzipCompressor::GzipCompressor() : state_(std::make_unique<State>()) {}
GzipCompressor::~GzipCompressor() = default;
GzipDecompressor::GzipDecompressor() : state_(std::make_unique<State>()) {}
GzipDecompressor::~GzipDecompressor() = default;

Expected<std::string> gzip(std::string_view bytes) {
  return GzipCompressor().gzip(bytes);
}

Expected<std::string> gunzip(std::string_view compressed, std::size_t outputLimit) {
  return GzipDecompressor().gunzip(compressed, outputLimit);
}

Expected<std::string> GzipCompressor::gzip(std::string_view bytes) {
  z_stream* begun = state_->stream.begin();
  if (!begun) return cryptoFailure(CryptoErrorCode::LibraryFailure, "gzip: cannot start");
  z_stream& stream = *begun;

  // Written in place: room for the whole stream (deflateBound) in one go,
  // more only for input past zlib's counters.
  std::string output(deflateBound(&stream, static_cast<uLong>(std::min<std::size_t>(
                                               bytes.size(), std::numeric_limits<uInt>::max()))),
                     '\0');
  std::size_t written = 0;
  std::string_view rest = bytes;
  int status = Z_OK;
  do {
    if (stream.avail_in == 0 && !rest.empty()) feedInput(stream, rest);
    const int flush = rest.empty() ? Z_FINISH : Z_NO_FLUSH;
    if (written == output.size()) output.resize(output.size() + kWorkBufferSize);
    const std::size_t room =
        std::min<std::size_t>(output.size() - written, std::numeric_limits<uInt>::max());
    stream.next_out = reinterpret_cast<Bytef*>(output.data() + written);
    stream.avail_out = static_cast<uInt>(room);
    status = deflate(&stream, flush);
    if (status == Z_STREAM_ERROR) {
      return cryptoFailure(CryptoErrorCode::LibraryFailure, "gzip: compression failed");
    }
    written += room - stream.avail_out;
  } while (status != Z_STREAM_END);
  output.resize(written);
  return output;
}

Expected<std::string> GzipDecompressor::gunzip(std::string_view compressed,
                                               std::size_t outputLimit) {
  z_stream* begun = state_->stream.begin();
  if (!begun) return cryptoFailure(CryptoErrorCode::LibraryFailure, "gunzip: cannot start");
  z_stream& stream = *begun;

  std::string output;
  std::array<char, kWorkBufferSize> buffer;
  std::string_view rest = compressed;
  feedInput(stream, rest);
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = buffer.size() - stream.avail_out;
    if (produced > outputLimit - output.size()) {
      return cryptoFailure(
          CryptoErrorCode::OutputLimitExceeded,
          "gunzip: output exceeds the limit of " + std::to_string(outputLimit) + " bytes");
    }
    appendWithinLimit(output, std::string_view(buffer.data(), produced), outputLimit);

    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0 && rest.empty()) return output;
      // Concatenated gzip members (RFC 1952 section 2.2) make one file;
      // junk after the end fails as a bad header of the next member.
      if (inflateReset(&stream) != Z_OK) {
        return cryptoFailure(CryptoErrorCode::LibraryFailure, "gunzip: cannot restart");
      }
      continue;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      return cryptoFailure(
          CryptoErrorCode::CorruptData,
          std::string("gunzip: damaged input (") + (stream.msg ? stream.msg : "zlib error") + ")");
    }
    if (stream.avail_in > 0) {
      // Z_BUF_ERROR with input and a fresh buffer left means no progress is possible.
      if (status == Z_BUF_ERROR) {
        return cryptoFailure(CryptoErrorCode::CorruptData, "gunzip: inflate made no progress");
      }
    } else if (!rest.empty()) {
      feedInput(stream, rest);
    } else if (stream.avail_out > 0) {
      // All input read, room to spare, and still no end of stream.
      return cryptoFailure(CryptoErrorCode::CorruptData,
                           "gunzip: input ends before the stream does");
    }
  }
}

}  // namespace platform
