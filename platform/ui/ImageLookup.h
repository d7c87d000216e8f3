#ifndef PLATFORM_UI_IMAGELOOKUP_H_
#define PLATFORM_UI_IMAGELOOKUP_H_
// Finds the file of a bundle image by the name product code uses: with or
// without the extension, in a sub-folder or a resource bundle inside the
// folder ("ZRDAXSDK.bundle/gifts/bg"), preferring the screen's scale
// variant ("bg@2x.png") and falling back to the others.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

struct ImageFile {
  std::filesystem::path path;
  double scale = 1;
};

std::optional<ImageFile> findImageFile(const std::filesystem::path& folder, std::string_view name,
                                       double preferredScale);

// 2 for "name@2x.png", 3 for "name@3x.jpg", else 1.
double scaleFromFileName(const std::filesystem::path& path);

}  // namespace platform

#endif  // PLATFORM_UI_IMAGELOOKUP_H_
