/*
 * Keeps finished effect surfaces from one frame to the next, so they can be reused while their
 * settings and input pixels stay the same. An entry is looked up by view, kind and index, then
 * checked against a signature and a digest of the inputs. beginFrame advances the frame count that
 * both ageing and eviction go by. Blurs made in advance wait in a separate short list until a
 * matching request takes them.
 */
#include "platform/render/internal/EffectCache.h"

#include "platform/ui/View.h"

#include <bit>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// Room for a few full-screen blurs at scale 2.
constexpr size_t kMaxEffectBytes = 64u * 1024 * 1024;
// Frames an entry outlives its last use (a view out of sight a while).
constexpr std::uint64_t kUnusedFrames = 240;
// Blurs made ahead and not yet taken: one per blur view of the windows a
// preparation found (a cover, a panel or two); each is a shrunk copy.
constexpr size_t kKeptAhead = 4;

constexpr std::uint64_t kHashPrime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t kHashPrime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kHashPrime3 = 0x165667B19E3779F9u;

std::uint64_t hashRound(std::uint64_t acc, std::uint64_t word) {
  return std::rotl(acc + word * kHashPrime2, 31) * kHashPrime1;
}

constexpr std::uint64_t kHashPrime4 = 0x85EBCA77C2B2AE63u;

std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

std::uint64_t avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= kHashPrime2;
  h ^= h >> 29;
  h *= kHashPrime3;
  h ^= h >> 32;
  return h;
}

// Eight lanes over 64 bytes at a time, one multiply a word: as fast as
// memory gives the pixels. Each step is a bijection of its lane for a
// fixed word and of the word for a fixed lane, so a change of one word
// always changes its lane.
struct DigestLanes {
  std::uint64_t v[8] = {kHashPrime1,  kHashPrime2,  kHashPrime3,  kHashPrime4,
                        ~kHashPrime1, ~kHashPrime2, ~kHashPrime3, ~kHashPrime4};

  static std::uint64_t step(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane ^ word, 29) * kHashPrime1;
  }
  void take(const std::uint8_t* p) {
    for (int k = 0; k < 8; ++k) v[k] = step(v[k], load64(p + 8 * k));
  }
  void takeRow(const std::uint8_t* row, size_t bytes) {
    size_t i = 0;
    for (; i + 64 <= bytes; i += 64) take(row + i);
    // A 100-byte row is one full block, then 36 bytes padded with 28 zeros. Padding can make rows
    // of different lengths look alike, which is why digestOf also mixes in the shape.
    if (i < bytes) {
      std::uint8_t tail[64] = {};
      std::memcpy(tail, row + i, bytes - i);
      take(tail);
    }
  }
};

}  // namespace

EffectCache::Digest EffectCache::digestOf(std::span<const PixelRows> inputs) {
  DigestLanes lanes;
  Digest digest;
  std::uint64_t shape = 0;
  for (const auto& rows : inputs) {
    for (int y = 0; y < rows.height; ++y) lanes.takeRow(rows.data + y * rows.stride, rows.rowBytes);
    digest.bytes += rows.rowBytes * static_cast<size_t>(rows.height);
    // Row length goes in the upper 32 bits and height in the lower, so 2 rows of 64 bytes and 1
    // row of 128 differ even when their bytes are the same.
    shape = hashRound(shape, rows.rowBytes << 32 ^ static_cast<std::uint32_t>(rows.height));
  }
  std::uint64_t low = shape ^ digest.bytes, high = low * kHashPrime4;
  for (const std::uint64_t lane : lanes.v) {
    low = hashRound(low, lane);
    high = hashRound(std::rotl(high, 17), avalanche(lane));
  }
  digest.low = avalanche(low);
  digest.high = avalanche(high + kHashPrime3);
  return digest;
}

EffectCache::Digest EffectCache::digestOfImage(cairo_surface_t* image) {
  // Finishes pending drawing before the pixels are read directly. The width times 4 below assumes
  // 32-bit pixels and leaves out the stride's padding.
  cairo_surface_flush(image);
  const PixelRows rows{cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image),
                       static_cast<size_t>(cairo_image_surface_get_width(image)) * 4,
                       cairo_image_surface_get_height(image)};
  return digestOf({&rows, 1});
}

// Order matters, since each word is mixed into the state left by those before it: equal signatures
// need the same values added in the same order.
void Signature::add(std::uint64_t word) {
  state_ = std::rotl(state_ ^ hashRound(0, word), 27) * kHashPrime1 + kHashPrime3;
}

void Signature::add(double value) {
  add(std::bit_cast<std::uint64_t>(value));
}

std::uint64_t Signature::value() const {
  std::uint64_t h = state_;
  h ^= h >> 33;
  h *= kHashPrime2;
  h ^= h >> 29;
  h *= kHashPrime3;
  h ^= h >> 32;
  return h;
}

// One cache for each thread, so no locks are needed. What another thread makes has to be handed
// over on the thread that draws, as FramePreparation::finish does with blurs.
EffectCache& EffectCache::forThisThread() {
  thread_local EffectCache cache;
  return cache;
}

EffectCache::~EffectCache() {
  clear();
}

void EffectCache::clear() {
  for (auto& [key, entry] : entries_) {
    if (entry.found.surface) cairo_surface_destroy(entry.found.surface);
  }
  entries_.clear();
  bytes_ = 0;
  for (const Ahead& ahead : ahead_) cairo_surface_destroy(ahead.small);
  ahead_.clear();
}

// Takes ownership of the surface. A full list gives up its oldest blur first.
void EffectCache::keepAhead(const Digest& beneath, std::uint64_t reads, cairo_surface_t* small) {
  if (!small) return;
  if (ahead_.size() == kKeptAhead) {
    cairo_surface_destroy(ahead_.front().small);
    ahead_.erase(ahead_.begin());
  }
  ahead_.push_back(Ahead{beneath, reads, small});
}

// Ownership passes to the caller and the blur leaves the list, so it can be taken once. Both the
// digest and the reads value must match.
cairo_surface_t* EffectCache::takeAhead(const Digest& beneath, std::uint64_t reads) {
  for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
    if (it->beneath != beneath || it->reads != reads) continue;
    cairo_surface_t* small = it->small;
    ahead_.erase(it);
    ++counts_.backdropsAhead;
    return small;
  }
  return nullptr;
}

void EffectCache::drop(std::map<Key, Entry>::iterator it) {
  bytes_ -= it->second.bytes;
  if (it->second.found.surface) cairo_surface_destroy(it->second.found.surface);
  entries_.erase(it);
}

void EffectCache::beginFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto next = std::next(it);
    // An entry last used in frame 10 survives frame 250 and goes in frame 251, where the
    // difference is 241.
    if (it->second.owner.expired() || frame_ - it->second.lastFrame > kUnusedFrames) drop(it);
    it = next;
  }
}

// Drops the least recently used entries first. Since keep refuses anything above half the limit,
// the loop ends with room for the new one.
void EffectCache::evictToFit(size_t incoming) {
  while (!entries_.empty() && bytes_ + incoming > kMaxEffectBytes) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
    }
    drop(oldest);
  }
}

// The pointer leads into the entry itself, so it holds only until a call that may drop entries:
// keep, beginFrame or clear.
const EffectCache::Found* EffectCache::find(const View& view, Kind kind, int index,
                                            std::uint64_t signature, const Digest& inputs) {
  const auto it = entries_.find(Key{&view, kind, index});
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.signature != signature || entry.owner.lock().get() != &view || entry.inputs != inputs)
    return nullptr;
  entry.lastFrame = frame_;
  return &entry.found;
}

// Tests neither signature nor inputs, so the result may be out of date. Asking still counts as a
// use and delays the entry's ageing.
const EffectCache::Found* EffectCache::kept(const View& view, Kind kind, int index) {
  const auto it = entries_.find(Key{&view, kind, index});
  if (it == entries_.end() || it->second.owner.lock().get() != &view) return nullptr;
  it->second.lastFrame = frame_;
  return &it->second.found;
}

// Takes ownership of the surface, even when it refuses to keep it. A null surface is stored as a
// result too. The old entry goes first, so a refusal leaves nothing under the key.
void EffectCache::keep(const View& view, Kind kind, int index, std::uint64_t signature,
                       const Digest& inputs, cairo_surface_t* surface) {
  const Key key{&view, kind, index};
  if (auto it = entries_.find(key); it != entries_.end()) drop(it);
  size_t bytes = sizeof(Entry);
  if (surface) {
    bytes += static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
             static_cast<size_t>(cairo_image_surface_get_height(surface));
  }
  // A view not held by a shared pointer cannot be told from its successor
  // at the same address: nothing is kept for it.
  std::weak_ptr<const View> owner = view.weak_from_this();
  if (owner.expired() || bytes > kMaxEffectBytes / 2) {
    if (surface) cairo_surface_destroy(surface);
    return;
  }
  evictToFit(bytes);
  entries_[key] =
      Entry{std::move(owner), signature, inputs, Found{surface, ++serial_}, bytes, frame_};
  bytes_ += bytes;
}

}  // namespace platform
