#pragma once
// Picture files made in the test: PNG through Image::pngData, a small
// animated GIF written byte by byte, and the few bytes of a PNG that
// declares any size.
#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform::imagefixtures {

inline std::string pngBytes(const Color& color, int width, int height) {
  return Image::filled(color, Size(width, height), 1)->pngData().value();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

struct GifFrame {
  uint8_t colorIndex;    // into the palette: 0 red, 1 green, 2 blue, 3 white
  uint16_t delayCentis;  // hundredths of a second
};

// A width x height GIF of solid frames, looping forever.
inline std::string gifBytes(const std::vector<GifFrame>& frames, uint16_t width = 2,
                            uint16_t height = 2) {
  std::string out = "GIF89a";
  const auto word = [&](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  word(width);
  word(height);
  out += static_cast<char>(0xF1);  // global table of 4 colours
  out += '\0';
  out += '\0';
  const uint8_t palette[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  out.append(reinterpret_cast<const char*>(palette), sizeof palette);
  out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
  word(0);
  out += '\0';
  for (const GifFrame& frame : frames) {
    out += "\x21\xF9\x04";
    out += '\0';
    word(frame.delayCentis);
    out += '\0';
    out += '\0';
    out += '\x2C';
    word(0);
    word(0);
    word(width);
    word(height);
    out += '\0';
    out += '\x02';  // LZW minimum code size
    // Every pixel as a clear code then the colour: 3-bit codes only.
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    const auto code = [&](uint32_t c) {
      bits |= c << count;
      count += 3;
      while (count >= 8) {
        data.push_back(static_cast<uint8_t>(bits & 0xFF));
        bits >>= 8;
        count -= 8;
      }
    };
    for (int i = 0; i < width * height; ++i) {
      code(4);
      code(frame.colorIndex);
    }
    code(5);
    if (count > 0) data.push_back(static_cast<uint8_t>(bits & 0xFF));
    for (size_t i = 0; i < data.size(); i += 255) {
      const size_t n = std::min<size_t>(255, data.size() - i);
      out += static_cast<char>(n);
      out.append(reinterpret_cast<const char*>(data.data() + i), n);
    }
    out += '\0';
  }
  out += '\x3B';
  return out;
}

inline uint32_t crc32Of(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG of a few dozen bytes (plus `padding` bytes of image data) whose
// header declares width x height RGBA pixels; its image data is a stub, so
// a decoder that believes the header allocates the whole picture and then
// finds it damaged.
inline std::string pngDeclaring(uint32_t width, uint32_t height, size_t padding = 0) {
  const auto bigEndian = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  const auto chunk = [&](std::string_view type, const std::string& data) {
    const std::string body = std::string(type) + data;
    return bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc32Of(body));
  };
  const std::string header =
      bigEndian(width) + bigEndian(height) + std::string("\x08\x06\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) +
         chunk("IDAT", std::string("\x78\x9C\x63\x00\x00\x00\x01\x00\x01", 9) +
                           std::string(padding, '\0')) +
         chunk("IEND", "");
}

}  // namespace platform::imagefixtures
