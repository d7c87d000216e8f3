#ifndef TESTS_PLATFORM_FOUNDATION_TEMPFOLDER_H_
#define TESTS_PLATFORM_FOUNDATION_TEMPFOLDER_H_
// A fresh folder per test, removed afterwards; DataFolderTest also makes it
// the data folder for the test's duration, in a fresh application context.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"

namespace platform::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "foundation-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The names of the entries directly inside, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  // Set in the test's context: its services (user defaults, keychain...)
  // start in the folder, and the setting ends with the context.
  DataFolderTest() { setDataDirectory(folder.path()); }

  TempFolder folder;

 private:
  // Ends before the folder goes, so what its services write at the end
  // lands there.
  ScopedApplicationContext context_;
};

}  // namespace platform::testing

#endif  // TESTS_PLATFORM_FOUNDATION_TEMPFOLDER_H_
