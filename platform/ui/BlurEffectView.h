#ifndef PLATFORM_UI_BLUREFFECTVIEW_H_
#define PLATFORM_UI_BLUREFFECTVIEW_H_
// A view that blurs what lies behind it (the platform's visual effect view
// with a blur effect), tinted by its style. Content goes into contentView(),
// which fills it.
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {

enum class BlurEffectStyle { ExtraLight, Light, Dark, Regular, Prominent };

class BlurEffectView : public View {
 public:
  explicit BlurEffectView(BlurEffectStyle style = BlurEffectStyle::Light);
  BlurEffectView(BlurEffectStyle style, const Rect& frame);

  BlurEffectStyle style() const { return style_; }
  void setStyle(BlurEffectStyle style);
  // Points of blur the renderer applies to the backdrop (the standard
  // deviation of a gaussian blur).
  double blurRadius() const { return 20; }
  // The colour laid over the blurred backdrop for the style.
  Color effectColor() const;
  // Created on first use, sized to the view and following its size.
  std::shared_ptr<View> contentView();

  // Lays the style's tint over the bounds (the backdrop's blur is the
  // renderer's part).
  void draw(GraphicsContext& context, const Rect& rect) const override;

 private:
  BlurEffectStyle style_;
  std::shared_ptr<View> contentView_;
};

}  // namespace platform

#endif  // PLATFORM_UI_BLUREFFECTVIEW_H_
