#ifndef PLATFORM_RENDER_INTERNAL_BACKDROPBLUR_H_
#define PLATFORM_RENDER_INTERNAL_BACKDROPBLUR_H_
// What a blur view shows: the backdrop already drawn under it, blurred in
// place. Private to the renderer.
#include "platform/render/PixelBlur.h"
#include "platform/render/internal/EffectCache.h"
#include "platform/ui/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

class View;

// Blurs, in every surface of `layers`, what lies under `area` (in `cr`'s
// user space, cut to `cr`'s clip) by a gaussian-like blur of `radius` user
// units. The layers are the drawing's target and the groups pushed on it
// so far, all in the device space of `cr`; the blur reads past the area
// (and repeats the edge pixels past a layer's end) so it keeps its strength
// up to the area's edges. `beneath`, when given, is what the target (the
// first layer) will be laid over, pixel for pixel: the target is blurred
// as laid over it and comes out opaque where it was, so what lies beneath
// blurs too.
// With `owner` (the blur view) the blur of each layer is kept in the
// thread's EffectCache and reused while the pixels it reads and the
// region are the same; without it the blur is made and dropped.
// `told`, when given and holding a signature, tells what the first layer
// holds (everything drawn into it so far, ViewRenderer's log): the blur is
// then kept under it instead of a digest of the layer's pixels, and it
// comes back telling the layer with the blur written (empty when that
// cannot be told). `beneathDigest`, when given, is the digest of all of
// `beneath` (EffectCache::digestOf over its rows), taken once for the frame:
// the blur is kept under it instead of reading what it reads beneath again.
// The blur is made on a copy shrunk by a factor that grows with its
// strength and is stretched back as it is written; what is kept is the
// small copy.
void blurBackdrop(cairo_t* cr, const RoundedRect& area, double radius,
                  std::span<cairo_surface_t* const> layers, cairo_surface_t* beneath = nullptr,
                  const View* owner = nullptr, std::optional<Signature>* told = nullptr,
                  const EffectCache::Digest* beneathDigest = nullptr);

// The blur's strength in device pixels for `radius` user units under a
// transform of determinant `deviceDeterminant`, and how far past its area
// it reads (the padding rounded to its shrink factor, with room to spare).
double backdropSigma(double radius, double deviceDeterminant);
double backdropReach(double sigma);

// What a blur view drawn through device transform `m` over a whole layer
// of `width` x `height` device pixels reads of the pictures beneath (on the
// layer's pixels, which a frame then finds clear there), and how it
// shrinks them: what a preparation needs to make its blur ahead
// (makeBeneathBlur) and keep it for the frame (EffectCache::keepAhead,
// under `reads`). Nothing when the view blurs nothing.
struct BeneathBlur {
  std::uint64_t reads = 0;
  int px0 = 0, py0 = 0, pw = 0, ph = 0;
  int factor = 1;
  double sigma = 0;
};
std::optional<BeneathBlur> beneathBlurOf(const cairo_matrix_t& m, const Rect& area, double radius,
                                         int width, int height);
// Makes it from `beneath` (pictures the size of the layer; any thread):
// null when it could not be made.
cairo_surface_t* makeBeneathBlur(const PixelSource& beneath, const BeneathBlur& blur);

// Writes the blur kept for `owner`'s first layer into `layer` under `area`
// (cut to `cr`'s clip), placed as a whole frame placed it, without reading
// what lies under it: for a drawing that knows nothing under the area has
// changed since it kept the blur of serial `serial` (EffectCache::Found).
// False when that blur is no longer the one kept (the caller draws it
// whole).
bool reuseBackdrop(cairo_t* cr, const RoundedRect& area, double radius, cairo_surface_t* layer,
                   const View& owner, std::uint64_t serial);

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_BACKDROPBLUR_H_
