#ifndef PLATFORM_UI_PAGECONTROL_H_
#define PLATFORM_UI_PAGECONTROL_H_
// A row of page dots. A tap on the left half goes one page back, on the
// right half one page on, and sends ValueChanged.
#include "platform/ui/Control.h"

#include <optional>

namespace platform {

class PageControl : public Control {
 public:
  using Control::Control;

  int numberOfPages() const { return numberOfPages_; }
  void setNumberOfPages(int n);
  int currentPage() const { return currentPage_; }
  // Clamped to the pages there are.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool on);
  std::optional<Color> pageIndicatorTintColor() const { return pageTint_; }
  void setPageIndicatorTintColor(std::optional<Color> c);
  std::optional<Color> currentPageIndicatorTintColor() const { return currentTint_; }
  void setCurrentPageIndicatorTintColor(std::optional<Color> c);

  // Dots of 7 points, 9 apart, in a row 37 points high.
  static Size sizeForNumberOfPages(int n);
  Size sizeThatFits(Size size) const override;
  void endTracking(const Touch& touch) override;
  void draw(GraphicsContext& context, const Rect& rect) const override;
  // Where dot `page` is drawn (bounds coordinates).
  Rect dotRect(int page) const;

  static constexpr double kDotSize = 7;
  static constexpr double kDotSpacing = 9;

 private:
  int numberOfPages_ = 0;
  int currentPage_ = 0;
  bool hidesForSinglePage_ = false;
  std::optional<Color> pageTint_;
  std::optional<Color> currentTint_;
};

}  // namespace platform

#endif  // PLATFORM_UI_PAGECONTROL_H_
