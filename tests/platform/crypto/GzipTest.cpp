/*
 * Checks gzip compression and decompression: round trips, zlib streams, joined members, damaged
 * input and the output limit. To show how much memory decompression asks for, the global
 * allocation functions are replaced for the whole test program, and they record the largest
 * request while a flag is set. A test clears the record, sets the flag around the one call it
 * measures, and reads the record afterwards. The helpers turn results into plain strings or codes
 * so that the tests can compare them directly.
 */
#include "platform/crypto/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/crypto/CryptoErrorCode.h"

// The largest single allocation while a test watches, to show that a bomb is
// refused without its output ever being allocated.
namespace {
std::atomic<bool> gWatchingAllocations{false};
std::atomic<std::size_t> gLargestAllocation{0};
}  // namespace

// The standard array form of new forwards to this one, so array requests are recorded too. Other
// threads may allocate at the same time, hence the atomics.
void* operator new(std::size_t size) {
  if (gWatchingAllocations.load(std::memory_order_relaxed)) {
    std::size_t largest = gLargestAllocation.load(std::memory_order_relaxed);
    // A failed exchange reloads `largest`, so the loop ends once this thread has stored its size
    // or another has recorded one at least as big.
    while (size > largest && !gLargestAllocation.compare_exchange_weak(largest, size)) {
    }
  }
  // malloc(0) may return null, which would look like running out of memory, so a zero-size request
  // asks for one byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Not inlined: GCC would then see free() of what operator new returned and
// warn of a mismatched pair, though both are replaced here together.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
// The sized form must be replaced as well, or memory from malloc could be released by a different
// allocator; free() needs no size.
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace platform {
namespace {

constexpr unsigned char kGzipMagic[] = {0x1f, 0x8b};

std::string zlibCompress(const std::string& bytes) {
  // compressBound gives the worst-case size. compress then stores the real size in `length`, and
  // the string is trimmed to it.
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(length, '\0');
  EXPECT_EQ(
      compress(reinterpret_cast<Bytef*>(out.data()), &length,
               reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size())),
      Z_OK);
  out.resize(length);
  return out;
}

std::string gzipped(const std::string& bytes) {
  auto compressed = gzip(bytes);
  EXPECT_TRUE(compressed.has_value());
  return compressed.has_value() ? compressed.value() : std::string();
}

// Success reads as 0, so a test can compare codes without reading the error of a result that has
// none.
int codeOf(const Expected<std::string>& result) {
  return result.has_value() ? 0 : result.error().code;
}

TEST(Gzip, RoundTripsEmptyShortAndLargeRepetitiveInput) {
  std::string repetitive;
  while (repetitive.size() < 1024 * 1024) repetitive += "{\"level\":12,\"name\":\"玩家\"},";
  // The loop overshoots by part of a record; the cut makes it exactly 1 MiB.
  repetitive.resize(1024 * 1024);

  for (const std::string& bytes : {std::string(), std::string("hello"), repetitive}) {
    const std::string compressed = gzipped(bytes);
    ASSERT_GE(compressed.size(), 18u);  // gzip header and trailer at least
    EXPECT_EQ(static_cast<unsigned char>(compressed[0]), kGzipMagic[0]);
    EXPECT_EQ(static_cast<unsigned char>(compressed[1]), kGzipMagic[1]);
    const auto restored = gunzip(compressed);
    ASSERT_TRUE(restored.has_value()) << restored.error().message;
    EXPECT_EQ(restored.value(), bytes);
  }
  // The bound is 20971 bytes for 1 MiB of input, which shows that the data is really compressed
  // and not just stored.
  EXPECT_LT(gzipped(repetitive).size(), repetitive.size() / 50);
}

TEST(Gzip, GunzipDetectsZlibStreamsToo) {
  const std::string bytes = "a zlib stream, not a gzip one";
  const auto restored = gunzip(zlibCompress(bytes));
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored.value(), bytes);
}

TEST(Gzip, GunzipReadsConcatenatedMembersAsOneFile) {
  const auto restored = gunzip(gzipped("first,") + gzipped("second"));
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored.value(), "first,second");
}

TEST(Gzip, GunzipRefusesDamagedInput) {
  const std::string valid = gzipped(std::string(10000, 'z') + "end");
  std::string flipped = valid;
  // The trailer is eight bytes, the CRC-32 and then the length, so the sixth from the end is the
  // CRC's third byte. The compressed body stays intact, and only the checksum comparison can
  // notice the change.
  flipped[flipped.size() - 6] ^= 0x55;  // inside the CRC-32 of the trailer

  const std::string cases[] = {
      "",                                 // nothing
      "not compressed at all",            // no header
      valid.substr(0, 10),                // header only
      valid.substr(0, valid.size() / 2),  // truncated body
      valid.substr(0, valid.size() - 1),  // truncated trailer
      flipped,                            // checksum mismatch
      valid + "junk after the end",
  };
  // Bytes after a complete member must form another member, so trailing junk is refused although
  // joined members are read.
  for (const auto& input : cases) {
    EXPECT_EQ(codeOf(gunzip(input)), static_cast<int>(CryptoErrorCode::CorruptData))
        << "input of " << input.size() << " bytes";
  }
}

TEST(Gzip, GunzipStopsAtTheOutputLimit) {
  const std::string bytes(1000, 'x');
  const std::string compressed = gzipped(bytes);
  EXPECT_EQ(gunzip(compressed, 1000).value(), bytes);  // the limit itself is allowed
  EXPECT_EQ(codeOf(gunzip(compressed, 999)),
            static_cast<int>(CryptoErrorCode::OutputLimitExceeded));
}

TEST(Gzip, GunzipRefusesABombWithoutAllocatingItsOutput) {
  // Built before watching starts, so that its own 64 MiB buffer is not recorded.
  const std::string bomb = gzipped(std::string(64 * 1024 * 1024, '\0'));
  ASSERT_LT(bomb.size(), 128u * 1024);
  constexpr std::size_t kLimit = 1024 * 1024;

  gLargestAllocation = 0;
  gWatchingAllocations = true;
  const auto result = gunzip(bomb, kLimit);
  // Watching stops before the checks, which may allocate themselves.
  gWatchingAllocations = false;

  EXPECT_EQ(codeOf(result), static_cast<int>(CryptoErrorCode::OutputLimitExceeded));
  // Output may grow up to the limit, so a buffer of that size is allowed; one sized for the full
  // 64 MiB would fail here.
  EXPECT_LE(gLargestAllocation.load(), kLimit + 1);  // + std::string's terminating NUL
  // The default limit (16 MiB) also stops it.
  EXPECT_EQ(codeOf(gunzip(bomb)), static_cast<int>(CryptoErrorCode::OutputLimitExceeded));
}

}  // namespace
}  // namespace platform
