#include "platform/render/internal/EffectCache.h"

#include "platform/ui/View.h"

#include <bit>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// Room for a few full screens at scale 2 (a full-screen blur keeps what
// it read and what it wrote).
constexpr size_t kMaxEffectBytes = 64u * 1024 * 1024;
// Frames an entry outlives its last use (a view out of sight a while).
constexpr std::uint64_t kUnusedFrames = 240;

constexpr std::uint64_t kHashPrime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t kHashPrime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kHashPrime3 = 0x165667B19E3779F9u;

std::uint64_t hashRound(std::uint64_t acc, std::uint64_t word) {
  return std::rotl(acc + word * kHashPrime2, 31) * kHashPrime1;
}

size_t bytesOf(std::span<const EffectCache::PixelRows> inputs) {
  size_t bytes = 0;
  for (const auto& rows : inputs) bytes += rows.rowBytes * static_cast<size_t>(rows.height);
  return bytes;
}

}  // namespace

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
    if (it->second.owner.expired() || frame_ - it->second.lastFrame > kUnusedFrames) drop(it);
    it = next;
  }
}

void EffectCache::evictToFit(size_t incoming) {
  while (!entries_.empty() && bytes_ + incoming > kMaxEffectBytes) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
    }
    drop(oldest);
  }
}

const EffectCache::Found* EffectCache::find(const View& view, Kind kind, int index,
                                            std::uint64_t signature,
                                            std::span<const PixelRows> inputs) {
  const auto it = entries_.find(Key{&view, kind, index});
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.signature != signature || entry.owner.lock().get() != &view ||
      entry.inputs.size() != bytesOf(inputs))
    return nullptr;
  // Compared at memory speed; a hash would read as much and could collide.
  const std::uint8_t* kept = entry.inputs.data();
  for (const auto& rows : inputs) {
    for (int y = 0; y < rows.height; ++y, kept += rows.rowBytes) {
      if (std::memcmp(kept, rows.data + y * rows.stride, rows.rowBytes) != 0) return nullptr;
    }
  }
  entry.lastFrame = frame_;
  return &entry.found;
}

void EffectCache::keep(const View& view, Kind kind, int index, std::uint64_t signature,
                       std::span<const PixelRows> inputs, cairo_surface_t* surface) {
  const Key key{&view, kind, index};
  if (auto it = entries_.find(key); it != entries_.end()) drop(it);
  size_t bytes = bytesOf(inputs);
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
  std::vector<std::uint8_t> copy(bytesOf(inputs));
  std::uint8_t* to = copy.data();
  for (const auto& rows : inputs) {
    for (int y = 0; y < rows.height; ++y, to += rows.rowBytes)
      std::memcpy(to, rows.data + y * rows.stride, rows.rowBytes);
  }
  entries_[key] =
      Entry{std::move(owner), signature, std::move(copy), Found{surface}, bytes, frame_};
  bytes_ += bytes;
}

}  // namespace platform
