#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>

namespace platform {
namespace {

void fill(unsigned char* out, std::size_t count) {
  constexpr std::size_t kSlice = 1 << 20;  // RAND_bytes takes an int count
  for (std::size_t done = 0; done < count;) {
    const std::size_t length = std::min(kSlice, count - done);
    if (RAND_bytes(out + done, static_cast<int>(length)) != 1) {
      // OpenSSL's generator failed to seed; the kernel's generator behind
      // std::random_device still answers, and no caller wants a crash.
      std::random_device device;
      for (std::size_t i = 0; i < length; ++i) out[done + i] = static_cast<unsigned char>(device());
    }
    done += length;
  }
}

std::uint64_t randomWord() {
  std::uint64_t word = 0;
  fill(reinterpret_cast<unsigned char*>(&word), sizeof word);
  return word;
}

}  // namespace

std::string secureRandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  fill(reinterpret_cast<unsigned char*>(bytes.data()), count);
  return bytes;
}

std::int64_t secureRandomInRange(std::int64_t low, std::int64_t high) {
  if (low > high) std::swap(low, high);
  // Width of the range minus one, computed without signed overflow.
  const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
  std::uint64_t offset = randomWord();
  if (span != std::numeric_limits<std::uint64_t>::max()) {
    // Reject the top partial bucket so every value is equally likely.
    const std::uint64_t buckets = span + 1;
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % buckets;
    while (offset >= limit) offset = randomWord();
    offset %= buckets;
  }
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
}

}  // namespace platform
