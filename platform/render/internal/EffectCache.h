#ifndef PLATFORM_RENDER_INTERNAL_EFFECTCACHE_H_
#define PLATFORM_RENDER_INTERNAL_EFFECTCACHE_H_
// The blurs a frame can take from the frame before: a blur view's blurred
// backdrop and a shadow's blurred mask, kept per view. Each is kept with
// everything it was made from (a signature of the geometry, and a 128-bit
// digest of the pixels it read), so it is reused when remaking it would
// give the same pixels; a view that moved, changed size or had anything
// under it redrawn differently makes its blur again. The digest reads the
// pixels once and keeps no copy of them (a full-screen backdrop is read
// once a frame instead of being compared with a kept copy, and nothing is
// copied when it is made); two different inputs share a digest only by a
// chance of the order of 2^-128. An entry goes when its view is
// gone (at the next frame), when it has not been used for a while, or to
// make room. Private to the renderer; one cache per thread.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class View;

// Hashes 64-bit words (the geometry of a result) into one signature.
class Signature {
 public:
  void add(std::uint64_t word);
  void add(double value);
  std::uint64_t value() const;

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

class EffectCache {
 public:
  static EffectCache& forThisThread();

  EffectCache() = default;
  ~EffectCache();
  EffectCache(const EffectCache&) = delete;
  EffectCache& operator=(const EffectCache&) = delete;

  // What each view keeps: a backdrop blur per layer, a shadow per pass
  // (drawn content, or inside a superview's shadow mask).
  enum class Kind : std::uint8_t { Backdrop, Shadow };

  struct Counts {
    std::uint64_t backdropsMade = 0;
    std::uint64_t backdropsReused = 0;
    std::uint64_t shadowsMade = 0;
    std::uint64_t shadowsReused = 0;
    // Backdrops made from a blur made ahead (takeAhead).
    std::uint64_t backdropsAhead = 0;
  };

  // `height` rows of `rowBytes` bytes, `stride` bytes apart: pixels a
  // result is made from.
  struct PixelRows {
    const std::uint8_t* data = nullptr;
    std::ptrdiff_t stride = 0;
    size_t rowBytes = 0;
    int height = 0;
  };

  // What a result's pixels hash to (digestOf), with their size.
  struct Digest {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    size_t bytes = 0;
    friend bool operator==(const Digest&, const Digest&) = default;
  };
  static Digest digestOf(std::span<const PixelRows> inputs);
  // The digest of all of a 32-bit image's pixels.
  static Digest digestOfImage(cairo_surface_t* image);

  // A kept result: `surface` may be null when the result drew nothing
  // (a backdrop of one colour).
  struct Found {
    cairo_surface_t* surface = nullptr;
    // Tells one kept result from any kept after it (by this cache).
    std::uint64_t serial = 0;
  };

  // Starts a frame: entries of views that are gone, or unused for many
  // frames, are dropped.
  void beginFrame();

  // The result kept for (view, kind, index) when it was made with
  // `signature` from pixels of digest `inputs`; nullptr otherwise. Owned
  // by the cache, valid until the next keep() or beginFrame().
  const Found* find(const View& view, Kind kind, int index, std::uint64_t signature,
                    const Digest& inputs);
  // The result kept for (view, kind, index) whatever it was made from,
  // for a caller that knows nothing it reads has changed (a drawing that
  // redraws only what changed); nullptr when none is kept.
  const Found* kept(const View& view, Kind kind, int index);
  // Keeps `surface` (its reference taken over; null for "nothing") for (view, kind,
  // index), made with `signature` from pixels of digest `inputs`,
  // replacing what was kept there.
  void keep(const View& view, Kind kind, int index, std::uint64_t signature, const Digest& inputs,
            cairo_surface_t* surface);

  // Blurs of the pictures beneath alone, made ahead off the main queue for
  // the frame that first shows a blur view over them (FramePreparation):
  // each is found by the digest of the whole of what lies beneath and a
  // signature of what the blur reads of it, and taken by the first frame
  // that asks. The newest few are kept.
  void keepAhead(const Digest& beneath, std::uint64_t reads, cairo_surface_t* small);
  // The blur kept ahead for these (its reference goes to the caller), or
  // nullptr.
  cairo_surface_t* takeAhead(const Digest& beneath, std::uint64_t reads);

  const Counts& counts() const { return counts_; }
  Counts& counts() { return counts_; }
  size_t count() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  void clear();
  struct Key {
    const View* view;
    Kind kind;
    int index;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Entry {
    // Detects a view freed and another made at the same address.
    std::weak_ptr<const View> owner;
    std::uint64_t signature = 0;
    Digest inputs;
    Found found;
    size_t bytes = 0;
    std::uint64_t lastFrame = 0;
  };
  void drop(std::map<Key, Entry>::iterator it);
  void evictToFit(size_t incoming);

  struct Ahead {
    Digest beneath;
    std::uint64_t reads = 0;
    cairo_surface_t* small = nullptr;
  };

  std::map<Key, Entry> entries_;
  std::vector<Ahead> ahead_;
  size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t serial_ = 0;
  Counts counts_;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_EFFECTCACHE_H_
