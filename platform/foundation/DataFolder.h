#ifndef PLATFORM_FOUNDATION_DATAFOLDER_H_
#define PLATFORM_FOUNDATION_DATAFOLDER_H_
// The application's data folder: user defaults, the keychain store, documents
// and photos live inside it. The shell sets it once at startup from
// --data-dir; tests point it at a temporary folder of their own. It is kept
// in the application context (InheritedContextSlot.h): a context made
// inside another starts in its folder, and a folder set in a test's
// context ends with it.
#include <filesystem>
#include <string_view>

namespace platform {

// $XDG_DATA_HOME/gamehost, else ~/.local/share/gamehost, else ./gamehost-data.
std::filesystem::path defaultDataDirectory();

// Sets the root every data path below resolves against, for the current
// context. It is not created here; writers create the folders they need.
void setDataDirectory(const std::filesystem::path& root);

// The current root (the default until setDataDirectory is called).
std::filesystem::path dataDirectory();

// "Documents" inside the data folder.
std::filesystem::path documentsDirectory();

// A path inside the data folder; an absolute argument is answered unchanged.
std::filesystem::path dataPath(const std::filesystem::path& relative);

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_DATAFOLDER_H_
