#ifndef CHANNEL_UI_UIVIEWEXTENSION_H_
#define CHANNEL_UI_UIVIEWEXTENSION_H_
// UIView(LabelHeight), UIView(Extension) and CALayer(VLColor): label
// heights, frame geometry, borders, corners, shadows and views from the
// SDK's nibs.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace channel {

class UIViewExtension {
 public:
  UIViewExtension() = delete;
  // The fitted height of the text in a label of that width, any lines.
  static double getLabelHeightByWidth(double width, const std::string& title,
                                      const platform::Font& font);

  static double x(const platform::View& v);
  static void setX(platform::View& v, double value);
  static double y(const platform::View& v);
  static void setY(platform::View& v, double value);
  static double centerX(const platform::View& v);
  static void setCenterX(platform::View& v, double value);
  static double centerY(const platform::View& v);
  static void setCenterY(platform::View& v, double value);
  static double width(const platform::View& v);
  static void setWidth(platform::View& v, double value);
  static double height(const platform::View& v);
  static void setHeight(platform::View& v, double value);
  static platform::Size size(const platform::View& v);
  static void setSize(platform::View& v, platform::Size value);
  static platform::Point origin(const platform::View& v);
  static void setOrigin(platform::View& v, platform::Point value);
  static double left(const platform::View& v) { return x(v); }
  static void setLeft(platform::View& v, double value) { setX(v, value); }
  static double top(const platform::View& v) { return y(v); }
  static void setTop(platform::View& v, double value) { setY(v, value); }
  // x + width; setting it moves the view.
  static double right(const platform::View& v);
  static void setRight(platform::View& v, double value);
  static double bottom(const platform::View& v);
  static void setBottom(platform::View& v, double value);

  static void setLayerBorderWidth(platform::View& v, double width, const platform::Color& color);
  static void setLayerCornerRadius(platform::View& v, double radius);
  // Rounds only `corners`, by a mask of the current bounds.
  static void setCornerRadius(platform::View& v, double radius, platform::RectCorner corners);
  static void setShadowWithCornerRadius(platform::View& v, double cornerRadius, double shadowRadius,
                                        platform::Size shadowOffset);
  static void setShadowWithRadius(platform::View& v, double cornerRadius);
  static void setShadow(platform::View& v);
  // The layer's border colour (set from layouts).
  static void setBorderUIColor(platform::View& v, const platform::Color& color);
  static platform::Color borderUIColor(const platform::View& v);
  // The last top-level view of the nib `name` in the SDK's bundle.
  static std::shared_ptr<platform::View> ViewFromXib(const std::string& name);
};

}  // namespace channel

#endif  // CHANNEL_UI_UIVIEWEXTENSION_H_
