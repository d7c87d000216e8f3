// Linked into every test program: the process keeps its user defaults,
// keychain and documents in a data folder of its own, made at start and
// removed at exit. Test programs run side by side (ctest -j); in a shared
// folder one program's stored values would reach another's cases.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct PrivateDataFolder {
  PrivateDataFolder() {
    std::error_code failed;
    const auto temp = std::filesystem::temp_directory_path(failed);
    std::string pattern =
        ((failed ? std::filesystem::path("/tmp") : temp) / "gamehost-test.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~PrivateDataFolder() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

const PrivateDataFolder kPrivateDataFolder;

}  // namespace
