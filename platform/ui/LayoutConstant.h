#ifndef PLATFORM_UI_LAYOUTCONSTANT_H_
#define PLATFORM_UI_LAYOUTCONSTANT_H_
// A named number a scene's layout reads: what a layout-constraint outlet's
// constant is to the code that owns the scene. Setting it marks the view
// whose layout reads it, so the next layout pass applies it.
#include <memory>
#include <string>

namespace platform {

class View;

class LayoutConstant {
 public:
  LayoutConstant(std::string name, double constant, std::weak_ptr<View> layoutView = {});

  const std::string& name() const { return name_; }
  double constant() const { return constant_; }
  // Marks the layout view (setNeedsLayout) when the value changes.
  void setConstant(double constant);
  // The view whose layout reads this constant.
  void setLayoutView(std::weak_ptr<View> view) { layoutView_ = std::move(view); }
  std::shared_ptr<View> layoutView() const { return layoutView_.lock(); }

 private:
  std::string name_;
  double constant_ = 0;
  std::weak_ptr<View> layoutView_;
};

}  // namespace platform

#endif  // PLATFORM_UI_LAYOUTCONSTANT_H_
