#ifndef PLATFORM_UI_NAVIGATIONBAR_H_
#define PLATFORM_UI_NAVIGATIONBAR_H_
// The bar at the top of a navigation controller: it shows the top item's
// title (or title view) and bar items, and a back button for the item below
// unless the top item hides it or replaces it with left items.
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class BarButtonItem;
class Button;
class ImageView;
class Label;
class NavigationItem;

class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  // Space between the edges and the outer items, and between items.
  static constexpr double kMargin = 12;
  static constexpr double kSpacing = 8;

  NavigationBar();
  ~NavigationBar() override;

  // ---- Items ----------------------------------------------------------------
  const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
  std::shared_ptr<NavigationItem> topItem() const;
  std::shared_ptr<NavigationItem> backItem() const;
  // What the back button does (the navigation controller pops).
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  // ---- Look -----------------------------------------------------------------
  std::optional<Color> barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<Color> color);
  ImageRef backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(ImageRef image);
  // The line under the bar (a light grey hairline by default).
  ImageRef shadowImage() const { return shadowImage_; }
  void setShadowImage(ImageRef image);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }
  const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(const TextAttributes& attributes);

  // ---- What it shows (tests and the driver) ---------------------------------
  // Null when no back button shows.
  std::shared_ptr<Button> backButton() const { return backButton_; }
  // The top item's title view, or the label with its title.
  std::shared_ptr<View> shownTitleView() const;
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  const std::vector<std::shared_ptr<View>>& leftItemViews() const { return leftViews_; }
  const std::vector<std::shared_ptr<View>>& rightItemViews() const { return rightViews_; }

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;

 private:
  void rebuild();
  void observeItems();
  std::shared_ptr<View> makeItemView(const std::shared_ptr<BarButtonItem>& item);
  Color itemTitleColor(const BarButtonItem& item, ControlState state) const;
  void applyBackground();

  std::vector<std::shared_ptr<NavigationItem>> items_;
  std::function<void()> backAction_;
  std::optional<Color> barTintColor_;
  ImageRef backgroundImage_;
  ImageRef shadowImage_;
  bool translucent_ = true;
  TextAttributes titleAttributes_;

  std::shared_ptr<ImageView> backgroundView_;
  std::shared_ptr<View> shadowView_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<View> customTitleView_;
  std::shared_ptr<Button> backButton_;
  std::vector<std::shared_ptr<View>> leftViews_;
  std::vector<std::shared_ptr<View>> rightViews_;
  std::vector<ObserverHandle> observations_;
};

}  // namespace platform

#endif  // PLATFORM_UI_NAVIGATIONBAR_H_
