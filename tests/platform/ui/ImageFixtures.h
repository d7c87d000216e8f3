#ifndef TESTS_PLATFORM_UI_IMAGEFIXTURES_H_
#define TESTS_PLATFORM_UI_IMAGEFIXTURES_H_
// Picture files made in the test: PNG through Image::pngData, a small
// animated GIF written byte by byte, a GIF of many tiny frames on a big
// canvas, the few bytes of a PNG that declares any size, a PNG padded with
// a private chunk, and an 8 x 6 JPEG kept as bytes (there is no JPEG
// encoder here).
#include "platform/ui/Image.h"

#include <algorithm>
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

inline void appendGifWord(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

// A looping GIF's opening: the width x height screen, a global table of
// 2^`tableBits` colours (`palette`, their RGB bytes) and the extension that
// loops it forever.
inline std::string gifOpening(uint16_t width, uint16_t height, int tableBits,
                              std::string_view palette) {
  std::string out = "GIF89a";
  appendGifWord(out, width);
  appendGifWord(out, height);
  out += static_cast<char>(0xF0 | (tableBits - 1));
  out += '\0';
  out += '\0';
  out.append(palette);
  out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
  appendGifWord(out, 0);
  out += '\0';
  return out;
}

struct GifFrame {
  uint8_t colorIndex;    // into the palette: 0 red, 1 green, 2 blue, 3 white
  uint16_t delayCentis;  // hundredths of a second
};

// A width x height GIF of solid frames, looping forever.
inline std::string gifBytes(const std::vector<GifFrame>& frames, uint16_t width = 2,
                            uint16_t height = 2) {
  std::string out =
      gifOpening(width, height, 2, std::string_view("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12));
  const auto word = [&](uint16_t v) { appendGifWord(out, v); };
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

inline std::string bigEndian32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG chunk: its length, type, data and CRC.
inline std::string pngChunk(std::string_view type, const std::string& data) {
  const std::string body = std::string(type) + data;
  return bigEndian32(static_cast<uint32_t>(data.size())) + body + bigEndian32(crc32Of(body));
}

// A PNG of a few dozen bytes (plus `padding` bytes of image data) whose
// header declares width x height RGBA pixels; its image data is a stub, so
// a decoder that believes the header allocates the whole picture and then
// finds it damaged.
inline std::string pngDeclaring(uint32_t width, uint32_t height, size_t padding = 0) {
  const std::string header =
      bigEndian32(width) + bigEndian32(height) + std::string("\x08\x06\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) +
         pngChunk("IDAT", std::string("\x78\x9C\x63\x00\x00\x00\x01\x00\x01", 9) +
                              std::string(padding, '\0')) +
         pngChunk("IEND", "");
}

// A GIF whose header declares a width x height canvas and that holds
// `frames` frames of one pixel each, in a corner, 1/100 s apart: a few
// bytes a frame, but a whole canvas each once composited.
inline std::string gifOfTinyFrames(uint16_t width, uint16_t height, size_t frames) {
  std::string out = gifOpening(width, height, 1, std::string_view("\xFF\0\0\0\xFF\0", 6));
  const auto word = [&](uint16_t v) { appendGifWord(out, v); };
  for (size_t i = 0; i < frames; ++i) {
    out.append("\x21\xF9\x04\x00\x01\x00\x00\x00", 8);  // 1/100 s
    out += '\x2C';
    word(static_cast<uint16_t>(i % 2));
    word(0);
    word(1);
    word(1);
    out += '\0';
    // LZW of 2-bit codes: clear (4), colour 1, end (5), in 3-bit codes.
    out.append("\x02\x02\x4C\x01\x00", 5);
  }
  out += '\x3B';
  return out;
}

// A width x height PNG with a private ancillary chunk of `padding` bytes
// before its end (decoders skip it): a small picture of any file size.
inline std::string paddedPng(const Color& color, int width, int height, size_t padding) {
  std::string png = pngBytes(color, width, height);
  png.insert(png.size() - 12, pngChunk("pADd", std::string(padding, 'x')));  // before IEND
  return png;
}

inline std::string jpegBytes() {
  return std::string(
      "\xFF\xD8\xFF\xE0\x00\x10\x4A\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB\x00"
      "\x43"
      "\x00\x10\x0B\x0C\x0E\x0C\x0A\x10\x0E\x0D\x0E\x12\x11\x10\x13\x18\x28\x1A\x18\x16\x16\x18\x31"
      "\x23"
      "\x25\x1D\x28\x3A\x33\x3D\x3C\x39\x33\x38\x37\x40\x48\x5C\x4E\x40\x44\x57\x45\x37\x38\x50\x6D"
      "\x51"
      "\x57\x5F\x62\x67\x68\x67\x3E\x4D\x71\x79\x70\x64\x78\x5C\x65\x67\x63\xFF\xDB\x00\x43\x01\x11"
      "\x12"
      "\x12\x18\x15\x18\x2F\x1A\x1A\x2F\x63\x42\x38\x42\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63"
      "\x63"
      "\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63"
      "\x63"
      "\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\xFF\xC0\x00\x11\x08\x00\x06\x00\x08"
      "\x03"
      "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xC4\x00\x1F\x00\x00\x01\x05\x01\x01\x01\x01\x01\x01"
      "\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\xFF\xC4\x00\xB5\x10"
      "\x00"
      "\x02\x01\x03\x03\x02\x04\x03\x05\x05\x04\x04\x00\x00\x01\x7D\x01\x02\x03\x00\x04\x11\x05\x12"
      "\x21"
      "\x31\x41\x06\x13\x51\x61\x07\x22\x71\x14\x32\x81\x91\xA1\x08\x23\x42\xB1\xC1\x15\x52\xD1\xF0"
      "\x24"
      "\x33\x62\x72\x82\x09\x0A\x16\x17\x18\x19\x1A\x25\x26\x27\x28\x29\x2A\x34\x35\x36\x37\x38\x39"
      "\x3A"
      "\x43\x44\x45\x46\x47\x48\x49\x4A\x53\x54\x55\x56\x57\x58\x59\x5A\x63\x64\x65\x66\x67\x68\x69"
      "\x6A"
      "\x73\x74\x75\x76\x77\x78\x79\x7A\x83\x84\x85\x86\x87\x88\x89\x8A\x92\x93\x94\x95\x96\x97\x98"
      "\x99"
      "\x9A\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xC2\xC3\xC4\xC5"
      "\xC6"
      "\xC7\xC8\xC9\xCA\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA"
      "\xF1"
      "\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFF\xC4\x00\x1F\x01\x00\x03\x01\x01\x01\x01\x01\x01\x01"
      "\x01"
      "\x01\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\xFF\xC4\x00\xB5\x11"
      "\x00"
      "\x02\x01\x02\x04\x04\x03\x04\x07\x05\x04\x04\x00\x01\x02\x77\x00\x01\x02\x03\x11\x04\x05\x21"
      "\x31"
      "\x06\x12\x41\x51\x07\x61\x71\x13\x22\x32\x81\x08\x14\x42\x91\xA1\xB1\xC1\x09\x23\x33\x52\xF0"
      "\x15"
      "\x62\x72\xD1\x0A\x16\x24\x34\xE1\x25\xF1\x17\x18\x19\x1A\x26\x27\x28\x29\x2A\x35\x36\x37\x38"
      "\x39"
      "\x3A\x43\x44\x45\x46\x47\x48\x49\x4A\x53\x54\x55\x56\x57\x58\x59\x5A\x63\x64\x65\x66\x67\x68"
      "\x69"
      "\x6A\x73\x74\x75\x76\x77\x78\x79\x7A\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x92\x93\x94\x95\x96"
      "\x97"
      "\x98\x99\x9A\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xC2\xC3"
      "\xC4"
      "\xC5\xC6\xC7\xC8\xC9\xCA\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9"
      "\xEA"
      "\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00"
      "\xA9"
      "\x45\x14\x57\xAE\x78\xC7\xFF\xD9",
      632);
}

}  // namespace platform::imagefixtures

#endif  // TESTS_PLATFORM_UI_IMAGEFIXTURES_H_
