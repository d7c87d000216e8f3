/*
 * Walks the blocks of a GIF from the header to the trailer, counting images and noting the loop
 * count, the canvas size and the end of the first image. A bounds-checked cursor, Reader, moves
 * over the bytes, and compressed data is stepped over by its sub-block lengths. Damage or
 * truncation ends the walk, and what was gathered up to there is returned.
 */
#include "platform/ui/GifStructure.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // The position may lie past the end after a skip; this then answers false for further reads.
  bool has(size_t n) const { return pos_ + n <= bytes_.size(); }
  // Gives 0 past the end without moving, so callers that must tell a real 0 from missing data
  // check has first.
  uint8_t byte() { return has(1) ? static_cast<uint8_t>(bytes_[pos_++]) : 0; }
  // Little-endian: the bytes 0x40 0x01 give 0x0140, which is 320. The low byte is read in its own
  // statement to fix the order of the two reads.
  uint16_t word() {
    const uint8_t lo = byte();
    return static_cast<uint16_t>(lo | (byte() << 8));
  }
  std::string_view take(size_t n) {
    const auto piece = bytes_.substr(std::min(pos_, bytes_.size()), n);
    pos_ += n;
    return piece;
  }
  void skip(size_t n) { pos_ += n; }
  bool atEnd() const { return pos_ >= bytes_.size(); }
  size_t position() const { return pos_; }

  // Skips a chain of data sub-blocks; false when the file ends inside it.
  bool skipSubBlocks() {
    while (has(1)) {
      const uint8_t size = byte();
      if (size == 0) return true;
      if (!has(size)) return false;
      skip(size);
    }
    return false;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// The top bit says whether a table follows, and the low three bits give its size as a power of
// two, at 3 bytes per colour. For 0x91 the low bits are 1, so 4 colours take 12 bytes.
size_t colorTableBytes(uint8_t packed) {
  return (packed & 0x80) ? 3u * (1u << ((packed & 0x07) + 1)) : 0;
}

}  // namespace

bool looksLikeGif(std::string_view bytes) {
  return bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
}

std::optional<GifStructure> readGifStructure(std::string_view bytes) {
  if (!looksLikeGif(bytes) || bytes.size() < 13) return std::nullopt;
  Reader in(bytes);
  in.skip(6);  // signature
  GifStructure gif;
  gif.canvasWidth = in.word();
  gif.canvasHeight = in.word();
  const uint8_t packed = in.byte();
  in.skip(2);  // background colour index, aspect ratio
  in.skip(colorTableBytes(packed));

  while (in.has(1)) {
    const uint8_t introducer = in.byte();
    if (introducer == 0x3B) break;  // trailer
    if (introducer == 0x21) {       // extension
      const uint8_t label = in.byte();
      // The 12 bytes are the size byte and an 11-character application id. Other extensions need
      // no parsing, as their content is already a chain of sub-blocks.
      if (label == 0xFF && in.has(12)) {
        const uint8_t size = in.byte();
        const auto id = in.take(size);
        if ((id == "NETSCAPE2.0" || id == "ANIMEXTS1.0") && in.has(4)) {
          const uint8_t subSize = in.byte();
          if (subSize >= 3) {
            in.byte();  // sub-block id
            gif.loopCount = in.word();
            in.skip(subSize - 3);
          } else {
            in.skip(subSize);
          }
        }
      }
      if (!in.skipSubBlocks()) break;
      continue;
    }
    if (introducer != 0x2C) break;  // anything else: the rest is damaged
    if (!in.has(9)) break;
    const size_t left = in.word();
    const size_t top = in.word();
    // A frame at left 10 that is 100 wide grows a 90-wide canvas to 110.
    gif.canvasWidth = std::max(gif.canvasWidth, left + in.word());
    gif.canvasHeight = std::max(gif.canvasHeight, top + in.word());
    const uint8_t imagePacked = in.byte();
    in.skip(colorTableBytes(imagePacked));
    if (!in.has(1)) break;
    in.byte();  // LZW minimum code size
    if (!in.skipSubBlocks()) break;
    // Reached when the whole sub-block chain was present, so a cut-off image is not counted.
    if (++gif.frameCount == 1) gif.firstFrameEnd = in.position();
  }
  return gif;
}

}  // namespace platform
