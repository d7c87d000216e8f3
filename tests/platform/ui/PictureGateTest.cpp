// The one gate every picture passes (decodeImage): only PNG, JPEG and GIF,
// told by their first bytes; an animation bounded in decoded bytes over all
// its frames and in its frame count; a JPEG bounded in the work its scans
// cost.
#include "ImageFixtures.h"
#include "platform/testing/ContextTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace platform {
namespace {

using namespace imagefixtures;

// A JPEG of the fixture's tables whose frame header declares width x
// height, followed by `extraScans` more scans of a byte of data each.
std::string jpegWith(std::uint16_t width, std::uint16_t height, int extraScans) {
  std::string jpeg = jpegBytes();
  const size_t frame = jpeg.find("\xFF\xC0");
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  const std::string scan("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00\xA9", 15);
  std::string more;
  for (int i = 0; i < extraScans; ++i) more += scan;
  jpeg.insert(jpeg.size() - 2, more);  // before the end of image
  return jpeg;
}

// 1 x 1 pixel, 24 bits, no palette.
std::string bmpBytes() {
  return std::string(
      "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0"
      "\0\0\0\0\x04\0\0\0\x13\x0B\0\0\x13\x0B\0\0\0\0\0\0\0\0\0\0\0\0\xFF\0",
      58);
}

const std::string kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">"
    "<filter id=\"f\"><feGaussianBlur stdDeviation=\"900\"/></filter>"
    "<rect width=\"4000\" height=\"4000\" filter=\"url(#f)\"/></svg>";

struct GateCase {
  const char* name;
  std::string bytes;
  std::int64_t maxPixels;
  // The error expected, or nothing when the picture decodes.
  std::optional<int> error;
  // When it decodes: its frames and the first one's size.
  size_t frames = 1;
  int width = 0;
  int height = 0;
  bool firstFrameOnly = false;
};

void PrintTo(const GateCase& c, std::ostream* out) {
  *out << c.name;
}

class PictureGateTable : public ::testing::TestWithParam<GateCase> {};

TEST_P(PictureGateTable, DecodesOnlyWhatTheProductNamesWithinItsBudget) {
  const GateCase& c = GetParam();
  const auto decoded = decodeImage(c.bytes, c.maxPixels);
  if (c.error) {
    ASSERT_FALSE(decoded.has_value()) << "decoded " << decoded->frames.size() << " frames";
    EXPECT_EQ(decoded.error().code, *c.error) << decoded.error().message;
    EXPECT_FALSE(decoded.error().message.empty());
    return;
  }
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
  ASSERT_EQ(decoded->frames.size(), c.frames);
  EXPECT_EQ(decoded->frames.front().width, c.width);
  EXPECT_EQ(decoded->frames.front().height, c.height);
  EXPECT_EQ(decoded->firstFrameOnly, c.firstFrameOnly);
  std::int64_t bytes = 0;
  for (const auto& frame : decoded->frames)
    bytes += static_cast<std::int64_t>(frame.argb.size()) * 4;
  EXPECT_LE(bytes, 4 * c.maxPixels) << "decoded bytes over all frames";
}

constexpr std::int64_t kSmallCanvas = 256 * 256;

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureGateTable,
    ::testing::Values(
        GateCase{.name = "Png",
                 .bytes = pngBytes(Color::red(), 8, 6),
                 .maxPixels = kDefaultMaxImagePixels,
                 .width = 8,
                 .height = 6},
        GateCase{.name = "Jpeg",
                 .bytes = jpegBytes(),
                 .maxPixels = kDefaultMaxImagePixels,
                 .width = 8,
                 .height = 6},
        GateCase{.name = "AnimatedGif",
                 .bytes = gifBytes({{0, 10}, {1, 10}, {2, 10}}, 4, 4),
                 .maxPixels = kDefaultMaxImagePixels,
                 .frames = 3,
                 .width = 4,
                 .height = 4},
        // 600 frames of one pixel each on a canvas whose composited frames
        // together take 600 times the budget: the first frame, alone.
        GateCase{.name = "GifBombOfTinyFramesOnABigCanvas",
                 .bytes = gifOfTinyFrames(256, 256, 600),
                 .maxPixels = kSmallCanvas,
                 .width = 256,
                 .height = 256,
                 .firstFrameOnly = true},
        // Within the byte budget, but more frames than an animation keeps.
        GateCase{.name = "GifOfMoreFramesThanKept",
                 .bytes = gifOfTinyFrames(2, 2, kMaxImageFrames + 1),
                 .maxPixels = kDefaultMaxImagePixels,
                 .width = 2,
                 .height = 2,
                 .firstFrameOnly = true},
        // Every frame fits: all are kept.
        GateCase{.name = "GifOfTinyFramesWithinTheBudget",
                 .bytes = gifOfTinyFrames(16, 16, 40),
                 .maxPixels = kSmallCanvas,
                 .frames = 40,
                 .width = 16,
                 .height = 16},
        GateCase{.name = "GifDeclaringACanvasOverTheLimit",
                 .bytes = gifOfTinyFrames(4096, 4096, 2),
                 .maxPixels = kSmallCanvas,
                 .error = kImageTooLarge},
        GateCase{.name = "Svg",
                 .bytes = kSvg,
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageFormatRefused},
        GateCase{.name = "SvgAfterAnXmlProlog",
                 .bytes = "<?xml version=\"1.0\"?>\n" + kSvg,
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageFormatRefused},
        GateCase{.name = "Bmp",
                 .bytes = bmpBytes(),
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageFormatRefused},
        GateCase{.name = "Xpm",
                 .bytes = "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \". c #FF0000\", \".\"};\n",
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageFormatRefused},
        // A container's opening alone, shorter than its own header.
        GateCase{.name = "RiffOpeningAlone",
                 .bytes = "RIFF",
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageFormatRefused},
        GateCase{.name = "Html",
                 .bytes = "<html>not a picture</html>",
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageFormatRefused},
        GateCase{.name = "NoBytes",
                 .bytes = "",
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageNotAnImage},
        // Cut inside its header: nothing to show.
        GateCase{.name = "PngCutInItsHeader",
                 .bytes = pngBytes(Color::red(), 64, 64).substr(0, 20),
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageDamaged},
        GateCase{.name = "PngDeclaringAnAreaBeyondAnyInteger",
                 .bytes = pngDeclaring(0xFFFFFFF0u, 0xFFFFFFF0u),
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageTooLarge},
        // More scans than any encoder writes.
        GateCase{.name = "JpegOfThousandsOfScans",
                 .bytes = jpegWith(8, 6, 3000),
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageTooCostly},
        // Each scan redraws the whole picture: a big one may have few.
        GateCase{.name = "BigJpegOfManyScans",
                 .bytes = jpegWith(4096, 4096, 40),
                 .maxPixels = kDefaultMaxImagePixels,
                 .error = kImageTooCostly},
        GateCase{.name = "JpegDeclaringMorePixelsThanTheLimit",
                 .bytes = jpegWith(512, 512, 0),
                 .maxPixels = kSmallCanvas,
                 .error = kImageTooLarge}));

TEST(PictureGate, TellsTheFormatByItsFirstBytes) {
  EXPECT_EQ(imageFormatOf(pngBytes(Color::red(), 2, 2)), ImageFormat::Png);
  EXPECT_EQ(imageFormatOf(jpegBytes()), ImageFormat::Jpeg);
  EXPECT_EQ(imageFormatOf(gifBytes({{0, 10}})), ImageFormat::Gif);
  // A name or a type does not make bytes a picture.
  for (const std::string& other :
       {kSvg, bmpBytes(), std::string("GIF90a"), std::string("\x89PNG"), std::string("\xFF\xD8")}) {
    EXPECT_EQ(imageFormatOf(other), std::nullopt) << other;
  }
}

TEST(PictureGate, TheRefusalNamesTheFormatAndWhatIsDecoded) {
  const auto svg = decodeImage(kSvg);
  ASSERT_FALSE(svg.has_value());
  EXPECT_NE(svg.error().message.find("SVG"), std::string::npos) << svg.error().message;
  EXPECT_NE(svg.error().message.find("PNG, JPEG or GIF"), std::string::npos);
}

// The issue's own file: a 4096 x 4096 canvas of 600 frames, a few kilobytes,
// under the default limits: one canvas of pixels, not 600.
TEST(PictureGate, TheGifBombOfTheMenuImagesDecodesAsItsFirstFrame) {
  const std::string bomb = gifOfTinyFrames(4096, 4096, 600);
  EXPECT_LT(bomb.size(), 16000u);
  const auto decoded = decodeImage(bomb);
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
  ASSERT_EQ(decoded->frames.size(), 1u);
  EXPECT_TRUE(decoded->firstFrameOnly);
  EXPECT_EQ(decoded->frames.front().width, 4096);
}

// Every road decodes here: bundle pictures and data alike.
class PictureGateRoads : public platform::testing::ContextTest {};

TEST_F(PictureGateRoads, PicturesFromFilesAndDataPassTheSameGate) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("picture-gate-" + std::to_string(::getpid()));
  writeFile(folder / "notice.png", kSvg);
  const auto fromFile = Image::fromFile(folder / "notice.png");
  ASSERT_FALSE(fromFile.has_value());
  EXPECT_EQ(fromFile.error().code, kImageFormatRefused);
  const auto fromData = Image::fromData(gifOfTinyFrames(256, 256, 600));
  ASSERT_TRUE(fromData.has_value()) << fromData.error().message;
  EXPECT_FALSE((*fromData)->isAnimated());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
