#ifndef PLATFORM_UI_GRADIENTVIEW_H_
#define PLATFORM_UI_GRADIENTVIEW_H_
// A view whose content is a gradient layer: colours along the line from
// startPoint to endPoint (unit coordinates of the bounds; top to bottom by
// default), at `locations` (0..1; evenly spread when empty).
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

#include <vector>

namespace platform {

class GradientView : public View {
 public:
  GradientView();
  explicit GradientView(const Rect& frame);

  const std::vector<Color>& colors() const { return colors_; }
  void setColors(std::vector<Color> colors);
  const std::vector<double>& locations() const { return locations_; }
  void setLocations(std::vector<double> locations);
  Point startPoint() const { return startPoint_; }
  void setStartPoint(Point p);
  Point endPoint() const { return endPoint_; }
  void setEndPoint(Point p);

  // The gradient's line in bounds coordinates.
  Point startInBounds() const;
  Point endInBounds() const;
  // The colour the gradient gives at `t` along its line (0 start, 1 end).
  Color colorAt(double t) const;

  void draw(GraphicsContext& context, const Rect& rect) const override;

 private:
  std::vector<Color> colors_;
  std::vector<double> locations_;
  Point startPoint_{0.5, 0};
  Point endPoint_{0.5, 1};
};

}  // namespace platform

#endif  // PLATFORM_UI_GRADIENTVIEW_H_
