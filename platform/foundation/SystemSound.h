#ifndef PLATFORM_FOUNDATION_SYSTEMSOUND_H_
#define PLATFORM_FOUNDATION_SYSTEMSOUND_H_
// System sounds. The desktop host plays nothing; it records each play so a
// test can see that the badge's sound was asked for.
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class SystemSound {
 public:
  static SystemSound& shared();

  void play(std::uint32_t soundId);
  // Every sound played, in order.
  std::vector<std::uint32_t> plays() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::uint32_t> plays_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_SYSTEMSOUND_H_
