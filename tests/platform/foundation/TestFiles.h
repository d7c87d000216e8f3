#ifndef TESTS_PLATFORM_FOUNDATION_TESTFILES_H_
#define TESTS_PLATFORM_FOUNDATION_TESTFILES_H_
// Writing and reading test files directly, bypassing the code under test.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::testing {

inline void writeRaw(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline unsigned modeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// Makes `path` the head of a chain of symbolic links longer than the system
// follows, ending at `target`: opening `path` fails with ELOOP for every
// user, root included, while `target` keeps its content. The links live in
// "PATH.chain/" beside `path`.
inline void hideBehindTooManyLinks(const std::filesystem::path& path,
                                   const std::filesystem::path& target) {
  constexpr int kLinks = 64;  // Linux follows at most 40
  const std::filesystem::path chain = path.string() + ".chain";
  std::filesystem::create_directories(chain);
  std::filesystem::path next = target;
  for (int n = kLinks; n > 0; --n) {
    const auto link = chain / std::to_string(n);
    std::filesystem::create_symlink(next, link);
    next = link;
  }
  std::filesystem::remove(path);
  std::filesystem::create_symlink(next, path);
}

// Points `path` straight at `target`, so it reads again.
inline void linkDirectly(const std::filesystem::path& path, const std::filesystem::path& target) {
  std::filesystem::remove(path);
  std::filesystem::create_symlink(target, path);
}

// Limits the size of any file this process writes to `bytes` for its
// lifetime, root included: a longer write fails with EFBIG (SIGXFSZ is
// ignored meanwhile) as on a full disk.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace platform::testing

#endif  // TESTS_PLATFORM_FOUNDATION_TESTFILES_H_
