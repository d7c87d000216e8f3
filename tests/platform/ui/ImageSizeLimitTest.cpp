// The pixel limit on pictures: a file declaring more pixels than the
// deployment allows is refused from its header, before any pixel is decoded.
#include "ImageFixtures.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/testing/ContextTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace platform {
namespace {

using namespace imagefixtures;

// One picture file, the pixel limit to decode it under, and whether it should decode. The limit is
// 64 bits wide, as pixel counts can exceed an int: 1000000 x 1000000 is 10^12.
struct LimitCase {
  const char* name;
  std::string bytes;
  std::int64_t maxPixels;
  bool decodes;
};

// GoogleTest finds this by argument lookup and prints the case's name for the parameter. The suite
// has no name generator, so its tests are numbered and the name here is what identifies a case.
void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.name;
}

class ImageSizeLimitTable : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ImageSizeLimitTable, RefusesPicturesDeclaringMorePixelsThanTheLimit) {
  const LimitCase& c = GetParam();
  const auto decoded = decodeImage(c.bytes, c.maxPixels);
  if (c.decodes) {
    EXPECT_TRUE(decoded.has_value()) << decoded.error().message;
  } else {
    ASSERT_FALSE(decoded.has_value());
    // The code matters, not just the failure: the pngDeclaring() files hold stub image data and
    // would fail as damaged anyway, so only kImageTooLarge shows that the size was the reason.
    EXPECT_EQ(decoded.error().code, kImageTooLarge) << decoded.error().message;
  }
}

// The limit is inclusive: 64 x 32 is 2048 pixels, accepted at 2048 and refused at 2047. The GIF
// cases show that the canvas is counted once, not once per frame: two 4 x 4 frames pass at 16.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ImageSizeLimitTable,
    ::testing::Values(LimitCase{"PngAtTheLimit", pngBytes(Color::red(), 64, 32), 64 * 32, true},
                      LimitCase{"PngOnePixelOver", pngBytes(Color::red(), 64, 32), 64 * 32 - 1,
                                false},
                      LimitCase{"PngHeaderDeclaringHugeSize", pngDeclaring(20000, 20000),
                                kDefaultMaxImagePixels, false},
                      // Longer than the loader's first read: refused while data is written.
                      LimitCase{"LongerPngDeclaringHugeSize", pngDeclaring(20000, 20000, 64 * 1024),
                                kDefaultMaxImagePixels, false},
                      LimitCase{"PngHeaderWhoseAreaOverflowsAnInt", pngDeclaring(1000000, 1000000),
                                kDefaultMaxImagePixels, false},
                      LimitCase{"GifWithinTheLimit", gifBytes({{0, 10}, {1, 10}}, 4, 4), 16, true},
                      LimitCase{"GifOverTheLimit", gifBytes({{0, 10}, {1, 10}}, 4, 4), 15, false}));

TEST(ImageSizeLimit, TheMessageNamesTheDeclaredSizeAndTheLimit) {
  const auto decoded = decodeImage(pngDeclaring(20000, 20000), kDefaultMaxImagePixels);
  ASSERT_FALSE(decoded.has_value());
  EXPECT_NE(decoded.error().message.find("20000 x 20000"), std::string::npos)
      << decoded.error().message;
  EXPECT_NE(decoded.error().message.find(std::to_string(kDefaultMaxImagePixels)), std::string::npos)
      << decoded.error().message;
}

// Each test installs its settings into a fresh application context.
class ImageSizeLimitSetting : public platform::testing::ContextTest {};

TEST_F(ImageSizeLimitSetting, TheLimitIsADeploymentSettingWithADefault) {
  // With no key present the limit is the default, 4096 x 4096 or 16777216 pixels.
  Settings::install(Settings(Json::object()));
  EXPECT_EQ(maxImagePixels(), 4096 * 4096);
  EXPECT_TRUE(Image::fromData(pngBytes(Color::red(), 20, 20)).has_value());

  // 100 pixels refuses the 20 x 20 picture (400) and still admits the 10 x 10 one, which is
  // exactly at the limit.
  Settings::install(Settings(Json{{std::string(settings_keys::MaxImagePixels), 100}}));
  EXPECT_EQ(maxImagePixels(), 100);
  const auto refused = Image::fromData(pngBytes(Color::red(), 20, 20));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().code, kImageTooLarge);
  EXPECT_TRUE(Image::fromData(pngBytes(Color::red(), 10, 10)).has_value());

  // A value that is no positive number falls back to the default.
  for (const Json& value : {Json(0), Json(-5), Json("many")}) {
    // Each round replaces the settings, which also shows that the limit follows the latest install
    // instead of keeping the earlier 100.
    Settings::install(Settings(Json{{std::string(settings_keys::MaxImagePixels), value}}));
    EXPECT_EQ(maxImagePixels(), kDefaultMaxImagePixels) << value.dump();
  }
}

}  // namespace
}  // namespace platform
