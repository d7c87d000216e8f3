#ifndef GAMESDK_SERVICE_HELPERS_UPDATEDIMAGENAME_H_
#define GAMESDK_SERVICE_HELPERS_UPDATEDIMAGENAME_H_
// Which picture to load for a bundle image that the menu-image updater may
// have replaced. The updater saves its files in the documents folder as
// STEM__RESOURCE.png; a bundle image such as ZRDAXSDK.bundle/luck/img_luck is
// replaced by a file whose name ends exactly in "__img_luck.png" (so
// "img_luck" never takes the picture of "img_luck_big").
#include <string>
#include <string_view>

namespace gamesdk {

// The full path of the first such file below the documents folder (its
// subfolders included), in sorted order of the paths; the name unchanged,
// to be loaded from the bundle, when there is none.
std::string hux_getUpdateImageStr(std::string_view imageName);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_HELPERS_UPDATEDIMAGENAME_H_
