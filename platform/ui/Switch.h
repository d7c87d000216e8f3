#ifndef PLATFORM_UI_SWITCH_H_
#define PLATFORM_UI_SWITCH_H_
// An on/off switch (always 51 x 31 points). A tap toggles it
// and sends ValueChanged; setOn from code sends nothing.
#include "platform/ui/Control.h"

#include <optional>

namespace platform {

class Switch : public Control {
 public:
  Switch();
  explicit Switch(const Rect& frame);

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);
  // Track colour when on (the platform's green when unset).
  std::optional<Color> onTintColor() const { return onTint_; }
  void setOnTintColor(std::optional<Color> c);
  std::optional<Color> thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(std::optional<Color> c);

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return sizeThatFits({}); }
  void endTracking(const Touch& touch) override;
  void draw(GraphicsContext& context, const Rect& rect) const override;

  static constexpr Size kSize{51, 31};

 private:
  bool on_ = false;
  std::optional<Color> onTint_;
  std::optional<Color> thumbTint_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SWITCH_H_
