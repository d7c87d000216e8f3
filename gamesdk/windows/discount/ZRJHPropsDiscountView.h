#ifndef GAMESDK_WINDOWS_DISCOUNT_ZRJHPROPSDISCOUNTVIEW_H_
#define GAMESDK_WINDOWS_DISCOUNT_ZRJHPROPSDISCOUNTVIEW_H_
// The discount window (window type "3"): ZRJHPropsDiscountView in landscape,
// ZRPorPropsDiscountView in portrait. It is the gifts window with the
// differences of discountWindowVariant: its own panels and frames, a plain
// menu bind at show (sub-index 0, no last menu), fewer cell events, the
// sub-menu for menus 3, 4 and 5 only, and the pop-up queue asked for its
// next pop-up 1 s after a close.
//
// Make them with make() (or installDiscountWindows, which makes the facade
// create them). Main queue only.
#include <memory>

#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

// The differences from the gifts window, per orientation.
GiftsWindowVariant discountWindowVariant(platform::DesignOrientation orientation);

class ZRJHPropsDiscountView : public ZRJHPropsGiftsView {
 public:
  ZRJHPropsDiscountView();
  ~ZRJHPropsDiscountView() override;
  static std::shared_ptr<ZRJHPropsDiscountView> make();

  // Shows at the menu; there is no sub-index form.
  void showWithIndex(std::int64_t index) override;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override;
};

class ZRPorPropsDiscountView : public ZRJHPorPropsGiftsView {
 public:
  ZRPorPropsDiscountView();
  ~ZRPorPropsDiscountView() override;
  static std::shared_ptr<ZRPorPropsDiscountView> make();

  void showWithIndex(std::int64_t index) override;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override;
};

// Makes the facade create these classes for window type "3".
void installDiscountWindows();

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_DISCOUNT_ZRJHPROPSDISCOUNTVIEW_H_
