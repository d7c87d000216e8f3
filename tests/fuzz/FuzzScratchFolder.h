#ifndef TESTS_FUZZ_FUZZSCRATCHFOLDER_H_
#define TESTS_FUZZ_FUZZSCRATCHFOLDER_H_
// A scratch folder for a fuzz program's files, removed at exit. In memory
// (/dev/shm) where the machine has it: the product flushes every file it
// writes to the disk (fsync of the file and of its folder), which on a disk
// costs milliseconds an input and held a fuzz program to ~70 inputs a second.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace gamehost_fuzz {

inline const std::filesystem::path& scratchFolder(const std::string& program) {
  static const std::filesystem::path folder = [&] {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
            ? memory
            : std::filesystem::temp_directory_path();
    auto made = base / ("gamehost-" + program + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchFolder({}), ignored);
    });
    return made;
  }();
  return folder;
}

}  // namespace gamehost_fuzz

#endif  // TESTS_FUZZ_FUZZSCRATCHFOLDER_H_
