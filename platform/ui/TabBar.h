#ifndef PLATFORM_UI_TABBAR_H_
#define PLATFORM_UI_TABBAR_H_
// The row of tabs at the bottom of a tab bar controller: one button per
// item, the selected one drawn with its selected image and colours. Title
// colours and fonts per state come from the item, else from the bar's
// attributes, else from the tint colours (selected: tintColor; normal:
// unselectedItemTintColor).
//
// A tap on a tab asks the bar's tap handler (the tab bar controller, which
// asks its delegate); without a handler the tab is selected.
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class ImageView;
class TabBarButton;
class TabBarItem;

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;
  static constexpr size_t kNoSelection = static_cast<size_t>(-1);

  TabBar();
  ~TabBar() override;

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);
  std::shared_ptr<TabBarItem> selectedItem() const;
  void setSelectedItem(const std::shared_ptr<TabBarItem>& item);
  size_t selectedIndex() const { return selected_; }
  void setSelectedIndex(size_t index);

  // ---- Look -------------------------------------------------------------------
  std::optional<Color> barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<Color> color);
  ImageRef backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(ImageRef image);
  // The line above the bar (a light grey hairline by default).
  ImageRef shadowImage() const { return shadowImage_; }
  void setShadowImage(ImageRef image);
  std::optional<Color> unselectedItemTintColor() const { return unselectedTint_; }
  void setUnselectedItemTintColor(std::optional<Color> color);
  void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
  std::optional<TextAttributes> titleTextAttributes(ControlState state) const;
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }

  // ---- Taps ---------------------------------------------------------------------
  void setTapHandler(std::function<void(size_t index)> handler) {
    tapHandler_ = std::move(handler);
  }
  const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }

  // Hidden as asked with setHidden, or kept out of sight while a pushed
  // controller hides the bottom bar (the tab bar controller decides that).
  void setHidden(bool hidden) override;
  bool isHiddenByRequest() const { return requestedHidden_; }
  void setSuppressed(bool suppressed);

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;

 private:
  void rebuild();
  void refresh();
  void observeItems();
  void applyBackground();
  Color titleColor(const TabBarItem& item, bool selected) const;
  Font titleFont(const TabBarItem& item, bool selected) const;

  std::vector<std::shared_ptr<TabBarItem>> items_;
  size_t selected_ = kNoSelection;
  std::optional<Color> barTintColor_;
  ImageRef backgroundImage_;
  ImageRef shadowImage_;
  std::optional<Color> unselectedTint_;
  std::map<ControlState, TextAttributes> titleAttributes_;
  bool translucent_ = true;
  bool requestedHidden_ = false;
  bool suppressed_ = false;
  std::function<void(size_t)> tapHandler_;

  std::shared_ptr<ImageView> backgroundView_;
  std::shared_ptr<View> shadowView_;
  std::vector<std::shared_ptr<TabBarButton>> buttons_;
  std::vector<ObserverHandle> observations_;
};

}  // namespace platform

#endif  // PLATFORM_UI_TABBAR_H_
